// Settings, machine and host put together for one run.
#include "host/host_main.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "host/close_signals.h"
#include "host/host_settings.h"
#include "host/host_stop.h"
#include "host/key_script.h"
#include "host/pc_keyboard.h"
#include "host/script_host.h"
#include "host/start_keys.h"
#include "host/window_host.h"
#include "platform/dos_names.h"
#include "platform/machine.h"

namespace speller {

namespace {

namespace fs = std::filesystem;

// unique_ptr calls its deleter only for a pointer that is not null, so fclose never sees null
// here.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Returns the host's own failure status, 125, so that a caller can report and leave in one
// statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "speller: %s\n", message.c_str());
  return kStatusHostFailed;
}

// Gives nullopt when the file does not open or a read breaks off. An empty file is no error: it
// gives an empty string, since only the state of the input stream is asked.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The executable itself; argv[0] made absolute when /proc is missing.
std::string HostProgramPath(int argc, char** argv) {
  std::error_code ec;
  // The /proc entry is a link, and canonical follows it to the real file. The error_code form
  // reports a missing /proc through ec instead of throwing.
  fs::path self = fs::canonical("/proc/self/exe", ec);
  if (!ec) return self.string();
  if (argc < 1 || argv[0] == nullptr) return std::string();
  self = fs::weakly_canonical(fs::absolute(argv[0], ec), ec);
  return ec ? std::string(argv[0]) : self.string();
}

// Writes one line a tone: start in ms, hertz, length in ms. A 440 Hz tone that starts at 1500 ms
// and lasts 200 ms gives "1500,440,200".
bool WriteToneLog(std::FILE* f, const std::vector<Tone>& tones) {
  for (const Tone& t : tones)
    if (std::fprintf(f, "%llu,%u,%llu\n", static_cast<unsigned long long>(t.startMs), t.hertz,
                     static_cast<unsigned long long>(t.lengthMs)) < 0)
      return false;
  // fprintf may only have filled the buffer. The flush makes a full disk show up here, where it
  // can still be reported, because FileCloser drops the result of fclose.
  return std::fflush(f) == 0;
}

}  // namespace

std::string DosPathOfHostFile(const DriveMap& drives, const std::string& hostPath) {
  std::error_code ec;
  // File and drive folders are both brought to canonical form, so that links and ".." cannot hide
  // that one lies under the other.
  const fs::path file = fs::weakly_canonical(hostPath, ec);
  if (ec || hostPath.empty()) return std::string();
  int best = -1;
  fs::path bestRoot;
  for (int d = 0; d < 26; ++d) {
    if (drives.folders[d].empty()) continue;
    const fs::path root = fs::weakly_canonical(drives.folders[d], ec);
    if (ec) continue;
    if (!dosnames::IsUnder(file.string(), root.string())) continue;
    // The deepest root wins: with C: on /home/u and D: on /home/u/work, a file in /home/u/work
    // goes to D:. For equal roots the test is not met again, so the lower letter stays.
    if (best < 0 || root.string().size() > bestRoot.string().size()) {
      best = d;
      bestRoot = root;
    }
  }
  if (best < 0) return std::string();
  std::string dos = std::string(1, char('A' + best)) + ":";
  fs::path folder = bestRoot;
  // Walks down from the drive's root one folder at a time. When the path is the root itself the
  // relative path is ".", which is skipped, and the result is the bare "C:" with no backslash.
  for (const fs::path& part : file.lexically_relative(bestRoot)) {
    if (part == ".") continue;
    std::string name;
    for (const dosnames::Entry& e : dosnames::ListFolder(folder.string(), bestRoot.string()))
      if (e.host == part.string()) name = e.dos;
    if (name.empty()) return std::string();  // not listed: no DOS name reaches it
    dos += "\\" + name;
    // The descent goes on with the host name, not the DOS alias, because the next ListFolder reads
    // the host's folder.
    folder /= part;
  }
  return dos;
}

namespace {

// An empty list of names counts as held. A file that cannot be examined counts as missing.
bool HoldsAll(const fs::path& folder, const std::vector<std::string>& names) {
  std::error_code ec;
  for (const std::string& name : names)
    if (!fs::is_regular_file(folder / name, ec)) return false;
  return true;
}

// The DOS name of a file in its folder (its 8.3 alias when its host name is
// not 8.3).
std::string DosNameIn(const fs::path& folder, const std::string& hostName) {
  for (const dosnames::Entry& e : dosnames::ListFolder(folder.string(), folder.string()))
    if (e.host == hostName) return e.dos;
  // A stand-by name for an executable that the listing does not show, so that the DOS path never
  // ends in an empty name.
  return "PROGRAM";
}

}  // namespace

namespace {

// The DOS path of a host folder, mapping it onto the first free letter from
// D: on when no drive holds it; empty when every letter is taken.
std::string DosFolderOnSomeDrive(DriveMap& drives, const fs::path& folder) {
  // The result is also empty when a folder on the way has no DOS name, so such a folder gets a
  // letter of its own below even though a drive lies above it.
  std::string dir = DosPathOfHostFile(drives, folder.string());
  for (int d = 3; d < 26 && dir.empty(); ++d) {
    if (!drives.folders[d].empty()) continue;
    // The caller's map is changed here, and the folder becomes the root of its new drive. That is
    // why the result is just "D:" and the loop ends.
    drives.folders[d] = folder.string();
    dir = std::string(1, char('A' + d)) + ":";
  }
  return dir;
}

}  // namespace

std::optional<std::vector<KeyStroke>> StartInFolderOf(DriveMap& drives, const std::string& hostFile,
                                                      std::string* error) {
  std::error_code ec;
  // Made absolute first, so that a bare name such as LETTER.TXT has a parent folder to take.
  const fs::path given = fs::absolute(hostFile, ec);
  if (ec || hostFile.empty()) {
    *error = "cannot open " + hostFile;
    return std::nullopt;
  }
  const bool folderGiven = fs::is_directory(given, ec);
  const fs::path folder = fs::weakly_canonical(folderGiven ? given : given.parent_path(), ec);
  // Only the folder must exist. A missing file is let through, and its name is typed as given.
  if (ec || !fs::is_directory(folder, ec)) {
    *error = "cannot open " + hostFile + ": no such folder";
    return std::nullopt;
  }
  const std::string dir = DosFolderOnSomeDrive(drives, folder);
  if (dir.size() < 2) {
    *error = "cannot open " + hostFile + ": no drive letter is free for its folder";
    return std::nullopt;
  }
  const int drive = dir[0] - 'A';
  drives.currentDrive = drive;
  // Drops the letter, colon and backslash: "C:\WORK\TEXTS" gives "WORK\TEXTS". A drive's root,
  // "C:", gives an empty directory.
  drives.currentDirs[size_t(drive)] = dir.size() > 3 ? dir.substr(3) : std::string();
  std::vector<KeyStroke> keys;
  if (folderGiven) return keys;
  // The name the user would type: the file's DOS name in its folder, or the
  // name as given for a file that is not there (the program says so).
  std::string name = given.filename().string();
  const std::string root = fs::weakly_canonical(drives.folders[size_t(drive)], ec).string();
  for (const dosnames::Entry& e : dosnames::ListFolder(folder.string(), root))
    if (e.host == name) name = e.dos;
  for (const char c : name) {
    // A character that CharKey has no stroke for is still sent with its byte, so the typed name
    // keeps its full length.
    const std::optional<KeyStroke> k = CharKey(c);
    keys.push_back(k ? *k : KeyStroke{uint8_t(c), 0, false});
  }
  keys.push_back(*EditKeyStroke(EditKey::Enter, Shifts::None));
  return keys;
}

std::string ProgramDosPath(DriveMap& drives, const std::string& hostExe, const std::vector<std::string>& dataFiles,
                           const std::string& installedData) {
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(hostExe, ec);
  if (ec || hostExe.empty()) return std::string();
  fs::path folder = exe.parent_path();
  // The installed folder is tried only when the executable's own folder lacks a data file, so
  // files beside the executable take precedence over installed ones.
  if (!dataFiles.empty() && !HoldsAll(folder, dataFiles) && !installedData.empty()) {
    const fs::path installed = fs::weakly_canonical(folder / installedData, ec);
    if (!ec && HoldsAll(installed, dataFiles)) folder = installed;
  }
  // The name comes from the executable's own folder even when the directory below is the installed
  // data folder. The two are then joined, so the path serves to find the data and need not name an
  // existing file.
  const std::string name = DosNameIn(exe.parent_path(), exe.filename().string());
  const std::string dir = DosFolderOnSomeDrive(drives, folder);  // no drive holds it: one of its own
  if (dir.empty()) return std::string();
  return dir + "\\" + name;
}

int RunHosted(int argc, char** argv, const HostedProgram& program) {
  std::string error;
  const std::optional<HostSettings> settings =
      ReadHostSettings([](const char* name) { return std::getenv(name); }, &error);
  if (!settings) return Fail(error);
  const bool script = settings->host == HostSettings::Host::Script;

  std::vector<ScriptStep> steps;
  if (script && !settings->script.empty()) {
    // The script is read and parsed before the machine exists, so a bad line ends the run with 125
    // before the program has started.
    const std::optional<std::string> text = ReadWholeFile(settings->script);
    if (!text) return Fail("cannot read the key script " + settings->script);
    std::optional<std::vector<ScriptStep>> parsed = ParseKeyScript(*text, &error, program.thaiLayout ? &*program.thaiLayout : nullptr);
    if (!parsed) return Fail(settings->script + ": " + error);
    steps = std::move(*parsed);
  }
  File toneLog;
  if (!settings->tones.empty()) {
    // Opened before the run, so that an unwritable path is reported at once and not after the work
    // is done. Mode "w" empties an older log.
    toneLog.reset(std::fopen(settings->tones.c_str(), "w"));
    if (!toneLog) return Fail("cannot write the tone log " + settings->tones);
  }

  // A copy, because the settings are const while the next steps may add drives and set the
  // checker. Both path steps work on this one map, and the Machine is built from it only
  // afterwards.
  MachineConfig config = settings->machine;
  config.videoMode = program.biosVideoMode;
  const std::string hostPath = HostProgramPath(argc, argv);
  std::string programPath = ProgramDosPath(config.drives, hostPath, program.dataFiles, program.installedData);
  if (programPath.empty()) programPath = argc > 0 && argv[0] ? argv[0] : "";
  std::vector<KeyStroke> startKeys;
  if (!program.startFile.empty()) {
    std::optional<std::vector<KeyStroke>> keys = StartInFolderOf(config.drives, program.startFile, &error);
    if (!keys) return Fail(error);
    startKeys = std::move(*keys);
  }

  // Declared before the machine, which gets only a raw pointer to it through config. Locals die in
  // reverse order, so the checker outlives the machine, as do the clocks.
  std::unique_ptr<ResidentChecker> checker;
  if (settings->fullChecker) {
    if (!program.residentChecker) return Fail("SPELLER_CHECKER=full: this program has no resident checker");
    checker = program.residentChecker(hostPath, &error);
    if (!checker) return Fail("SPELLER_CHECKER=full: " + error);
    config.checker = checker.get();
  }

  VirtualClock virtualClock;
  RealClock realClock;
  Clock& clock = script ? static_cast<Clock&>(virtualClock) : static_cast<Clock&>(realClock);
  Machine machine(config, clock);
  // From here on SIGTERM and SIGHUP ask the program to end.
  const CloseSignals closeSignals;

  std::unique_ptr<HostHooks> host;
  std::unique_ptr<Watchdog> watchdog;
  ScriptHost* scriptHost = nullptr;
  if (script) {
    auto h = std::make_unique<ScriptHost>(machine.panel(), virtualClock, std::move(steps),
                                          settings->snapshots);
    // Ownership moves to host below. This plain pointer is kept to ask for stepsLeft after the
    // run, and it stays null for a window.
    scriptHost = h.get();
    watchdog = std::make_unique<Watchdog>(h->polls(), kHangBound);
    host = std::move(h);
  } else {
    WindowOptions options;
    options.title = program.title;
    options.scale = settings->scale;
    options.squarePixels = settings->squarePixels;
    std::unique_ptr<WindowHost> w = WindowHost::Open(machine.panel(), options, &error);
    if (!w) return Fail(error);
    host = std::move(w);
  }
  // The file of the command line is typed before anything else.
  StartKeys typist(machine.panel(), *host, std::move(startKeys));
  // The typist becomes the panel's hooks in place of the host, which it was given to work with.
  machine.panel().SetHooks(&typist);

  int status = 0;
  try {
    status = program.run(machine.pc(), programPath);
    // Steps left over after the program ended by itself bring only a message; the program's status
    // stands.
    if (scriptHost != nullptr && scriptHost->stepsLeft() > 0)
      std::fprintf(stderr, "speller: the program ended with %zu key script steps left\n",
                   scriptHost->stepsLeft());
  } catch (const HostStop& stop) {
    std::fprintf(stderr, "%s\n", stop.message.c_str());
    status = stop.status;
  }
  // Taken down in order of dependence: the panel lets go of the typist, then the watchdog built on
  // the script host's polls goes, and the host last.
  machine.panel().SetHooks(nullptr);
  watchdog.reset();
  host.reset();

  // Reached after a HostStop too, so a run cut short still leaves its tones. The machine is alive
  // here and its panel holds them.
  if (toneLog && !WriteToneLog(toneLog.get(), machine.panel().tones())) {
    std::fprintf(stderr, "speller: cannot write the tone log %s\n", settings->tones.c_str());
    // A failed log replaces only a status of 0; a program's own error or a 124 is kept.
    if (status == 0) status = kStatusHostFailed;
  }
  return status;
}

}  // namespace speller

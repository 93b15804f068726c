// Runs the built editor as its own process on the script host, in a fresh
// folder that holds a copy of the executable (so the data files are found
// only where the test puts them), and reads back what the run left there.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace speller::test {

namespace fs = std::filesystem;

inline std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The VGA build unless a test names the other one ("speller-herc").
inline std::string EditorExecutable(const std::string& program = "speller-vga") {
  return std::string(SPELLER_BUILD_DIR "/") + program;
}

struct EditorRun {
  int status = -1;
  std::string out, err;  // the process's standard output and error
  std::string folder;    // its current folder, with the snapshots

  std::string File(const std::string& name) const { return ReadHostFile(folder + "/" + name); }
};

// Copies the built font and dictionary into the folder.
inline void PutDataFiles(const std::string& folder) {
  fs::copy_file(SPELLER_BUILD_DIR "/Kelvaron.FON", folder + "/Kelvaron.FON");
  fs::copy_file(SPELLER_BUILD_DIR "/Varnix.DCT", folder + "/Varnix.DCT");
}

// Where the run keeps the user's own PERSDICT when the folder has none: the
// run's folder is its user's data folder.
inline constexpr const char* kUserPersdict = "tarnvalesk/PERSDICT";

// Runs the editor in the folder with the key script and extra settings
// ("NAME=value ..."); the tone log goes to tones.txt, snapshots into the
// folder, which is also the user's data folder (XDG_DATA_HOME). `shell` is run by the same shell just before the editor (e.g.
// "ulimit -f 24").
inline EditorRun RunEditorIn(const std::string& folder, const std::string& script,
                             const std::string& settings = "", const std::string& program = "speller-vga",
                             const std::string& shell = "") {
  WriteHostFile(folder + "/script.txt", script);
  const std::string cmd = "cd '" + folder + "' && " + (shell.empty() ? "" : shell + " && ") +
                          "env SPELLER_HOST=script SPELLER_SCRIPT=script.txt SPELLER_SNAPSHOTS=. "
                          "SPELLER_TONES=tones.txt SPELLER_ENGLISH=off XDG_DATA_HOME='" + folder + "' " +
                          settings + " prog/" + program + " >stdout.txt 2>stderr.txt";
  EditorRun r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.folder = folder;
  r.out = r.File("stdout.txt");
  r.err = r.File("stderr.txt");
  return r;
}

// The editor started as in RunEditorIn but left running, for a test that
// sends it signals; Finish waits for its end.
struct StartedEditor {
  pid_t pid = -1;
  std::string folder;

  // Whether the file appears in the run's folder within the time.
  bool WaitForFile(const std::string& name, int seconds = 60) const {
    for (int i = 0; i < seconds * 20; ++i) {
      if (fs::exists(folder + "/" + name)) return true;
      usleep(50000);
    }
    return false;
  }
  void Signal(int signal) const { kill(pid, signal); }
  // The exit status once it ends within the time (-1 for an end by a
  // signal); nullopt while it still runs.
  std::optional<int> Ended(int seconds) {
    int raw = 0;
    for (int i = 0; i < seconds * 20; ++i) {
      if (waitpid(pid, &raw, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      }
      usleep(50000);
    }
    return std::nullopt;
  }
  // The exit status, or -1 when it did not end within the time (it is then
  // killed) or ended by a signal.
  int Finish(int seconds = 60) {
    if (const std::optional<int> status = Ended(seconds)) return *status;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
    return -1;
  }
  ~StartedEditor() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// The command of RunEditorIn, started in the background; the editor itself
// is the process (the shell execs it), so a signal reaches it directly.
// `unset` names variables the editor must not see.
inline std::unique_ptr<StartedEditor> StartEditorIn(const std::string& folder, const std::string& script,
                                                    const std::string& settings = "",
                                                    const std::string& unset = "") {
  WriteHostFile(folder + "/script.txt", script);
  const std::string cmd = "cd '" + folder + "' && exec env " + (unset.empty() ? "" : "-u " + unset + " ") +
                          "SPELLER_HOST=script SPELLER_SCRIPT=script.txt "
                          "SPELLER_SNAPSHOTS=. SPELLER_TONES=tones.txt SPELLER_ENGLISH=off XDG_DATA_HOME='" + folder + "' " +
                          settings + " prog/speller-vga >stdout.txt 2>stderr.txt";
  auto e = std::make_unique<StartedEditor>();
  e->folder = folder;
  e->pid = fork();
  if (e->pid == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return e;
}

// Lines of a tone log with this frequency and length.
inline int TonesOf(const std::string& log, unsigned hertz, unsigned lengthMs) {
  std::istringstream lines(log);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    unsigned long long start = 0, length = 0;
    unsigned h = 0;
    if (std::sscanf(line.c_str(), "%llu,%u,%llu", &start, &h, &length) == 3 && h == hertz && length == lengthMs)
      ++n;
  }
  return n;
}

// Each test's runs go into folders under a scratch folder of its own, which
// is kept when the test fails, for a look at the snapshots. Every folder on
// the way has an 8.3 name, so the program's DOS paths to them read as the
// host's own names rather than as aliases.
class EditorProcess : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(EditorExecutable())) GTEST_SKIP() << "speller-vga not built";
    char tmpl[] = "/tmp/E2XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
  }
  void TearDown() override {
    if (!root_.empty() && !HasFailure()) fs::remove_all(root_);
  }

  // A fresh folder for one run (RUN1, RUN2, ...; name.txt says which): the
  // executable in prog/, nothing else yet.
  std::string EditorFolder(const std::string& name, const std::string& program = "speller-vga") {
    const std::string folder = root_ + "/RUN" + std::to_string(++runs_);
    fs::create_directories(folder + "/prog");
    fs::copy_file(EditorExecutable(program), folder + "/prog/" + program);
    WriteHostFile(folder + "/name.txt", name + "\n");
    return folder;
  }

  std::string root_;
  int runs_ = 0;
};

}  // namespace speller::test

// The idle editor: what a real speller-vga or speller-herc costs while it
// waits for a key, in a window on Xvfb (a free display, Xvfb -displayfd):
// the CPU time it takes over some seconds as a share of one core, and its
// resident memory (now and at its peak). Three places it waits at: the Load
// File screen, a document (demo/MARKET.TXT, given on the command line), and
// the misspelled-word dialog after F5 (which has asked the English checker,
// so Hunspell's en_US list is loaded). The goal: under 1% of a core and at
// most 50 MB. Measured, never asserted; skipped without Xvfb or xdotool.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kSettle = 2s;   // start-up, window, first frames
constexpr auto kMeasure = 8s;  // the idle time measured

// The command through /bin/sh, which it replaces (the pid is the
// command's own), in the folder.
pid_t Spawn(const std::string& command, const std::string& folder = "/") {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}
void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 40; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(50ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// utime + stime of the process in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  const size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}
// A field of /proc/PID/status in kB ("VmRSS", "VmHWM").
long StatusKb(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
  return -1;
}

enum class Place { LoadFile, Document, Dialog };

void IdleEditor(benchmark::State& state, const char* program, Place place) {
  if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) {
    state.SkipWithError("Xvfb or xdotool is not installed");
    return;
  }
  char tmpl[] = "/tmp/idle_bench_XXXXXX";
  if (!mkdtemp(tmpl)) return;
  const std::string work = tmpl;
  fs::copy_file(SPELLER_SOURCE_DIR "/demo/MARKET.TXT", work + "/MARKET.TXT");
  const pid_t x = Spawn("Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>'" + work +
                        "/display' >/dev/null 2>&1");
  std::string display;
  for (int i = 0; i < 100 && display.empty(); ++i) {
    std::this_thread::sleep_for(50ms);
    std::ifstream in(work + "/display");
    std::getline(in, display);
  }
  if (display.empty()) {
    state.SkipWithError("Xvfb did not start");
    End(x);
    return;
  }
  const std::string file = place == Place::LoadFile ? "" : " MARKET.TXT";
  const pid_t editor = Spawn("env DISPLAY=:" + display + " SDL_AUDIODRIVER=dummy " SPELLER_BUILD_DIR "/" + program +
                                 file + " >/dev/null 2>&1",
                             work);
  std::this_thread::sleep_for(kSettle);
  if (place == Place::Dialog) {
    // F5 from the document's start: the pass stops at its first unknown word.
    (void)!std::system(("DISPLAY=:" + display + " xdotool search --pid " + std::to_string(editor) +
                 " --name Tarnvalesk windowfocus --sync key F5 >/dev/null 2>&1")
                    .c_str());
    std::this_thread::sleep_for(kSettle);
  }
  for (auto _ : state) {
    const long before = CpuTicks(editor);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kMeasure);
    const long after = CpuTicks(editor);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    state.counters["cpu_percent_of_a_core"] = 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / seconds;
  }
  state.counters["rss_MB"] = double(StatusKb(editor, "VmRSS")) / 1024.0;
  state.counters["peak_rss_MB"] = double(StatusKb(editor, "VmHWM")) / 1024.0;
  End(editor);
  End(x);
  fs::remove_all(work);
}

BENCHMARK_CAPTURE(IdleEditor, VgaLoadFile, "speller-vga", Place::LoadFile)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleEditor, VgaDocument, "speller-vga", Place::Document)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleEditor, VgaDialogAfterF5, "speller-vga", Place::Dialog)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleEditor, HerculesLoadFile, "speller-herc", Place::LoadFile)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleEditor, HerculesDocument, "speller-herc", Place::Document)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

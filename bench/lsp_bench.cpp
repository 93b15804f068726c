// speller-lsp's figures: a one-line change in a 10,000-line document (the
// server's own steps in process: the message parsed, the change made, the
// changed line checked, the diagnostics of the whole document written; and
// the round trip through a pipe to the real server and back), and a 5 MB
// document opened in the real server (the time to its diagnostics, the
// memory it holds then and at its peak). The text is the benchmarks' real
// text (bench_text.h) in UTF-8.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench_text.h"
#include "check/checker.h"
#include "lsp/checked_document.h"
#include "lsp/diagnostics.h"
#include "lsp/settings.h"
#include "lsp/suggestions.h"

extern char** environ;

namespace speller {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Real lines in UTF-8, `count` of them or as many as make `bytes`. With
// `slips`, every twelfth Thai letter is made ฆ, so that the lines are full
// of stops: the most a document is likely to show.
std::string RealText(size_t count, size_t bytes, bool slips = false) {
  std::string text;
  const auto& source = bench::SourceLines();
  for (size_t i = 0; (count && i < count) || (!count && text.size() < bytes); ++i) {
    std::string line = source[i % source.size()];
    if (slips)
      for (size_t c = 11; c < line.size(); c += 12)
        if (uint8_t(line[c]) >= 0xA1 && uint8_t(line[c]) <= 0xCE) line[c] = char(0xA6);
    text += bench::Utf8(line) + "\n";
  }
  return text;
}

Json Change(int version, size_t line, const std::string& text) {
  return {{"jsonrpc", "2.0"},
          {"method", "textDocument/didChange"},
          {"params",
           {{"textDocument", {{"uri", "file:///bench.txt"}, {"version", version}}},
            {"contentChanges", Json::array({{{"range", {{"start", {{"line", line}, {"character", 0}}},
                                                        {"end", {{"line", line}, {"character", 1}}}}},
                                             {"text", text}}})}}}};
}

// The server as a process, spoken to over pipes.
class Server {
 public:
  Server() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::string tool = SPELLER_BUILD_DIR "/speller-lsp";
    char* argv[] = {tool.data(), nullptr};
    if (posix_spawn(&pid_, tool.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~Server() {
    Send({{"jsonrpc", "2.0"}, {"id", 999999}, {"method", "shutdown"}});
    Send({{"jsonrpc", "2.0"}, {"method", "exit"}});
    close(to_);
    close(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool ok() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void Send(const Json& m) {
    const std::string body = m.dump();
    std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    for (std::string_view rest = frame; !rest.empty();) {
      const ssize_t n = write(to_, rest.data(), rest.size());
      if (n <= 0) return;
      rest.remove_prefix(size_t(n));
    }
  }
  // The next frame's body as it came (empty when the server is gone).
  std::string Frame() {
    for (;;) {
      const size_t end = buffer_.find("\r\n\r\n");
      if (end != std::string::npos) {
        const size_t length = std::stoul(buffer_.substr(16, end - 16));
        if (buffer_.size() >= end + 4 + length) {
          std::string body = buffer_.substr(end + 4, length);
          buffer_.erase(0, end + 4 + length);
          return body;
        }
      }
      char block[1 << 16];
      const ssize_t n = read(from_, block, sizeof block);
      if (n <= 0) return {};
      buffer_.append(block, size_t(n));
    }
  }
  // Frames until the diagnostics of `version` (their body).
  std::string Diagnostics(int version) {
    const std::string mark = "\"version\":" + std::to_string(version) + ",";
    for (;;) {
      std::string body = Frame();
      if (body.empty()) return body;
      if (body.find("publishDiagnostics") != std::string::npos && body.find(mark) != std::string::npos) return body;
    }
  }
  void Open(const std::string& text) {
    Send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", Json::object()}}}});
    Frame();
    Send({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}});
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/didOpen"},
          {"params",
           {{"textDocument", {{"uri", "file:///bench.txt"}, {"languageId", "plaintext"}, {"version", 1}, {"text", text}}}}}});
  }
  // Kilobytes of the process's memory: resident now (VmRSS) or at its
  // peak (VmHWM).
  long MemoryKb(const char* field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size() + 1));
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string buffer_;
};

// A Thai letter in place of the first character of the middle line, and
// back: one change makes a stop, the next takes it away.
const char* kLetters[] = {"ก", "ฆ"};

// The server's own steps for one change, in process: the didChange message
// parsed, the change made, the marked line read and checked, the
// diagnostics of the whole document written as JSON.
void BM_OneLineChangeServerSteps(benchmark::State& state) {
  const size_t lines = size_t(state.range(0));
  const bool slips = state.range(1) != 0;
  Checker checker;
  std::string error, warning;
  if (!checker.Open(CheckerSetup{}, &error, &warning)) {
    state.SkipWithError(error.c_str());
    return;
  }
  lsp::CheckedDocument doc("file:///bench.txt", "plaintext", lsp::CheckMode::Text);
  doc.SetText(RealText(lines, 0, slips));
  const lsp::LineReading reading{checker};
  doc.Refresh(reading);
  lsp::Settings settings;
  lsp::Suggestions suggestions(-1);
  {
    const std::lock_guard<std::mutex> hold(suggestions.checkerLock());
    suggestions.Reset(&checker, settings.suggestions);
  }
  int version = 1;
  size_t diagnostics = 0, bytes = 0;
  for (auto _ : state) {
    ++version;
    const std::string message = Change(version, lines / 2, kLetters[version % 2]).dump();
    const Json m = Json::parse(message, nullptr, false);
    const Json& change = m["params"]["contentChanges"][0];
    doc.Replace({change["range"]["start"]["line"], change["range"]["start"]["character"]},
                {change["range"]["end"]["line"], change["range"]["end"]["character"]},
                change["text"].get_ref<const std::string&>(), lsp::PositionEncoding::Utf16);
    doc.version = version;
    doc.Refresh(reading);
    bool waiting = false;
    std::string params;
    lsp::AppendPublishParams(params, doc, settings, suggestions, &waiting);
    benchmark::DoNotOptimize(params.data());
    bytes = params.size();
  }
  for (size_t l = 0; l < doc.lineCount(); ++l) diagnostics += doc.stopsOf(l).size();
  state.counters["diagnostics"] = double(diagnostics);
  state.counters["published_bytes"] = double(bytes);
}
BENCHMARK(BM_OneLineChangeServerSteps)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// The same change through the real server: from writing the message to
// having read the whole publishDiagnostics that answers it.
void BM_OneLineChangeRoundTrip(benchmark::State& state) {
  const size_t lines = size_t(state.range(0));
  Server server;
  if (!server.ok()) {
    state.SkipWithError("speller-lsp did not start");
    return;
  }
  server.Open(RealText(lines, 0, state.range(1) != 0));
  server.Diagnostics(1);
  int version = 1;
  for (auto _ : state) {
    ++version;
    const Json change = Change(version, lines / 2, kLetters[version % 2]);
    const auto t0 = Clock::now();
    server.Send(change);
    const std::string body = server.Diagnostics(version);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    if (body.empty()) {
      state.SkipWithError("the server went away");
      return;
    }
  }
}
BENCHMARK(BM_OneLineChangeRoundTrip)->Args({10000, 0})->Args({10000, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

// A 5 MB document opened: from writing didOpen to having its diagnostics,
// and the server's memory then (resident) and two seconds on, while the
// suggestions' thread works through the stops (resident and peak).
void BM_FiveMegabyteDocumentOpened(benchmark::State& state) {
  const std::string text = RealText(0, size_t(5) << 20, state.range(0) != 0);
  double rss = 0, later = 0, peak = 0, diagnostics = 0;
  for (auto _ : state) {
    Server server;
    if (!server.ok()) {
      state.SkipWithError("speller-lsp did not start");
      return;
    }
    server.Send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", Json::object()}}}});
    server.Frame();
    const Json open = {{"jsonrpc", "2.0"},
                       {"method", "textDocument/didOpen"},
                       {"params",
                        {{"textDocument",
                          {{"uri", "file:///bench.txt"}, {"languageId", "plaintext"}, {"version", 1}, {"text", text}}}}}};
    const auto t0 = Clock::now();
    server.Send(open);
    const std::string body = server.Diagnostics(1);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    rss = double(server.MemoryKb("VmRSS:")) / 1024;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    later = double(server.MemoryKb("VmRSS:")) / 1024;
    peak = double(server.MemoryKb("VmHWM:")) / 1024;
    diagnostics = double(Json::parse(body)["params"]["diagnostics"].size());
  }
  state.counters["document_MB"] = double(text.size()) / (1 << 20);
  state.counters["diagnostics"] = diagnostics;
  state.counters["resident_MB"] = rss;
  state.counters["resident_2s_later_MB"] = later;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_FiveMegabyteDocumentOpened)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// No PERSDICT of the user's is read: the figures are the same on every
// machine.
const bool kNoPersdict = [] {
  setenv("SPELLER_PERSDICT", "/nonexistent/tarnvalesk-bench/PERSDICT", 1);
  return true;
}();

}  // namespace
}  // namespace speller

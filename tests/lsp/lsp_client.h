// A small protocol client for the tests: starts speller-lsp as a process
// in a folder, frames and sends messages (or raw bytes), reads what the
// server sends with a time limit, answers the server's own requests, and
// tells how the process ended.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace speller::lsp::test {

using Json = nlohmann::json;

class LspClient {
 public:
  // env: NAME=VALUE settings added to the server's environment.
  explicit LspClient(const std::string& folder, const std::vector<std::string>& env = {}) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      if (chdir(folder.c_str()) != 0) _exit(126);
      // PERSDICT is the folder's own: nothing of the user's is read or written.
      setenv("SPELLER_PERSDICT", (folder + "/PERSDICT").c_str(), 1);
      setenv("XDG_DATA_HOME", folder.c_str(), 1);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      const std::string tool = SPELLER_BUILD_DIR "/speller-lsp";
      execl(tool.c_str(), tool.c_str(), "--stdio", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~LspClient() {
    if (to_ >= 0) close(to_);
    if (pid_ > 0 && status_ < 0) Wait(5000);
    if (from_ >= 0) close(from_);
  }

  void SendRaw(std::string_view bytes) {
    while (!bytes.empty() && to_ >= 0) {
      const ssize_t n = write(to_, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(size_t(n));
    }
  }
  void Send(const Json& m) {
    const std::string body = m.dump();
    SendRaw("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  int Request(const std::string& method, const Json& params) {
    const int id = nextId_++;
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
    return id;
  }
  void Notify(const std::string& method, const Json& params) {
    Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
  }
  void CloseInput() {
    if (to_ >= 0) close(to_);
    to_ = -1;
  }

  // The next message that `want` takes, within `ms`; the others on the way
  // are dropped (or, with `keep`, kept for the next wait), and the
  // server's requests among them answered (with `answer`, else null).
  std::optional<Json> Next(const std::function<bool(const Json&)>& want, int ms = 60000, bool keep = false) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::vector<Json> kept;
    auto done = [&](std::optional<Json> m) {
      if (keep) kept_.insert(kept_.end(), kept.begin(), kept.end());
      return m;
    };
    // What an earlier wait kept comes first.
    std::vector<Json> earlier;
    earlier.swap(kept_);
    for (size_t i = 0; i < earlier.size(); ++i)
      if (want(earlier[i])) {
        kept_.insert(kept_.end(), earlier.begin() + long(i) + 1, earlier.end());
        return earlier[i];
      } else if (keep) {
        kept.push_back(earlier[i]);
      }
    for (;;) {
      while (auto m = TakeFrame()) {
        seen.push_back(*m);
        if (m->contains("method") && m->contains("id")) {
          Send({{"jsonrpc", "2.0"}, {"id", (*m)["id"]}, {"result", answer ? answer(*m) : Json(nullptr)}});
        }
        if (want(*m)) return done(m);
        if (keep) kept.push_back(*m);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || from_ < 0) return done(std::nullopt);
      pollfd p{from_, POLLIN, 0};
      if (poll(&p, 1, int(left.count())) <= 0) return done(std::nullopt);
      char block[65536];
      const ssize_t n = read(from_, block, sizeof block);
      if (n <= 0) return done(std::nullopt);
      buffer_.append(block, size_t(n));
    }
  }
  // The answer to a request; what the server sent before it (the
  // diagnostics a command makes go out first) is kept for the next wait.
  Json Response(int id, int ms = 60000) {
    auto m = Next([&](const Json& j) { return j.contains("id") && j["id"] == id && !j.contains("method"); }, ms, true);
    EXPECT_TRUE(m) << "no answer to request " << id;
    return m ? *m : Json();
  }
  // The next diagnostics of a document (that `also` takes, when given).
  Json Diagnostics(const std::string& uri, const std::function<bool(const Json&)>& also = {}, int ms = 60000) {
    auto m = Next(
        [&](const Json& j) {
          return j.value("method", "") == "textDocument/publishDiagnostics" && j["params"]["uri"] == uri &&
                 (!also || also(j["params"]["diagnostics"]));
        },
        ms);
    EXPECT_TRUE(m) << "no diagnostics for " << uri << (seen.empty() ? std::string() : "; the last message: " + seen.back().dump());
    return m ? (*m)["params"]["diagnostics"] : Json::array();
  }

  Json Initialize(const Json& params) {
    const Json result = Response(Request("initialize", params));
    Notify("initialized", Json::object());
    return result;
  }
  void OpenDocument(const std::string& uri, const std::string& languageId, const std::string& text, int version = 1) {
    Notify("textDocument/didOpen",
           {{"textDocument", {{"uri", uri}, {"languageId", languageId}, {"version", version}, {"text", text}}}});
  }

  // The exit status, or -1 when the server had not ended within `ms`
  // (then it is killed).
  int Wait(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (status_ < 0) {
      int raw = 0;
      const pid_t r = waitpid(pid_, &raw, WNOHANG);
      if (r == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        break;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &raw, 0);
        status_ = 1000;
        return -1;
      }
      usleep(5000);
    }
    return status_;
  }

  std::function<Json(const Json&)> answer;  // answers the server's requests
  std::vector<Json> seen;                   // every message the server sent

 private:
  std::optional<Json> TakeFrame() {
    const size_t end = buffer_.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    const size_t at = buffer_.find("Content-Length: ");
    EXPECT_EQ(at, 0u) << "the server wrote before its header: " << buffer_.substr(0, 200);
    const size_t length = std::stoul(buffer_.substr(at + 16, end - at - 16));
    if (buffer_.size() < end + 4 + length) return std::nullopt;
    Json m = Json::parse(buffer_.substr(end + 4, length), nullptr, false);
    EXPECT_FALSE(m.is_discarded()) << "the server wrote what is not JSON";
    buffer_.erase(0, end + 4 + length);
    return m;
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  int status_ = -1;
  int nextId_ = 1;
  std::string buffer_;
  std::vector<Json> kept_;
};

}  // namespace speller::lsp::test

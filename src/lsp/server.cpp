#include "lsp/server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "check/checker.h"
#include "speller_version.h"
#include "check/text_codes.h"
#include "lsp/code_actions.h"
#include "lsp/diagnostics.h"
#include "lsp/json_access.h"
#include "lsp/message_reader.h"
#include "lsp/settings.h"
#include "lsp/suggestions.h"
#include "lsp/uri.h"
#include "lsp/workspace_words.h"

namespace speller::lsp {
namespace {

using Clock = std::chrono::steady_clock;

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;

// window/logMessage and window/showMessage types.
constexpr int kError = 1, kWarning = 2, kInfo = 3;

// While suggestions arrive, a document's messages are sent again at most
// this often, unless every waiting suggestion is done.
constexpr auto kRepublishEvery = std::chrono::milliseconds(500);
// A word list another program may have changed is looked at again at
// most this often, when a message comes.
constexpr auto kWordListsLookedAtEvery = std::chrono::seconds(1);
// Input that keeps coming is read this long before the diagnostics of
// what came are sent.
constexpr auto kMostReadingAtOnce = std::chrono::milliseconds(20);
// A word for a list: no line ends, not absurdly long.
constexpr size_t kMaxWordBytes = 1024;

const char kUsage[] =
    "usage: speller-lsp [--stdio]\n"
    "The Tarnvalesk Thai spelling checker as a language server: the Language\n"
    "Server Protocol over standard input and output (see speller-lsp(1)).\n"
    "  --stdio      talk over standard input and output (the only way; taken for clients that pass it)\n"
    "  --version    print the version and exit\n"
    "  -h, --help   this text\n";

// JSON text of what the server writes; nothing it holds is other than
// UTF-8, and should anything be, it is replaced rather than thrown over.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Bytes that are not UTF-8 become U+FFFD, one for each, so that the rest
// of the message is still read.
std::string RepairUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 16);
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  for (size_t at = 0; at < s.size();) {
    const Utf8Step step = DecodeUtf8(std::span<const uint8_t>(p + at, s.size() - at));
    if (step.length > 0) {
      out.append(s.substr(at, size_t(step.length)));
      at += size_t(step.length);
    } else {
      out += "\xEF\xBF\xBD";
      ++at;
    }
  }
  return out;
}

// A \u escape of one half of a UTF-16 surrogate pair, alone, stands for no
// character, and the JSON reader refuses the whole message; a client
// written in JavaScript sends one for a lone half in its text. Each
// becomes \ufffd, of the same length. True when one was found.
bool RepairSurrogateEscapes(std::string& s) {
  // The code unit of a \uXXXX escape at `at`, or -1.
  auto unit = [&](size_t at) {
    if (at + 6 > s.size() || s[at] != '\\' || s[at + 1] != 'u') return -1;
    int v = 0;
    for (size_t i = at + 2; i < at + 6; ++i) {
      const char c = s[i];
      const int h = c >= '0' && c <= '9' ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : -1;
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    return v;
  };
  bool found = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') continue;
    const int u = unit(i);
    if (u < 0xD800 || u > 0xDFFF) {
      i += u < 0 ? 1 : 5;  // past another escape, or this character
      continue;
    }
    if (u <= 0xDBFF && unit(i + 6) >= 0xDC00 && unit(i + 6) <= 0xDFFF) {
      i += 11;  // a whole pair
      continue;
    }
    s.replace(i + 2, 4, "fffd");
    found = true;
    i += 5;
  }
  return found;
}

std::optional<Position> PositionOf(const Json* j) {
  const auto line = IntegerOf(Member(j, "line"));
  const auto character = IntegerOf(Member(j, "character"));
  if (!line || !character) return std::nullopt;
  return Position{uint64_t(std::max<int64_t>(*line, 0)), uint64_t(std::max<int64_t>(*character, 0))};
}

// What a file is now (its place, size and time of change), to tell a
// change of someone else's from the server's own append; empty when it
// cannot be seen.
std::string StampOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  std::string out = real ? real : path;
  std::free(real);
  return out;
}

struct OpenDocument {
  std::unique_ptr<CheckedDocument> doc;
  Clock::time_point changed;
  Clock::time_point published;
  bool publishOwed = false;
  bool waiting = false;  // published with messages that wait for their suggestions
};

class Server {
 public:
  Server(int in, int out, std::FILE* err) : in_(in), out_(out), err_(err), suggestions_(WakePipe()) {}
  ~Server() {
    for (const int fd : wake_)
      if (fd >= 0) close(fd);
  }
  int Run();

 private:
  int WakePipe() {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
    return wake_[1];
  }

  // Sending.
  void Send(std::string_view body);
  void Respond(const Json& id, std::string_view result);
  void Respond(const Json& id, const Json& result) { Respond(id, std::string_view(Dump(result))); }
  void Fail(const Json& id, int code, const std::string& message);
  void Notify(const char* method, std::string_view params);
  void Tell(const char* method, int type, const std::string& message) {
    Notify(method, Dump(Json{{"type", type}, {"message", message}}));
  }
  void Log(int type, const std::string& message) { Tell("window/logMessage", type, message); }
  void Show(int type, const std::string& message) { Tell("window/showMessage", type, message); }
  void Ask(const char* method, const Json& params, std::function<void(const Json&)> onResult);

  // Receiving.
  void Handle(std::string& body);
  void HandleRequest(const Json& id, std::string_view method, const Json* params);
  void HandleNotification(std::string_view method, const Json* params);
  void HandleResponse(const Json& message);

  Json Initialize(const Json* params);
  void Initialized();
  void ApplySection(const Json* section);
  void PullConfiguration();
  void OpenChecker();
  void ChangePersonalWords(const std::function<void(PersonalFile&)>& change);

  void DidOpen(const Json* params);
  void DidChange(const Json* params);
  void DidClose(const Json* params);
  // Reads again each word list (PERSDICT, a workspace's) that changed on
  // disk since the server last read or wrote it: the editor's F4,
  // speller-check's pipe or a colleague's commit. Asked when the client's
  // watcher tells of a change or a document is saved, and at most once a
  // second as messages come, since many clients watch no files (Neovim
  // 0.7) or only those of the workspace.
  void ReadChangedWordLists();
  void NoteStamp(const std::string& path) {
    const std::string real = RealPath(path);
    stamps_[real] = StampOf(real);
  }
  bool ChangedOnDisk(const std::string& path) const {
    const std::string real = RealPath(path);
    const auto it = stamps_.find(real);
    return it == stamps_.end() || it->second != StampOf(real);
  }
  void AddFolder(const std::string& path);
  void RemoveFolder(const std::string& path);
  WorkspaceWords* WorkspaceOf(const CheckedDocument& doc);
  OpenDocument* DocumentOf(const Json* textDocument);

  bool CodeAction(const Json& id, const Json* params);
  bool ExecuteCommand(const Json& id, const Json* params);

  // Checking and publishing.
  LineReading ReadingFor(CheckedDocument& doc);
  void Refresh(OpenDocument& od);
  void Publish(OpenDocument& od);
  void IdleWork();
  // Publishes what is owed now. A command's new diagnostics go out before
  // its answer: a client that stops reading at the answer it waits for
  // (Emacs 28's jsonrpc) would otherwise leave them unread until the
  // server next writes.
  void PublishOwed() {
    for (auto& [uri, od] : documents_)
      if (od.publishOwed) Publish(od);
  }
  int Timeout() const;
  void Owe(OpenDocument& od, bool now = false) {
    od.publishOwed = true;
    od.changed = now ? Clock::now() - std::chrono::milliseconds(settings_.debounceMs) : Clock::now();
  }
  void OweAll() {
    for (auto& [uri, od] : documents_) Owe(od, true);
  }

  int in_, out_;
  std::FILE* err_;
  int wake_[2] = {-1, -1};
  MessageReader reader_;
  bool initialized_ = false;
  bool shutDown_ = false;
  bool exited_ = false;
  bool broken_ = false;  // the output cannot be written
  int exitStatus_ = 1;

  // What the client can do.
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  bool configurationPull_ = false;
  bool documentChanges_ = false;
  bool watchRegistration_ = false;

  Settings settings_;
  std::unique_ptr<Checker> checker_;
  Suggestions suggestions_;
  std::unordered_map<std::string, OpenDocument> documents_;
  std::unordered_map<std::string, PersonalFile> closedIgnores_;  // a closed document's ignored words
  std::vector<std::unique_ptr<WorkspaceWords>> folders_;
  int nextRequest_ = 1;
  std::map<std::string, std::function<void(const Json&)>> asked_;
  bool suggestionNews_ = false;
  std::map<std::string, std::string> stamps_;  // a word list's real path -> its stamp when last read or written
  Clock::time_point listsLookedAt_ = Clock::now();
  std::set<std::string> told_;                  // the settings' problems already named to the user
};

void Server::Send(std::string_view body) {
  if (broken_) return;
  // The header and the body go out as they stand, without a copy of a body
  // that may hold megabytes of diagnostics.
  const std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  for (std::string_view rest : {std::string_view(header), body}) {
    while (!rest.empty()) {
      const ssize_t n = write(out_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        pollfd p{out_, POLLOUT, 0};
        poll(&p, 1, 1000);
        continue;
      }
      if (n <= 0) {
        broken_ = true;  // the client is gone: nobody can be answered
        return;
      }
      rest.remove_prefix(size_t(n));
    }
  }
}

void Server::Respond(const Json& id, std::string_view result) {
  std::string body = "{\"jsonrpc\":\"2.0\",\"id\":" + Dump(id) + ",\"result\":";
  body.append(result);
  body += '}';
  Send(body);
}

void Server::Fail(const Json& id, int code, const std::string& message) {
  const Json body = {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
  Send(Dump(body));
}

void Server::Notify(const char* method, std::string_view params) {
  std::string body = std::string("{\"jsonrpc\":\"2.0\",\"method\":\"") + method + "\",\"params\":";
  body.append(params);
  body += '}';
  Send(body);
}

void Server::Ask(const char* method, const Json& params, std::function<void(const Json&)> onResult) {
  const std::string id = "tarnvalesk-" + std::to_string(nextRequest_++);
  asked_[id] = std::move(onResult);
  Send(Dump(Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}));
}

void Server::Handle(std::string& body) {
  if (!IsUtf8(body)) {
    body = RepairUtf8(body);
    Log(kWarning, "a message held bytes that are not UTF-8; each was read as U+FFFD");
  }
  Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded() && RepairSurrogateEscapes(body)) {
    message = Json::parse(body, nullptr, false);
    if (!message.is_discarded())
      Log(kWarning, "a message held halves of UTF-16 surrogate pairs alone; each was read as U+FFFD");
  }
  if (message.is_discarded()) {
    Fail(nullptr, kParseError, "the message is not JSON");
    return;
  }
  if (!message.is_object()) {
    Fail(nullptr, kInvalidRequest, "a message is a JSON object");
    return;
  }
  const Json* id = Member(message, "id");
  const auto method = StringOf(Member(message, "method"));
  if (id && !id->is_string() && !id->is_number_integer() && !id->is_null()) {
    Fail(nullptr, kInvalidRequest, "a request's id is a number or a string");
    return;
  }
  if (!method) {
    if (id && (Member(message, "result") || Member(message, "error")))
      HandleResponse(message);
    else
      Fail(id ? *id : Json(nullptr), kInvalidRequest, "a message without a method");
    return;
  }
  const Json* params = Member(message, "params");
  if (id)
    HandleRequest(*id, *method, params);
  else
    HandleNotification(*method, params);
}

void Server::HandleRequest(const Json& id, std::string_view method, const Json* params) {
  if (method == "initialize") {
    if (initialized_) {
      Fail(id, kInvalidRequest, "initialize was already asked");
      return;
    }
    Respond(id, Initialize(params));
    return;
  }
  if (!initialized_) {
    Fail(id, kServerNotInitialized, "the server is not initialized");
    return;
  }
  if (shutDown_) {
    Fail(id, kInvalidRequest, "the server is shut down");
    return;
  }
  if (method == "shutdown") {
    // What the changes before it found is still sent.
    PublishOwed();
    shutDown_ = true;
    Respond(id, std::string_view("null"));
  } else if (method == "textDocument/codeAction") {
    CodeAction(id, params);
  } else if (method == "workspace/executeCommand") {
    ExecuteCommand(id, params);
  } else {
    Fail(id, kMethodNotFound, "no method " + std::string(method));
  }
}

void Server::HandleNotification(std::string_view method, const Json* params) {
  if (method == "exit") {
    exited_ = true;
    exitStatus_ = shutDown_ ? 0 : 1;
    return;
  }
  if (!initialized_ || shutDown_) return;  // notifications are dropped then
  if (method == "initialized") {
    Initialized();
  } else if (method == "textDocument/didOpen") {
    DidOpen(params);
  } else if (method == "textDocument/didChange") {
    DidChange(params);
  } else if (method == "textDocument/didClose") {
    DidClose(params);
  } else if (method == "textDocument/didSave" || method == "workspace/didChangeWatchedFiles") {
    ReadChangedWordLists();
  } else if (method == "workspace/didChangeConfiguration") {
    ApplySection(SettingsSection(Member(params, "settings")));
    PullConfiguration();
  } else if (method == "workspace/didChangeWorkspaceFolders") {
    const Json* event = Member(params, "event");
    for (const char* side : {"removed", "added"}) {
      const Json* folders = Member(event, side);
      if (!folders || !folders->is_array()) continue;
      for (const Json& f : *folders)
        if (const auto uri = StringOf(Member(f, "uri")))
          if (const auto path = PathOfUri(*uri)) side[0] == 'a' ? AddFolder(*path) : RemoveFolder(*path);
    }
    OpenChecker();
    for (auto& [uri, od] : documents_) {
      const WorkspaceWords* w = WorkspaceOf(*od.doc);
      od.doc->workspace = w ? w->folder() : std::string();
      od.doc->MarkAll();
      Owe(od, true);
    }
  }
  // Other notifications ($/cancelRequest, $/setTrace, ...) need nothing.
}

void Server::HandleResponse(const Json& message) {
  const auto id = StringOf(Member(message, "id"));
  if (!id) return;
  const auto it = asked_.find(std::string(*id));
  if (it == asked_.end()) return;
  const auto onResult = std::move(it->second);
  asked_.erase(it);
  if (const Json* result = Member(message, "result")) onResult(*result);
}

Json Server::Initialize(const Json* params) {
  initialized_ = true;
  const Json* caps = Member(params, "capabilities");
  // The first encoding the client offers that the server knows; UTF-16
  // when it offers none. Some clients offer theirs as offsetEncoding, the
  // extension clangd began, and read the answer there.
  bool offsetEncoding = false;
  for (const char* where : {"positionEncodings", "offsetEncoding"}) {
    const Json* offered = where[0] == 'p' ? Member(Member(caps, "general"), where) : Member(caps, where);
    if (!offered || !offered->is_array()) continue;
    std::optional<PositionEncoding> chosen;
    for (const Json& e : *offered)
      if (const auto name = StringOf(&e); name && !chosen) chosen = ParsePositionEncoding(*name);
    if (chosen) {
      encoding_ = *chosen;
      offsetEncoding = where[0] == 'o';
      break;
    }
  }
  const Json* workspace = Member(caps, "workspace");
  configurationPull_ = BoolOf(Member(workspace, "configuration")).value_or(false);
  documentChanges_ = BoolOf(Member(Member(workspace, "workspaceEdit"), "documentChanges")).value_or(false);
  watchRegistration_ = BoolOf(Member(Member(workspace, "didChangeWatchedFiles"), "dynamicRegistration")).value_or(false);

  const Json* folders = Member(params, "workspaceFolders");
  if (folders && folders->is_array()) {
    for (const Json& f : *folders)
      if (const auto uri = StringOf(Member(f, "uri")))
        if (const auto path = PathOfUri(*uri)) AddFolder(*path);
  } else if (const auto root = StringOf(Member(params, "rootUri"))) {
    if (const auto path = PathOfUri(*root)) AddFolder(*path);
  } else if (const auto rootPath = StringOf(Member(params, "rootPath")); rootPath && !rootPath->empty()) {
    AddFolder(std::string(*rootPath));
  }
  ApplySection(SettingsSection(Member(params, "initializationOptions")));
  OpenChecker();

  Json result = {
      {"capabilities",
       {{"positionEncoding", PositionEncodingName(encoding_)},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
        {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
        {"executeCommandProvider", {{"commands", {kAddPersonalCommand, kAddWorkspaceCommand, kIgnoreCommand}}}},
        {"workspace", {{"workspaceFolders", {{"supported", true}, {"changeNotifications", true}}}}}}},
      {"serverInfo", {{"name", kServerName}, {"version", kPackageVersion}}}};
  if (offsetEncoding) result["offsetEncoding"] = PositionEncodingName(encoding_);
  return result;
}

void Server::Initialized() {
  PullConfiguration();
  if (watchRegistration_) {
    const Json watchers = Json::array({{{"globPattern", std::string("**/") + kWorkspaceWordsName}},
                                       {{"globPattern", "**/PERSDICT"}}});
    const Json registration = {{"id", "tarnvalesk-word-lists"},
                               {"method", "workspace/didChangeWatchedFiles"},
                               {"registerOptions", {{"watchers", watchers}}}};
    Ask("client/registerCapability", {{"registrations", Json::array({registration})}}, [](const Json&) {});
  }
}

void Server::PullConfiguration() {
  if (!configurationPull_) return;
  Ask("workspace/configuration", {{"items", Json::array({{{"section", "tarnvalesk"}}})}}, [this](const Json& result) {
    if (result.is_array() && !result.empty()) ApplySection(SettingsSection(&result[0]));
  });
}

void Server::ApplySection(const Json* section) {
  if (!section) return;
  const Settings before = settings_;
  std::vector<std::string> problems;
  ApplySettings(*section, settings_, &problems);
  // Each problem is named once, however often the settings come again.
  for (const std::string& p : problems)
    if (told_.insert(p).second) Show(kWarning, p);
  if (!checker_) return;  // initialize opens the checker after its settings
  if (settings_.NeedsNewChecker(before)) {
    OpenChecker();
    for (auto& [uri, od] : documents_) od.doc->MarkAll();
  } else if (settings_.suggestions != before.suggestions) {
    const std::lock_guard<std::mutex> hold(suggestions_.checkerLock());
    suggestions_.Reset(checker_.get(), settings_.suggestions);
  }
  for (auto& [uri, od] : documents_) od.doc->SetMode(settings_.ModeOf(od.doc->languageId()));
  OweAll();
}

void Server::OpenChecker() {
  CheckerSetup setup;
  setup.dictionary = settings_.dictionary;
  setup.words = settings_.words;
  setup.english = settings_.english ? "on" : "off";
  // A dictionary file is the editor's, checked as the editor checks, as
  // speller-check's -d takes it.
  setup.asEditor = settings_.asEditor || !IsBuiltInName(settings_.dictionary);
  auto checker = std::make_unique<Checker>();
  std::string error, warning;
  if (!checker->Open(setup, &error, &warning)) {
    // What was asked for cannot be read: the built-in dictionary, then the
    // editor's check, which needs no file at all, rather than nothing.
    Show(kError, error);
    for (bool editor : {setup.asEditor, true}) {
      setup.dictionary.clear();
      setup.words.clear();
      setup.asEditor = editor;
      checker = std::make_unique<Checker>();
      warning.clear();
      if (checker->Open(setup, &error, &warning)) break;
    }
  }
  if (!warning.empty()) Show(kWarning, warning);
  if (!checker->englishNote().empty()) Log(kInfo, checker->englishNote());
  NoteStamp(checker->personal().path());
  // The workspaces' words are in use as PERSDICT's are, for this run.
  for (const auto& f : folders_)
    for (const std::string& w : f->words()) checker->personal().Accept(w);
  const std::lock_guard<std::mutex> hold(suggestions_.checkerLock());
  suggestions_.Reset(checker.get(), settings_.suggestions);
  checker_ = std::move(checker);
}

// The personal words change only while no suggestion is being worked out;
// the answers worked out with the old words go.
void Server::ChangePersonalWords(const std::function<void(PersonalFile&)>& change) {
  const std::lock_guard<std::mutex> hold(suggestions_.checkerLock());
  change(checker_->personal());
  suggestions_.Reset(checker_.get(), settings_.suggestions);
}

void Server::AddFolder(const std::string& path) {
  for (const auto& f : folders_)
    if (f->folder() == path) return;
  auto words = std::make_unique<WorkspaceWords>(path);
  NoteStamp(words->path());
  std::string error;
  if (!words->Load(&error)) Show(kWarning, error);
  folders_.push_back(std::move(words));
}

void Server::RemoveFolder(const std::string& path) {
  std::erase_if(folders_, [&](const auto& f) { return f->folder() == path; });
}

WorkspaceWords* Server::WorkspaceOf(const CheckedDocument& doc) {
  const auto path = PathOfUri(doc.uri());
  WorkspaceWords* best = nullptr;
  if (!path) return best;
  for (const auto& f : folders_)
    if (PathIsInside(*path, f->folder()) && (!best || f->folder().size() > best->folder().size())) best = f.get();
  return best;
}

OpenDocument* Server::DocumentOf(const Json* textDocument) {
  const auto uri = StringOf(Member(textDocument, "uri"));
  if (!uri) return nullptr;
  const auto it = documents_.find(std::string(*uri));
  return it == documents_.end() ? nullptr : &it->second;
}

void Server::DidOpen(const Json* params) {
  const Json* td = Member(params, "textDocument");
  const auto uri = StringOf(Member(td, "uri"));
  const auto text = StringOf(Member(td, "text"));
  if (!uri || !text) {
    Log(kError, "textDocument/didOpen without a uri and a text");
    return;
  }
  const std::string languageId(StringOf(Member(td, "languageId")).value_or("plaintext"));
  auto doc = std::make_unique<CheckedDocument>(std::string(*uri), languageId, settings_.ModeOf(languageId));
  doc->version = IntegerOf(Member(td, "version")).value_or(0);
  if (const auto kept = closedIgnores_.find(doc->uri()); kept != closedIgnores_.end()) {
    doc->ignored = std::move(kept->second);
    doc->ignoresWords = true;
    closedIgnores_.erase(kept);
  }
  if (const WorkspaceWords* w = WorkspaceOf(*doc)) doc->workspace = w->folder();
  doc->SetText(*text);
  OpenDocument& od = documents_[doc->uri()];
  od.doc = std::move(doc);
  Owe(od, true);
}

void Server::DidChange(const Json* params) {
  const Json* td = Member(params, "textDocument");
  OpenDocument* od = DocumentOf(td);
  if (!od) {
    Log(kWarning, "textDocument/didChange for a document that is not open");
    return;
  }
  const Json* changes = Member(params, "contentChanges");
  if (!changes || !changes->is_array()) {
    Log(kError, "textDocument/didChange without contentChanges");
    return;
  }
  CheckedDocument& doc = *od->doc;
  for (const Json& change : *changes) {
    const auto text = StringOf(Member(change, "text"));
    const Json* range = Member(change, "range");
    if (!text) {
      Log(kError, "a change without text was left out");
      continue;
    }
    if (!range || range->is_null()) {
      doc.SetText(*text);
      continue;
    }
    const auto start = PositionOf(Member(range, "start"));
    const auto end = PositionOf(Member(range, "end"));
    if (!start || !end) {
      Log(kError, "a change with a range that is not one was left out");
      continue;
    }
    if (!doc.Replace(*start, *end, *text, encoding_))
      Log(kWarning, "a change reached past the end of " + doc.uri() + "; it was made at the end");
  }
  if (const auto version = IntegerOf(Member(td, "version"))) doc.version = *version;
  Owe(*od);
}

void Server::DidClose(const Json* params) {
  OpenDocument* od = DocumentOf(Member(params, "textDocument"));
  if (!od) return;
  const std::string uri = od->doc->uri();
  if (od->doc->ignoresWords) closedIgnores_[uri] = std::move(od->doc->ignored);
  documents_.erase(uri);
  // What was shown of the document goes with it.
  std::string none = "{\"uri\":";
  AppendJsonString(none, uri);
  none += ",\"diagnostics\":[]}";
  Notify("textDocument/publishDiagnostics", none);
}

void Server::ReadChangedWordLists() {
  listsLookedAt_ = Clock::now();
  if (!checker_) return;
  // The server's own appends left their stamps: they are no change.
  bool changed = false;
  for (const auto& f : folders_) {
    if (!ChangedOnDisk(f->path())) continue;
    NoteStamp(f->path());
    std::string error;
    if (!f->Load(&error)) Show(kWarning, error);
    changed = true;
  }
  if (!changed && !ChangedOnDisk(checker_->personal().path())) return;
  // The words of a list can be taken back only by reading them all anew.
  OpenChecker();
  for (auto& [u, od] : documents_) od.doc->MarkAll();
  OweAll();
}

bool Server::CodeAction(const Json& id, const Json* params) {
  OpenDocument* od = DocumentOf(Member(params, "textDocument"));
  const Json* range = Member(params, "range");
  const auto start = PositionOf(Member(range, "start"));
  const auto end = PositionOf(Member(range, "end"));
  if (!od || !start || !end) {
    Fail(id, kInvalidParams, od ? "textDocument/codeAction needs a range" : "the document is not open");
    return false;
  }
  CheckedDocument& doc = *od->doc;
  if (start->line >= doc.lineCount()) {
    Fail(id, kInvalidParams, "the range starts past the document's end");
    return false;
  }
  // Only quick fixes are offered: a client that asks only for other kinds
  // gets none.
  if (const Json* only = Member(Member(params, "context"), "only"); only && only->is_array()) {
    bool wanted = false;
    for (const Json& k : *only)
      if (const auto kind = StringOf(&k)) wanted = wanted || *kind == "quickfix" || kind->empty();
    if (!wanted) {
      Respond(id, std::string_view("[]"));
      return true;
    }
  }
  Refresh(*od);
  LineRange r;
  r.startLine = size_t(start->line);
  r.startCharacter = start->character;
  r.endLine = std::min<size_t>(size_t(std::min<uint64_t>(end->line, doc.lineCount())), doc.lineCount() - 1);
  r.endCharacter = end->line >= doc.lineCount() ? UINT64_MAX : end->character;
  if (std::pair(r.endLine, r.endCharacter) < std::pair(r.startLine, r.startCharacter)) {
    std::swap(r.startLine, r.endLine);
    std::swap(r.startCharacter, r.endCharacter);
  }
  ActionOptions options;
  options.documentChanges = documentChanges_;
  options.workspace = !doc.workspace.empty();
  Respond(id, CodeActions(doc, r, settings_, suggestions_, options, encoding_));
  return true;
}

bool Server::ExecuteCommand(const Json& id, const Json* params) {
  const auto command = StringOf(Member(params, "command"));
  const Json* arguments = Member(params, "arguments");
  const Json* argument = arguments && arguments->is_array() && !arguments->empty() ? &(*arguments)[0] : nullptr;
  const auto word = StringOf(Member(argument, "word"));
  if (!command || !word || word->empty() || word->size() > kMaxWordBytes ||
      word->find_first_of("\r\n") != std::string_view::npos) {
    Fail(id, kInvalidParams, "the command takes [{\"word\": WORD, \"uri\": URI}] with one word");
    return false;
  }
  const std::string w(*word);
  OpenDocument* od = DocumentOf(argument);
  const bool personal = *command == kAddPersonalCommand;
  if (!personal && *command != kAddWorkspaceCommand && *command != kIgnoreCommand) {
    Fail(id, kInvalidParams, "no command " + std::string(*command));
    return false;
  }
  if (!personal && !od) {
    Fail(id, kInvalidParams, "the command's uri names no open document");
    return false;
  }
  if (*command == kIgnoreCommand) {
    od->doc->ignored.Accept(w);
    od->doc->ignoresWords = true;
    od->doc->MarkLinesHolding(w);
    Owe(*od, true);
    PublishOwed();
    Respond(id, std::string_view("null"));
    return true;
  }
  WorkspaceWords* workspace = personal ? nullptr : WorkspaceOf(*od->doc);
  if (!personal && !workspace) {
    Fail(id, kInvalidParams, "the document lies in no workspace folder");
    return false;
  }
  std::string error;
  bool saved = true;
  if (workspace) saved = workspace->Add(w, &error);
  ChangePersonalWords([&](PersonalFile& p) {
    if (!personal) {
      p.Accept(w);
      return;
    }
    saved = p.Store(w, &error);
  });
  NoteStamp(workspace ? workspace->path() : checker_->personal().path());
  // The word is in use now, stored or not: every open document shows it.
  for (auto& [uri, d] : documents_) {
    d.doc->MarkLinesHolding(w);
    Owe(d, true);
  }
  PublishOwed();
  if (!saved) {
    Fail(id, kRequestFailed, "«" + w + "» is in use until the server ends, but was not stored: " + error);
    return false;
  }
  Respond(id, std::string_view("null"));
  return true;
}

LineReading Server::ReadingFor(CheckedDocument& doc) {
  LineReading r{*checker_};
  r.encoding = encoding_;
  r.ignoredWords = &doc.ignored;
  return r;
}

void Server::Refresh(OpenDocument& od) {
  if (!od.doc->dirty()) return;
  std::vector<size_t> fresh;
  od.doc->Refresh(ReadingFor(*od.doc), &fresh);
  // What was just typed gets its suggestions first.
  if (settings_.suggestions > 0 && fresh.size() <= 64)
    for (const size_t line : fresh)
      for (const LineStop& stop : od.doc->stopsOf(line))
        if (Shown(settings_, stop.kind)) suggestions_.Request(stop.key, stop.context, stop.InContext(), true);
}

void Server::Publish(OpenDocument& od) {
  Refresh(od);
  bool waiting = false;
  std::string body = "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":";
  AppendPublishParams(body, *od.doc, settings_, suggestions_, &waiting);
  body += '}';
  Send(body);
  od.publishOwed = false;
  od.published = Clock::now();
  od.waiting = waiting;
  if (waiting) {
    // Every message still without its suggestions asks for them, in the
    // order of the document.
    for (size_t line = 0; line < od.doc->lineCount(); ++line)
      for (const LineStop& stop : od.doc->stopsOf(line))
        if (Shown(settings_, stop.kind)) suggestions_.Request(stop.key, stop.context, stop.InContext(), false);
  }
}

void Server::IdleWork() {
  const auto now = Clock::now();
  const auto debounce = std::chrono::milliseconds(settings_.debounceMs);
  bool workWaiting = false;
  if (suggestions_.TakeNews(&workWaiting)) suggestionNews_ = true;
  for (auto& [uri, od] : documents_) {
    if (od.publishOwed) {
      if (now - od.changed >= debounce) Publish(od);
    } else if (od.waiting && suggestionNews_ && (!workWaiting || now - od.published >= kRepublishEvery)) {
      Publish(od);
    }
  }
  if (!workWaiting) suggestionNews_ = false;
}

int Server::Timeout() const {
  const auto now = Clock::now();
  const auto debounce = std::chrono::milliseconds(settings_.debounceMs);
  std::optional<Clock::duration> wait;
  auto atMost = [&](Clock::duration d) { wait = wait ? std::min(*wait, d) : d; };
  for (const auto& [uri, od] : documents_) {
    if (od.publishOwed) atMost(std::max(Clock::duration::zero(), od.changed + debounce - now));
    if (od.waiting && suggestionNews_) atMost(std::max(Clock::duration::zero(), od.published + kRepublishEvery - now));
  }
  if (!wait) return -1;
  return int(std::chrono::ceil<std::chrono::milliseconds>(*wait).count());
}

int Server::Run() {
  std::vector<char> block(size_t(1) << 20);
  bool ended = false;
  while (!exited_ && !broken_) {
    pollfd fds[2] = {{in_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int ready = poll(fds, wake_[0] >= 0 ? 2 : 1, ended ? 0 : Timeout());
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      char drain[256];
      while (read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      // Read what keeps coming for a moment before answering, so that a
      // burst of changes is checked once.
      const auto began = Clock::now();
      for (;;) {
        const ssize_t n = read(in_, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          ended = true;
          reader_.Close();
        } else {
          reader_.Feed(std::string_view(block.data(), size_t(n)));
        }
        MessageReader::Item item;
        while (!exited_ && reader_.Next(&item)) {
          if (item.kind == MessageReader::Item::Kind::Error) {
            Fail(nullptr, kParseError, item.text);
            continue;
          }
          try {
            Handle(item.text);
          } catch (const std::exception& e) {
            // The last guard: whatever went wrong with one message, the
            // next is still read.
            Fail(nullptr, kInternalError, std::string("the message could not be handled: ") + e.what());
          }
        }
        if (ended || exited_ || Clock::now() - began > kMostReadingAtOnce) break;
        pollfd more{in_, POLLIN, 0};
        if (poll(&more, 1, 0) <= 0) break;
      }
    }
    if (ended || exited_) break;
    if (initialized_ && Clock::now() - listsLookedAt_ >= kWordListsLookedAtEvery) ReadChangedWordLists();
    IdleWork();
  }
  if (!exited_) exitStatus_ = shutDown_ ? 0 : 1;
  return exitStatus_;
}

}  // namespace

int RunLanguageServer(std::span<const std::string> args, int in, int out, std::FILE* err) {
  for (const std::string& a : args) {
    if (a == "--stdio") continue;
    if (a == "-h" || a == "--help") {
      const std::string help = kUsage;
      if (write(out, help.data(), help.size()) < 0) return 2;
      return 0;
    }
    if (a == "--version" || a == "-v") {
      const std::string version = std::string(kServerName) + " " + kPackageVersion + "\n";
      if (write(out, version.data(), version.size()) < 0) return 2;
      return 0;
    }
    std::fprintf(err, "speller-lsp: unknown option '%s'\n%s", a.c_str(), kUsage);
    return 2;
  }
  Server server(in, out, err);
  return server.Run();
}

}  // namespace speller::lsp

// speller-lsp as a process, driven by the small protocol client: the
// session's life and exit statuses, bad input of every kind answered and
// survived, diagnostics on speller-check's ranges in each position
// encoding, settings from each of their three roads, code actions and the
// three commands, and the suggestions that reach the messages later.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "lsp/position_encoding.h"
#include "lsp/text_document.h"
#include "lsp_client.h"
#include "lsp_test_util.h"

namespace speller::lsp {
namespace {

using test::Json;
using test::LspClient;

const char kText[] = "ฉันไป ประเทส เมื่อวาน กับ wrold friends\nอาหาร อรอย มาก และ ขอบคุน\n";

Json Params(const std::string& folder, const Json& capabilities = Json::object(), const Json& options = nullptr) {
  Json p = {{"processId", nullptr},
            {"rootUri", "file://" + folder},
            {"capabilities", capabilities},
            {"workspaceFolders", Json::array({{{"uri", "file://" + folder}, {"name", "w"}}})}};
  if (!options.is_null()) p["initializationOptions"] = options;
  return p;
}

// The stops as (line, start, end, code) in the diagnostics.
std::vector<std::tuple<int, int, int, std::string>> Ranges(const Json& diagnostics) {
  std::vector<std::tuple<int, int, int, std::string>> out;
  for (const Json& d : diagnostics)
    out.emplace_back(d["range"]["start"]["line"].get<int>(), d["range"]["start"]["character"].get<int>(),
                     d["range"]["end"]["character"].get<int>(), d["code"].get<std::string>());
  return out;
}

// speller-check's stops of the text as ranges in the encoding.
std::vector<std::tuple<int, int, int>> SpellerCheckRanges(const std::string& text, const std::string& folder,
                                                          PositionEncoding e) {
  std::vector<std::tuple<int, int, int>> out;
  const auto lines = SplitLines(text);
  for (const test::Reported& r : test::SpellerCheckStops(text, folder)) {
    const std::string& line = lines[r.line - 1].text;
    const size_t from = ByteOfUnits(line, r.column - 1, PositionEncoding::Utf32);
    out.emplace_back(int(r.line - 1), int(UnitsOfBytes(line, from, e)),
                     int(UnitsOfBytes(line, from + r.word.size(), e)));
  }
  return out;
}

TEST(ServerProcess, ExitsWithZeroAfterShutdownAndOneWithout) {
  struct Case {
    const char* what;
    bool shutdown;
    bool exitMessage;  // false: the input is closed
    int status;
  };
  for (const Case& c : {Case{"shutdown, exit", true, true, 0}, Case{"exit alone", false, true, 1},
                        Case{"shutdown, input closed", true, false, 0}, Case{"input closed", false, false, 1}}) {
    test::Scratch s;
    LspClient client(s.folder);
    client.Initialize(Params(s.folder));
    if (c.shutdown) {
      const Json r = client.Response(client.Request("shutdown", nullptr));
      EXPECT_TRUE(r.contains("result") && r["result"].is_null()) << c.what;
      // After shutdown only exit is taken.
      const Json late = client.Response(client.Request("textDocument/codeAction", Json::object()));
      EXPECT_EQ(late["error"]["code"], -32600) << c.what;
    }
    if (c.exitMessage)
      client.Notify("exit", nullptr);
    else
      client.CloseInput();
    EXPECT_EQ(client.Wait(30000), c.status) << c.what;
  }
}

TEST(ServerProcess, BadInputIsAnsweredAndTheSessionGoesOn) {
  test::Scratch s;
  LspClient client(s.folder);
  auto errorOf = [&](int id) { return client.Response(id)["error"]["code"]; };
  // A request before initialize.
  EXPECT_EQ(errorOf(client.Request("textDocument/codeAction", Json::object())), -32002);
  client.Initialize(Params(s.folder));
  // Each bad frame or message is answered with an error, and the request
  // after it with its result.
  const std::vector<std::pair<std::string, int>> bad = {
      {"Content-Length: 9\r\n\r\n{\"id\": 1,", -32700},  // malformed JSON
      {"Content-Type: x\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":77,\"method\":\"shutdown\"}", -32700},  // no length
      {"Content-Length: 2\r\n\r\n[]", -32600},                                                    // a batch
      {"Content-Length: 1\r\n\r\n7", -32600},                                                     // not an object
  };
  for (const auto& [bytes, code] : bad) {
    client.SendRaw(bytes);
    auto e = client.Next([](const Json& j) { return j.contains("error") && j["id"].is_null(); });
    ASSERT_TRUE(e) << bytes;
    EXPECT_EQ((*e)["error"]["code"], code) << bytes;
    EXPECT_EQ(errorOf(client.Request("no/such/method", Json::object())), -32601);
  }
  // A Content-Length longer than the message, with nothing after it: the
  // answer still comes.
  const std::string body = R"({"jsonrpc":"2.0","id":500,"method":"no/such"})";
  client.SendRaw("Content-Length: " + std::to_string(body.size() + 100) + "\r\n\r\n" + body);
  EXPECT_EQ(errorOf(500), -32601);
  // A document with bytes that are not UTF-8: read with U+FFFD in their
  // place, so the stop after them is where the client has it.
  const std::string text = "a\xFF\xFE ประเทส\n";
  const std::string open = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
                           R"({"uri":"file:///bad.txt","languageId":"plaintext","version":1,"text":")" +
                           text.substr(0, text.size() - 1) + "\\n\"}}}";
  client.SendRaw("Content-Length: " + std::to_string(open.size()) + "\r\n\r\n" + open);
  const Json d = client.Diagnostics("file:///bad.txt");
  const auto repaired = SpellerCheckRanges("a\uFFFD\uFFFD ประเทส\n", s.folder, PositionEncoding::Utf16);
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(repaired.size(), 1u);
  EXPECT_EQ(d[0]["range"]["start"]["character"], std::get<1>(repaired[0]));
  // Halves of surrogate pairs alone, as a JavaScript client escapes them:
  // each is read as U+FFFD; a whole pair and an escaped backslash stay.
  const std::string halves =
      R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
      R"({"uri":"file:///halves.txt","languageId":"plaintext","version":1,)"
      R"("text":"\ud800 ประเทส \udc00\ud83d\ude00 \\ud800 อรอย\n"}}})";
  client.SendRaw("Content-Length: " + std::to_string(halves.size()) + "\r\n\r\n" + halves);
  std::vector<std::tuple<int, int, int>> halvesShown;
  for (const auto& [line, from, to, code] : Ranges(client.Diagnostics("file:///halves.txt")))
    halvesShown.emplace_back(line, from, to);
  EXPECT_EQ(halvesShown, SpellerCheckRanges("\uFFFD ประเทส \uFFFD😀 \\ud800 อรอย\n", s.folder, PositionEncoding::Utf16));
  EXPECT_GE(halvesShown.size(), 2u);
  // Positions out of range: a code action is refused, a change is made at
  // the end and said so.
  const int action = client.Request("textDocument/codeAction",
                                    {{"textDocument", {{"uri", "file:///bad.txt"}}},
                                     {"range", {{"start", {{"line", 40}, {"character", 0}}}, {"end", {{"line", 41}, {"character", 0}}}}},
                                     {"context", {{"diagnostics", Json::array()}}}});
  EXPECT_EQ(errorOf(action), -32602);
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", "file:///bad.txt"}, {"version", 2}}},
                 {"contentChanges", Json::array({{{"range", {{"start", {{"line", 9}, {"character", 0}}},
                                                             {"end", {{"line", 9}, {"character", 5}}}}},
                                                  {"text", "อรอย"}}})}});
  EXPECT_TRUE(client.Next([](const Json& j) { return j.value("method", "") == "window/logMessage"; }));
  const Json after = client.Diagnostics("file:///bad.txt", [](const Json& ds) { return ds.size() == 2; });
  EXPECT_EQ(after[1]["range"]["start"]["line"], 1);
  // Random bytes, then a request: answered.
  std::mt19937 rng(1);
  for (int i = 0; i < 300; ++i) {
    std::string junk;
    for (int k = int(rng() % 40); k > 0; --k) junk.push_back(char(rng()));
    if (i % 7 == 0) junk += "Content-Length: " + std::to_string(rng() % 50) + "\r\n\r\n{";
    client.SendRaw(junk);
  }
  client.SendRaw("\r\n\r\n");  // ends what the junk left open
  const int last = client.Request("no/such/method", Json::object());
  EXPECT_TRUE(client.Next([&](const Json& j) { return j.contains("id") && j["id"] == last; }));
  EXPECT_EQ(client.Response(client.Request("shutdown", nullptr)).count("result"), 1u);
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Wait(30000), 0);
}

TEST(ServerProcess, DiagnosticsLieOnSpellerChecksStopsInEachEncoding) {
  // An emoji before the stops: two UTF-16 units, one UTF-32, four bytes.
  const std::string text = std::string("😀 ") + kText;
  struct Case {
    const char* offered;
    const char* field;  // positionEncodings (3.17) or offsetEncoding (Neovim 0.7)
    PositionEncoding chosen;
  };
  for (const Case& c : {Case{nullptr, nullptr, PositionEncoding::Utf16},
                        Case{"utf-8", "positionEncodings", PositionEncoding::Utf8},
                        Case{"utf-32", "positionEncodings", PositionEncoding::Utf32},
                        Case{"utf-8", "offsetEncoding", PositionEncoding::Utf8}}) {
    test::Scratch s;
    LspClient client(s.folder);
    Json caps = Json::object();
    if (c.offered) {
      const Json offered = Json::array({c.offered, "utf-16"});
      if (std::string(c.field) == "offsetEncoding")
        caps["offsetEncoding"] = offered;
      else
        caps["general"]["positionEncodings"] = offered;
    }
    const Json init = client.Initialize(Params(s.folder, caps));
    EXPECT_EQ(init["result"]["capabilities"]["positionEncoding"], PositionEncodingName(c.chosen));
    if (c.field && std::string(c.field) == "offsetEncoding") {
      EXPECT_EQ(init["result"]["offsetEncoding"], PositionEncodingName(c.chosen));
    }
    client.OpenDocument("file:///doc.txt", "plaintext", text);
    const Json d = client.Diagnostics("file:///doc.txt");
    const auto expected = SpellerCheckRanges(text, s.folder, c.chosen);
    ASSERT_EQ(d.size(), expected.size()) << d.dump();
    for (size_t i = 0; i < d.size(); ++i) {
      EXPECT_EQ(std::make_tuple(d[i]["range"]["start"]["line"].get<int>(), d[i]["range"]["start"]["character"].get<int>(),
                                d[i]["range"]["end"]["character"].get<int>()),
                expected[i]);
      EXPECT_EQ(d[i]["source"], "tarnvalesk");
    }
    // The kind as the code, its default severity: a slip and English a
    // Warning, an unknown word Information.
    EXPECT_EQ(std::get<3>(Ranges(d)[1]), "english");
    for (const Json& x : d) {
      const std::string code = x["code"];
      EXPECT_TRUE(code == "slip" || code == "unknown" || code == "english") << code;
      EXPECT_EQ(x["severity"], code == "unknown" ? 3 : 2) << code;
    }
    // A change on line 1, in the client's units: the diagnostics follow.
    const std::string line1 = SplitLines(text)[1].text;
    const size_t at = line1.find("อรอย");
    const uint32_t from = UnitsOfBytes(line1, at, c.chosen), to = UnitsOfBytes(line1, at + std::string("อรอย").size(), c.chosen);
    client.Notify("textDocument/didChange",
                  {{"textDocument", {{"uri", "file:///doc.txt"}, {"version", 2}}},
                   {"contentChanges", Json::array({{{"range", {{"start", {{"line", 1}, {"character", from}}},
                                                               {"end", {{"line", 1}, {"character", to}}}}},
                                                    {"text", "อร่อย"}}})}});
    const auto changed = client.Next([](const Json& j) {
      return j.value("method", "") == "textDocument/publishDiagnostics" && j["params"]["version"] == 2;
    });
    ASSERT_TRUE(changed);
    std::string now = text;
    now.replace(now.find("อรอย"), std::string("อรอย").size(), "อร่อย");
    const auto after = SpellerCheckRanges(now, s.folder, c.chosen);
    EXPECT_EQ((*changed)["params"]["diagnostics"].size(), after.size());
    EXPECT_EQ(after.size(), expected.size() - 1);
  }
}

TEST(ServerProcess, SettingsComeFromEachOfTheirRoads) {
  test::Scratch s;
  LspClient client(s.folder);
  // The client's own configuration, asked by the server after initialized.
  Json pulled = {{"severity", {{"english", "error"}}}};
  client.answer = [&](const Json& request) {
    if (request["method"] == "workspace/configuration") return Json::array({pulled});
    return Json(nullptr);
  };
  const Json caps = {{"workspace", {{"configuration", true}}}};
  client.Initialize(Params(s.folder, caps,
                           {{"tarnvalesk", {{"severity", {{"unknown", "hint"}, {"slip", "hint"}}}, {"nonsense", 1}}}}));
  // A setting the server does not know is named to the user.
  EXPECT_TRUE(std::any_of(client.seen.begin(), client.seen.end(), [](const Json& j) {
    return j.value("method", "") == "window/showMessage" &&
           j["params"]["message"].get<std::string>().find("nonsense") != std::string::npos;
  }));
  client.OpenDocument("file:///a.txt", "plaintext", kText);
  const Json d = client.Diagnostics("file:///a.txt", [](const Json& ds) {
    return ds.size() > 1 && ds[0]["severity"] == 4 && ds[1]["severity"] == 1;
  });
  EXPECT_EQ(Ranges(d).size(), 4u);
  size_t slips = 0;
  for (const Json& x : d) slips += x["code"] == "slip";
  // Pushed: English off. (Each change is also asked for again, as the
  // client's settings hold it; here they hold nothing more.)
  pulled = Json::object();
  client.Notify("workspace/didChangeConfiguration", {{"settings", {{"tarnvalesk", {{"english", false}}}}}});
  const Json noEnglish = client.Diagnostics("file:///a.txt", [](const Json& ds) {
    for (const Json& x : ds)
      if (x["code"] == "english") return false;
    return ds.size() == 3;
  });
  // Pulled: unknown words not shown.
  pulled = {{"unknownWords", false}};
  client.Notify("workspace/didChangeConfiguration", {{"settings", nullptr}});
  client.Diagnostics("file:///a.txt", [&](const Json& ds) {
    for (const Json& x : ds)
      if (x["code"] != "slip") return false;
    return ds.size() == slips;
  });
  // A languageId mapped to nothing checked.
  pulled = Json::object();
  client.Notify("workspace/didChangeConfiguration",
                {{"settings", {{"tarnvalesk", {{"unknownWords", true}, {"languages", {{"plaintext", "off"}}}}}}}});
  client.Diagnostics("file:///a.txt", [](const Json& ds) { return ds.empty(); });
  client.Notify("workspace/didChangeConfiguration",
                {{"settings", {{"tarnvalesk", {{"languages", {{"plaintext", "text"}}}}}}}});
  client.Diagnostics("file:///a.txt", [](const Json& ds) { return ds.size() == 3; });
}

// A word list another program changed (the editor's F4 in PERSDICT, a
// colleague's commit of the workspace's list) is read again when the
// client's watcher says so, when a document is saved, and, for a client
// that tells nothing, with the next message a second on; the server's own
// appends are not read again.
TEST(ServerProcess, AWordListChangedElsewhereIsReadAgain) {
  enum class Told { Watcher, Save, Nothing };
  for (const Told told : {Told::Watcher, Told::Save, Told::Nothing}) {
    test::Scratch s;
    test::WriteFile(s.Path("PERSDICT"), "");
    LspClient client(s.folder);
    client.Initialize(Params(s.folder));
    const std::string uri = "file://" + s.Path("a.txt");
    client.OpenDocument(uri, "plaintext", kText);
    ASSERT_EQ(client.Diagnostics(uri).size(), 4u);
    int version = 1;
    auto tell = [&](const std::string& name) {
      if (told == Told::Watcher) {
        client.Notify("workspace/didChangeWatchedFiles",
                      {{"changes", Json::array({{{"uri", "file://" + s.Path(name)}, {"type", 2}}})}});
      } else if (told == Told::Save) {
        client.Notify("textDocument/didSave", {{"textDocument", {{"uri", uri}}}});
      } else {
        usleep(1100000);
        client.Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", ++version}}},
                                                 {"contentChanges", Json::array({{{"text", kText}}})}});
      }
    };
    test::WriteFile(s.Path(".tarnvalesk-words"), "wrold\n");
    tell(".tarnvalesk-words");
    client.Diagnostics(uri, [](const Json& ds) { return ds.size() == 3; });
    test::WriteFile(s.Path("PERSDICT"), "ประเทส\r\n");
    tell("PERSDICT");
    client.Diagnostics(uri, [](const Json& ds) { return ds.size() == 2; });
  }
}

// With a debounce, changes that come within it are published once, for
// the last of them.
TEST(ServerProcess, TheDebounceWaitsForTheLastOfTheChanges) {
  test::Scratch s;
  LspClient client(s.folder);
  client.Initialize(Params(s.folder, Json::object(), {{"debounce", 3000}}));
  client.OpenDocument("file:///a.txt", "plaintext", kText);
  client.Diagnostics("file:///a.txt");  // an opened document is published at once
  auto change = [&](int version, const char* text) {
    client.Notify("textDocument/didChange", {{"textDocument", {{"uri", "file:///a.txt"}, {"version", version}}},
                                             {"contentChanges", Json::array({{{"text", text}}})}});
  };
  change(2, "ประเทส\n");
  usleep(100000);
  change(3, "ประเทศ ประเทส\n");
  const auto published = client.Next([](const Json& j) {
    return j.value("method", "") == "textDocument/publishDiagnostics" && j["params"]["version"] != 1;
  });
  ASSERT_TRUE(published);
  EXPECT_EQ((*published)["params"]["version"], 3);
}

// The text a diagnostic's range covers in a line (UTF-16 positions).
std::string WordAt(const std::string& line, const Json& d) {
  const size_t from = ByteOfUnits(line, d["range"]["start"]["character"].get<int>(), PositionEncoding::Utf16);
  const size_t to = ByteOfUnits(line, d["range"]["end"]["character"].get<int>(), PositionEncoding::Utf16);
  return line.substr(from, to - from);
}

TEST(ServerProcess, QuickFixesAndTheThreeCommands) {
  test::Scratch s;
  test::WriteFile(s.Path("PERSDICT"), "");
  LspClient client(s.folder);
  client.Initialize(Params(s.folder, {{"workspace", {{"workspaceEdit", {{"documentChanges", true}}}}}}));
  const std::string a = "file://" + s.Path("a.txt"), b = "file://" + s.Path("b.md");
  const std::string bText = "# ขอบคุน\n\nอรอย `ขอบคุน` wrold\n";
  client.OpenDocument(a, "plaintext", kText);
  client.OpenDocument(b, "markdown", bText);
  Json da = client.Diagnostics(a);
  Json db = client.Diagnostics(b);
  ASSERT_EQ(da.size(), 4u);
  ASSERT_EQ(db.size(), 3u);  // the inline code is not checked
  const std::vector<std::string> aLines = {SplitLines(kText)[0].text, SplitLines(kText)[1].text};
  const std::vector<std::string> bLines = {SplitLines(bText)[0].text, "", SplitLines(bText)[2].text};
  const std::string thanks = WordAt(aLines[1], da[3]);  // in ขอบคุน
  const std::string tasty = WordAt(aLines[1], da[2]);   // in อรอย
  EXPECT_NE(thanks.find("คุน"), std::string::npos);
  EXPECT_EQ(WordAt(bLines[0], db[0]), thanks);
  EXPECT_EQ(WordAt(bLines[2], db[1]), tasty);
  // The messages gain their suggestions.
  da = client.Diagnostics(a, [](const Json& ds) {
    return ds[3]["message"].get<std::string>().find("คุณ") != std::string::npos;
  });
  auto actionsAt = [&](const std::string& uri, const Json& diagnostic) {
    const Json r = client.Response(client.Request(
        "textDocument/codeAction", {{"textDocument", {{"uri", uri}}},
                                    {"range", diagnostic["range"]},
                                    {"context", {{"diagnostics", Json::array({diagnostic})}}}}));
    return r["result"];
  };
  // The quick fixes replace at least the range shown, the first is
  // preferred, and applied it makes ขอบคุณ.
  const Json actions = actionsAt(a, da[3]);
  ASSERT_GE(actions.size(), 4u);
  EXPECT_EQ(actions[0]["isPreferred"], true);
  EXPECT_EQ(actions[0]["kind"], "quickfix");
  const Json edit = actions[0]["edit"]["documentChanges"][0];
  EXPECT_EQ(edit["textDocument"]["version"], 1);
  const Json range = edit["edits"][0]["range"];
  EXPECT_LE(range["start"]["character"].get<int>(), da[3]["range"]["start"]["character"].get<int>());
  EXPECT_GE(range["end"]["character"].get<int>(), da[3]["range"]["end"]["character"].get<int>());
  std::string line1 = aLines[1];
  const size_t from = ByteOfUnits(line1, range["start"]["character"].get<int>(), PositionEncoding::Utf16);
  const size_t to = ByteOfUnits(line1, range["end"]["character"].get<int>(), PositionEncoding::Utf16);
  line1.replace(from, to - from, edit["edits"][0]["newText"].get<std::string>());
  EXPECT_NE(line1.find("ขอบคุณ"), std::string::npos) << line1;
  auto titled = [&](const Json& list, const std::string& title) {
    for (const Json& x : list)
      if (x["title"] == title) return x;
    ADD_FAILURE() << "no action " << title;
    return Json();
  };
  auto run = [&](const Json& action) {
    return client.Response(client.Request(
        "workspace/executeCommand", {{"command", action["command"]["command"]}, {"arguments", action["command"]["arguments"]}}));
  };
  // Ignore in a.txt: only a.txt loses the stop.
  EXPECT_TRUE(run(titled(actions, "Ignore «" + thanks + "» in this document")).contains("result"));
  client.Diagnostics(a, [](const Json& ds) { return ds.size() == 3; });
  // The personal dictionary: PERSDICT holds the word (in the file's own
  // code: an empty PERSDICT is TIS-620, as the editor writes it), and b.md
  // loses its stop of it.
  EXPECT_TRUE(run(titled(actionsAt(b, db[0]), "Add «" + thanks + "» to the personal dictionary")).contains("result"));
  EXPECT_NE(test::ReadFile(s.Path("PERSDICT")).find(*Utf8ToTis(thanks) + "\r\n"), std::string::npos);
  client.Diagnostics(b, [](const Json& ds) { return ds.size() == 2; });
  // The workspace's list: its file holds the word, and both documents,
  // which lie in the workspace, lose their stops of it (in either order).
  EXPECT_TRUE(run(titled(actionsAt(b, db[1]), "Add «" + tasty + "» to the workspace dictionary")).contains("result"));
  EXPECT_EQ(test::ReadFile(s.Path(".tarnvalesk-words")), tasty + "\n");
  bool aDone = false, bDone = false;
  EXPECT_TRUE(client.Next([&](const Json& j) {
    if (j.value("method", "") != "textDocument/publishDiagnostics") return false;
    const Json& ds = j["params"]["diagnostics"];
    if (j["params"]["uri"] == a) aDone = ds.size() == 2;
    if (j["params"]["uri"] == b) bDone = ds.size() == 1 && ds[0]["code"] == "english";
    return aDone && bDone;
  }));
  // A command without its word is refused.
  EXPECT_EQ(client.Response(client.Request("workspace/executeCommand", {{"command", "tarnvalesk.ignoreInDocument"}}))
                ["error"]["code"],
            -32602);
}

// The workspace's own list, there at the start, gives the stops that the
// same words in PERSDICT give speller-check.
TEST(ServerProcess, TheWorkspacesWordsAreAsPersdicts) {
  test::Scratch s;
  const std::string words = "ประเทส\nwrold\n";
  test::WriteFile(s.Path(".tarnvalesk-words"), "# the project's words\n" + words);
  test::WriteFile(s.Path("PERSDICT"), words);
  const auto expected = SpellerCheckRanges(kText, s.folder, PositionEncoding::Utf16);
  test::WriteFile(s.Path("PERSDICT"), "");
  LspClient client(s.folder);
  client.Initialize(Params(s.folder));
  client.OpenDocument("file://" + s.Path("a.txt"), "plaintext", kText);
  std::vector<std::tuple<int, int, int>> got;
  for (const auto& [line, from, to, code] : Ranges(client.Diagnostics("file://" + s.Path("a.txt"))))
    got.emplace_back(line, from, to);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(expected.size(), 2u);
}

}  // namespace
}  // namespace speller::lsp

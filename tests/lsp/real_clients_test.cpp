// speller-lsp under the real clients Debian ships: Neovim 0.7 headless
// (vim.lsp.start_client: the diagnostics on speller-check's stops, drawn
// underlined on exactly the stops' screen cells, a quick fix applied, the
// add-word command run; and the README's set-up for it as a user's
// init.lua) and Emacs 28 with elpa-eglot (flymake shows the
// stops on their exact ranges; a quick fix applied, a word added). Each
// client runs in a folder of its own with its state there, and ends
// within a time limit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "lsp/position_encoding.h"
#include "lsp/text_document.h"
#include "lsp_test_util.h"
#include "text/thai_chars.h"

namespace speller::lsp {
namespace {

// Correct Thai and English, a misspelt word of each, and a Thai stop in
// the middle of a run (คุน in ขอบคุน), over three lines.
const char kDocument[] =
    "ฉันไป ประเทส เมื่อวาน กับ wrold friends\n"
    "อาหาร อรอย มาก และ ขอบคุน\n"
    "สวัสดีครับ hello\n";

// std::system gives a wait status, not an exit code, so the code is taken out of it here. A shell
// that did not exit normally gives -1, which equals no real exit code and so fails a comparison
// with 0.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The shell's own command -v exits with 0 when it finds the program on PATH, so nothing is started
// to find out.
bool Have(const char* program) { return Shell(std::string("command -v ") + program + " >/dev/null 2>&1") == 0; }

// The environment both clients run in: the server, PERSDICT and every
// state folder of the client in the test's folder.
std::string Environment(const std::string& folder) {
  // A prefix for one command: it ends in a space so that the caller can add more assignments and
  // then the program. The cd lets the scripts use bare names such as doc.txt and result.txt, and
  // the && keeps the client from starting if the folder cannot be entered.
  return "cd '" + folder + "' && SPELLER_LSP='" SPELLER_BUILD_DIR "/speller-lsp' SPELLER_PERSDICT='" + folder +
         "/PERSDICT' HOME='" + folder + "' XDG_CONFIG_HOME='" + folder + "' XDG_DATA_HOME='" + folder +
         "' XDG_CACHE_HOME='" + folder + "' XDG_STATE_HOME='" + folder + "' ";
}

// A line end at the end of the text adds no empty line, so kDocument gives three lines, as many as
// the editors count.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

size_t Characters(const std::string& utf8) { return UnitsOfBytes(utf8, utf8.size(), PositionEncoding::Utf32); }

// The screen cells a line's characters [0, chars) take: a Thai vowel or
// tone mark above or below stands on the cell of the letter before it.
size_t CellsOf(const std::string& line, size_t chars) {
  // In the first line, ฉันไป and the space after it are six characters but five cells, since the
  // vowel mark on ฉ takes none; ประเทส therefore starts at character 6 and cell 5, both from 0.
  size_t cells = 0;
  for (size_t c = 0; c < chars; ++c) {
    const size_t at = ByteOfUnits(line, c, PositionEncoding::Utf32);
    const size_t next = ByteOfUnits(line, c + 1, PositionEncoding::Utf32);
    const auto tis = Utf8ToTis(line.substr(at, next - at));
    // A character without a TIS-620 byte counts as one cell, as letters and spaces do; a
    // non-spacing mark is the one case that adds nothing.
    if (!tis || tis->size() != 1 || !IsNonSpacingMark(uint8_t((*tis)[0]))) ++cells;
  }
  return cells;
}

// A Neovim script's frame: what the body says (say) goes to result.txt,
// an error in it is written there too, and Neovim ends either way.
std::string NeovimScript(const char* body) {
  // The body becomes a function run by pcall, so a failed assert in it ends as an "error" line and
  // Neovim still exits with 0. The caller must therefore look for the body's last word, "done",
  // besides the exit status. Each say is flushed, so what was written before a time limit struck
  // can still be read. The ! in qa! drops the edited buffer, which would otherwise keep Neovim
  // from quitting.
  return std::string(R"LUA(
local out = io.open('result.txt', 'w')
local function say(...) out:write(string.format(...) .. '\n') out:flush() end
local ok, err = pcall(function()
)LUA") + body + R"LUA(
end)
if not ok then say('error %s', tostring(err)) end
out:close()
vim.cmd('qa!')
)LUA";
}

// The order matters: ranges and screen are written before the first edit, while they still match
// the stops in STOPS. The 160 columns keep the lines from wrapping, and without a sign column the
// first cell read is the first of the text; virtual text and signs are off so that the underline
// alone marks a stop. The fix must bring the count to STOPS - 1, and the word added then to STOPS
// - 2; the list is sorted anew in between because the edit changes the diagnostics.
const char kNeovimScript[] = R"LUA(
  vim.o.columns = 160
  vim.o.signcolumn = 'no'
  vim.diagnostic.config({ virtual_text = false, signs = false, underline = true })
  vim.cmd('edit doc.txt')
  local buf = vim.api.nvim_get_current_buf()
  -- Neovim 0.7 has vim.lsp.start_client; vim.lsp.start came with 0.8.
  local id = vim.lsp.start_client({ name = 'tarnvalesk', cmd = { os.getenv('SPELLER_LSP') },
                                    root_dir = vim.fn.getcwd() })
  assert(vim.lsp.buf_attach_client(buf, id), 'not attached')
  local client = vim.lsp.get_client_by_id(id)
  local want = tonumber(os.getenv('STOPS'))
  local function sorted()
    local ds = vim.diagnostic.get(buf)
    table.sort(ds, function(a, b) return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col) end)
    return ds
  end
  assert(vim.wait(60000, function() return #vim.diagnostic.get(buf) == want end, 20), 'no diagnostics')
  say('encoding %s', client.offset_encoding)
  for _, d in ipairs(sorted()) do say('diagnostic %d %d %d %s', d.lnum, d.col, d.end_col, d.code) end
  vim.cmd('redraw!')
  for row = 1, vim.api.nvim_buf_line_count(buf) do
    local attrs = {}
    for col = 1, 80 do attrs[#attrs + 1] = vim.fn.screenattr(row, col) end
    say('row %d %s', row, table.concat(attrs, ','))
  end
  -- Code actions over a diagnostic's range, asked as vim.lsp.buf.range_code_action asks them.
  local function actionsFor(d)
    local params = vim.lsp.util.make_given_range_params({ d.lnum + 1, d.col }, { d.lnum + 1, d.end_col }, buf,
                                                        client.offset_encoding)
    params.context = { diagnostics = vim.lsp.diagnostic.get_line_diagnostics(buf, d.lnum) }
    local r = client.request_sync('textDocument/codeAction', params, 30000, buf)
    assert(r and r.result, 'no code actions: ' .. vim.inspect(r))
    return r.result
  end
  -- The preferred quick fix of the last stop, applied as the client does.
  local ds = sorted()
  local target = ds[#ds]
  local fix
  for _, a in ipairs(actionsFor(target)) do if a.isPreferred then fix = a end end
  assert(fix and fix.edit, 'no preferred quick fix')
  vim.lsp.util.apply_workspace_edit(fix.edit, client.offset_encoding)
  say('fixed %d %s', target.lnum, vim.api.nvim_buf_get_lines(buf, target.lnum, target.lnum + 1, false)[1])
  assert(vim.wait(60000, function() return #vim.diagnostic.get(buf) == want - 1 end, 20), 'the fixed stop stayed')
  -- The first stop's word added to the personal dictionary.
  local first = sorted()[1]
  local ran = false
  for _, a in ipairs(actionsFor(first)) do
    if a.command and a.command.command == 'tarnvalesk.addToPersonalDictionary' then
      local r = client.request_sync('workspace/executeCommand', a.command, 30000, buf)
      assert(r and not r.err, 'the command failed')
      say('added %s', a.command.arguments[1].word)
      ran = true
    end
  end
  assert(ran, 'no add-word action')
  assert(vim.wait(60000, function() return #vim.diagnostic.get(buf) == want - 2 end, 20), 'the added word stayed')
  say('done')
)LUA";

TEST(RealClients, NeovimShowsTheStopsOnTheirCellsAppliesAFixAndAddsAWord) {
  // A machine without the editor skips the test instead of failing it.
  if (!Have("nvim")) GTEST_SKIP() << "nvim is not installed (scripts/setup.sh installs neovim)";
  test::Scratch s;
  test::WriteFile(s.Path("doc.txt"), kDocument);
  test::WriteFile(s.Path("PERSDICT"), "");
  test::WriteFile(s.Path("run.lua"), NeovimScript(kNeovimScript));
  // Taken before Neovim runs, while PERSDICT is still empty: later it holds the added word, and
  // that word's stop would be missing from the expected ones.
  const auto stops = test::SpellerCheckStops(kDocument, s.folder);
  ASSERT_GE(stops.size(), 4u);
  // The time limit covers the whole run, and timeout's own exit status on reaching it is not 0, so
  // a client that hangs fails the check below. With -u NONE and -i NONE no set-up and no saved
  // state of the user is read.
  const int status = Shell(Environment(s.folder) + "STOPS=" + std::to_string(stops.size()) +
                           " timeout 180 nvim --headless -u NONE -i NONE -c 'luafile run.lua' >nvim.txt 2>&1");
  const std::string result = test::ReadFile(s.Path("result.txt"));
  ASSERT_EQ(status, 0) << test::ReadFile(s.Path("nvim.txt")) << result;
  // The exit status is 0 even after a failed assert in the script, so this is what shows that it
  // ran to its end.
  ASSERT_NE(result.find("done"), std::string::npos) << result;
  const std::vector<std::string> lines = Lines(kDocument);
  std::vector<std::string> diagnostics, rows;
  std::string fixed, added;
  for (const std::string& l : Lines(result)) {
    // rfind from position 0 matches at the start of the line or not at all. The 11 is the length
    // of "diagnostic " with its space.
    if (l.rfind("diagnostic ", 0) == 0) diagnostics.push_back(l.substr(11));
    // The search starts behind "row ", so it finds the space after the row number however many
    // digits that has: "row 1 0,0" leaves "0,0".
    if (l.rfind("row ", 0) == 0) rows.push_back(l.substr(l.find(' ', 4) + 1));
    if (l.rfind("fixed ", 0) == 0) fixed = l.substr(6);
    if (l.rfind("added ", 0) == 0) added = l.substr(6);
  }
  // Each diagnostic on speller-check's stop, in the bytes Neovim counts.
  ASSERT_EQ(diagnostics.size(), stops.size()) << result;
  // One flag for each of the 80 cells the script reads from a row, counted from 0 as CellsOf
  // counts them.
  std::vector<std::vector<bool>> underlined(lines.size(), std::vector<bool>(80, false));
  for (size_t i = 0; i < stops.size(); ++i) {
    const std::string& line = lines[stops[i].line - 1];
    // speller-check counts lines and columns from 1 and columns in characters; Neovim counts both
    // from 0 and columns in bytes. For a stop on the whole of ประเทส in column 7, the six
    // characters before it take 5 * 3 + 1 = 16 bytes and the word 18, which makes the place "0 16
    // 34 ". The space at its end keeps 34 from also matching 340.
    const size_t from = ByteOfUnits(line, stops[i].column - 1, PositionEncoding::Utf32);
    const std::string place = std::to_string(stops[i].line - 1) + " " + std::to_string(from) + " " +
                              std::to_string(from + stops[i].word.size()) + " ";
    EXPECT_EQ(diagnostics[i].substr(0, place.size()), place);
    // substr throws when it starts past the end, so a line shorter than the place is cut at its
    // own end and gives an empty code instead.
    const std::string code = diagnostics[i].substr(std::min(place.size(), diagnostics[i].size()));
    // Holds both ways: the second stop, wrold, must be English and no other stop may be.
    EXPECT_EQ(code == "english", i == 1) << code;
    // Both ends are counted from the start of the line, so marks inside the word take no cells:
    // ประเทส, with none, covers cells 5 to 10, and c1 is 11.
    const size_t c0 = CellsOf(line, stops[i].column - 1);
    const size_t c1 = CellsOf(line, stops[i].column - 1 + Characters(stops[i].word));
    for (size_t c = c0; c < c1; ++c) underlined[stops[i].line - 1][c] = true;
  }
  // On the screen: the stops' cells drawn with a highlight, every other
  // cell of the text plain.
  ASSERT_EQ(rows.size(), lines.size());
  for (size_t r = 0; r < lines.size(); ++r) {
    std::vector<std::string> attrs;
    std::istringstream in(rows[r]);
    for (std::string a; std::getline(in, a, ',');) attrs.push_back(a);
    ASSERT_EQ(attrs.size(), 80u);
    // Cells past the end of the text are not compared. Within it a plain cell must have attribute
    // 0, so a highlight that reaches one cell too far fails as well as one that is missing.
    const size_t width = CellsOf(lines[r], Characters(lines[r]));
    for (size_t c = 0; c < width; ++c)
      EXPECT_EQ(attrs[c] != "0", underlined[r][c]) << "row " << r + 1 << " cell " << c + 1 << ": " << rows[r];
  }
  // The quick fix: ขอบคุน became ขอบคุณ; the word added is the first stop's.
  EXPECT_EQ(fixed, "1 อาหาร อรอย มาก และ ขอบคุณ") << result;
  EXPECT_EQ(added, stops[0].word);
  // PERSDICT began empty and is then written in TIS-620, one byte to a Thai character, so the
  // UTF-8 word has to be converted before it can be found there.
  EXPECT_NE(test::ReadFile(s.Path("PERSDICT")).find(*Utf8ToTis(stops[0].word)), std::string::npos);
}

// The README's set-up for Debian's Neovim as a user's init.lua, with
// speller-lsp found on PATH: one server for every buffer (and for a buffer
// read again with :edit), the settings of its init_options in use, and a
// word added from one buffer leaving the other's diagnostics.
const char kReadmeNeovimScript[] = R"LUA(
  local function shown(buf) return vim.wait(60000, function() return #vim.diagnostic.get(buf) > 0 end, 20) end
  vim.cmd('edit a.txt')
  local a = vim.api.nvim_get_current_buf()
  assert(shown(a), 'no diagnostics in a.txt')
  vim.cmd('edit b.md')
  local b = vim.api.nvim_get_current_buf()
  assert(shown(b), 'no diagnostics in b.md')
  vim.cmd('buffer ' .. a)
  vim.cmd('edit')
  assert(shown(a), 'no diagnostics after :edit')
  say('servers %d', #vim.lsp.get_active_clients())
  for _, d in ipairs(vim.diagnostic.get(a)) do say('a %s %d', d.code, d.severity) end
  local client = vim.lsp.get_active_clients()[1]
  local r = client.request_sync('workspace/executeCommand',
    { command = 'tarnvalesk.addToPersonalDictionary', arguments = { { word = os.getenv('WORD'), uri = vim.uri_from_bufnr(a) } } },
    30000, a)
  assert(r and not r.err, 'the command failed')
  assert(vim.wait(60000, function() return #vim.diagnostic.get(b) == 0 end, 20), 'b.md kept its stop')
  say('done')
)LUA";

TEST(RealClients, NeovimWithTheReadmesSetUpKeepsOneServerForEveryBuffer) {
  if (!Have("nvim")) GTEST_SKIP() << "nvim is not installed (scripts/setup.sh installs neovim)";
  // The README's block for Neovim 0.7, as it stands.
  std::string init;
  // Lines are passed over until one names "local tarnvalesk"; from there the block runs as long as
  // lines are indented by four spaces, which are cut off. An empty line also ends it, so the
  // README's block must have none inside.
  bool inBlock = false;
  for (const std::string& l : Lines(test::ReadFile(SPELLER_SOURCE_DIR "/README.md"))) {
    if (!inBlock && l.find("local tarnvalesk") == std::string::npos) continue;
    if (l.rfind("    ", 0) != 0) break;
    inBlock = true;
    init += l.substr(4) + "\n";
  }
  // Stops the test here when the block was not found or was cut off early; without a set-up Neovim
  // would start no server, and the script would only run into its time limit.
  ASSERT_NE(init.find("vim.lsp.start_client"), std::string::npos) << "no Neovim 0.7 set-up in the README";
  test::Scratch s;
  // XDG_CONFIG_HOME is the test's folder, and Neovim looks for init.lua in the nvim folder below
  // it.
  test::fs::create_directories(s.Path("nvim"));
  test::WriteFile(s.Path("nvim/init.lua"), init);
  test::WriteFile(s.Path("a.txt"), "ฉันไป ประเทส อีแมกส์\n");
  // The one stop here is a word that a.txt has too, so adding it from a.txt must leave this buffer
  // with no diagnostics at all.
  test::WriteFile(s.Path("b.md"), "# ประเทส\n");
  test::WriteFile(s.Path("PERSDICT"), "");
  test::WriteFile(s.Path("run.lua"), NeovimScript(kReadmeNeovimScript));
  const auto stops = test::SpellerCheckStops("ฉันไป ประเทส อีแมกส์\n", s.folder);
  // The script's result depends on these two stops: the first is the word it adds, the second the
  // unknown word whose severity the set-up changes.
  ASSERT_EQ(stops.size(), 2u);
  ASSERT_EQ(stops[1].kind, "unknown");
  // There is no -u NONE here, as init.lua has to be read. The build folder goes before the old
  // PATH, which the shell fills in, so speller-lsp is found by name and nvim and timeout still
  // are.
  const int status = Shell(Environment(s.folder) + "PATH='" SPELLER_BUILD_DIR "':\"$PATH\" WORD='" + stops[0].word +
                           "' timeout 180 nvim --headless -i NONE -c 'luafile run.lua' >nvim.txt 2>&1");
  const std::string result = test::ReadFile(s.Path("result.txt"));
  ASSERT_EQ(status, 0) << test::ReadFile(s.Path("nvim.txt")) << result;
  // The line end is part of the search, so "servers 10" would not pass for one server.
  EXPECT_NE(result.find("servers 1\n"), std::string::npos) << result;
  // The unknown word a hint (4), as init_options ask; the slip a warning (2).
  EXPECT_NE(result.find("a slip 2\na unknown 4\n"), std::string::npos) << result;
  EXPECT_NE(result.find("done"), std::string::npos) << result;
}

// run-action puts its own function in place of completing-read, so nobody is asked: it takes the
// first title that matches, or else the default, which "^$" brings about as it matches no title.
// The event 13, a key, keeps eglot from opening a mouse menu. After the fix the change is
// signalled to the server by hand before the wait for the lower count. An error is caught and
// written with the protocol's log, and Emacs exits with 0 even then. with-temp-file writes
// result.txt when its body ends, so a run cut off by the time limit leaves none.
const char kEmacsScript[] = R"ELISP(
(dolist (d (directory-files "/usr/share/emacs/site-lisp/elpa" t "^[^.]")) (add-to-list 'load-path d))
(require 'eglot)
(require 'cl-lib)
(setq project-find-functions (list (lambda (dir) (cons 'transient dir))))
(add-to-list 'eglot-server-programs `(text-mode . (,(getenv "SPELLER_LSP"))))
(defun wait-for (pred secs)
  (let ((end (+ (float-time) secs)))
    (while (and (not (funcall pred)) (< (float-time) end))
      (accept-process-output nil 0.05))
    (funcall pred)))
(defun sorted-diagnostics ()
  (sort (flymake-diagnostics) (lambda (a b) (< (flymake-diagnostic-beg a) (flymake-diagnostic-beg b)))))
;; Runs the code action of that title at the diagnostic, as a user picks it.
(defun run-action (d pick)
  (let ((last-nonmenu-event 13))
    (cl-letf (((symbol-function 'completing-read)
               (lambda (_prompt items &optional _p _r _i _h def &rest _)
                 (or (car (cl-find-if (lambda (i) (string-match-p pick (car i))) items)) def))))
      (eglot-code-actions (flymake-diagnostic-beg d) (flymake-diagnostic-end d) nil t))))
(with-temp-file "result.txt"
  (let ((out (current-buffer))
        (stops (string-to-number (getenv "STOPS"))))
    (condition-case err
        (with-current-buffer (find-file-noselect "doc.txt")
          (text-mode)
          (apply #'eglot--connect (eglot--guess-contact))
          (flymake-start)
          (unless (wait-for (lambda () (= (length (flymake-diagnostics)) stops)) 60) (error "no diagnostics"))
          (dolist (d (sorted-diagnostics))
            (princ (format "diagnostic %d %d %s\n" (flymake-diagnostic-beg d) (flymake-diagnostic-end d)
                           (flymake-diagnostic-type d)) out))
          ;; The preferred quick fix of the last stop (the default choice).
          (run-action (car (last (sorted-diagnostics))) "^$")
          (eglot--signal-textDocument/didChange)
          (princ (format "fixed %s\n" (buffer-substring-no-properties (point-min) (point-max))) out)
          (unless (wait-for (lambda () (= (length (flymake-diagnostics)) (- stops 1))) 60) (error "the stop stayed"))
          (run-action (car (sorted-diagnostics)) "to the personal dictionary")
          (unless (wait-for (lambda () (= (length (flymake-diagnostics)) (- stops 2))) 60) (error "the word stayed"))
          (princ "done\n" out))
      (error (princ (format "error %S\n" err) out)
             ;; What passed between eglot and the server, for the failure's report.
             (let ((server (with-current-buffer (get-file-buffer "doc.txt") (eglot-current-server))))
               (when server
                 (princ (with-current-buffer (jsonrpc-events-buffer server) (buffer-string)) out)
                 (let ((stderr (jsonrpc-stderr-buffer server)))
                   (when (buffer-live-p stderr) (princ (with-current-buffer stderr (buffer-string)) out)))))))))
(kill-emacs 0)
)ELISP";

TEST(RealClients, EmacsEglotShowsTheStopsInFlymakeAndAppliesAFix) {
  // When no eglot folder is there, the shell hands the pattern to ls unchanged and ls fails, so
  // the test is skipped.
  if (!Have("emacs") || Shell("ls -d /usr/share/emacs/site-lisp/elpa/eglot-* >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "emacs or eglot is not installed (scripts/setup.sh installs emacs-nox and elpa-eglot)";
  test::Scratch s;
  test::WriteFile(s.Path("doc.txt"), kDocument);
  test::WriteFile(s.Path("PERSDICT"), "");
  test::WriteFile(s.Path("run.el"), kEmacsScript);
  // As for Neovim, the stops are taken while PERSDICT is still empty.
  const auto stops = test::SpellerCheckStops(kDocument, s.folder);
  const int status = Shell(Environment(s.folder) + "STOPS=" + std::to_string(stops.size()) +
                           " timeout 180 emacs -Q --batch -l run.el >emacs.txt 2>&1");
  const std::string result = test::ReadFile(s.Path("result.txt"));
  ASSERT_EQ(status, 0) << test::ReadFile(s.Path("emacs.txt")) << result;
  // The script exits with 0 after an error too, so "done" is what shows success.
  ASSERT_NE(result.find("done"), std::string::npos) << result << test::ReadFile(s.Path("emacs.txt"));
  // Flymake's ranges are buffer positions: characters from 1, line ends
  // counted.
  const std::vector<std::string> lines = Lines(kDocument);
  std::vector<std::string> expected;
  for (size_t i = 0; i < stops.size(); ++i) {
    size_t at = 1;
    // Adds the lines before the stop's, each with one for its line end. The first line has 39
    // characters, so the second starts at 41; a stop on อรอย in column 7 of it is at 47, and its
    // four characters end at 51, which is the position after the last.
    for (size_t l = 0; l + 1 < stops[i].line; ++l) at += Characters(lines[l]) + 1;
    at += stops[i].column - 1;
    const size_t length = Characters(stops[i].word);
    expected.push_back("diagnostic " + std::to_string(at) + " " + std::to_string(at + length) + " ");
  }
  std::vector<std::string> shown;
  for (const std::string& l : Lines(result))
    if (l.rfind("diagnostic ", 0) == 0) shown.push_back(l);
  // Checked first, because the loop below takes shown and expected by the same index.
  ASSERT_EQ(shown.size(), expected.size()) << result;
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].substr(0, expected[i].size()), expected[i]) << result;
    // English and a slip a Warning, an unknown word a note (Information).
    const std::string type = shown[i].substr(std::min(shown[i].size(), expected[i].size()));
    EXPECT_TRUE(type == "eglot-warning" || type == "eglot-note") << type;
    // The second stop is the English word and must be a warning; for the others either type
    // passes, as their kind is not looked at here.
    if (i == 1) {
      EXPECT_EQ(type, "eglot-warning");
    }
  }
  // The script writes the whole buffer after the fix, so the line end in the search shows that
  // nothing of the old word was left behind the new one.
  EXPECT_NE(result.find("และ ขอบคุณ\n"), std::string::npos) << result;
  EXPECT_NE(test::ReadFile(s.Path("PERSDICT")).find(*Utf8ToTis(stops[0].word)), std::string::npos);
}

}  // namespace
}  // namespace speller::lsp

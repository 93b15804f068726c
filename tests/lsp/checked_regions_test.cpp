// What each kind of document has checked: each case is a few lines and,
// for each line, its checked parts joined by '|'.
#include "lsp/checked_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace speller::lsp {
namespace {

// Feeds the lines in order, handing the state each one returns to the next, so a comment, string
// or fence left open on one line decides what the following lines have checked. The result has one
// entry per input line, empty where nothing is checked. Lines come without their line ends.
std::vector<std::string> Checked(CheckMode mode, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  RegionState state = FirstLineState(mode);
  for (const std::string& line : lines) {
    // New for each line: the offsets count bytes from that line's own start.
    std::vector<ByteRange> ranges;
    state = CheckedRanges(mode, state, line, ranges);
    std::string shown;
    for (size_t i = 0; i < ranges.size(); ++i) {
      // An empty range would show only as a stray bar, so it fails here by itself.
      EXPECT_LT(ranges[i].from, ranges[i].to);
      // `to` is one past the last byte, so it may equal the line's size.
      EXPECT_LE(ranges[i].to, line.size());
      if (i) {
        // Strictly greater: ranges come in ascending order with at least one unchecked byte
        // between them. Two that touch, such as 3 to 6 and 6 to 9, must arrive as one.
        EXPECT_GT(ranges[i].from, ranges[i - 1].to);
      }
      // Offsets are bytes, and a Thai letter takes three: in `char q = '"'; g("ก");` the range is
      // 17 to 20. A '|' in a case's own text would look like a separator.
      shown += (i ? "|" : "") + line.substr(ranges[i].from, ranges[i].to - ranges[i].from);
    }
    out.push_back(shown);
  }
  return out;
}

// `checked` needs an entry for every one of `lines`, "" included, because the two lists are
// compared whole.
struct Case {
  const char* what;
  CheckMode mode;
  std::vector<std::string> lines;
  std::vector<std::string> checked;
};

// A mismatch does not stop the loop, so one run reports every failing case, told apart by `what`.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Checked(c.mode, c.lines), c.checked) << c.what;
}

// Delimiters are never part of the result, but spaces inside them are. Several cases end with code
// or a new comment after a construct closes, which shows that the state returned to plain code.
TEST(CheckedRegions, SourceCodeHasItsCommentsAndStringsChecked) {
  // In the printf case `%s`, `\n`, `%5.2f%%`, `\x41` and `\"` each end a part. The lone space
  // between `%%` and `\x41` therefore stays as a part of its own, giving "บาท|ราคา | |ค".
  RunCases({
      {"C: line and block comments, strings, a character literal", CheckMode::C,
       {"int x = 'a'; // ความเห็น", "/* ข้อ", "   ความ */ f(\"สวัสดี\");", "char q = '\"'; g(\"ก\");"},
       {" ความเห็น", " ข้อ", "   ความ |สวัสดี", "ก"}},
      {"C: escapes and printf conversions are no text", CheckMode::C,
       {R"(printf("%sบาท\nราคา %5.2f%% \x41ค\"");)"}, {"บาท|ราคา | |ค"}},
      {"C: a string cannot run over a line end, but a backslash carries it", CheckMode::C,
       {"s = \"ไม่ปิด", "x = 1; // ต่อ", "t = \"ต่อ\\", "ไป\";"}, {"ไม่ปิด", " ต่อ", "ต่อ", "ไป"}},
      {"C++: raw strings and format braces", CheckMode::Cpp,
       {"auto s = R\"x(ข้อความ \"ใน\"", "จบ)x\"; fmt(\"{}คน {name:>5}\");"}, {"ข้อความ \"ใน\"", "จบ|คน "}},
      {"Rust: nested comments, raw strings, lifetimes", CheckMode::Rust,
       {"/* a /* b */ c */ d", "fn f<'a>(x: &'a str) { r#\"ดิบ \"x\"#; \"ยาว", "ต่อ\" }"},
       {" a | b | c ", "ดิบ \"x|ยาว", "ต่อ"}},
      {"Go: raw backtick strings over lines", CheckMode::Go, {"s := `หนึ่ง", "สอง` // ท้าย"}, {"หนึ่ง", "สอง| ท้าย"}},
      {"JavaScript: templates without their expressions", CheckMode::JavaScript,
       {"const m = `สวัสดี ${name + `x`} ครับ", "ต่อ`; // จบ", "'เดี่ยว' + \"คู่\""},
       {"สวัสดี | ครับ", "ต่อ| จบ", "เดี่ยว|คู่"}},
      {"Python: comments, triple-quoted strings over lines", CheckMode::Python,
       {"def f():  # หมายเหตุ", "    \"\"\"เอกสาร", "    ต่อ\"\"\" + '{x}ชื่อ %(n)s'"},
       {" หมายเหตุ", "เอกสาร", "    ต่อ|ชื่อ "}},
      {"shell: # at a word's start, quotes, expansions, a heredoc", CheckMode::Shell,
       {"echo $#x 'ไม่ $มี' \"มี $HOME ${X}นี่\" # ท้าย", "cat <<-EOF", "\tข้อความ $USER", "\tEOF", "echo hi"},
       {"ไม่ $มี|มี | |นี่| ท้าย", "", "\tข้อความ ", "", ""}},
      {"Lua: long comments and long strings", CheckMode::Lua,
       {"-- สั้น", "--[==[ ยาว", "]==] x = [[สตริง]] .. 'ก'"}, {" สั้น", " ยาว", "สตริง|ก"}},
  });
}

// Block structure carries over lines: four backticks are not closed by three, and a fence opened
// inside a quote ends at the first line without '>'.
TEST(CheckedRegions, MarkdownIsCheckedWithoutItsCodeLinksAndFrontMatter) {
  // A link is cut from its "](" to the closing parenthesis, so the opening "[" stays with the
  // text. A bare URL gives back its final full stop, hence "|. หรือ |".
  RunCases({
      {"front matter, then text", CheckMode::Markdown, {"---", "title: ชื่อ", "---", "ข้อความ"},
       {"", "", "", "ข้อความ"}},
      {"a fence and its end, a longer fence", CheckMode::Markdown,
       {"ก่อน", "````python", "x = 'ไม่ตรวจ'", "```", "ยังในโค้ด", "````", "หลัง"},
       {"ก่อน", "", "", "", "", "", "หลัง"}},
      {"inline code, links, images, autolinks, URLs", CheckMode::Markdown,
       {"ดู `รหัส` และ [ลิงก์](http://x.y/ก \"t\") ![รูป](a.png)", "ไปที่ https://example.com/path. หรือ <https://a.b>ครับ",
        "[ref]: http://x.y \"หัวเรื่อง\""},
       {"ดู | และ [ลิงก์| ![รูป", "ไปที่ |. หรือ |ครับ", ""}},
      {"an indented block after a blank line is code, in a list it is text", CheckMode::Markdown,
       {"ย่อหน้า", "", "    โค้ด", "", "- รายการ", "", "    ต่อรายการ"},
       {"ย่อหน้า", "", "", "", "- รายการ", "", "ต่อรายการ"}},
      {"a block quote's code blocks are code, and its fence ends with the quote", CheckMode::Markdown,
       {"> อ้าง", "> ```", "> โค้ด", "> ```", "> หลัง", ">", ">     โค้ดย่อ", "> ```", "> ไม่ปิด", "ข้างนอก"},
       {"อ้าง", "", "", "", "หลัง", "", "", "", "", "ข้างนอก"}},
      {"a fence outside a quote is not ended by a quoted line", CheckMode::Markdown,
       {"```", "> ```", "ยังในโค้ด", "```", "หลัง"}, {"", "", "", "", "หลัง"}},
      {"HTML tags and entities are no text, a script block no text at all", CheckMode::Markdown,
       {"<b>หนา</b>&nbsp;ต่อ", "<script>", "var x = 'ก';", "</script>", "จบ"},
       {"หนา|ต่อ", "", "", "", "จบ"}},
      {"plain text is whole; off is nothing", CheckMode::Text, {"// ทั้งหมด `x`"}, {"// ทั้งหมด `x`"}},
      {"off", CheckMode::Off, {"อะไรก็ได้"}, {""}},
  });
}

TEST(CheckedRegions, LanguageIdsOfTheCommonClients) {
  struct Id {
    const char* id;
    CheckMode mode;
  };
  // Several ids may share a mode, as "shellscript" and "sh" do.
  for (const Id& i : {Id{"plaintext", CheckMode::Text}, Id{"markdown", CheckMode::Markdown},
                      Id{"c++", CheckMode::Cpp}, Id{"typescriptreact", CheckMode::JavaScript},
                      Id{"shellscript", CheckMode::Shell}, Id{"sh", CheckMode::Shell},
                      Id{"python", CheckMode::Python}, Id{"lua", CheckMode::Lua}, Id{"go", CheckMode::Go}})
    EXPECT_EQ(ModeOfLanguage(i.id), i.mode) << i.id;
  // An unknown language yields no mode at all, which differs from Off, a mode that can be asked
  // for by name.
  EXPECT_FALSE(ModeOfLanguage("haskell"));
  EXPECT_EQ(ParseCheckMode("off"), CheckMode::Off);
  EXPECT_EQ(ParseCheckMode("rust"), CheckMode::Rust);
}

}  // namespace
}  // namespace speller::lsp

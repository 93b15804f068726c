// A document in the Kaset code read, converted with F9 and saved comes back
// as it was read, except for the Kaset bytes whose TIS-620 translation goes
// back to another byte, and with the 0x1A that every saved file ends with.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "files/kaset_conversion.h"
#include "files/document_name.h"
#include "files/text_file.h"
#include "files_fixture.h"

namespace speller::test {
namespace {

Bytes RoundTrip(FilesFixture& f, const Bytes& kaset) {
  f.Put("c/KASET.CKU", kaset);
  const int h = f.machine.dos().Open("C:\\KASET.CKU", Dos::Access::Read);
  EXPECT_GT(h, 0);
  std::string name = "C:\\KASET.CKU";
  SetDocumentName(f.p.editor, f.p.pc.dos(), name.data());
  EXPECT_EQ(ReadDocument(f.p.console, f.p.files, h), 1);
  f.machine.dos().Close(h);
  ConvertFromKaset(f.p.console);
  EXPECT_EQ(SaveDocument(f.p.console, f.p.files), 1);
  return f.Get("c/KASET.TVK");
}

// The demo letter (more than two buffer loads, CR LF line ends, no shared
// bytes) comes back byte for byte.
TEST(KasetRoundTrip, TheDemoLetterComesBackAsItWas) {
  std::ifstream in(std::string(SPELLER_SOURCE_DIR) + "/demo/LETTER.CKU", std::ios::binary);
  const Bytes letter((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(letter.size(), 2u * 5120u);
  ASSERT_NE(letter.back(), '\x1a');
  FilesFixture f;
  EXPECT_EQ(RoundTrip(f, letter), letter + "\x1a");
}

// Every Kaset byte from 0x80 up but 0x8D (a line end): the bytes that change
// are those whose translation TisToKasetTable gives back as another byte,
// worked out by hand from the two tables.
TEST(KasetRoundTrip, OnlyTheSharedBytesChange) {
  const std::map<uint8_t, uint8_t> changes = {
      {0x8F, 0x99}, {0x90, 0x9C}, {0x91, 0x96}, {0x92, 0x9A}, {0x93, 0x98}, {0xDE, 0xDA}, {0xED, 0xCD}, {0xEF, 0xE6},
      {0xF0, 0x80}, {0xF1, 0x81}, {0xF2, 0x82}, {0xF3, 0x83}, {0xF4, 0x84}, {0xF5, 0x85}, {0xF6, 0x86}, {0xF7, 0x87},
      {0xF8, 0x88}, {0xF9, 0x89}, {0xFA, 0xE7}, {0xFB, 0xE8}, {0xFC, 0xE9}, {0xFD, 0xEA}, {0xFE, 0xA2}, {0xFF, 0xFE}};
  Bytes kaset, want;
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (b == 0x8D) continue;
    kaset += char(b);
    const auto c = changes.find(uint8_t(b));
    want += char(c == changes.end() ? b : c->second);
  }
  // Behind the 0x1A the tail keeps every byte as read.
  FilesFixture f;
  EXPECT_EQ(RoundTrip(f, kaset + "\r\n" + kaset + "\x1a" + kaset), want + "\r\n" + want + "\x1a" + kaset);
}

}  // namespace
}  // namespace speller::test

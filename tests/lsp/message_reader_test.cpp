// The base protocol's reader on good and bad frames, fed whole and byte by
// byte: what it hands out, and that it finds the next message after a bad
// one instead of waiting or stopping.
#include "lsp/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace speller::lsp {
namespace {

// The length counts bytes, as the protocol asks, and the empty line after it ends the header.
std::string Frame(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// What the reader hands out for the input, as "M:body" and "E" lines.
std::vector<std::string> Read(const std::string& input, bool byteByByte, bool close) {
  MessageReader reader;
  std::vector<std::string> out;
  // Runs until Next returns false, since one feed may complete several messages: fed whole, the
  // two-frame case gives both items in one drain.
  auto drain = [&] {
    MessageReader::Item item;
    while (reader.Next(&item))
      out.push_back(item.kind == MessageReader::Item::Kind::Message ? "M:" + item.text : std::string("E"));
  };
  if (byteByByte) {
    for (char c : input) {
      // The view points at the loop's own c, so it is good for this pass alone; what the reader
      // needs of the byte later it must hold itself.
      reader.Feed(std::string_view(&c, 1));
      drain();
    }
  } else {
    reader.Feed(input);
    drain();
  }
  // Half a header or body could still be completed by later input, so it becomes an error once
  // Close says that nothing more comes.
  if (close) {
    reader.Close();
    drain();
  }
  return out;
}

TEST(MessageReader, ReadsEachFrameAndFindsTheNextAfterABadOne) {
  // The string in b holds }, an escaped quote and {, so a reader that ends a body by its braces
  // must follow strings and escapes or it would cut b short.
  const std::string a = R"({"id":1,"method":"a"})", b = R"({"id":2,"method":"b","params":{"t":"}\"{"}})";
  struct Case {
    const char* what;
    std::string input;
    std::vector<std::string> expected;
    bool close = false;
  };
  // With length 5 the body handed out is {"id", the first five bytes of a, and what is left of a
  // gives a single E. With 999 the last brace of a ends the body, so the frame of b is not
  // swallowed.
  const std::vector<Case> cases = {
      {"two frames", Frame(a) + Frame(b), {"M:" + a, "M:" + b}},
      {"a Content-Type header and any case", "content-length: " + std::to_string(a.size()) +
                                                 "\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n" + a,
       {"M:" + a}},
      {"header lines ended by LF alone", "Content-Length: " + std::to_string(a.size()) + "\n\n" + a, {"M:" + a}},
      {"white space between frames", Frame(a) + "\r\n\r\n" + Frame(b), {"M:" + a, "M:" + b}},
      {"no Content-Length: an error, its body dropped", "Content-Type: x\r\n\r\n" + a + Frame(b), {"E", "M:" + b}},
      {"a length that is no number", "Content-Length: ten\r\n\r\n" + a + Frame(b), {"E", "M:" + b}},
      {"a length too short: the cut body, then the rest skipped before the next header",
       "Content-Length: 5\r\n\r\n" + a + Frame(b), {"M:" + a.substr(0, 5), "E", "M:" + b}},
      {"a length too long: the body ends with its JSON", "Content-Length: 999\r\n\r\n" + a + Frame(b),
       {"M:" + a, "M:" + b}},
      {"a length too long and nothing after: still handed out", "Content-Length: 999\r\n\r\n" + a, {"M:" + a}},
      {"a length past the limit is skipped unread",
       "Content-Length: " + std::to_string(kMaxMessageBytes + 1) + "\r\n\r\n" + a, {"E"}},
      {"garbage before a header", "xyz\r\nContent-Length: " + std::to_string(a.size()) + "\r\n\r\n" + a, {"E", "M:" + a}},
      {"input ending inside a body", "Content-Length: 40\r\n\r\n{\"id\":", {"E"}, true},
      {"input ending inside a header", "Content-Len", {"E"}, true},
      {"a body that is not JSON keeps its length", "Content-Length: 5\r\n\r\nhello" + Frame(a), {"M:hello", "M:" + a}},
      {"an empty body", "Content-Length: 0\r\n\r\n" + Frame(a), {"M:", "M:" + a}},
      {"a body broken off by the next header", "Content-Length: 100\r\n\r\n{\"a\":1" + Frame(b), {"E", "M:" + b}},
      {"a string broken off by a line end", "Content-Length: 100\r\n\r\n{\"a\":\"x\r\n" + Frame(b), {"E", "M:" + b}},
      {"no length and a body that breaks off", "Content-Type: x\r\n\r\n{\"a\":" + Frame(b), {"E", "M:" + b}},
  };
  // Both ways of feeding must give the same items, so where the input is split may not change the
  // result.
  for (const Case& c : cases)
    for (bool bytes : {false, true})
      EXPECT_EQ(Read(c.input, bytes, c.close), c.expected) << c.what << (bytes ? " (byte by byte)" : "");
}

TEST(MessageReader, HoldsLittleWhileSkippingAndLookingForAHeader) {
  MessageReader reader;
  // Ten bytes over the limit: the error must come from the header alone, before a byte of the body
  // is fed.
  reader.Feed("Content-Length: " + std::to_string(kMaxMessageBytes + 10) + "\r\n\r\n");
  MessageReader::Item item;
  ASSERT_TRUE(reader.Next(&item));
  EXPECT_EQ(item.kind, MessageReader::Item::Kind::Error);
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < 8; ++i) {
    reader.Feed(block);
    // The refused message has had its one error, so the blocks after it give no further item and
    // must not pile up in the reader.
    EXPECT_FALSE(reader.Next(&item));
    EXPECT_LE(reader.held(), kMaxHeaderBytes);
  }
  // Bytes that never make a header are given up in bounded steps.
  MessageReader noise;
  // Counted over the whole run: the test asks for some error, not for one at a set block.
  size_t errors = 0;
  for (int i = 0; i < 8; ++i) {
    noise.Feed(block);
    while (noise.Next(&item)) ++errors;
    EXPECT_LE(noise.held(), kMaxHeaderBytes + block.size());
  }
  EXPECT_GT(errors, 0u);
}

}  // namespace
}  // namespace speller::lsp

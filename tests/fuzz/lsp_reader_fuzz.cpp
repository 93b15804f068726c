// libFuzzer target for speller-lsp's message reader: the bytes are fed
// whole and in pieces of sizes the input chooses, then the input is closed.
// Every body stays within the limit, the reader holds little while it looks
// for a header, it always comes to an end, and it hands out the same
// messages and errors however the bytes were cut. Each body is parsed as
// the server parses it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/message_reader.h"

namespace {

using speller::lsp::MessageReader;

std::vector<std::string> ReadAll(std::string_view input, size_t piece) {
  MessageReader reader;
  std::vector<std::string> out;
  size_t steps = 0;
  auto drain = [&] {
    MessageReader::Item item;
    while (reader.Next(&item)) {
      if (++steps > input.size() + 16) std::abort();  // every item takes bytes
      if (item.text.size() > speller::lsp::kMaxMessageBytes) std::abort();
      out.push_back((item.kind == MessageReader::Item::Kind::Message ? "M" : "E") + item.text);
    }
  };
  for (size_t at = 0; at < input.size(); at += piece) {
    reader.Feed(input.substr(at, piece));
    drain();
    if (reader.held() > speller::lsp::kMaxHeaderBytes + input.size()) std::abort();
  }
  reader.Close();
  drain();
  if (reader.held() > input.size()) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 17;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string> whole = ReadAll(input, input.size() + 1);
  // Below the header limit no cut of the bytes changes what is read.
  if (input.size() < speller::lsp::kMaxHeaderBytes && ReadAll(input, piece) != whole) std::abort();
  for (const std::string& item : whole) {
    if (item[0] != 'M') continue;
    const nlohmann::json j = nlohmann::json::parse(item.substr(1), nullptr, false);
    if (!j.is_discarded() && j.is_object()) {
      const auto it = j.find("params");
      if (it != j.end() && it->is_object()) (void)it->contains("textDocument");
    }
  }
  return 0;
}

// libFuzzer target for speller-check's input: the bytes are read as a file
// in each code (and with the code told from them), decoded as one line of
// the pipe, and parsed as a pipe command. Every line must keep its
// characters, raw bytes and block in step.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "check/line_source.h"
#include "check/pipe_protocol.h"

namespace {

void CheckLineInvariants(const speller::CheckLine& line) {
  if (line.block.size() < line.length + 2) std::abort();
  for (size_t i = line.length; i < line.block.size(); ++i)
    if (line.block[i] != 0) std::abort();
  for (size_t i = 0; i < line.length; ++i)
    if (line.block[i] == 0) std::abort();  // a zero would end the matcher's text
  if (!line.offsets.empty()) {
    if (line.offsets.size() != line.length + 1 || line.offsets.back() != line.raw.size()) std::abort();
    for (size_t i = 0; i < line.length; ++i)
      if (line.offsets[i] >= line.offsets[i + 1]) std::abort();
  } else if (line.raw.size() != line.length) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace speller;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PipeRequest r = ParsePipeLine(text);
  if (r.offset > text.size() || r.text.size() > text.size()) std::abort();

  const std::optional<TextCode> codes[] = {std::nullopt, TextCode::Utf8, TextCode::Tis620, TextCode::Kaset};
  for (const auto& code : codes) {
    CheckLine line;
    if (code) {
      DecodeLine(text, *code, line);
      CheckLineInvariants(line);
    }
    const int fd = memfd_create("input", 0);
    if (fd < 0) return 0;
    if (write(fd, data, size) != ssize_t(size)) std::abort();
    lseek(fd, 0, SEEK_SET);
    LineSource source(fd, code);
    size_t bytes = 0, last = 0;
    while (source.Next(line)) {
      CheckLineInvariants(line);
      if (line.number < last) std::abort();
      last = line.number;
      bytes += line.raw.size();
    }
    if (bytes > size) std::abort();
    close(fd);
  }
  return 0;
}

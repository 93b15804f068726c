#include "files/code_converter.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/dos.h"

namespace speller {
namespace {

// The name is formed in a 24-byte buffer: 19 characters, a 4-byte extension
// and the terminator.
constexpr size_t kMaxStem = 19;

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// Closes a stream on every path out of the copy.
struct StreamGuard {
  Dos& dos;
  int id;
  ~StreamGuard() {
    if (id != 0) dos.FClose(id);
  }
  int Release() { return std::exchange(id, 0); }
};

}  // namespace

ConverterKind TokuKind() { return {TisToKasetTable, ".CKU"}; }
ConverterKind TotisKind() { return {KasetToTisTable, ".CST"}; }

std::string ConverterOutputName(std::string_view input, std::string_view extension) {
  std::string_view stem = input.substr(0, input.find('.'));
  if (stem.size() > kMaxStem) return {};
  return std::string(stem) + std::string(extension);
}

int RunConverter(Dos& dos, std::span<const std::string> args, const ConverterKind& kind) {
  if (args.size() != 1) {
    dos.StdOut("\n File name to be read is missing!\n");
    return 1;
  }
  const std::string& input = args[0];
  std::string output = ConverterOutputName(input, kind.extension);

  StreamGuard in{dos, dos.FOpen(input, "rb")};
  if (in.id == 0) {
    dos.StdOut("I can't open ");
    dos.StdOut(input);
    dos.StdOut("\n");
    return 1;
  }
  // A stem too long for the name buffer, or an output that would be the
  // input itself, is refused before anything is created, so the input is
  // never touched: converting NAME.CKU with toku, or an output name that is
  // a link (or hard link) to the input, which creating would empty.
  std::string inFull = Upper(dos.FullPath(input));
  if (output.empty() || inFull.empty() || Upper(dos.FullPath(output)) == inFull || dos.SameFile(input, output)) {
    std::string shown = output;
    if (shown.empty()) {
      shown = input.substr(0, input.find('.'));
      shown += kind.extension;
    }
    dos.StdOut("cannot write 1st file ");
    dos.StdOut(shown);
    dos.StdOut("\n");
    return 1;
  }
  StreamGuard out{dos, dos.FOpen(output, "wb")};
  if (out.id == 0) {
    dos.StdOut("cannot write 1st file ");
    dos.StdOut(output);
    dos.StdOut("\n");
    return 1;
  }

  for (int c; (c = dos.FGetC(in.id)) != -1;)
    dos.FPutC(Translate(kind.table, uint8_t(c)), out.id);

  dos.FClose(in.Release());
  // A write that failed during the copy (a full disk) must not end as
  // success: the stream's error flag counts as well as the close.
  bool failed = dos.FError(out.id);
  failed |= dos.FClose(out.Release()) != 0;
  return failed ? 255 : 0;
}

}  // namespace speller

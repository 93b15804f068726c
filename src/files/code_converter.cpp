#include "files/code_converter.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/dos.h"
#include "platform/dos_utf8.h"

namespace speller {
namespace {

// The name is formed in a 24-byte buffer: 19 characters, a 4-byte extension
// and the terminator.
constexpr size_t kMaxStem = 19;
constexpr uint8_t kReplacement = '?';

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

std::string Usage(const ConverterKind& kind) {
  std::string u = "usage: " + std::string(kind.name);
  return u + (kind.toKaset ? " FILE\n" : " [--utf8] FILE\n");
}

std::string Help(const ConverterKind& kind) {
  std::string h = Usage(kind);
  if (kind.toKaset) {
    h += "Converts FILE, TIS-620 or UTF-8 text, to the Kaset code, written beside it as\n"
         "its name up to the first dot with .CKU. Characters the Kaset code cannot\n"
         "hold apart are counted on standard error.\n";
  } else {
    h += "Converts FILE from the Kaset code to TIS-620 (or, with --utf8, to UTF-8),\n"
         "written beside it as its name up to the first dot with .CST.\n";
  }
  return h + "FILE is a DOS path on the drives of SPELLER_DRIVES (C: is the host's root).\n";
}

// One line of standard error for each kind of loss there was.
void NoteLosses(Dos& dos, const ConverterKind& kind, const std::string& input, const ConversionLosses& l) {
  auto note = [&](size_t n, const char* one, const char* many) {
    if (n > 0)
      dos.StdErr(std::string(kind.name) + ": " + input + ": " + std::to_string(n) + (n == 1 ? one : many) + "\n");
  };
  note(l.shared, " character shares its Kaset byte with another one, which totis gives back (see toku(1))",
       " characters share their Kaset byte with another one, which totis gives back (see toku(1))");
  note(l.noTis, " character with no TIS-620 byte was written as '?'",
       " characters with no TIS-620 byte were written as '?'");
  note(l.badBytes, " stretch of bytes that are not UTF-8 was written as '?'",
       " stretches of bytes that are not UTF-8 were each written as '?'");
  note(l.noChar, " byte with no character in UTF-8 was written as '?'",
       " bytes with no character in UTF-8 were written as '?'");
}

// Bytes that are not UTF-8 at in[i]: the bad byte and the continuation
// bytes behind it, up to a character's length, count as one stretch (a
// character cut in half is one), and i moves past them.
void SkipBadStretch(std::span<const uint8_t> in, size_t& i) {
  const size_t end = std::min(in.size(), i + 4);
  ++i;
  while (i < end && (in[i] & 0xC0) == 0x80) ++i;
}

// A TIS-620 byte that the Kaset code gives back as another.
bool SharesKasetByte(uint8_t b) {
  return b >= 0x80 && Translate(KasetToTisTable, Translate(TisToKasetTable, b)) != b;
}

}  // namespace

ConverterKind TokuKind() { return {"toku", TisToKasetTable, ".CKU", true}; }
ConverterKind TotisKind() { return {"totis", KasetToTisTable, ".CST", false}; }

std::string ConverterOutputName(std::string_view input, std::string_view extension) {
  std::string_view stem = input.substr(0, input.find('.'));
  if (stem.size() > kMaxStem) return {};
  return std::string(stem) + std::string(extension);
}

bool ReadsAsUtf8(std::span<const uint8_t> bytes) {
  size_t wide = 0, bad = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (bytes[i] < 0x80) {
      ++i;
    } else if (utf8text::DecodeChar(bytes, i)) {
      ++wide;
    } else {
      ++bad;
      SkipBadStretch(bytes, i);
    }
  }
  // Pure ASCII reads the same either way; otherwise as speller-check tells.
  return wide > 0 && utf8text::MostlyUtf8(wide, bad);
}

std::vector<uint8_t> ToKasetBytes(std::span<const uint8_t> in, ConversionLosses& losses) {
  std::vector<uint8_t> tis;
  if (ReadsAsUtf8(in)) {
    tis.reserve(in.size());
    size_t i = 0;
    // A byte-order mark is the UTF-8 file's signature, not a character.
    if (in.size() >= 3 && std::equal(in.begin(), in.begin() + 3, utf8text::kSignature)) i = 3;
    while (i < in.size()) {
      const std::optional<uint32_t> cp = utf8text::DecodeChar(in, i);
      if (!cp) {
        ++losses.badBytes;
        SkipBadStretch(in, i);
        tis.push_back(kReplacement);
        continue;
      }
      const std::optional<uint8_t> b = utf8text::ByteOfChar(*cp);
      if (!b) ++losses.noTis;
      tis.push_back(b ? *b : kReplacement);
    }
  } else {
    tis.assign(in.begin(), in.end());
  }
  for (uint8_t& b : tis) {
    if (SharesKasetByte(b)) ++losses.shared;
    b = Translate(TisToKasetTable, b);
  }
  return tis;
}

std::vector<uint8_t> FromKasetBytes(std::span<const uint8_t> in, bool utf8, ConversionLosses& losses) {
  std::vector<uint8_t> out;
  out.reserve(utf8 ? in.size() * 3 : in.size());
  for (const uint8_t k : in) {
    const uint8_t b = Translate(KasetToTisTable, k);
    if (!utf8) {
      out.push_back(b);
    } else if (const std::optional<uint32_t> cp = utf8text::CharOfByte(b)) {
      utf8text::EncodeChar(*cp, out);
    } else {
      ++losses.noChar;
      out.push_back(kReplacement);
    }
  }
  return out;
}

int RunConverter(Dos& dos, std::span<const std::string> args, const ConverterKind& kind) {
  std::vector<std::string> files;
  bool utf8 = false, options = true;
  for (const std::string& a : args) {
    if (options && (a == "--help" || a == "-h")) {
      dos.StdOut(Help(kind));
      return 0;
    }
    if (options && a == "--") {
      options = false;
    } else if (options && !kind.toKaset && a == "--utf8") {
      utf8 = true;
    } else if (options && a.size() > 2 && a.starts_with("--")) {
      dos.StdOut(std::string(kind.name) + ": unknown option " + a + "\n" + Usage(kind));
      return 1;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 1) {
    dos.StdOut("\n File name to be read is missing!\n");
    dos.StdOut(Usage(kind));
    return 1;
  }
  const std::string& input = files[0];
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
  // The whole input first: toku tells UTF-8 text from the whole of it.
  std::vector<uint8_t> bytes;
  for (int c; (c = dos.FGetC(in.id)) != -1;) bytes.push_back(uint8_t(c));
  const bool readFailed = dos.FError(in.id);
  dos.FClose(in.Release());
  if (readFailed) {
    dos.StdOut("I can't open ");
    dos.StdOut(input);
    dos.StdOut("\n");
    return 1;
  }

  // A new output takes the input's permissions, as a save does, so the
  // copy of a private document is private too; one that is there already
  // keeps its own.
  const std::string likes[] = {input};
  if (const int made = dos.CreateNew(output, likes); made >= 0) dos.Close(made);
  StreamGuard out{dos, dos.FOpen(output, "wb")};
  if (out.id == 0) {
    dos.StdOut("cannot write 1st file ");
    dos.StdOut(output);
    dos.StdOut("\n");
    return 1;
  }
  ConversionLosses losses;
  const std::vector<uint8_t> converted = kind.toKaset ? ToKasetBytes(bytes, losses) : FromKasetBytes(bytes, utf8, losses);
  for (const uint8_t b : converted) dos.FPutC(b, out.id);

  // A write that failed during the copy (a full disk) must not end as
  // success: the stream's error flag counts as well as the close.
  bool failed = dos.FError(out.id);
  failed |= dos.FClose(out.Release()) != 0;
  NoteLosses(dos, kind, input, losses);
  return failed ? 255 : 0;
}

}  // namespace speller

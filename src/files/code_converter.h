// The command-line converters: a whole file from one Thai byte code to the
// other, written next to it under a new extension (toku: TIS-620 or UTF-8 to
// Kaset, NAME.CKU; totis: Kaset to TIS-620, or to UTF-8 with --utf8,
// NAME.CST).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/code_tables.h"

namespace speller {

class Dos;

struct ConverterKind {
  std::string_view name;       // "toku" or "totis", for its messages
  const CodeTable& table;
  std::string_view extension;  // ".CKU" or ".CST"
  bool toKaset = false;        // toku: the input may be UTF-8; totis: --utf8 writes UTF-8
};
ConverterKind TokuKind();
ConverterKind TotisKind();

// args are the command-line arguments after the program name. Returns the
// exit code: 0 done (also for --help), 1 refused (its message on standard
// output), 255 when the output could not be written out completely. What
// the conversion could not keep is counted on one line of standard error
// each, and leaves the code as it is.
int RunConverter(Dos& dos, std::span<const std::string> args, const ConverterKind& kind);

// The output name: the argument up to its first '.', then the extension;
// empty when the part before the '.' is longer than the name buffer allows.
std::string ConverterOutputName(std::string_view input, std::string_view extension);

// What a conversion could not keep, for the notes on standard error.
struct ConversionLosses {
  size_t shared = 0;     // toku: characters whose Kaset byte totis turns into another
  size_t noTis = 0;      // toku: UTF-8 characters with no TIS-620 byte, written as '?'
  size_t badBytes = 0;   // toku: stretches of a UTF-8 text that are not UTF-8, each written as '?'
  size_t noChar = 0;     // totis --utf8: TIS-620 bytes with no character, written as '?'
};

// Whether toku reads the bytes as UTF-8 text: beyond ASCII, and UTF-8 but
// for a few bad stretches (a last character cut in half, a stray Latin-1
// byte), by the rule speller-check reads its input by
// (utf8text::MostlyUtf8). TIS-620 Thai is never so: its letters are bad
// UTF-8 nearly everywhere.
bool ReadsAsUtf8(std::span<const uint8_t> bytes);

// The conversions themselves, on a whole file's bytes.
std::vector<uint8_t> ToKasetBytes(std::span<const uint8_t> in, ConversionLosses& losses);
std::vector<uint8_t> FromKasetBytes(std::span<const uint8_t> in, bool utf8, ConversionLosses& losses);

}  // namespace speller

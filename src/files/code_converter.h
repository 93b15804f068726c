// The command-line converters: a whole file from one Thai byte code to the
// other, written next to it under a new extension (toku: TIS-620 to Kaset,
// NAME.CKU; totis: Kaset to TIS-620, NAME.CST).
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "files/code_tables.h"

namespace speller {

class Dos;

struct ConverterKind {
  const CodeTable& table;
  std::string_view extension;  // ".CKU" or ".CST"
};
ConverterKind TokuKind();
ConverterKind TotisKind();

// args are the command-line arguments after the program name. Returns the
// exit code: 0 done, 1 refused (its message on standard output), 255 when the
// output could not be written out completely.
int RunConverter(Dos& dos, std::span<const std::string> args, const ConverterKind& kind);

// The output name: the argument up to its first '.', then the extension;
// empty when the part before the '.' is longer than the name buffer allows.
std::string ConverterOutputName(std::string_view input, std::string_view extension);

}  // namespace speller

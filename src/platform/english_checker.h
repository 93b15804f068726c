// The resident English word checker the program asks through INT 16h with
// AH = 0xED, BH = 0xED. Backed by Hunspell.
#pragma once
#include <memory>
#include <string>

#include "platform/regs.h"

namespace speller {

class EnglishChecker {
 public:
  // dictionaryBase: a Hunspell dictionary path without extension (".aff" and
  // ".dic" are added), or empty for none. When the files cannot be opened the
  // checker is absent.
  explicit EnglishChecker(const std::string& dictionaryBase);
  ~EnglishChecker();

  bool present() const;
  // Handles AH=0xED BH=0xED: BL=0x0E presence (AX = 1 when present), BL=0x01
  // check of the word buffer at DS:SI (length byte, bytes, zero): AX = 0 for
  // a correct word, 1 for a wrong one. Returns false (registers untouched)
  // when the request is not for the checker or the checker is absent.
  bool Service(Regs& r);
  // The word check itself (bytes as given; ASCII).
  bool Correct(const std::string& word) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Debian's en_US dictionary base path, if installed, else empty.
std::string DefaultEnglishDictionary();

}  // namespace speller

// The resident English word checker the program asks through INT 16h with
// AH = 0xED, BH = 0xED. Backed by Hunspell.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regs.h"

namespace speller {

class EnglishChecker {
 public:
  // dictionaryBase: a Hunspell dictionary path without extension (".aff" and
  // ".dic" are added), or empty for none. When the files cannot be read the
  // checker is absent. The dictionary itself is loaded on the first check.
  explicit EnglishChecker(const std::string& dictionaryBase);
  ~EnglishChecker();
  EnglishChecker(const EnglishChecker&) = delete;
  EnglishChecker& operator=(const EnglishChecker&) = delete;

  bool present() const { return present_; }
  // Handles AH=0xED BH=0xED: BL=0x0E presence (AX = 1), BL=0x01 check of the
  // word buffer at DS:SI (length byte, bytes, zero): AX = 0 for a correct
  // word, 1 for a wrong one. A buffer shorter than its length byte says is
  // read only as far as it goes. Returns false (registers untouched) when the
  // request is not for the checker or the checker is absent.
  bool Service(Regs& r);
  // The word check itself. Only ASCII words can be correct; an empty word
  // is not.
  bool Correct(std::string_view word);
  // The same for a word of UTF-8 text (accented letters, ’), which the
  // dictionary is written in.
  bool CorrectUtf8(std::string_view word);
  // Hunspell's replacements for a wrong word, best first, at most `most`
  // (UTF-8 as the dictionary gives them); none when the checker is absent.
  std::vector<std::string> Suggest(std::string_view word, int most);

 // Loads the dictionary now rather than on the first check; false when
  // Hunspell cannot read it.
  bool Load();

 private:
  struct Impl;
  std::string base_;
  bool present_ = false;
  std::unique_ptr<Impl> impl_;
};

// Debian's en_US dictionary base path, if installed, else empty.
std::string DefaultEnglishDictionary();

}  // namespace speller

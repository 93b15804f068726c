// PERSDICT as speller-check shares it with the editor: read as the editor
// reads it at start-up (TIS-620 text, CR LF, up to a 0x1A; or UTF-8 when the
// file is valid UTF-8 and holds more than ASCII), and appended to exactly as
// F4 appends a word, in the form the file already has. Every word of the
// file is taken, however many it holds (the editor keeps its first 500).
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "spell/stop_finder.h"

namespace speller {

class PersonalFile {
 public:
  enum class Form { Tis620, Utf8 };

  // Reads the file. A missing file holds no words (it is created by the
  // first Save). false, with the reason in *error, when it cannot be read.
  bool Load(const std::string& path, std::string* error);

  // The words in TIS-620, for the rule of the pass that a personal word
  // covers a stretch: every word of the file that TIS-620 can write, then
  // the words added in this run.
  const std::vector<std::string>& words() const { return words_; }
  // The same words arranged for the covering rule, whatever their number.
  const PersonalWordIndex& index() const { return index_; }
  size_t fileWords() const { return fileWords_; }
  Form form() const { return form_; }
  const std::string& path() const { return path_; }

  // Whether a whole word (UTF-8) is a personal word by Hunspell's rule for
  // its personal dictionary: as stored, or in capitals, or, for a word
  // stored in small letters, with its first letter a capital (after
  // "wrold": Wrold and WROLD; after "Glorp": GLORP, not glorp).
  bool HasWord(std::string_view utf8) const;

  // A word (UTF-8) accepted for the rest of the run.
  void Accept(std::string_view utf8);
  // A word (UTF-8) to be stored: in use at once, written by the next Save.
  void Add(std::string_view utf8);
  // Appends the added words, each followed by a line end (a line end first
  // when the file ends inside a word); a missing file is first created
  // holding one space, as the editor creates it. It is done as every writer
  // of PERSDICT appends (the editor's two builds, speller-check, the front
  // ends): under the writers' lock (platform/file_lock.h), at the file's
  // true end, in the code and line ends the file has at that moment, after
  // cutting off a 0x1A that ends it, and on the disk before the lock goes.
  // false with *error when the file cannot be written (the words wait for
  // the next Save); a file with another name (a hard link) is never written
  // to; a word the file's form cannot hold (a character TIS-620 lacks in a
  // TIS-620 file) is left out, the others written, and named in *error.
  bool Save(std::string* error);
  // The one call a front end needs to store a word (UTF-8) for good: Add,
  // then Save.
  bool Store(std::string_view utf8, std::string* error);
  bool pending() const { return !pending_.empty(); }
  // The file is the user's own (platform/persdict_place.h): Save makes its
  // folder when it is missing.
  void MakeFolderOnSave() { makeFolder_ = true; }

 private:
  void Use(std::string_view utf8);       // in words_ and the whole words
  void Remember(std::string_view utf8);  // in the whole words

  std::string path_;
  bool makeFolder_ = false;
  Form form_ = Form::Tis620;
  std::vector<std::string> words_;
  PersonalWordIndex index_;
  std::unordered_set<std::string> whole_;     // every word, UTF-8
  std::unordered_set<std::string> capitals_;  // every word in capitals
  std::vector<std::string> pending_;  // added, not yet written (UTF-8)
  size_t fileWords_ = 0;
};

}  // namespace speller

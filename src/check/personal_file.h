// PERSDICT as speller-check shares it with the editor: read as the editor
// reads it at start-up (TIS-620 text, CR LF, up to a 0x1A; or UTF-8 when the
// file is valid UTF-8 and holds more than ASCII), and appended to exactly as
// F4 appends a word, in the form the file already has.
#pragma once
#include <string>
#include <vector>

namespace speller {

class PersonalFile {
 public:
  enum class Form { Tis620, Utf8 };

  // Reads the file. A missing file holds no words (it is created by the
  // first Save). false, with the reason in *error, when it cannot be read.
  bool Load(const std::string& path, std::string* error);

  // The words in use, TIS-620: the file's first 500, as the editor keeps
  // them, then the words added in this run.
  const std::vector<std::string>& words() const { return words_; }
  size_t fileWords() const { return fileWords_; }
  Form form() const { return form_; }
  const std::string& path() const { return path_; }

  // A word (TIS-620) accepted for the rest of the run.
  void Accept(const std::string& word) { words_.push_back(word); }
  // A word to be stored: in use at once, written by the next Save.
  void Add(const std::string& word);
  // Appends the added words, each followed by a line end (a line end first
  // when the file ends inside a word); a missing file is first created
  // holding one space, as the editor creates it. false with *error when
  // the file cannot be written; a word the file's form cannot hold (UTF-8
  // only characters in a TIS-620 file) is left out and named in *error.
  bool Save(std::string* error);
  bool pending() const { return !pending_.empty(); }

 private:
  std::string path_;
  Form form_ = Form::Tis620;
  bool exists_ = false;
  bool lineEndOwed_ = false;  // the file's text ends inside a word
  std::string lineEnd_ = "\r\n";
  std::vector<std::string> words_;
  std::vector<std::string> pending_;  // added, not yet written (TIS-620)
  size_t fileWords_ = 0;
};

// The personal words of the editor's list: at most this many are read.
inline constexpr size_t kPersonalFileWords = 500;

}  // namespace speller

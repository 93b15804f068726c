// The workspace's own word list: the file .tarnvalesk-words in the root of
// a workspace folder, one word a line in UTF-8 (blank lines and lines
// starting with # are not words), meant to be kept with the project's
// sources. Words are appended under the writers' lock on the file
// (platform/file_lock.h), so two servers on one workspace never mix their
// lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace speller::lsp {

inline constexpr char kWorkspaceWordsName[] = ".tarnvalesk-words";
// A longer file is read only this far.
inline constexpr size_t kMaxWorkspaceWordsBytes = size_t(16) << 20;

class WorkspaceWords {
 public:
  explicit WorkspaceWords(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  std::string path() const { return folder_ + "/" + kWorkspaceWordsName; }
  // The words (UTF-8), which the server takes in use as PERSDICT's.
  const std::vector<std::string>& words() const { return words_; }

  // Reads the file anew; a missing file holds no words. false with *error
  // when it cannot be read.
  bool Load(std::string* error);
  // Appends a word (creating the file) and takes it in use. false with
  // *error when the file cannot be written (the word is still in use).
  bool Add(std::string_view utf8, std::string* error);

 private:
  std::string folder_;
  std::vector<std::string> words_;
};

}  // namespace speller::lsp

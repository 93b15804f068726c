// State of the file layer: the buffer for reading and writing text files, the
// bytes kept after the end-of-file byte, and the last critical error.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace speller {

inline constexpr int kFileBufferSize = 5120;

struct FileState {
  std::unique_ptr<uint8_t[]> fileBuffer;  // kFileBufferSize bytes once allocated
  std::vector<uint8_t> documentTail;
  size_t tailCharged = 0;      // far-heap bytes held by documentTail's block
  int criticalErrorCode = 20;  // 20: none
  int16_t busyAlternate = 0;   // which colour the busy outline shows now
  // The file read last was empty or ended its text with a line end: a save
  // ends the text with one again when the last line is no longer empty.
  bool finalLineEnd = false;
};

}  // namespace speller

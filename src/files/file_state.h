// State of the file layer: the buffer for reading and writing text files, the
// bytes kept after the end-of-file byte, and the last critical error.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace speller {

inline constexpr int kFileBufferSize = 5120;

struct FileState {
  std::unique_ptr<uint8_t[]> fileBuffer;  // kFileBufferSize bytes once allocated
  std::vector<uint8_t> documentTail;
  int criticalErrorCode = 20;  // 20: none
};

}  // namespace speller

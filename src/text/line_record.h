// The document in memory: the editor's one record of the open document and
// the doubly linked list of its lines.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace speller {

// A line ends in a soft return (saved as 0x8D 0x0A, no "<" marker).
inline constexpr uint8_t kSoftEnd = 2;
// A line's block is at most this many bytes (so 32751 bytes of text).
inline constexpr uint16_t kMaxLineBlock = 32752;

struct LineRecord {
  LineRecord* next = nullptr;
  LineRecord* prev = nullptr;
  // Zero-terminated bytes without line end; the block is `capacity` bytes,
  // zero from the terminator to its end.
  std::unique_ptr<uint8_t[]> text;
  uint8_t flags = 0;
  uint16_t capacity = 0;
  // The cell number at which the last LocateCell on this line stopped.
  uint16_t width = 0;
};

struct EditorState {
  std::array<char, 144> path{};  // full file name of the document
  std::array<char, 3> drive{};
  std::array<char, 130> dir{};
  std::array<char, 9> fname{};
  std::array<char, 5> ext{};
  uint8_t insertMode = 1;
  uint16_t kasetConverted = 0;
  int16_t cursorRow = 1;     // 1 .. windowRows
  int16_t cursorColumn = 1;  // cell column, from 1
  int16_t lineNumber = 1;
  LineRecord* topLine = nullptr;
  LineRecord* currentLine = nullptr;
  int16_t leftColumn = 1;
};

}  // namespace speller

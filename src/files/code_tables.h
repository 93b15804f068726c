// Translation between the two Thai byte codes: TIS-620, which the editor, its
// font and its dictionary use, and the Kaset code of many older files.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace speller {

// Entry i is the translation of byte 0x80 + i; bytes below 0x80 stay.
using CodeTable = std::array<uint8_t, 128>;

extern const CodeTable KasetToTisTable;
extern const CodeTable TisToKasetTable;

// One byte through a table (bytes below 0x80 unchanged).
uint8_t Translate(const CodeTable& table, uint8_t b);
// In place, up to the terminating zero: every byte from 0x80 up to TIS-620.
void KasetLineToTis(uint8_t* text);
// In place, the whole buffer: every byte from 0x80 up to the Kaset code;
// zero bytes are left alone like every byte below 0x80.
void TisBufferToKaset(std::span<uint8_t> buffer);

}  // namespace speller

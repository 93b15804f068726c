// What kind of word a stop is, for the reports and the front ends that
// show stops differently: a Thai stretch the dictionary leaves (Unknown), a
// Latin word Hunspell rejects (English), or a word the checker takes for a
// slip of the keys or the pen of a word it knows (Slip).
#pragma once
#include <cstdint>

namespace speller {

enum class StopKind : uint8_t { Slip, Unknown, English };

// "slip", "unknown" or "english", as --json writes it.
constexpr const char* StopKindName(StopKind kind) {
  switch (kind) {
    case StopKind::Slip: return "slip";
    case StopKind::Unknown: return "unknown";
    case StopKind::English: return "english";
  }
  return "unknown";
}

}  // namespace speller

// The parts of a line the engine reads: runs of Thai word bytes, and the
// tokens that are no prose (web addresses, e-mail addresses, file names,
// numbers and code-like tokens), which no checker should flag. A line is
// TIS-620 bytes; any byte that is not Thai or ASCII is a separator.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace speller {

struct ByteRange {
  size_t start = 0, end = 0;
};

// The tokens of a line that are no prose, in order. A token is a stretch
// without white space; a web address goes on to the next white space even
// through Thai (th.wikipedia.org/wiki/ภาษาไทย), other tokens are the ASCII
// bytes around the sign that marks them: "://", "www.", an @ between
// letters, a dot between two letters or digits (a file name, a domain, a
// version), "_" "/" "\" "=" "<" ">" "{" "}" "[" "]" "|" "~" "^" "$" "#" "*"
// "+", letters mixed with digits, or a capital after a small letter
// (camelCase, iPhone).
std::vector<ByteRange> CodeLikeTokens(std::span<const uint8_t> line);

// The runs of Thai word bytes outside those tokens, in order.
std::vector<ByteRange> ThaiRuns(std::span<const uint8_t> line, const std::vector<ByteRange>& skipped);
// The same into out, whose room is used again.
void ThaiRuns(std::span<const uint8_t> line, const std::vector<ByteRange>& skipped, std::vector<ByteRange>& out);

}  // namespace speller

// The far heap's budget: the program's line records, text blocks and kept
// copies are charged here, so that "not enough memory" paths can be reached
// in tests by lowering the limit.
#pragma once
#include <cstddef>

namespace speller {

class FarHeap {
 public:
  // limit: bytes the program may hold at once. The default is generous; a
  // test lowers it to reach the out-of-memory paths.
  explicit FarHeap(size_t limit = size_t(64) << 20) : limit_(limit) {}
  // Charges n bytes; false (nothing charged) when that would pass the limit.
  bool Reserve(size_t n) {
    if (n > limit_ - used_) return false;
    used_ += n;
    return true;
  }
  void Release(size_t n) { used_ = n > used_ ? 0 : used_ - n; }
  size_t used() const { return used_; }
  size_t limit() const { return limit_; }
  void SetLimit(size_t limit) { limit_ = limit < used_ ? used_ : limit; }

 private:
  size_t limit_;
  size_t used_ = 0;
};

}  // namespace speller

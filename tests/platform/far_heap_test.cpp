#include "platform/far_heap.h"

#include <gtest/gtest.h>

namespace speller {
namespace {

TEST(FarHeap, ChargesUpToTheLimitAndNoFurther) {
  FarHeap heap(100);
  EXPECT_TRUE(heap.Reserve(60));
  EXPECT_FALSE(heap.Reserve(41));  // would pass the limit: nothing charged
  EXPECT_EQ(heap.used(), 60u);
  EXPECT_TRUE(heap.Reserve(40));
  EXPECT_FALSE(heap.Reserve(1));
  heap.Release(30);
  EXPECT_TRUE(heap.Reserve(30));
  heap.Release(1000);  // more than is held: back to nothing, not a wrap
  EXPECT_EQ(heap.used(), 0u);
}

TEST(FarHeap, LimitNeverDropsBelowWhatIsHeld) {
  FarHeap heap(100);
  ASSERT_TRUE(heap.Reserve(80));
  heap.SetLimit(10);
  EXPECT_EQ(heap.limit(), 80u);
  EXPECT_FALSE(heap.Reserve(1));
  EXPECT_FALSE(heap.Reserve(size_t(-1)));
}

}  // namespace
}  // namespace speller

// Ln2 and the layout's use of the counts.
#include "mesh/layout.h"

#include <gtest/gtest.h>

#include <climits>

#include "entry/settings.h"
#include "mesh/boxes.h"
#include "support/grid_fixture.h"

namespace {

// Covers the ends of the range: zero and below give 1, 31 wraps to the sign bit, and 32 or more
// gives 0, so a large Level can yield a negative or zero column step.
TEST(Ln2, DoublesInWrapping32BitArithmetic) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-7, 1}, {INT_MIN, 1}, {1, 2}, {6, 64},
                                               {30, 1 << 30}, {31, INT_MIN}, {32, 0}, {100, 0}, {INT_MAX, 0}};
  for (const auto& [n, expected] : cases) EXPECT_EQ(Ln2(n), expected) << n;
}

TEST(LayoutPlace, NoCountAboveZeroPlacesNothing) {
  ::Setup = SetupSettings{0, -1, INT_MIN, -5, 2, false, 1};
  GridFixture f;
  f.SetHeader(9, 129);
  EXPECT_EQ(LayoutPlace(f.grid(), 4, false, 128), 128);
  EXPECT_TRUE(f.UntouchedExcept({}, [](int32_t, int32_t) { return false; }));
}

TEST(LayoutPlace, ANegativeCountDoesNotStopTheOtherKinds) {
  ::Setup = SetupSettings{-3, 1, 0, 0, 2, false, 1};
  GridFixture f, expected;
  f.SetHeader(9, 129);
  expected.SetHeader(9, 129);
  // Kind 1 takes five panels of 4 * 4 columns, so the next free column is 128 - 80 = 48; the -3
  // for kind 0 must not move it.
  EXPECT_EQ(LayoutPlace(f.grid(), 4, false, 128), 48);
  Box1Make(expected.grid(), 4, 128, {-0.9375, -0.9375, -0.9375}, {-0.6875, -0.6875, -0.4375}, false);
  EXPECT_TRUE(f.bytes() == expected.bytes());
}

}  // namespace

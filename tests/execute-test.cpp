// Execute with no box shapes: the header, the clearing, and every other byte untouched.
#include "mesh/execute.h"

#include <gtest/gtest.h>

#include "entry/settings.h"
#include "support/grid_fixture.h"

namespace {

const Dbl3D kOrigin = {0.0, 0.0, 0.0};

SetupSettings Defaults() { return SetupSettings{0, 0, 0, 0, 2, false, 1}; }

struct EmptyRunCase {
  int32_t size, level, hostRows, hostCols;
  int32_t rows, cols;  // expected in the record afterwards
};

class EmptyRun : public ::testing::TestWithParam<EmptyRunCase> {};

TEST_P(EmptyRun, SetsTheHeaderAndClearsExactlyTheGrid) {
  const EmptyRunCase& k = GetParam();
  GridFixture f;
  f.SetHeader(k.hostRows, k.hostCols);
  ::Setup = Defaults();
  ::Setup.Size = k.size;
  ::Setup.Level = k.level;
  ::Setup.Wexal0Count = -3;  // counts of 0 or less place nothing
  Execute(f.grid());

  EXPECT_EQ(f.grid()->GridType, 2);
  EXPECT_EQ(f.grid()->Rows, k.rows);
  EXPECT_EQ(f.grid()->Cols, k.cols);
  const auto cleared = [&](int32_t r, int32_t c) { return r < k.rows && c < k.cols; };
  std::vector<size_t> header = {0};
  if (k.size == 0 || k.size == 1) header = {0, 4, 8};
  EXPECT_TRUE(f.UntouchedExcept(header, cleared));
  for (int32_t r = 0; r < k.rows; ++r)
    for (int32_t c = 0; c < k.cols; ++c) ASSERT_TRUE(PointIs(f.At(r, c), kOrigin)) << r << "," << c;
}

INSTANTIATE_TEST_SUITE_P(Sizes, EmptyRun, ::testing::Values(
    EmptyRunCase{0, 2, 3, 10, 5, 257},
    EmptyRunCase{1, 2, 3, 10, 9, 129},
    EmptyRunCase{2, 2, 3, 10, 3, 10},
    EmptyRunCase{-1, 2, 3, 10, 3, 10},
    EmptyRunCase{7, 2, 9, 257, 9, 257},
    EmptyRunCase{2, 2, 0, 10, 0, 10},   // no rows: no point
    EmptyRunCase{2, 2, 3, 0, 3, 0},     // no columns: no point
    EmptyRunCase{2, 2, -5, -5, -5, -5},
    EmptyRunCase{1, 31, 0, 0, 9, 129},  // the step is computed but never used
    EmptyRunCase{1, 40, 0, 0, 9, 129},
    EmptyRunCase{1, -5, 0, 0, 9, 129}));

TEST(GridClear, OverwritesEarlierValuesFromTheCursorDown) {
  GridFixture f;
  f.SetHeader(2, 6);
  f.At(0, 3) = Dbl3D{1.0, -2.0, 3.0};
  f.At(1, 0) = Dbl3D{-0.0, -0.0, -0.0};
  GridClear(f.grid(), 3);
  EXPECT_TRUE(f.UntouchedExcept({}, [](int32_t r, int32_t c) { return r < 2 && c <= 3; }));
  EXPECT_TRUE(PointIs(f.At(0, 3), kOrigin));
  EXPECT_TRUE(PointIs(f.At(1, 0), kOrigin));  // a negative zero becomes +0
}

TEST(GridClear, BelowColumnZeroClearsNothing) {
  GridFixture f;
  f.SetHeader(2, 6);
  GridClear(f.grid(), -1);
  EXPECT_TRUE(f.UntouchedExcept({}, [](int32_t, int32_t) { return false; }));
}

}  // namespace

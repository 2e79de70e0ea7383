// The filler passes: which columns they write, with what, and what they leave alone.
#include "mesh/filler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/grid_fixture.h"

namespace {

// Key columns of a block at c with step s, distinct in every row: K1 and K4 arbitrary
// points, K2 and K3 at X = -15/16 and -11/16 sharing Y (0.1, not exact in binary) and Z
// (a negative zero), so that interpolation must keep shared values bit for bit.
struct Block {
  int32_t s, c;
  Dbl3D k1(int32_t r) const { return {1.0 + r, 2.0, 3.0}; }
  Dbl3D k2(int32_t r) const { return {-15.0 / 16, 0.1 * (r + 1), -0.0}; }
  Dbl3D k3(int32_t r) const { return {-11.0 / 16, 0.1 * (r + 1), -0.0}; }
  Dbl3D k4(int32_t r) const { return {-7.0 - r, 8.0, -9.0}; }
  void Write(GridFixture& f, int32_t rows) const {
    for (int32_t r = 0; r < rows; ++r) {
      f.At(r, c) = k1(r);
      f.At(r, c - s) = k2(r);
      f.At(r, c - 2 * s) = k3(r);
      if (c - 3 * s >= 0) f.At(r, c - 3 * s) = k4(r);
    }
  }
  bool InBlock(int32_t col) const { return col <= c && col > c - 4 * s && col >= 0; }
};

// What each pass writes into column `col` of row r: the column maps of the two looks.
Dbl3D Expected(const Block& b, bool crystallized, int32_t r, int32_t col) {
  const int32_t j = (b.c - col) % b.s;  // place below its key column
  const int32_t key = (b.c - col) / b.s;  // 0..3: K1..K4 or the run below it
  if (key == 0) return b.k1(r);
  if (key == 1) {
    if (crystallized || j == 0) return b.k2(r);
    return {-15.0 / 16 + j * (4.0 / 16) / b.s, 0.1 * (r + 1), -0.0};
  }
  if (key == 2 && (crystallized || j == 0)) return b.k3(r);
  return b.k4(r);
}

struct MapCase {
  int32_t s, c, rows;
  bool crystallized;
};

class ColumnMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(ColumnMap, FillsExactlyTheFillerColumnsOfTheBlock) {
  const MapCase& k = GetParam();
  const Block b{k.s, k.c};
  GridFixture f;
  f.SetHeader(k.rows, 257);
  b.Write(f, k.rows);
  if (k.crystallized)
    CZPanelMakeLevel(f.grid(), k.s, k.c);
  else
    PanelMakeLevel(f.grid(), k.s, k.c);
  EXPECT_TRUE(f.UntouchedExcept({}, [&](int32_t r, int32_t col) { return r < k.rows && b.InBlock(col); }));
  for (int32_t r = 0; r < k.rows; ++r)
    for (int32_t col = k.c; col > k.c - 4 * k.s && col >= 0; --col)
      ASSERT_TRUE(PointIs(f.At(r, col), Expected(b, k.crystallized, r, col))) << "row " << r << " column " << col;
}

INSTANTIATE_TEST_SUITE_P(Passes, ColumnMap, ::testing::Values(
    MapCase{4, 128, 9, false}, MapCase{4, 128, 9, true},
    MapCase{2, 128, 5, false}, MapCase{2, 128, 5, true},
    MapCase{64, 256, 5, false}, MapCase{64, 256, 5, true},  // the one block of a 257-column grid
    MapCase{4, 16, 9, false},                              // the last block: run 4 ends at column 1
    MapCase{4, 12, 3, false}, MapCase{4, 12, 3, true},     // K4 = 0: nothing below it
    MapCase{4, 15, 3, false}, MapCase{4, 15, 3, true},     // K4 = s - 1: run 4 ends at column 0
    MapCase{4, 128, 1, false}, MapCase{4, 128, 1, true}),  // one row: row 0 only
    [](const auto& param) {
      const MapCase& k = param.param;
      return "s" + std::to_string(k.s) + "c" + std::to_string(k.c) + "rows" + std::to_string(k.rows) +
             (k.crystallized ? "CZ" : "Plain");
    });

TEST(FillerPasses, WriteNothingWithoutRowsOrWithAStepBelowTwo) {
  for (const auto& [rows, s] : {std::pair{0, 4}, std::pair{-3, 4}, std::pair{5, 1}, std::pair{5, 0}}) {
    GridFixture f;
    f.SetHeader(rows, 257);
    PanelMakeLevel(f.grid(), s, 128);
    CZPanelMakeLevel(f.grid(), s, 128);
    EXPECT_TRUE(f.UntouchedExcept({}, [](int32_t, int32_t) { return false; })) << rows << " " << s;
  }
}

TEST(FillerPasses, InterpolatedColumnsAreExactForOddSteps) {
  // ((s - j) * a + j * b) / s in the extended format keeps a shared 0.1 exactly, where
  // double arithmetic would round (2 * 0.1 + 1 * 0.1) / 3 to 0.10000000000000002.
  GridFixture f;
  f.SetHeader(1, 257);
  f.At(0, 9) = {0.1, 0.1, 0.1};
  f.At(0, 6) = {0.1, 0.1, 0.1};
  f.At(0, 3) = {0.1, 0.1, 0.1};
  PanelMakeLevel(f.grid(), 3, 9);
  EXPECT_TRUE(PointIs(f.At(0, 5), {0.1, 0.1, 0.1}));
  EXPECT_TRUE(PointIs(f.At(0, 4), {0.1, 0.1, 0.1}));
  const double viaDoubles = (2 * 0.1 + 1 * 0.1) / 3;
  EXPECT_FALSE(SameBits(viaDoubles, 0.1)) << "the case must tell the two formats apart";
}

}  // namespace

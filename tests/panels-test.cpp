// The six panel writers: the faces of the worked examples, their blocks and results, rows
// from 0 up, and coordinates copied bit for bit.
#include "mesh/panels.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/grid_fixture.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kQuietNaN = std::numeric_limits<double>::quiet_NaN();

double SignallingNaN() {
  const uint64_t bits = 0x7FF0000000000123ull;  // exponent all ones, quiet bit clear
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The first lattice cell and the faces of the first box shape that the examples use.
const Dbl3D kP = {-0.9375, -0.9375, -0.9375};
const Dbl3D kQ = {-0.6875, -0.6875, -0.4375};
const Dbl3D kFace1C2 = {kQ.X, kP.Y, kQ.Z};  // low-Y side: C1 = P
const Dbl3D kFace2C1 = {kQ.X, kP.Y, kP.Z};  // high-X side: C2 = Q
const Dbl3D kFace5C1 = {kQ.X, kQ.Y, kP.Z};  // low-Z end: C2 = P

// Runs `write` on a fresh record with the host's Rows and checks that it returned c - 3s
// and wrote nothing outside rows 0..Rows-1 of columns c down to c - 4s + 1.
struct WriterRun {
  GridFixture f;
  WriterRun(PanelWriter write, int32_t rows, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
    f.SetHeader(rows, 257);
    EXPECT_EQ(write(f.grid(), s, c, C1, C2), c - 3 * s);
    EXPECT_TRUE(f.UntouchedExcept({}, [&](int32_t r, int32_t col) {
      return r < rows && col <= c && col > c - 4 * s && col >= 0;
    }));
  }
  Dbl3D& At(int32_t r, int32_t c) { return f.At(r, c); }
};

TEST(PanelMakeX, WritesTheLowYSideOfTheDefaultBox) {
  WriterRun run(PanelMakeX, 9, 4, 128, kP, kFace1C2);
  for (int32_t i = 0; i <= 8; ++i) {
    const double z = -0.9375 + 0.0625 * i;
    ASSERT_TRUE(PointIs(run.At(i, 128), kP));
    ASSERT_TRUE(PointIs(run.At(i, 124), {-0.9375, -0.9375, z}));
    ASSERT_TRUE(PointIs(run.At(i, 120), {-0.6875, -0.9375, z}));
    ASSERT_TRUE(PointIs(run.At(i, 116), kFace1C2));
    const double across[3] = {-0.875, -0.8125, -0.75};  // the filler pass, columns 123..121
    for (int32_t j = 0; j < 3; ++j) ASSERT_TRUE(PointIs(run.At(i, 123 - j), {across[j], -0.9375, z}));
  }
}

TEST(PanelMakeX, SamplesTheEdgesEvenlyOverFiveRows) {
  WriterRun run(PanelMakeX, 5, 2, 256, kP, kFace1C2);
  const double z[5] = {-0.9375, -0.8125, -0.6875, -0.5625, -0.4375};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(PointIs(run.At(i, 254), {-0.9375, -0.9375, z[i]}));
    EXPECT_TRUE(PointIs(run.At(i, 252), {-0.6875, -0.9375, z[i]}));
  }
}

TEST(PanelMakeY, WritesTheLowZEndOfTheDefaultBox) {
  WriterRun run(PanelMakeY, 9, 4, 64, kFace5C1, kP);
  const double x[9] = {-0.6875, -0.71875, -0.75, -0.78125, -0.8125, -0.84375, -0.875, -0.90625, -0.9375};
  for (int32_t i = 0; i <= 8; ++i) {
    ASSERT_TRUE(PointIs(run.At(i, 64), kFace5C1));
    ASSERT_TRUE(PointIs(run.At(i, 60), {x[i], -0.6875, -0.9375}));
    ASSERT_TRUE(PointIs(run.At(i, 56), {x[i], -0.9375, -0.9375}));
    ASSERT_TRUE(PointIs(run.At(i, 52), kP));
  }
}

TEST(PlainWriters, TwoRowsHoldTheEdgesEnds) {
  const Dbl3D C1 = {1, 2, 3}, C2 = {5, 6, 7};
  WriterRun x(PanelMakeX, 2, 1, 3, C1, C2);
  EXPECT_TRUE(PointIs(x.At(0, 2), C1));
  EXPECT_TRUE(PointIs(x.At(1, 2), {1, 6, 7}));  // D1
  EXPECT_TRUE(PointIs(x.At(0, 1), {5, 2, 3}));  // D2
  EXPECT_TRUE(PointIs(x.At(1, 1), C2));
  WriterRun y(PanelMakeY, 2, 1, 3, C1, C2);
  EXPECT_TRUE(PointIs(y.At(1, 2), {5, 2, 7}));
  EXPECT_TRUE(PointIs(y.At(0, 1), {1, 6, 3}));
}

TEST(PlainWriters, OneRowStoresTheStartSideWithoutDividingByZero) {
  const Dbl3D C1 = {1, 2, 3}, C2 = {5, 6, 7};
  WriterRun x(PanelMakeX, 1, 2, 7, C1, C2);
  EXPECT_TRUE(PointIs(x.At(0, 7), C1));
  EXPECT_TRUE(PointIs(x.At(0, 5), C1));
  EXPECT_TRUE(PointIs(x.At(0, 4), {3, 2, 3}));  // the filler midway across
  EXPECT_TRUE(PointIs(x.At(0, 3), {5, 2, 3}));
  EXPECT_TRUE(PointIs(x.At(0, 1), C2));
  WriterRun y(PanelMakeY, 1, 1, 3, C1, C2);
  EXPECT_TRUE(PointIs(y.At(0, 2), C1));
  EXPECT_TRUE(PointIs(y.At(0, 1), {1, 6, 3}));
}

TEST(AllWriters, WithoutRowsWriteNothingAndReturnTheirLastKeyColumn) {
  for (PanelWriter write : {PanelMakeX, PanelMakeY, CZPanelMakeX, CZPanelMakeY, Panel2MakeX, CZPanel2MakeX})
    for (int32_t rows : {0, -1, std::numeric_limits<int32_t>::min()}) {
      WriterRun run(write, rows, 4, 128, kP, kQ);
      EXPECT_TRUE(run.f.UntouchedExcept({}, [](int32_t, int32_t) { return false; }));
    }
}

TEST(AllWriters, AStepOfOneWritesTheFourKeyColumnsOnly) {
  for (PanelWriter write : {PanelMakeX, PanelMakeY, CZPanelMakeX, CZPanelMakeY, Panel2MakeX, CZPanel2MakeX}) {
    WriterRun run(write, 5, 1, 3, kP, kQ);  // the block is columns 3 to 0
    for (int32_t r = 0; r < 5; ++r) {
      EXPECT_TRUE(PointIs(run.At(r, 3), kP));
      EXPECT_TRUE(PointIs(run.At(r, 0), kQ));
    }
  }
}

TEST(PlainWriters, KeepTheOwnAxisBitForBitAndInterpolateTheOthersInExtendedPrecision) {
  // 0.1 shared by both corners comes back exactly in every row of four: in doubles alone
  // (2 * 0.1 + 1 * 0.1) / 3 would store 0.10000000000000002.
  const double ownAxis[][2] = {{-0.0, kInf}, {kQuietNaN, SignallingNaN()}, {-kInf, -0.0}};
  for (const auto& own : ownAxis) {
    WriterRun x(PanelMakeX, 4, 1, 3, {own[0], 0.1, 0.1}, {own[1], 0.1, 0.1});
    WriterRun y(PanelMakeY, 4, 1, 3, {0.1, own[0], 0.1}, {0.1, own[1], 0.1});
    for (int32_t r = 0; r < 4; ++r) {
      EXPECT_TRUE(PointIs(x.At(r, 2), {own[0], 0.1, 0.1}));
      EXPECT_TRUE(PointIs(x.At(r, 1), {own[1], 0.1, 0.1}));
      EXPECT_TRUE(PointIs(y.At(r, 2), {0.1, own[0], 0.1}));
      EXPECT_TRUE(PointIs(y.At(r, 1), {0.1, own[1], 0.1}));
    }
  }
  EXPECT_FALSE(SameBits((2 * 0.1 + 1 * 0.1) / 3, 0.1)) << "the case must tell the formats apart";
}

TEST(CZPanelMakeX, WritesTheCrystallizedLowYSide) {
  WriterRun run(CZPanelMakeX, 5, 2, 256, kP, kFace1C2);
  const Dbl3D d1 = {-0.9375, -0.9375, -0.4375}, d2 = {-0.6875, -0.9375, -0.9375};
  const Dbl3D row0[8] = {kP, kP, kP, kP, d2, d2, kFace1C2, kFace1C2};
  const Dbl3D later[8] = {kP, kP, d1, d1, kFace1C2, kFace1C2, kFace1C2, kFace1C2};
  for (int32_t col = 0; col < 8; ++col) {
    EXPECT_TRUE(PointIs(run.At(0, 256 - col), row0[col])) << col;
    for (int32_t r = 1; r < 5; ++r) EXPECT_TRUE(PointIs(run.At(r, 256 - col), later[col])) << col;
  }
}

TEST(CZPanelMakeY, WritesTheCrystallizedHighXSide) {
  WriterRun run(CZPanelMakeY, 9, 2, 248, kFace2C1, kQ);
  const Dbl3D d1 = {-0.6875, -0.9375, -0.4375}, d2 = {-0.6875, -0.6875, -0.9375};
  const Dbl3D row0[8] = {kFace2C1, kFace2C1, kFace2C1, kFace2C1, d2, d2, kQ, kQ};
  const Dbl3D later[8] = {kFace2C1, kFace2C1, d1, d1, kQ, kQ, kQ, kQ};
  for (int32_t col = 0; col < 8; ++col) {
    EXPECT_TRUE(PointIs(run.At(0, 248 - col), row0[col])) << col;
    for (int32_t r = 1; r < 9; ++r) EXPECT_TRUE(PointIs(run.At(r, 248 - col), later[col])) << col;
  }
}

TEST(CrystallizedWriters, OneRowHoldsTheStartsAndEveryCoordinateIsCopied) {
  const Dbl3D C1 = {-0.0, SignallingNaN(), kInf}, C2 = {kQuietNaN, -kInf, -0.0};
  WriterRun x(CZPanelMakeX, 1, 4, 12, C1, C2);  // K4 on column 0: nothing below it
  EXPECT_TRUE(PointIs(x.At(0, 12), C1));
  EXPECT_TRUE(PointIs(x.At(0, 8), C1));
  EXPECT_TRUE(PointIs(x.At(0, 7), C1));
  EXPECT_TRUE(PointIs(x.At(0, 4), {C2.X, C1.Y, C1.Z}));
  EXPECT_TRUE(PointIs(x.At(0, 3), {C2.X, C1.Y, C1.Z}));
  EXPECT_TRUE(PointIs(x.At(0, 0), C2));
  WriterRun y(CZPanelMakeY, 3, 1, 3, C1, C2);
  EXPECT_TRUE(PointIs(y.At(2, 2), {C2.X, C1.Y, C2.Z}));
  EXPECT_TRUE(PointIs(y.At(0, 1), {C1.X, C2.Y, C1.Z}));
  EXPECT_TRUE(PointIs(y.At(2, 1), C2));
}

// The double-sided writers over the rows of a plate: which sample (plain) or which side
// (crystallized: 0 start, 1 far) each row of K2 and K3 holds.
struct PlateCase {
  int32_t rows;
  std::vector<int> plain;    // sample i of h; -1: the start side (no steps to divide by)
  std::vector<int> crystal;  // 0: start, 1: far
};

class DoubleSided : public ::testing::TestWithParam<PlateCase> {};

TEST_P(DoubleSided, GoesOutAndBackOverTheRows) {
  const PlateCase& k = GetParam();
  const Dbl3D C1 = kP, C2 = {-0.6875, -0.6875, -0.9375};  // a flat plate
  const int32_t h = (k.rows - 1) / 2;
  WriterRun plain(Panel2MakeX, k.rows, 1, 128, C1, C2);
  WriterRun crystal(CZPanel2MakeX, k.rows, 1, 128, C1, C2);
  for (int32_t r = 0; r < k.rows; ++r) {
    SCOPED_TRACE(r);
    const int i = k.plain[r] < 0 ? 0 : k.plain[r];
    const double y = h > 0 ? C1.Y + (C2.Y - C1.Y) * i / h : C1.Y;
    EXPECT_TRUE(PointIs(plain.At(r, 128), C1));
    EXPECT_TRUE(PointIs(plain.At(r, 127), {C1.X, y, C1.Z}));
    EXPECT_TRUE(PointIs(plain.At(r, 126), {C2.X, y, C1.Z}));
    EXPECT_TRUE(PointIs(plain.At(r, 125), C2));
    const bool far = k.crystal[r] == 1;
    EXPECT_TRUE(PointIs(crystal.At(r, 128), C1));
    EXPECT_TRUE(PointIs(crystal.At(r, 127), far ? Dbl3D{C1.X, C2.Y, C2.Z} : C1));
    EXPECT_TRUE(PointIs(crystal.At(r, 126), far ? C2 : Dbl3D{C2.X, C1.Y, C1.Z}));
    EXPECT_TRUE(PointIs(crystal.At(r, 125), C2));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, DoubleSided, ::testing::Values(
    PlateCase{5, {0, 1, 2, 1, 0}, {0, 1, 1, 0, 0}},
    PlateCase{9, {0, 1, 2, 3, 4, 3, 2, 1, 0}, {0, 1, 1, 1, 1, 0, 0, 0, 0}},
    PlateCase{6, {0, 1, 2, 2, 1, 0}, {0, 1, 1, 0, 0, 0}},
    PlateCase{4, {0, 1, 1, 0}, {0, 1, 0, 0}},
    PlateCase{3, {0, 1, 0}, {0, 1, 0}},
    PlateCase{2, {-1, -1}, {0, 0}},  // no row steps: the plain writer stays on the start side
    PlateCase{1, {-1}, {0}}),
    [](const auto& param) { return "Rows" + std::to_string(param.param.rows); });

TEST(Panel2MakeX, MirrorsRowsBitForBitAndFillsBetweenTheEdgesWhenTheStepIsFour) {
  const Dbl3D C1 = {-0.0, 0.1, 0.3}, C2 = {0.7, 0.2, 0.3};  // off the lattice
  WriterRun run(Panel2MakeX, 9, 4, 128, C1, C2);
  for (int32_t r = 5; r < 9; ++r)
    for (int32_t col = 127; col >= 113; --col) ASSERT_TRUE(PointIs(run.At(r, col), run.At(8 - r, col)));
  for (int32_t r = 0; r < 9; ++r) EXPECT_TRUE(PointIs(run.At(r, 124), {-0.0, run.At(r, 124).Y, 0.3}));
}

}  // namespace

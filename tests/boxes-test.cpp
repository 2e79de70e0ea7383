// The box builders: their faces' blocks and corners, the shorter kinds as prefixes of the
// closed box, and the plate.
#include "mesh/boxes.h"

#include <gtest/gtest.h>

#include "mesh/dispatch.h"
#include "mesh/panels.h"
#include "support/grid_fixture.h"

namespace {

// Sixteenths (-15/16, -11/16, -7/16) are exact in binary, so corners compare without rounding. Z
// spans 8/16 where X and Y span 4/16.
const Dbl3D kP = {-0.9375, -0.9375, -0.9375};
const Dbl3D kQ = {-0.6875, -0.6875, -0.4375};

TEST(Box0Make, WritesTheSixFacesOfTheDefaultBox) {
  for (bool crystallized : {false, true}) {
    GridFixture f;
    f.SetHeader(9, 129);
    // With a step of 4 a face takes 16 columns: the sixth has its K1 at 128 - 80 = 48 and its K4
    // at 36, the column returned. The run below that K4 goes down to 33.
    EXPECT_EQ(Box0Make(f.grid(), 4, 128, kP, kQ, crystallized), 36);
    EXPECT_TRUE(f.UntouchedExcept({}, [](int32_t r, int32_t c) { return r < 9 && c >= 33 && c <= 128; }));
    // Each face's K1 holds its C1 and its K4 its C2, in every row.
    const Dbl3D c1[6] = {kP, {kQ.X, kP.Y, kP.Z}, {kQ.X, kQ.Y, kP.Z}, {kP.X, kQ.Y, kP.Z}, {kQ.X, kQ.Y, kP.Z}, {kP.X, kQ.Y, kQ.Z}};
    const Dbl3D c2[6] = {{kQ.X, kP.Y, kQ.Z}, kQ, {kP.X, kQ.Y, kQ.Z}, {kP.X, kP.Y, kQ.Z}, kP, {kQ.X, kP.Y, kQ.Z}};
    for (int face = 0; face < 6; ++face)
      for (int32_t r = 0; r < 9; ++r) {
        EXPECT_TRUE(PointIs(f.At(r, 128 - 16 * face), c1[face])) << face;
        EXPECT_TRUE(PointIs(f.At(r, 116 - 16 * face), c2[face])) << face;
      }
  }
}

TEST(BoxBuilders, TheOpenKindsAreTheFirstFacesOfTheClosedBox) {
  const struct {
    BoxBuilder make;
    // The K4 column of the last face: five faces end at 116 - 4 * 16 = 52, four at 116 - 3 * 16 =
    // 68.
    int32_t lastKey;
  } kinds[] = {{Box1Make, 52}, {Box2Make, 68}};
  for (bool crystallized : {false, true}) {
    GridFixture closed;
    closed.SetHeader(9, 129);
    Box0Make(closed.grid(), 4, 128, kP, kQ, crystallized);
    for (const auto& kind : kinds) {
      GridFixture f;
      f.SetHeader(9, 129);
      EXPECT_EQ(kind.make(f.grid(), 4, 128, kP, kQ, crystallized), kind.lastKey);
      const int32_t low = kind.lastKey - 3;  // the run below the last K4
      EXPECT_TRUE(f.UntouchedExcept({}, [&](int32_t r, int32_t c) { return r < 9 && c >= low && c <= 128; }));
      for (int32_t r = 0; r < 9; ++r)
        for (int32_t c = low; c <= 128; ++c) ASSERT_TRUE(PointIs(f.At(r, c), closed.At(r, c)));
    }
  }
}

// A step of 1 leaves only the four key columns of a face, so six faces take 24 columns and the
// last K4 lands on column 0.
TEST(Box0Make, WithAStepOfOneFillsColumns23ToZero) {
  GridFixture f;
  f.SetHeader(5, 257);
  EXPECT_EQ(Box0Make(f.grid(), 1, 23, kP, kQ, false), 0);
  EXPECT_TRUE(f.UntouchedExcept({}, [](int32_t r, int32_t c) { return r < 5 && c <= 23; }));
}

// With Q.Y equal to P.Y both corners of a face share their Y, so the dispatch has to pick
// PanelMakeX six times. The expected grid calls that writer directly, four columns apart.
TEST(Box0Make, ACellWithoutDepthInYSendsEveryFaceToTheXForm) {
  const Dbl3D Q = {kQ.X, kP.Y, kQ.Z};
  GridFixture f, expected;
  f.SetHeader(5, 257);
  expected.SetHeader(5, 257);
  Box0Make(f.grid(), 1, 23, kP, Q, false);
  const Dbl3D faces[6][2] = {{kP, {Q.X, kP.Y, Q.Z}}, {{Q.X, kP.Y, kP.Z}, Q}, {{Q.X, Q.Y, kP.Z}, {kP.X, Q.Y, Q.Z}},
                             {{kP.X, Q.Y, kP.Z}, {kP.X, kP.Y, Q.Z}}, {{Q.X, Q.Y, kP.Z}, kP}, {{kP.X, Q.Y, Q.Z}, {Q.X, kP.Y, Q.Z}}};
  for (int face = 0; face < 6; ++face) PanelMakeX(expected.grid(), 1, 23 - 4 * face, faces[face][0], faces[face][1]);
  EXPECT_TRUE(f.bytes() == expected.bytes());
}

TEST(Box3Make, HandsTheCellToTheDoubleSidedWriterAsItIs) {
  const Dbl3D slanted = {kQ.X, kQ.Y, -0.5};  // Q.Z differs from P.Z: nothing flattens it
  for (bool crystallized : {false, true}) {
    GridFixture f, expected;
    f.SetHeader(9, 129);
    expected.SetHeader(9, 129);
    // One block only: its K4 is three steps below 128, at 116.
    EXPECT_EQ(Box3Make(f.grid(), 4, 128, kP, slanted, crystallized), 116);
    Panel2Make(expected.grid(), 4, 128, kP, slanted, crystallized);
    EXPECT_TRUE(f.bytes() == expected.bytes());
  }
}

}  // namespace

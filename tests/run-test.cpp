// Whole runs through dlopen with real settings files: the lattice layout's placements against
// a grid built box by box with the builders, capacity, and the faces' orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mesh/boxes.h"
#include "mesh/execute.h"
#include "support/grid_fixture.h"
#include "support/library.h"

namespace {

// One lattice unit. It is a power of two, so a corner such as -15 * 0.0625 = -0.9375 is an exact
// double and the records can be compared bit for bit.
constexpr double kU = 0.0625;

// One box shape as the layout should place it: kind, P.X and P.Z in lattice units, first column.
struct Placed {
  // Indexes the builder table in ExpectedRun. Kinds 0 to 3 take 6, 5, 4 and 1 panels, each 4 * s
  // columns wide.
  int kind;
  double px, pz;
  int32_t first;
};

// The host sizes are the header's values before the run. They decide the grid only where Size is
// neither 0 nor 1; the other cases leave them at 0 and still get 257 or 129 columns.
struct LayoutCase {
  const char* name;
  std::string settings;
  // Used only to build the expected boxes, so the cases whose step wraps to a negative number or
  // to zero place nothing and can carry a 1 here.
  int32_t s;  // the column step that the settings' Level gives
  int32_t hostRows, hostCols;
  std::vector<Placed> boxes;
  // The column just below the last placed panel, or the grid's top column when nothing fits. A
  // negative value means that no column is left to clear.
  int32_t clearedFrom;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const LayoutCase& k, std::ostream* out) { *out << k.name; }

// The record a run must leave: header, each box written by its builder at its cell and
// column, then the clearing from `clearedFrom` down.
void ExpectedRun(GridFixture& f, const LayoutCase& k, int32_t s, bool crystallized) {
  const BoxBuilder builders[4] = {Box0Make, Box1Make, Box2Make, Box3Make};
  f.grid()->GridType = 2;
  for (const Placed& b : k.boxes) {
    const Dbl3D P = {b.px * kU, -15 * kU, b.pz * kU};
    // Every shape spans 4 units in X and Y. Closed and open boxes are 8 units long in Z, while a
    // plate (kind 3) is flat, so both its corners share one Z.
    const Dbl3D Q = {P.X + 4 * kU, -11 * kU, b.kind == 3 ? P.Z : P.Z + 8 * kU};
    builders[b.kind](f.grid(), s, b.first, P, Q, crystallized);
  }
  GridClear(f.grid(), k.clearedFrom);
}

// `count` consecutive box shapes of one kind along a lattice row.
std::vector<Placed> Row(int kind, double px, double pz, int32_t first, int count, int32_t columns) {
  // The caller passes the width of one shape as `columns`, which is panels * 4 * s. Six shapes
  // fill a lattice row, at X = -15, -10 and so on up to 10; a seventh needs another call with a
  // new pz.
  std::vector<Placed> row;
  for (int b = 0; b < count; ++b) row.push_back({kind, px + 5 * b, pz, first - columns * b});
  return row;
}

std::vector<Placed> Join(std::initializer_list<std::vector<Placed>> parts) {
  std::vector<Placed> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesEveryBoxShapeAtItsCellAndColumns) {
  const LayoutCase& k = GetParam();
  TempDir dir;
  GridFixture run, expected;
  run.SetHeader(k.hostRows, k.hostCols);
  expected.SetHeader(k.hostRows, k.hostCols);
  RunWith(dir.Write("settings.ini", "[Setup]\n" + k.settings), run.grid());
  // Must precede ExpectedRun, because the panel writers take the number of rows from the header.
  // The run's own values are copied, so this test compares placement and not the choice of grid
  // size.
  expected.grid()->Rows = run.grid()->Rows;
  expected.grid()->Cols = run.grid()->Cols;
  // The flag is found by searching the text, so a crystallized case has to spell the setting
  // exactly like this.
  ExpectedRun(expected, k, k.s, k.settings.find("Crystallized=1") != std::string::npos);
  // Compares the whole record, including everything a run should leave alone, which relies on both
  // fixtures starting from the same bytes.
  EXPECT_TRUE(run.bytes() == expected.bytes());
  // Finite corners make finite points, also where the writers had no row steps to divide by.
  const int32_t rows = run.grid()->Rows, cols = std::min(run.grid()->Cols, kRowPoints);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      const Dbl3D& p = run.At(r, c);
      ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)) << r << "," << c;
    }
}

// A lattice row that holds a box is 9 units deep in Z and one of plates alone is 1 deep: in
// SevenSidesAndFourteenPlates the plates beside the seventh side are at -6, the next at 3, then 4.
// A shape fits if all its columns are on the grid or its last key column is exactly 0. At step 4,
// 13 host columns give 12 - 12 = 0 and fit; 14 give 13 - 12 = 1, with fillers below column 0, and
// do not. AllCountsAtTheirLargest stops at column 16 although a plate would still fit there.
INSTANTIATE_TEST_SUITE_P(Runs, Layout, ::testing::Values(
    LayoutCase{"OneOfEachKindAtLevel1", "Size=0\nLevel=1\nWexal0Count=1\nWexal1Count=1\nWexal2Count=1\nWexal3Count=2\n", 2, 0, 0,
               {{0, -15, -15, 256}, {1, -10, -15, 208}, {2, -5, -15, 168}, {3, 0, -15, 136}, {3, 5, -15, 128}}, 120},
    LayoutCase{"DefaultGridAtCapacity", "Wexal0Count=1\nWexal3Count=2\n", 4, 0, 0,
               {{0, -15, -15, 128}, {3, -10, -15, 32}, {3, -5, -15, 16}}, 0},
    LayoutCase{"SevenSidesAndFourteenPlates", "Size=0\nLevel=0\nWexal2Count=7\nWexal3Count=14\n", 1, 0, 0,
               Join({Row(2, -15, -15, 256, 6, 16), Row(2, -15, -6, 160, 1, 16), Row(3, -10, -6, 144, 5, 4),
                     Row(3, -15, 3, 124, 6, 4), Row(3, -15, 4, 100, 3, 4)}), 88},
    LayoutCase{"DefaultBoxPlain", "Wexal0Count=1\n", 4, 0, 0, {{0, -15, -15, 128}}, 32},
    LayoutCase{"DefaultBoxCrystallized", "Wexal0Count=1\nCrystallized=1\n", 4, 0, 0, {{0, -15, -15, 128}}, 32},
    LayoutCase{"PlatesAlone", "Size=0\nLevel=0\nWexal3Count=14\n", 1, 0, 0,
               Join({Row(3, -15, -15, 256, 6, 4), Row(3, -15, -14, 232, 6, 4), Row(3, -15, -13, 208, 2, 4)}), 200},
    LayoutCase{"PlatesAfterSixBoxShapes", "Size=0\nLevel=0\nWexal0Count=2\nWexal1Count=2\nWexal2Count=2\nWexal3Count=8\n", 1, 0, 0,
               Join({Row(0, -15, -15, 256, 2, 24), Row(1, -5, -15, 208, 2, 20), Row(2, 5, -15, 168, 2, 16),
                     Row(3, -15, -6, 136, 6, 4), Row(3, -15, -5, 112, 2, 4)}), 104},
    LayoutCase{"NegativeCountSkipsItsKindOnly", "Wexal0Count=-3\nWexal1Count=1\n", 4, 0, 0, {{1, -15, -15, 128}}, 48},
    LayoutCase{"HostGridEndingOnKeyColumnZero", "Size=2\nLevel=0\nWexal3Count=1\n", 1, 3, 4, {{3, -15, -15, 3}}, -1},
    // Beyond the limits: only box shapes that fit are placed, and the first that does not
    // ends the layout.
    LayoutCase{"SecondBoxDoesNotFitSoNeitherItNorThePlates", "Wexal0Count=2\nWexal3Count=2\n", 4, 0, 0,
               {{0, -15, -15, 128}}, 32},
    LayoutCase{"AllCountsAtTheirLargest", "Size=0\nLevel=0\nWexal0Count=2147483647\nWexal1Count=2147483647\n"
               "Wexal2Count=2147483647\nWexal3Count=2147483647\n", 1, 0, 0,
               Join({Row(0, -15, -15, 256, 6, 24), Row(0, -15, -6, 112, 4, 24)}), 16},
    LayoutCase{"StepTooWideForTheGrid", "Size=0\nLevel=7\nWexal3Count=1\n", 128, 0, 0, {}, 256},
    LayoutCase{"StepOfMinus2147483648", "Level=31\nWexal0Count=2147483647\nWexal3Count=5\n", 1, 0, 0, {}, 128},
    LayoutCase{"StepOfZero", "Level=40\nWexal3Count=5\n", 1, 0, 0, {}, 128},
    LayoutCase{"HostColsBeyondTheRow", "Size=2\nLevel=0\nWexal0Count=1\n", 1, 3, 300, {{0, -15, -15, 256}}, 232},
    LayoutCase{"LastKeyColumnOneBelowTheFillerRun", "Size=2\nWexal3Count=1\n", 4, 3, 14, {}, 13},
    LayoutCase{"LastKeyColumnZeroAtStepFour", "Size=2\nWexal3Count=1\n", 4, 3, 13, {{3, -15, -15, 12}}, -4},
    LayoutCase{"LastFillerRunEndsAtColumnZero", "Size=2\nWexal3Count=1\n", 4, 3, 16, {{3, -15, -15, 15}}, -1},
    LayoutCase{"HostWithoutColumns", "Size=2\nWexal3Count=1\n", 4, 3, 0, {}, -1},
    LayoutCase{"HostWithNegativeColumns", "Size=-1\nWexal3Count=1\n", 4, 3, -2147483647 - 1, {}, -1},
    LayoutCase{"HostWithoutRows", "Size=2\nWexal0Count=1\n", 4, 0, 129, {{0, -15, -15, 128}}, 32},
    LayoutCase{"HostWithOneRowPlain", "Size=2\nLevel=1\nWexal0Count=1\nWexal3Count=2\n", 2, 1, 129,
               {{0, -15, -15, 128}, {3, -10, -15, 80}, {3, -5, -15, 72}}, 64},
    LayoutCase{"HostWithTwoRowsPlain", "Size=2\nLevel=1\nWexal3Count=2\n", 2, 2, 129,
               {{3, -15, -15, 128}, {3, -10, -15, 120}}, 112}),
    [](const auto& param) { return std::string(param.param.name); });

struct CapacityCase {
  int32_t size, level, panels;
};
void PrintTo(const CapacityCase& k, std::ostream* out) {
  *out << "Size " << k.size << ", Level " << k.level << ", " << k.panels << " panels";
}

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

// Checks that the panels use every column but the last one. At Size 0 and Level 0, 64 panels
// become 10 boxes and 4 plates, which take 240 + 16 = 256 columns, 256 down to 1.
TEST_P(Capacity, AFullGridEndsAtColumnOneAndClearsColumnZero) {
  const CapacityCase& k = GetParam();
  // Closed boxes as far as they go, plates for the rest.
  const int32_t boxes = k.panels / 6, plates = k.panels % 6;
  TempDir dir;
  GridFixture f;
  RunWith(dir.Write("full.ini", "[Setup]\nSize=" + std::to_string(k.size) + "\nLevel=" + std::to_string(k.level) +
                                    "\nWexal0Count=" + std::to_string(boxes) + "\nWexal3Count=" + std::to_string(plates) + "\n"),
          f.grid());
  const int32_t rows = f.grid()->Rows, cols = f.grid()->Cols;
  // Besides the three header fields, only points inside the run's own rows and columns may change.
  EXPECT_TRUE(f.UntouchedExcept({0, 4, 8}, [&](int32_t r, int32_t c) { return r < rows && c < cols; }));
  for (int32_t r = 0; r < rows; ++r) {
    EXPECT_TRUE(PointIs(f.At(r, 0), {0, 0, 0}));
    EXPECT_FALSE(PointIs(f.At(r, 1), {0, 0, 0})) << "column 1 holds the last face's second corner";
  }
}

// In each case panels * 4 * step equals 256 for Size 0 or 128 for Size 1, as in 2 * 4 * 32 = 256
// at Level 5. Level -4 counts as step 1.
INSTANTIATE_TEST_SUITE_P(EveryLevel, Capacity, ::testing::Values(
    CapacityCase{0, 0, 64}, CapacityCase{0, -4, 64}, CapacityCase{0, 1, 32}, CapacityCase{0, 2, 16},
    CapacityCase{0, 3, 8}, CapacityCase{0, 4, 4}, CapacityCase{0, 5, 2}, CapacityCase{0, 6, 1},
    CapacityCase{1, 0, 32}, CapacityCase{1, 1, 16}, CapacityCase{1, 2, 8}, CapacityCase{1, 3, 4},
    CapacityCase{1, 4, 2}, CapacityCase{1, 5, 1}));

// Orientation. The vector area of the quad between rows r, r + 1 and columns c + 1, c,
// taking decreasing column as the first direction and increasing row as the second.
Dbl3D QuadArea(GridFixture& f, int32_t r, int32_t c) {
  // Half the cross product of the two diagonals gives the vector area, also when corners coincide.
  // On the low-Y side, decreasing column runs along +X and increasing row along +Z, so the result
  // points along -Y, out of the box.
  const Dbl3D a = f.At(r, c + 1), b = f.At(r, c), d = f.At(r + 1, c), e = f.At(r + 1, c + 1);
  const Dbl3D p = {d.X - a.X, d.Y - a.Y, d.Z - a.Z}, q = {e.X - b.X, e.Y - b.Y, e.Z - b.Z};
  return {0.5 * (p.Y * q.Z - p.Z * q.Y), 0.5 * (p.Z * q.X - p.X * q.Z), 0.5 * (p.X * q.Y - p.Y * q.X)};
}

// Adds up the quads of rows first..last - 1 in columns top..top - width + 1 of a face block;
// also checks that every quad with area points along `normal` (a unit axis).
Dbl3D BlockArea(GridFixture& f, int32_t top, int32_t width, int32_t first, int32_t last, const Dbl3D& normal) {
  Dbl3D sum = {0, 0, 0};
  // Stops one short of `top` because each quad spans columns c and c + 1. The strip between this
  // block and the next joins two faces and is left out.
  for (int32_t c = top - width + 1; c < top; ++c)
    for (int32_t r = first; r < last; ++r) {
      const Dbl3D a = QuadArea(f, r, c);
      const double along = a.X * normal.X + a.Y * normal.Y + a.Z * normal.Z;
      const double size = std::sqrt(a.X * a.X + a.Y * a.Y + a.Z * a.Z);
      // The projection on a unit normal equals the length only when both point the same way.
      // Collapsed quads have zero for both and pass.
      EXPECT_NEAR(along, size, 1e-15) << "quad at row " << r << ", column " << c << " faces another way";
      sum = {sum.X + a.X, sum.Y + a.Y, sum.Z + a.Z};
    }
  return sum;
}

class Orientation : public ::testing::TestWithParam<const char*> {};

TEST_P(Orientation, FacesPointOutOfTheirBoxAndPlatesCoverTheirSquareBothWays) {
  TempDir dir;
  GridFixture f;
  RunWith(dir.Write("all.ini", std::string("[Setup]\nWexal0Count=1\nWexal1Count=1\nWexal2Count=1\nWexal3Count=1\n") +
                                   GetParam()),
          f.grid());
  // The four settings use either 257 columns with Level 1 or 129 with Level 0, so the width tells
  // the step.
  const int32_t rows = f.grid()->Rows, s = f.grid()->Cols == 257 ? 2 : 1;
  // In the order in which the faces are written: four sides, then the low-Z and high-Z ends. Kind
  // 1 lacks the last and kind 2 both ends, so the first `faces` entries serve each kind.
  const Dbl3D outward[6] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
  const double sideArea = 4 * kU * 8 * kU, endArea = 4 * kU * 4 * kU;
  // Carried across all three kinds. After 6 + 5 + 4 faces it has reached the plate's first column,
  // 256 - 15 * 8 = 136 at step 2.
  int32_t column = f.grid()->Cols - 1;
  for (int faces : {6, 5, 4}) {
    for (int face = 0; face < faces; ++face, column -= 4 * s) {
      SCOPED_TRACE("face " + std::to_string(face + 1) + " at column " + std::to_string(column));
      const Dbl3D n = outward[face];
      const double area = face < 4 ? sideArea : endArea;
      const Dbl3D sum = BlockArea(f, column, 4 * s, 0, rows - 1, n);
      EXPECT_NEAR(sum.X, n.X * area, 1e-15);
      EXPECT_NEAR(sum.Y, n.Y * area, 1e-15);
      EXPECT_NEAR(sum.Z, n.Z * area, 1e-15);
    }
  }
  // Row h is where the plate's far edge is reached: the rows up to it cover the square facing +Z,
  // and the rows after it go back over the same square facing -Z. Summed together the two halves
  // would cancel, so each is measured alone.
  const int32_t h = (rows - 1) / 2;
  EXPECT_NEAR(BlockArea(f, column, 4 * s, 0, h, {0, 0, 1}).Z, endArea, 1e-15);
  EXPECT_NEAR(BlockArea(f, column, 4 * s, h, rows - 1, {0, 0, -1}).Z, -endArea, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Looks, Orientation, ::testing::Values(
    "Size=0\nLevel=1\n", "Size=0\nLevel=1\nCrystallized=1\n", "Size=1\nLevel=0\n", "Size=1\nLevel=0\nCrystallized=1\n"));

}  // namespace

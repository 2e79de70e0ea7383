// The host's surface grid record and its points.
// Owns the record's layout (pinned below) and the one accessor through which every other
// file reaches a point. Points are row-major, X, Y, Z in this order, 257 to a row whatever
// `Cols` says; a run writes columns from high to low.
#pragma once

#include <cstddef>
#include <cstdint>

struct Dbl3D {
  double X;
  double Y;
  double Z;
};

constexpr int32_t kRowPoints = 257;      // room in every row of Points
constexpr int32_t kBuiltInRowsMax = 9;   // the taller of the two built-in grids

// Laid out in the host's memory. Bytes marked Host are the host's: never read or written.
// A host whose own Rows exceeds kBuiltInRowsMax supplies that many rows after the header.
struct SurfaceGrid {
  uint8_t GridType;
  uint8_t Host1[3];
  int32_t Rows;
  int32_t Cols;
  uint8_t Host2[420];
  Dbl3D Points[kBuiltInRowsMax][kRowPoints];
};

static_assert(sizeof(Dbl3D) == 24, "a point is three doubles");
static_assert(offsetof(Dbl3D, X) == 0 && offsetof(Dbl3D, Y) == 8 && offsetof(Dbl3D, Z) == 16,
              "X, Y, Z in this order");
static_assert(offsetof(SurfaceGrid, GridType) == 0, "GridType at byte 0");
static_assert(offsetof(SurfaceGrid, Host1) == 1, "host bytes 1 to 3");
static_assert(offsetof(SurfaceGrid, Rows) == 4, "Rows at byte 4");
static_assert(offsetof(SurfaceGrid, Cols) == 8, "Cols at byte 8");
static_assert(offsetof(SurfaceGrid, Host2) == 12, "host bytes 12 to 431");
static_assert(offsetof(SurfaceGrid, Points) == 432, "Points from byte 432");
static_assert(sizeof(SurfaceGrid::Points[0]) == 6168, "a row is 6168 bytes");
static_assert(sizeof(SurfaceGrid) == 432 + kBuiltInRowsMax * 6168, "no padding at the end");

// Point (r, c), at byte 432 + r * 6168 + c * 24 of the record. The caller keeps r and c
// inside the rows and columns that the host's record holds.
inline Dbl3D* GridPoint(SurfaceGrid* grid, int32_t r, int32_t c) {
  return &grid->Points[0][0] + static_cast<ptrdiff_t>(r) * kRowPoints + c;
}

// The last row a writer may touch: Rows - 1, or -1 when Rows is 0 or less (so that every
// row range 0..n is empty). Reads Rows once.
inline int32_t GridLastRow(const SurfaceGrid* grid) {
  const int32_t rows = grid->Rows;
  return rows > 0 ? rows - 1 : -1;
}

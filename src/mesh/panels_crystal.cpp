// The crystallized writers: every point is put together from coordinates of the corners.
#include "mesh/columns.h"
#include "mesh/filler.h"
#include "mesh/panels.h"

// K2 and K3 switch from C1's side to C2's between rows 0 and 1; with a single row 1..n is empty
// and only the start side is stored.
int32_t CZPanelMakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
  const int32_t n = GridLastRow(grid);
  if (n >= 0) {
    ColumnFill(grid, c, C1, 0, n);
    ColumnFill(grid, c - s, C1, 0, 0);
    ColumnFill(grid, c - s, {C1.X, C2.Y, C2.Z}, 1, n);
    ColumnFill(grid, c - 2 * s, {C2.X, C1.Y, C1.Z}, 0, 0);
    ColumnFill(grid, c - 2 * s, C2, 1, n);
    ColumnFill(grid, c - 3 * s, C2, 0, n);
  }
  if (s > 1) CZPanelMakeLevel(grid, s, c);
  return c - 3 * s;
}

int32_t CZPanelMakeY(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
  const int32_t n = GridLastRow(grid);
  if (n >= 0) {
    ColumnFill(grid, c, C1, 0, n);
    ColumnFill(grid, c - s, C1, 0, 0);
    // Only X and Z go over to C2 here; Y stays at C1.Y along the whole of K2.
    ColumnFill(grid, c - s, {C2.X, C1.Y, C2.Z}, 1, n);
    ColumnFill(grid, c - 2 * s, {C1.X, C2.Y, C1.Z}, 0, 0);
    ColumnFill(grid, c - 2 * s, C2, 1, n);
    ColumnFill(grid, c - 3 * s, C2, 0, n);
  }
  if (s > 1) CZPanelMakeLevel(grid, s, c);
  return c - 3 * s;
}

int32_t CZPanel2MakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
  const int32_t n = GridLastRow(grid);
  if (n >= 0) {  // with no rows there is no row 0 to hold the start
    // Rows 5 gives n = 4 and h = 2: rows 1 and 2 hold the far side, rows 3 and 4 the start again.
    // Rows 2 gives h = 0, so K2 and K3 keep the start side throughout.
    const int32_t h = n / 2;
    const Dbl3D start3 = {C2.X, C1.Y, C1.Z};
    ColumnFill(grid, c, C1, 0, n);
    ColumnFill(grid, c - s, C1, 0, 0);
    ColumnFill(grid, c - s, {C1.X, C2.Y, C2.Z}, 1, h);
    ColumnFill(grid, c - s, C1, h + 1, n);
    ColumnFill(grid, c - 2 * s, start3, 0, 0);
    ColumnFill(grid, c - 2 * s, C2, 1, h);
    ColumnFill(grid, c - 2 * s, start3, h + 1, n);
    ColumnFill(grid, c - 3 * s, C2, 0, n);
  }
  // Needs no row check, as the pass reads Rows itself and copies nothing when there are none.
  if (s > 1) CZPanelMakeLevel(grid, s, c);
  return c - 3 * s;
}

/*
 * Drives one run: the header comes first because the writers take their row count from it, then
 * panels fill columns downward and the clear takes the rest.
 */
#include "mesh/execute.h"

#include "entry/settings.h"
#include "mesh/layout.h"

void GridClear(SurfaceGrid* grid, int32_t cursor) {
  const Dbl3D origin = {0.0, 0.0, 0.0};
  for (int32_t c = cursor; c >= 0; --c) {
    const int32_t n = GridLastRow(grid);
    for (int32_t r = 0; r <= n; ++r) *GridPoint(grid, r, c) = origin;
  }
}

void Execute(SurfaceGrid* grid) {
  const int32_t s = Ln2(Setup.Level);
  const bool crystallized = Setup.Crystallized;

  grid->GridType = 2;
  if (Setup.Size == 0) {
    grid->Rows = 5;
    grid->Cols = 257;
  } else if (Setup.Size == 1) {
    grid->Rows = 9;
    grid->Cols = 129;
  }
  // A row holds 257 points whatever Cols says: columns beyond them are never written.
  const int32_t cols = grid->Cols;
  // Cols 300 gives 256 and 129 gives 128; 0 gives -1, which places and clears nothing.
  const int32_t top = cols < 1 ? -1 : (cols > kRowPoints ? kRowPoints : cols) - 1;
  const int32_t cursor = LayoutPlace(grid, s, crystallized, top);
  GridClear(grid, cursor);
}

// The run driver: sets up the host's grid header, has the layout place the configured box
// shapes, and sets every column that no panel took to the origin. Reads Setup; writes only
// GridType, Rows, Cols and points of rows 0..Rows-1, columns 0..min(Cols, 257)-1.
#pragma once

#include "mesh/grid.h"

// Fills *grid from Setup: GridType 2; Rows and Cols by Size (5 x 257, 9 x 129, else the
// host's); the box shapes that fit, from column min(Cols, 257) - 1 down; the origin in the
// columns left below.
void Execute(SurfaceGrid* grid);

// Sets point (r, c) to (0, 0, 0) for every column c from `cursor` down to 0 and every row
// r from 0 to Rows - 1 (Rows read again for each column). Nothing when cursor is below 0.
void GridClear(SurfaceGrid* grid, int32_t cursor);

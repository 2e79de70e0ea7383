// The filler passes: the s - 1 columns below each key column of a panel block whose four key
// columns K1 = c, K2 = c - s, K3 = c - 2s, K4 = c - 3s are already written. They read Rows
// (again before each column) and the key columns, and write only filler columns, rows
// 0..Rows-1; the run below K4 only when column c - 3s - 1 is 0 or more.
#pragma once

#include "mesh/grid.h"

// Plain look: below K1 copies of K1; below K2 the columns j = 1..s-1 of the way from K2 to
// K3, ((s - j) * K2 + j * K3) / s in each coordinate; below K3 and below K4 copies of K4.
void PanelMakeLevel(SurfaceGrid* grid, int32_t s, int32_t c);

// Crystallized look: below each key column, copies of that key column.
void CZPanelMakeLevel(SurfaceGrid* grid, int32_t s, int32_t c);

// The six panel writers. Each writes one face into the 4s columns c down to c - 4s + 1: key
// columns K1 = c (C1 in every row), K2 = c - s and K3 = c - 2s (the face's two edges),
// K4 = c - 3s (C2 in every row), then, when s > 1, the filler columns through its look's
// pass. Each reads Rows once before writing, writes rows 0..Rows-1 of its block only, and
// returns c - 3s. The caller keeps the block inside the grid's columns.
#pragma once

#include "mesh/grid.h"

// The call every panel writer takes.
using PanelWriter = int32_t (*)(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2);

// Plain single-sided face, own axis X: K2 row i = (C1.X, Y and Z interpolated over the rows
// from C1 to C2), K3 the same with C2.X. With one row it stores the start side.
int32_t PanelMakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2);

// Plain single-sided face, own axis Y: K2 row i = (X interpolated, C1.Y, Z interpolated),
// K3 the same with C2.Y. With one row it stores the start side.
int32_t PanelMakeY(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2);

// Crystallized single-sided face, own axis X: K2 = C1 in row 0, (C1.X, C2.Y, C2.Z) below;
// K3 = (C2.X, C1.Y, C1.Z) in row 0, C2 below. Every coordinate is copied.
int32_t CZPanelMakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2);

// Crystallized single-sided face, own axis Y: K2 = C1 in row 0, (C2.X, C1.Y, C2.Z) below;
// K3 = (C1.X, C2.Y, C1.Z) in row 0, C2 below.
int32_t CZPanelMakeY(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2);

// Plain double-sided face: with n = Rows - 1 and h = n div 2, K2 rows 0..h run from C1 to
// (C1.X, C2.Y, C2.Z) in h steps and rows h+1..n mirror rows n - r; K3 the same at C2.X.
// With fewer than three rows it stores the start side.
int32_t Panel2MakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2);

// Crystallized double-sided face: K2 = C1 in row 0 and rows h+1..n, (C1.X, C2.Y, C2.Z) in
// rows 1..h; K3 = (C2.X, C1.Y, C1.Z) in row 0 and rows h+1..n, C2 in rows 1..h.
// Writes nothing when Rows is 0 or less.
int32_t CZPanel2MakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2);

// The panel dispatch: picks the one writer for a face and hands the call on unchanged.
// Reads nothing of the grid and keeps nothing; returns the writer's result, c - 3s.
#pragma once

#include "mesh/grid.h"

// Single-sided face. The Y form (PanelMakeY, CZPanelMakeY) when C1.Y < C2.Y or C1.Y > C2.Y,
// else the X form (PanelMakeX, CZPanelMakeX): equal Y, +0 against -0, or a NaN, which also
// raises the invalid-operation flag. `crystallized` picks the CZ writer.
int32_t PanelMake(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2, bool crystallized);

// Double-sided face: Panel2MakeX, or CZPanel2MakeX when `crystallized`; no comparison.
int32_t Panel2Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2, bool crystallized);

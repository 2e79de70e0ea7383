// The library's two exported entries, as a host declares and calls them.
// Texts crossing the boundary are NUL-terminated UTF-16; the grid is the host's record,
// written in place. No other symbol is exported.
#pragma once

#include "mesh/grid.h"

#if defined(__i386__)
#define ZQ5_STDCALL __attribute__((stdcall))
#else
#define ZQ5_STDCALL  // the other targets have one calling convention
#endif

// The host's location of the settings file's path. Only this first field is read.
struct PathLocation {
  const char16_t* Path;  // NUL-terminated UTF-16, or null
};
static_assert(offsetof(PathLocation, Path) == 0 && sizeof(PathLocation) == sizeof(void*),
              "the path field is one pointer wide and comes first");

extern "C" {

// Returns the static display text "Wexal,4" (7 code units and a NUL), the same address on
// every call. Reads and writes nothing, allocates nothing.
__attribute__((visibility("default"))) const char16_t* ZQ5_STDCALL PluginNameZQ5();

// One run: loads the settings from the file that location->Path names (a null location or
// path reads as an empty path) and fills *grid (nothing when grid is null). An existing file
// that cannot be read, or exhausted memory, leaves as an exception derived from
// std::exception, with the grid as the host left it.
__attribute__((visibility("default"))) void ZQ5_STDCALL PluginExecZQ5(
    const PathLocation* location, SurfaceGrid* grid);

// The entries' types, for hosts that find them with dlsym.
typedef const char16_t*(ZQ5_STDCALL* PluginNameZQ5Fn)();
typedef void(ZQ5_STDCALL* PluginExecZQ5Fn)(const PathLocation*, SurfaceGrid*);
}

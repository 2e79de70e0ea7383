// The stand-in host: loads the library by path, shows its display text, runs it once on a
// settings file into a zero-filled grid record and prints the record (optionally as OBJ).
// Exit codes: 0 done, 1 load, run or output failure, 2 usage error.
#include <dlfcn.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "entry/entries.h"
#include "mesh/grid.h"
#include "runtime/utf16.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int32_t kHostRows = 9;      // the host's own Rows when --rows is not given
constexpr int32_t kHostCols = 129;    // the host's own Cols when --cols is not given
constexpr int32_t kRowsMax = 4096;    // keeps the record and the listing of a sane size
constexpr const char* kUsage = "usage: zq5-host [--rows N] [--cols N] [--obj FILE] LIBRARY SETTINGS";

struct HostOptions {
  int32_t Rows = kHostRows;
  int32_t Cols = kHostCols;
  const char* ObjPath = nullptr;  // null: no OBJ file
  const char* Library = nullptr;
  const char* Settings = nullptr;  // UTF-8
};

struct HostEntries {
  PluginNameZQ5Fn Name = nullptr;
  PluginExecZQ5Fn Exec = nullptr;
};

using GridMemory = std::unique_ptr<SurfaceGrid, decltype(&std::free)>;

// Parses the whole of `text` as a decimal number from `low` to `high` into *out.
// Returns false, *out untouched, for anything else.
bool NumberParse(const char* text, int32_t low, int32_t high, int32_t* out) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value < low || value > high) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

// Reads the command line into *options; prints the reason on stderr when it is wrong.
// Returns 0 when the run may go on, kExitUsage otherwise.
int OptionsParse(int argc, char** argv, HostOptions* options) {
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const bool isRows = std::strcmp(arg, "--rows") == 0;
    const bool isCols = std::strcmp(arg, "--cols") == 0;
    if (isRows || isCols || std::strcmp(arg, "--obj") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zq5-host: %s needs a value\n%s\n", arg, kUsage);
        return kExitUsage;
      }
      const char* value = argv[++i];
      if (isRows && !NumberParse(value, INT32_MIN, kRowsMax, &options->Rows)) {
        std::fprintf(stderr, "zq5-host: --rows '%s' is not a whole number of at most %d\n",
                     value, static_cast<int>(kRowsMax));
        return kExitUsage;
      }
      if (isCols && !NumberParse(value, INT32_MIN, kRowPoints, &options->Cols)) {
        std::fprintf(stderr, "zq5-host: --cols '%s' is not a whole number of at most %d\n",
                     value, static_cast<int>(kRowPoints));
        return kExitUsage;
      }
      if (!isRows && !isCols) options->ObjPath = value;
    } else if (arg[0] == '-' && arg[1] == '-') {
      std::fprintf(stderr, "zq5-host: unknown option '%s'\n%s\n", arg, kUsage);
      return kExitUsage;
    } else if (positional == 0) {
      options->Library = arg;
      ++positional;
    } else if (positional == 1) {
      options->Settings = arg;
      ++positional;
    } else {
      std::fprintf(stderr, "zq5-host: too many arguments\n%s\n", kUsage);
      return kExitUsage;
    }
  }
  if (positional != 2) {
    std::fprintf(stderr, "zq5-host: LIBRARY and SETTINGS are both needed\n%s\n", kUsage);
    return kExitUsage;
  }
  return 0;
}

// Loads the library at `path` and finds both entries into *entries; the library stays loaded
// until exit. Returns false after one line on stderr when either step fails.
bool LibraryLoad(const char* path, HostEntries* entries) {
  // A bare file name is a file here, not a name for the loader to search for.
  const std::string file = std::strchr(path, '/') ? path : std::string("./") + path;
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "zq5-host: cannot load the library: %s\n", dlerror());
    return false;
  }
  void* name = dlsym(library, "PluginNameZQ5");
  void* exec = name ? dlsym(library, "PluginExecZQ5") : nullptr;
  if (!exec) {
    std::fprintf(stderr, "zq5-host: cannot find an entry: %s\n", dlerror());
    return false;
  }
  // POSIX guarantees that the address dlsym returns for a function may be called as one.
  entries->Name = reinterpret_cast<PluginNameZQ5Fn>(name);
  entries->Exec = reinterpret_cast<PluginExecZQ5Fn>(exec);
  return true;
}

// A zero-filled record with room for `rowsHeld` rows (at least kBuiltInRowsMax) of
// kRowPoints points; null when memory is exhausted.
GridMemory GridAllocate(int32_t rowsHeld) {
  const size_t bytes = offsetof(SurfaceGrid, Points) +
                       static_cast<size_t>(rowsHeld) * sizeof(SurfaceGrid::Points[0]);
  // calloc's memory is aligned for every fundamental type, so for the record too.
  return GridMemory(static_cast<SurfaceGrid*>(std::calloc(1, bytes)), &std::free);
}

// The rows and columns of *grid worth reading: Rows and Cols, each at least 0, at most
// `rowsHeld` rows and kRowPoints columns.
void GridExtent(const SurfaceGrid* grid, int32_t rowsHeld, int32_t* rows, int32_t* cols) {
  *rows = grid->Rows < 0 ? 0 : (grid->Rows > rowsHeld ? rowsHeld : grid->Rows);
  *cols = grid->Cols < 0 ? 0 : (grid->Cols > kRowPoints ? kRowPoints : grid->Cols);
}

// Point (r, c) of *grid, inside the rows the record holds; reads only.
const Dbl3D& PointRead(const SurfaceGrid* grid, int32_t r, int32_t c) {
  return *GridPoint(const_cast<SurfaceGrid*>(grid), r, c);
}

// Prints the header line of *grid and one line `row col x y z` per point of its extent,
// to `out`, in a form that reads back to the same bits.
void GridPrint(const SurfaceGrid* grid, int32_t rowsHeld, FILE* out) {
  std::fprintf(out, "GridType %u Rows %d Cols %d\n", static_cast<unsigned>(grid->GridType),
               static_cast<int>(grid->Rows), static_cast<int>(grid->Cols));
  int32_t rows = 0;
  int32_t cols = 0;
  GridExtent(grid, rowsHeld, &rows, &cols);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      const Dbl3D& p = PointRead(grid, r, c);
      std::fprintf(out, "%d %d %.17g %.17g %.17g\n", static_cast<int>(r), static_cast<int>(c),
                   p.X, p.Y, p.Z);
    }
  }
}

// Writes the extent of *grid to the OBJ file at `path`: one vertex per point, row-major, and
// one quad per cell, counter-clockwise. Returns false after a line on stderr when it fails.
bool ObjWrite(const SurfaceGrid* grid, int32_t rowsHeld, const char* path) {
  FILE* out = std::fopen(path, "w");
  if (!out) {
    std::fprintf(stderr, "zq5-host: cannot write '%s': %s\n", path, std::strerror(errno));
    return false;
  }
  int32_t rows = 0;
  int32_t cols = 0;
  GridExtent(grid, rowsHeld, &rows, &cols);
  std::fprintf(out, "# Wexal surface grid: %d rows by %d columns, one quad per cell\n",
               static_cast<int>(rows), static_cast<int>(cols));
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      const Dbl3D& p = PointRead(grid, r, c);
      std::fprintf(out, "v %.17g %.17g %.17g\n", p.X, p.Y, p.Z);
    }
  }
  // Vertex (r, c) is number r * cols + c + 1; the normal is (-column) x (+row).
  for (long r = 0; r + 1 < rows; ++r) {
    for (long c = 0; c + 1 < cols; ++c) {
      const long here = r * cols + c + 1;
      std::fprintf(out, "f %ld %ld %ld %ld\n", here + 1, here, here + cols, here + cols + 1);
    }
  }
  const bool written = !std::ferror(out);
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "zq5-host: cannot write '%s': %s\n", path, std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  const int usage = OptionsParse(argc, argv, &options);
  if (usage != 0) return usage;

  HostEntries entries;
  if (!LibraryLoad(options.Library, &entries)) return kExitFailure;
  std::printf("Name %s\n", Utf8FromUtf16(StringFromUtf16(entries.Name())).c_str());

  const int32_t rowsHeld = options.Rows > kBuiltInRowsMax ? options.Rows : kBuiltInRowsMax;
  GridMemory grid = GridAllocate(rowsHeld);
  if (!grid) {
    std::fprintf(stderr, "zq5-host: out of memory for %d rows\n", static_cast<int>(rowsHeld));
    return kExitFailure;
  }
  grid->Rows = options.Rows;
  grid->Cols = options.Cols;

  const std::u16string settings = Utf16FromUtf8(options.Settings);
  const PathLocation location = {settings.c_str()};
  try {
    entries.Exec(&location, grid.get());
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "zq5-host: run failed: %s\n", error.what());
    return kExitFailure;
  }

  GridPrint(grid.get(), rowsHeld, stdout);
  if (options.ObjPath && !ObjWrite(grid.get(), rowsHeld, options.ObjPath)) return kExitFailure;
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "zq5-host: cannot write the listing: %s\n", std::strerror(errno));
    return kExitFailure;
  }
  return 0;
}

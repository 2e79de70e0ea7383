// Fuzz target for a whole run: the settings from the input, a host record of 12 rows whose
// bytes start as a sentinel, Execute, then every byte that the run may not write compared
// with what the host left there, and every point that it may write checked to be finite.
//
// Input: byte 0 picks the host's Rows (0 to 12), bytes 1 and 2 its Cols (-2 to 300); the rest
// is the settings file, whose Size decides whether the run uses them.
#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "entry/settings.h"
#include "mesh/execute.h"
#include "mesh/grid.h"
#include "runtime/ini.h"

namespace {

constexpr size_t kInputMax = 4096;  // keeps every run fast
constexpr size_t kChoiceBytes = 3;
constexpr int32_t kRecordRows = 12;
constexpr size_t kRowBytes = sizeof(SurfaceGrid::Points[0]);
constexpr size_t kHeaderBytes = offsetof(SurfaceGrid, Points);
constexpr size_t kRecordBytes = kHeaderBytes + kRecordRows * kRowBytes;
static_assert(kHeaderBytes % 8 == 0, "every double of the points is one sentinel word");

// The host's Rows and Cols of the current input, for the report of a finding.
struct HostChoice {
  int32_t Rows;
  int32_t Cols;
};
HostChoice Host;

// Prints the finding and stops the process, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const char* what, int64_t a, int64_t b) {
  std::fprintf(stderr, "run-fuzz: %s (%" PRId64 ", %" PRId64 ")\n", what, a, b);
  std::fprintf(stderr,
               "run-fuzz: counts %d %d %d %d, Level %d, Crystallized %d, Size %d; host %d x %d\n",
               Setup.Wexal0Count, Setup.Wexal1Count, Setup.Wexal2Count, Setup.Wexal3Count,
               Setup.Level, Setup.Crystallized ? 1 : 0, Setup.Size, Host.Rows, Host.Cols);
  std::abort();
}

// Fills the `size` bytes at `bytes` with 64-bit words that differ from each other and, as
// doubles, are all finite (the exponent stays 0x25A), so no untouched point reads as NaN.
void SentinelFill(unsigned char* bytes, size_t size) {
  for (size_t k = 0; k * 8 < size; ++k) {
    const uint64_t word = 0xA5A0000000000000u | ((k + 1) * 0x9E3779B97F4A7C15u >> 12);
    std::memcpy(bytes + 8 * k, &word, size - 8 * k < 8 ? size - 8 * k : 8);
  }
}

// Offset in the record at `record` of the byte at `at`.
size_t OffsetOf(const unsigned char* record, const void* at) {
  return static_cast<size_t>(static_cast<const unsigned char*>(at) - record);
}

// The first offset in [begin, end) where `now` differs from `was`, or `end`.
size_t FirstChange(const unsigned char* now, const unsigned char* was, size_t begin, size_t end) {
  if (std::memcmp(now + begin, was + begin, end - begin) == 0) return end;
  while (now[begin] == was[begin]) ++begin;
  return begin;
}

}  // namespace

// One input (layout above); aborts when the run writes outside what it may write or leaves a
// point that is not finite.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kChoiceBytes || size > kInputMax) return 0;
  Host.Rows = data[0] % (kRecordRows + 1);
  Host.Cols = static_cast<int32_t>((data[1] << 8 | data[2]) % 303) - 2;
  SetupReset();  // as RegLoad does, from the bytes instead of a file
  SetupRead(IniLoad(size > kChoiceBytes ? data + kChoiceBytes : nullptr, size - kChoiceBytes));
  const int32_t sizeSetting = Setup.Size;
  const bool builtIn = sizeSetting == 0 || sizeSetting == 1;

  // A heap block of exactly the record's size, so that AddressSanitizer sees any write past it.
  std::unique_ptr<unsigned char[]> record(new unsigned char[kRecordBytes]);
  SentinelFill(record.get(), kRecordBytes);
  SurfaceGrid* grid = reinterpret_cast<SurfaceGrid*>(record.get());
  grid->Rows = Host.Rows;
  grid->Cols = Host.Cols;
  const std::vector<unsigned char> before(record.get(), record.get() + kRecordBytes);

  Execute(grid);

  if (grid->GridType != 2) Fail("GridType", grid->GridType, 2);
  if (sizeSetting == 0 && (grid->Rows != 5 || grid->Cols != 257)) {
    Fail("Size 0 gives Rows, Cols", grid->Rows, grid->Cols);
  }
  if (sizeSetting == 1 && (grid->Rows != 9 || grid->Cols != 129)) {
    Fail("Size 1 gives Rows, Cols", grid->Rows, grid->Cols);
  }

  const int32_t rows = grid->Rows < kRecordRows ? grid->Rows : kRecordRows;
  const int32_t cols = grid->Cols < kRowPoints ? grid->Cols : kRowPoints;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      const Dbl3D* p = GridPoint(grid, r, c);
      if (!std::isfinite(p->X) || !std::isfinite(p->Y) || !std::isfinite(p->Z)) {
        Fail("a point that is not finite at row, column", r, c);
      }
    }
  }

  const unsigned char* now = record.get();
  const unsigned char* was = before.data();
  bool writable[kHeaderBytes] = {};
  writable[OffsetOf(now, &grid->GridType)] = true;
  if (builtIn) {
    for (size_t i = 0; i < sizeof grid->Rows; ++i) writable[OffsetOf(now, &grid->Rows) + i] = true;
    for (size_t i = 0; i < sizeof grid->Cols; ++i) writable[OffsetOf(now, &grid->Cols) + i] = true;
  }
  for (size_t i = 0; i < kHeaderBytes; ++i) {
    if (!writable[i] && now[i] != was[i]) Fail("a header byte written: byte, value", i, now[i]);
  }
  for (int32_t r = 0; r < kRecordRows; ++r) {
    // Row r may be written in columns 0..cols-1 when it is one of the grid's rows.
    const size_t begin = OffsetOf(now, GridPoint(grid, r, 0));
    const size_t width = r < rows && cols > 0 ? static_cast<size_t>(cols) * sizeof(Dbl3D) : 0;
    const size_t changed = FirstChange(now, was, begin + width, begin + kRowBytes);
    if (changed < begin + kRowBytes) {
      Fail("a point outside the grid written at row, column", r,
           (changed - begin) / sizeof(Dbl3D));
    }
  }
  return 0;
}

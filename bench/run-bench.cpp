// What a run costs beside what it cannot avoid. Each benchmark times a cost and its floor in
// alternating batches, so that both see the same machine at the same moment, and reports
// their times and ratio as counters (nothing is asserted). `Execute` at full capacity is set
// beside memset of the same bytes into the same record: a run must at least write every point
// it owns. A whole PluginExecZQ5 call through dlopen is set beside opening, reading and
// closing the same settings file: a run must at least read that file.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entry/entries.h"
#include "entry/settings.h"
#include "mesh/execute.h"
#include "runtime/utf16.h"

namespace {

// The record as a host would allocate it, once for every case.
alignas(64) SurfaceGrid gGrid;

// One full-capacity run of `Execute` and the size of the grid it fills.
struct ExecuteCase {
  const char* Name;
  SetupSettings Settings;
  size_t Bytes;  // Rows * Cols * 24
};

// Every column taken: 4 * 2^Level columns a panel, 6 panels a kind-0 box, 1 a plate.
const ExecuteCase kExecuteCases[] = {
    {"Size0/Level0", {10, 0, 0, 4, 0, false, 0}, 5 * 257 * sizeof(Dbl3D)},
    {"Size0/Level6", {0, 0, 0, 1, 6, false, 0}, 5 * 257 * sizeof(Dbl3D)},
    {"Size1/Level2", {1, 0, 0, 2, 2, false, 1}, 9 * 129 * sizeof(Dbl3D)},
};

const char kSettingsText[] = "[Setup]\nWexal0Count=1\nWexal3Count=2\nLevel=2\nSize=1\n";

// Nanoseconds that `batch` calls of `work` take.
template <class Work>
double BatchNs(Work& work, int batch) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < batch; ++k) {
    work();
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// Times `cost` and `floor` in alternating batches of 8 calls and sets the counters cost_ns
// and floor_ns (per call) and ratio.
template <class Cost, class Floor>
void PairTime(benchmark::State& state, Cost cost, Floor floor) {
  constexpr int kBatch = 8;
  double costNs = 0;
  double floorNs = 0;
  for (auto _ : state) {
    costNs += BatchNs(cost, kBatch);
    floorNs += BatchNs(floor, kBatch);
  }
  const double calls = static_cast<double>(state.iterations()) * kBatch;
  state.counters["cost_ns"] = costNs / calls;
  state.counters["floor_ns"] = floorNs / calls;
  state.counters["ratio"] = floorNs > 0 ? costNs / floorNs : 0;
}

// Loads the library by path and returns its run entry; ends the process when it cannot.
PluginExecZQ5Fn PluginExecLoad() {
  void* handle = dlopen(WEXAL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    std::exit(1);
  }
  auto exec = reinterpret_cast<PluginExecZQ5Fn>(dlsym(handle, "PluginExecZQ5"));
  if (!exec) {
    std::fprintf(stderr, "dlsym: PluginExecZQ5 not found\n");
    std::exit(1);
  }
  return exec;
}

// Writes the settings file to a new temporary file and returns its path; ends the process
// when it cannot.
std::string SettingsWrite() {
  char path[] = "/tmp/wexal-bench-XXXXXX";
  const int fd = mkstemp(path);
  const ssize_t size = sizeof(kSettingsText) - 1;
  if (fd < 0 || write(fd, kSettingsText, size) != size || close(fd) != 0) {
    std::perror("settings file");
    std::exit(1);
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  for (const ExecuteCase& c : kExecuteCases) {
    const std::string name = std::string("Execute:memset/") + c.Name;
    benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& state) {
      Setup = c.Settings;
      PairTime(
          state, [] { Execute(&gGrid); },
          [&c] {
            void* points = gGrid.Points;
            benchmark::DoNotOptimize(points);
            std::memset(points, 0, c.Bytes);
          });
    });
  }

  const std::string path = SettingsWrite();
  const std::u16string path16 = Utf16FromUtf8(path);
  const PluginExecZQ5Fn exec = PluginExecLoad();
  benchmark::RegisterBenchmark("PluginExecZQ5:open-read-close/Size1/Level2", [&](benchmark::State& state) {
    const PathLocation location = {path16.c_str()};
    PairTime(
        state, [&] { exec(&location, &gGrid); },
        [&] {
          char buffer[256];
          const int fd = open(path.c_str(), O_RDONLY);
          benchmark::DoNotOptimize(read(fd, buffer, sizeof(buffer)));
          close(fd);
        });
  });

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  unlink(path.c_str());
  return 0;
}

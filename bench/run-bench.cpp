// What a run costs beside what it cannot avoid, each pair timed in the same process and
// printed as a ratio (nothing is asserted). `Execute` at full capacity is set beside memset
// of the same bytes into the same record: a run must at least write every point it owns.
// A whole PluginExecZQ5 call through dlopen is set beside opening, reading and closing the
// same settings file: a run must at least read that file.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "entry/entries.h"
#include "entry/settings.h"
#include "mesh/execute.h"
#include "runtime/utf16.h"

namespace {

// The record as a host would allocate it, once for every case.
alignas(64) SurfaceGrid gGrid;

// One full-capacity run of `Execute` and the size of the grid it fills.
struct ExecuteCase {
  const char* Name;  // also names the floor, after "memset/"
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

// Keeps every run's adjusted real time by name, for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the default display does.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> Times;
};

// Prints "ratio COST : FLOOR = x" after the table when both were run (a filter may leave
// either out).
void RatioPrint(RatioReporter& reporter, const std::string& cost, const std::string& floor,
                const char* floorLabel) {
  const auto a = reporter.Times.find(cost);
  const auto b = reporter.Times.find(floor);
  if (a == reporter.Times.end() || b == reporter.Times.end() || b->second <= 0) return;
  char ratio[32];
  std::snprintf(ratio, sizeof(ratio), "%.2f", a->second / b->second);
  reporter.GetOutputStream() << "ratio " << cost << " : " << floorLabel << " = " << ratio << "\n";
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
    benchmark::RegisterBenchmark((std::string("Execute/") + c.Name).c_str(), [&c](benchmark::State& state) {
      Setup = c.Settings;
      for (auto _ : state) {
        Execute(&gGrid);
        benchmark::ClobberMemory();
      }
    });
    benchmark::RegisterBenchmark((std::string("memset/") + c.Name).c_str(), [&c](benchmark::State& state) {
      for (auto _ : state) {
        void* points = gGrid.Points;
        benchmark::DoNotOptimize(points);
        std::memset(points, 0, c.Bytes);
        benchmark::ClobberMemory();
      }
    });
  }

  const std::string path = SettingsWrite();
  const std::u16string path16 = Utf16FromUtf8(path);
  const PluginExecZQ5Fn exec = PluginExecLoad();
  benchmark::RegisterBenchmark("PluginExecZQ5/Size1/Level2", [&](benchmark::State& state) {
    const PathLocation location = {path16.c_str()};
    for (auto _ : state) {
      exec(&location, &gGrid);
      benchmark::ClobberMemory();
    }
  });
  benchmark::RegisterBenchmark("read/Size1/Level2", [&](benchmark::State& state) {
    char buffer[256];
    for (auto _ : state) {
      const int fd = open(path.c_str(), O_RDONLY);
      benchmark::DoNotOptimize(read(fd, buffer, sizeof(buffer)));
      close(fd);
      benchmark::ClobberMemory();
    }
  });

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const ExecuteCase& c : kExecuteCases)
    RatioPrint(reporter, std::string("Execute/") + c.Name, std::string("memset/") + c.Name, "memset");
  RatioPrint(reporter, "PluginExecZQ5/Size1/Level2", "read/Size1/Level2", "open-read-close");
  benchmark::Shutdown();
  unlink(path.c_str());
  return 0;
}

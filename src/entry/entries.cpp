#include "entry/entries.h"

#include <mutex>
#include <string>

#include "entry/settings.h"
#include "mesh/execute.h"
#include "runtime/utf16.h"

namespace {
const char16_t kDisplayText[] = u"Wexal,4";
static_assert(sizeof(kDisplayText) == 16, "seven code units and a NUL");

// Runs share the process-wide settings: one at a time, so each has its own settings and grid.
std::mutex gRunLock;
}  // namespace

const char16_t* ZQ5_STDCALL PluginNameZQ5() { return kDisplayText; }

void ZQ5_STDCALL PluginExecZQ5(const PathLocation* location, SurfaceGrid* grid) {
  const std::lock_guard<std::mutex> lock(gRunLock);
  // The path string is released on every way out, also when the loader throws.
  const std::u16string path = StringFromUtf16(location ? location->Path : nullptr);
  RegLoad(path);
  if (grid) Execute(grid);
}

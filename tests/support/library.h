// The library as a host sees it: loaded once by path with dlopen, both entries found by name
// with dlsym.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "entry/entries.h"
#include "runtime/utf16.h"
#include "support/temp_dir.h"

struct Library {
  void* Handle;
  PluginNameZQ5Fn Name;
  PluginExecZQ5Fn Exec;
};

// The library under test, loaded on first use and kept for the process.
inline const Library& TheLibrary() {
  static const Library library = [] {
    Library l{};
    l.Handle = dlopen(WEXAL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!l.Handle) {
      std::fprintf(stderr, "dlopen: %s\n", dlerror());
      std::abort();
    }
    l.Name = reinterpret_cast<PluginNameZQ5Fn>(dlsym(l.Handle, "PluginNameZQ5"));
    l.Exec = reinterpret_cast<PluginExecZQ5Fn>(dlsym(l.Handle, "PluginExecZQ5"));
    if (!l.Name || !l.Exec) std::abort();
    return l;
  }();
  return library;
}

// One run on the settings file at UTF-8 `path`, the path handed over as UTF-16.
inline void RunWith(const std::string& path, SurfaceGrid* grid) {
  const std::u16string text = Utf16FromUtf8(path);
  const PathLocation location = {text.c_str()};
  TheLibrary().Exec(&location, grid);
}

// The seven process-wide settings and their loader. RegLoad is the only writer of Setup;
// Execute reads it later in the same run. Nothing else is kept between runs.
#pragma once

#include <cstdint>
#include <string>

struct SetupSettings {
  int32_t Wexal0Count;  // box shapes of kind 0, default 0
  int32_t Wexal1Count;  // kind 1, default 0
  int32_t Wexal2Count;  // kind 2, default 0
  int32_t Wexal3Count;  // kind 3 (plates), default 0
  int32_t Level;        // column step 2^Level, default 2
  bool Crystallized;    // crystallized look, default false
  int32_t Size;         // 0: 5 x 257 grid, 1: 9 x 129 (default), other: the host's own
};

// Zero from load until the first run.
extern SetupSettings Setup;

struct IniFile;

// Resets Setup to its defaults, then reads the seven keys of section "Setup" of the settings
// file at `path`, in declaration order, each value stored unchecked. Throws what the reader
// throws (IniError, std::bad_alloc); the reader is released on every way out.
void RegLoad(const std::u16string& path);

// Setup := the defaults (counts 0, Level 2, Crystallized false, Size 1).
void SetupReset();

// Reads the seven keys of section "Setup" from `ini` into Setup, in declaration order, each
// with its default as the fallback.
void SetupRead(const IniFile& ini);

/*
 * Holds the process-wide settings and refills them on each run without locking; PluginExecZQ5
 * calls RegLoad under its own mutex.
 */
#include "entry/settings.h"

#include "runtime/ini.h"

SetupSettings Setup;

void SetupReset() {
  Setup.Wexal0Count = 0;
  Setup.Wexal1Count = 0;
  Setup.Wexal2Count = 0;
  Setup.Wexal3Count = 0;
  Setup.Level = 2;
  Setup.Crystallized = false;
  Setup.Size = 1;
}

void SetupRead(const IniFile& ini) {
  // The fallbacks repeat SetupReset's defaults, so change both together, or a missing key and a
  // failed open would give different settings.
  Setup.Wexal0Count = IniReadInteger(ini, "Setup", "Wexal0Count", 0);
  Setup.Wexal1Count = IniReadInteger(ini, "Setup", "Wexal1Count", 0);
  Setup.Wexal2Count = IniReadInteger(ini, "Setup", "Wexal2Count", 0);
  Setup.Wexal3Count = IniReadInteger(ini, "Setup", "Wexal3Count", 0);
  Setup.Level = IniReadInteger(ini, "Setup", "Level", 2);
  // A nonzero integer such as 2 reads as true; text that is no integer gives false.
  Setup.Crystallized = IniReadBool(ini, "Setup", "Crystallized", false);
  Setup.Size = IniReadInteger(ini, "Setup", "Size", 1);
}

void RegLoad(const std::u16string& path) {
  SetupReset();  // before the file is opened, so that a failed open leaves the defaults
  SetupRead(IniOpen(path));
}

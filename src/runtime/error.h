// The one error of the run-time layer: an existing settings file that cannot be read.
// It leaves the exported run entry as it is, so hosts catch it as std::exception.
#pragma once

#include <stdexcept>
#include <string>

struct IniError : std::runtime_error {
  explicit IniError(const std::string& message) : std::runtime_error(message) {}
};

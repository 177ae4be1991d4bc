#pragma once
// The program record at the end of the file ZUMEX2.BBX, which the desktop reads for the
// program's title, name, description and icon, and the launcher for the name.
#include <array>
#include <cstdint>

#include "platform/launcher/program_files.h"

namespace calculator {

using ProgramRecord = std::array<std::uint8_t, platform::program_record::size>;

// The record, byte for byte.
ProgramRecord program_record();

}  // namespace calculator

#pragma once
// The running program's own folder: where the window module and the programs it starts by name
// are looked for.
#include <filesystem>

namespace platform {

// Empty when the program's path cannot be read.
std::filesystem::path own_folder();

}  // namespace platform

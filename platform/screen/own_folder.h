#pragma once
// The running program's own folder, and the package's private folder: where the window module,
// the calculator and the programs the course menu starts are looked for. Both come from the
// program's own file, never from the current folder or the environment.
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// Empty when the program's path cannot be read.
std::filesystem::path own_folder();

// The private folder of an installed package as seen from `folder` (a program's folder in bin/):
// `folder` joined with the install's path from bin/ to the private folder, made plain
// ("/usr/bin" gives "/usr/libexec/courseware"). Empty for an empty folder.
std::filesystem::path private_folder_from(const std::filesystem::path& folder);

// Where the package's files are for this program: its own folder when `file` is there (the
// build's bin folder, or the private folder the exercise programs are installed in), else the
// installed private folder seen from its own folder. Empty when its own folder is unknown.
std::filesystem::path package_folder_holding(std::string_view file);

// Where the modules loaded on demand (the window, the PNG writer, the printing) are looked for,
// in this order: the program's own folder, the installed private folder seen from it, then
// ../lib beside it (the build puts the modules in lib/ beside bin/). Empty when the program's
// own path cannot be read.
std::vector<std::filesystem::path> module_folders();

}  // namespace platform

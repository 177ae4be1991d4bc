// The running program's own folder, read from the process's link to its program file (the
// program file itself, so that a program started through a link in bin/ finds its real folder).
#include "platform/screen/own_folder.h"

#include <system_error>

namespace platform {

namespace {

// The install's path from the programs' folder to the private folder, as the build was told
// where it is installed; "." when both are the same folder.
constexpr std::string_view bin_to_private = COURSEWARE_BIN_TO_PRIVATE;

}  // namespace

std::filesystem::path own_folder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  return program.parent_path();
}

std::filesystem::path private_folder_from(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  std::filesystem::path joined = (folder / bin_to_private).lexically_normal();
  // "/usr/bin/." comes out as "/usr/bin/": the folder without its trailing separator.
  if (!joined.has_filename() && joined.has_parent_path()) joined = joined.parent_path();
  return joined;
}

std::filesystem::path package_folder_holding(std::string_view file) {
  const std::filesystem::path folder = own_folder();
  if (folder.empty()) return {};
  std::error_code error;
  if (std::filesystem::exists(folder / file, error)) return folder;
  return private_folder_from(folder);
}

std::vector<std::filesystem::path> module_folders() {
  const std::filesystem::path folder = own_folder();
  if (folder.empty()) return {};
  return {folder, private_folder_from(folder), folder.parent_path() / "lib"};
}

}  // namespace platform

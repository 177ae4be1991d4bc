// The running program's own folder, read from the process's link to its program file.
#include "platform/screen/own_folder.h"

#include <system_error>

namespace platform {

std::filesystem::path own_folder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return {};
  return program.parent_path();
}

}  // namespace platform

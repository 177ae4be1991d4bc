/*
 * Works out where the user's files go and makes the folder at once, so asking for a folder also
 * creates it. The two public functions differ only in the variable and the default below the home
 * folder. Failures come back as text in the result.
 */
#include "course/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace course {

namespace {

std::string home_folder() {
  const char* home = std::getenv("HOME");
  // A relative HOME would depend on the current folder, so the password entry is asked instead.
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// A relative or empty XDG variable is to be ignored, as the base directory rules say.
FolderResult courseware_folder(const char* variable, const char* below_home) {
  FolderResult result;
  const char* base = std::getenv(variable);
  std::filesystem::path folder;
  if (base != nullptr && base[0] == '/') {
    folder = base;
  } else {
    std::string home = home_folder();
    if (home.empty()) {
      result.error = std::string("no home folder and no ") + variable;
      return result;
    }
    folder = std::filesystem::path(home) / below_home;
  }
  folder /= "courseware";
  // Set before the folder is made, so path may be filled although error is too; test error first.
  result.path = folder.string();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) result.error = "cannot make the folder " + result.path + ": " + error.message();
  return result;
}

}  // namespace

FolderResult data_folder() { return courseware_folder("XDG_DATA_HOME", ".local/share"); }

FolderResult state_folder() { return courseware_folder("XDG_STATE_HOME", ".local/state"); }

}  // namespace course

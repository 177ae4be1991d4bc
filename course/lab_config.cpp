/*
 * Gathers the lab's settings from up to two text files and picks the folder the results go to.
 * read_lab_config looks up the account once, then sends each path of config_files through
 * read_config_file, which loads the whole file and leaves the parsing to read_config_text. Both
 * files write into the same LabConfig, so a later good line replaces an earlier one. Troubles are
 * collected as text in one list and do not stop the reading. choose_results_folder then tests the
 * configured folder and turns to the user's own when it fails.
 */
#include "course/lab_config.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "course/user_folders.h"

namespace course {

namespace {

// The system's file, as the build was told where the configuration of an install lives.
constexpr const char* system_config_file = COURSEWARE_SYSTEM_CONFIG;

// The result is a view into text, so it lives no longer than the characters behind text do. With "
// a b \t" first is 1 and the last non-blank is at 3, so 3 - 1 + 1 = 3 characters remain: "a b".
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r";
  const std::size_t first = text.find_first_not_of(blanks);
  // Nothing but blanks: substr would throw on a start of npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The value of student_name with %u, %n and %% replaced; an error text for another '%'.
std::optional<std::string> expanded_name(std::string_view value, const AccountNames& account,
                                         std::string& error) {
  std::string name;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      name += value[i];
      continue;
    }
    // A '%' at the very end yields '\0' and so ends in the error branch.
    const char code = i + 1 < value.size() ? value[i + 1] : '\0';
    if (code == 'u') {
      name += account.login;
    } else if (code == 'n') {
      name += account.full_name;
    } else if (code == '%') {
      name += '%';
    } else {
      error = "bad value " + quoted(value) + " for student_name: '%' stands before u, n or %";
      return std::nullopt;
    }
    // Steps over the code letter, so "%%u" gives "%u" and not a percent sign with the login.
    ++i;
  }
  return name;
}

// Sets the key of one `key = value` line; an error text when the line cannot be taken.
std::string apply_line(std::string_view key, std::string_view value, const AccountNames& account,
                       LabConfig& config) {
  if (key == "results_folder") {
    // An empty value passes, which lets a later file clear the folder an earlier one set.
    if (!value.empty() && value.front() != '/') {
      return "bad value " + quoted(value) + " for results_folder: expected an absolute folder";
    }
    config.results_folder = std::string(value);
  } else if (key == "tunes") {
    if (value == "on") {
      config.tunes = true;
    } else if (value == "off") {
      config.tunes = false;
    } else {
      return "bad value " + quoted(value) + " for tunes: expected on or off";
    }
  } else if (key == "student_name") {
    std::string error;
    // Expanded aside first, so a bad value leaves the name set before.
    std::optional<std::string> name = expanded_name(value, account, error);
    if (!name) return error;
    config.student_name = std::move(*name);
  } else {
    return "unknown key " + quoted(key) + " (results_folder, tunes, student_name)";
  }
  return {};
}

// HOME counts only when absolute; otherwise the account's entry decides, and the result is empty
// when that names no folder either.
std::string home_folder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Whether the user may add files to the folder; the reason why not, or empty.
std::string unusable_folder(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    // A plain file at this path sets no error, so it gets the fixed text.
    return error ? error.message() : std::string("there is no such folder");
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace

void read_config_text(std::string_view text, std::string_view file_name,
                      const AccountNames& account, LabConfig& config,
                      std::vector<std::string>& problems) {
  // A file saved with a byte order mark reads as one without.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // Drops the line with its '\n'; a last line without one takes all that is left, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counts blank and comment lines too, so that the number matches what an editor shows.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // The first '=' divides the line, so a value may hold more: "results_folder = /a=b" gives
    // "/a=b".
    const std::size_t equals = line.find('=');
    std::string error;
    if (equals == std::string_view::npos) {
      error = "expected key = value, not " + quoted(line);
    } else if (trimmed(line.substr(0, equals)).empty()) {
      error = "no key before '='";
    } else {
      error = apply_line(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)),
                         account, config);
    }
    if (!error.empty()) {
      problems.push_back(std::string(file_name) + ":" + std::to_string(number) + ": " + error +
                         "; the line is skipped");
    }
  }
}

void read_config_file(const std::string& path, const AccountNames& account, LabConfig& config,
                      std::vector<std::string>& problems) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Asked before error is looked at, because a missing file sets error as well.
  if (status.type() == std::filesystem::file_type::not_found) return;
  // Read with plain calls: the menu carries no C++ stream, whose start-up it would pay for.
  int fd = -1;
  // Opening a FIFO could block the menu until a writer comes, so only regular files get that far.
  if (!error && status.type() == std::filesystem::file_type::regular) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  const auto cannot_read = [&](const std::string& reason) {
    problems.push_back("cannot read " + path + ": " + reason + "; its settings are not used");
  };
  if (fd < 0) {
    // errno tells the reason only in the last case, where open itself was tried and failed.
    cannot_read(error                                                  ? error.message()
                : status.type() != std::filesystem::file_type::regular ? std::string("it is not a plain file")
                                                                       : std::string(std::strerror(errno)));
    return;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
      text.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0) {
      break;
    } else if (errno != EINTR) {
      // Kept because close may change errno.
      const int read_error = errno;
      ::close(fd);
      // The text read so far is dropped, so half a file never sets anything.
      cannot_read(std::strerror(read_error));
      return;
    }
  }
  ::close(fd);
  read_config_text(text, path, account, config, problems);
}

std::vector<std::string> config_files() {
  std::vector<std::string> files{system_config_file};
  // A relative or empty XDG variable is to be ignored, as the base directory rules say.
  const char* base = std::getenv("XDG_CONFIG_HOME");
  if (base != nullptr && base[0] == '/') {
    files.push_back(std::string(base) + "/courseware/courseware.conf");
  } else if (std::string home = home_folder(); !home.empty()) {
    files.push_back(home + "/.config/courseware/courseware.conf");
  }
  return files;
}

AccountNames running_account() {
  AccountNames names;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr) {
    if (entry->pw_name != nullptr) names.login = entry->pw_name;
    if (entry->pw_gecos != nullptr) {
      const std::string_view gecos = entry->pw_gecos;
      // "Ann Lee,Room 4" gives "Ann Lee"; without a comma find returns npos and the whole text is
      // taken.
      names.full_name = std::string(trimmed(gecos.substr(0, gecos.find(','))));
    }
  }
  if (names.full_name.empty()) names.full_name = names.login;
  return names;
}

LabConfigResult read_lab_config() {
  LabConfigResult result;
  const AccountNames account = running_account();
  for (const std::string& file : config_files()) {
    read_config_file(file, account, result.config, result.problems);
  }
  return result;
}

ResultsFolder choose_results_folder(const LabConfig& config) {
  ResultsFolder chosen;
  const FolderResult own = data_folder();
  chosen.fallback = own.error.empty() ? own.path : "";
  if (!config.results_folder.empty()) {
    const std::string reason = unusable_folder(config.results_folder);
    if (reason.empty()) {
      chosen.path = config.results_folder;
      // An error of the user's own folder is not passed on here: it only leaves fallback empty.
      return chosen;
    }
    chosen.unreachable = "the results folder " + config.results_folder + " cannot be used: " + reason;
  }
  chosen.path = own.path;
  chosen.error = own.error;
  chosen.fallback.clear();  // the results go to the user's own folder already
  return chosen;
}

ResultsFolder lab_results_folder() { return choose_results_folder(read_lab_config().config); }

}  // namespace course

#include "course/results_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>

#include "platform/screen/pc_chars.h"

namespace course {

namespace {

// The fields of one CSV line: quoted fields may hold commas and doubled quotes.
std::optional<std::vector<std::string>> csv_fields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  return fields;
}

std::string unguarded(const std::string& text) {
  if (text.size() >= 2 && text[0] == '\'' && looks_like_formula(std::string_view(text).substr(1))) {
    return text.substr(1);
  }
  return text;
}

std::optional<std::time_t> read_date_time(const std::string& text) {
  std::tm local{};
  const char* end = ::strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &local);
  if (end == nullptr || *end != '\0') return std::nullopt;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace

std::optional<LogEntry> read_csv_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  auto fields = csv_fields(line);
  if (!fields || fields->size() != 7) return std::nullopt;
  const std::vector<std::string>& f = *fields;
  auto when = read_date_time(f[0]);
  int number = 0;
  auto [end, error] = std::from_chars(f[3].data(), f[3].data() + f[3].size(), number);
  if (!when || f[3].empty() || error != std::errc() || end != f[3].data() + f[3].size()) {
    return std::nullopt;
  }
  LogEntry entry;
  entry.when = *when;
  entry.student = platform::utf8_to_pc(unguarded(f[1]));
  entry.program = unguarded(f[2]);
  entry.exercise_number = number;
  entry.exercise_name = platform::utf8_to_pc(unguarded(f[4]));
  entry.elapsed = unguarded(f[5]);
  const std::string result = unguarded(f[6]);
  if (result == "quit") {
    entry.outcome = Outcome::Quit;
    entry.result = abandon_marker;
  } else if (result == "no result") {
    entry.outcome = Outcome::NoResult;
  } else {
    auto [at, bad] = std::from_chars(result.data(), result.data() + result.size(), entry.result);
    if (result.empty() || bad != std::errc() || at != result.data() + result.size()) return std::nullopt;
    entry.outcome = Outcome::Completed;
    entry.result_text = result;
  }
  return entry;
}

std::vector<LogEntry> read_results(const std::string& path) {
  std::vector<LogEntry> entries;
  // Only a plain file is read: opened without waiting, so that a pipe or a device left in the
  // log's place cannot hold the menu up before its first card.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return entries;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return entries;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (auto entry = read_csv_line(line)) entries.push_back(std::move(*entry));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return entries;
}

}  // namespace course

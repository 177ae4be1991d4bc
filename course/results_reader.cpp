/*
 * Reads results.csv back into log entries: the file is read in blocks, the blocks are cut into
 * lines, and each line into seven fields that are converted one by one. A line that fails at any
 * step is dropped alone and the reading goes on. read_results hands the same LocalTimes to every
 * line, so that its table of hours is of use across the whole file.
 */
#include "course/results_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <ctime>

#include "platform/screen/pc_chars.h"
#include "values/values.h"

namespace course {

namespace {

// The fields of one CSV line: quoted fields may hold commas and doubled quotes.
std::optional<std::vector<std::string>> csv_fields(std::string_view line) {
  // Starting with one field makes an empty line one empty field, and a comma at the end adds an
  // empty last one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        // Two quotes inside a quoted field stand for one, so "Ann ""Al"" Smith" gives Ann "Al"
        // Smith; the second is skipped below.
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
  // The apostrophe goes only when a formula sign follows: '=1+2 becomes =1+2, while 'tis stays as
  // it is.
  if (text.size() >= 2 && text[0] == '\'' && looks_like_formula(std::string_view(text).substr(1))) {
    return text.substr(1);
  }
  return text;
}

// The form strptime reads in full, for a text not written as csv_line writes it.
std::optional<std::time_t> read_any_date_time(const std::string& text) {
  std::tm local{};
  const char* end = ::strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &local);
  if (end == nullptr || *end != '\0') return std::nullopt;
  // A negative value lets mktime find out whether summer time applies; the 0 from above would
  // claim that it does not.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// Two digits at `at`, or -1.
int two_digits(std::string_view text, std::size_t at) {
  // Reads two characters unchecked, so the caller must know that both are there.
  const char a = text[at];
  const char b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

std::optional<std::time_t> LocalTimes::read(std::string_view text) {
  // "YYYY-MM-DD HH:MM:SS", as csv_line writes it.
  const bool canonical = text.size() == 19 && text[4] == '-' && text[7] == '-' &&
                         text[10] == ' ' && text[13] == ':' && text[16] == ':';
  // A text of another form makes every part -1, which the range test below sends on to strptime.
  const int century = canonical ? two_digits(text, 0) : -1;
  const int year = canonical ? two_digits(text, 2) : -1;
  const int month = canonical ? two_digits(text, 5) : -1;
  const int day = canonical ? two_digits(text, 8) : -1;
  const int hour = canonical ? two_digits(text, 11) : -1;
  const int minute = canonical ? two_digits(text, 14) : -1;
  const int second = canonical ? two_digits(text, 17) : -1;
  if (century < 0 || year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return read_any_date_time(std::string(text));
  }
  // The digits run together: 2026-12-20 12h gives 2026122012, which takes place 284 of the 512.
  // The LL keeps later years from overflowing an int.
  const long long key = (((century * 100LL + year) * 100 + month) * 100 + day) * 100 + hour;
  Hour& hour_of = m_hours[static_cast<std::size_t>(key % static_cast<long long>(m_hours.size()))];
  // An unused place has the key -1, which no real hour can match. A different hour found here is
  // overwritten, which costs only another mktime when it comes back.
  if (key != hour_of.key) {
    std::tm local{};
    local.tm_year = century * 100 + year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_isdst = -1;
    const std::time_t start = std::mktime(&local);
    // A day past the month's end (30 February) is what strptime refuses.
    if (start == static_cast<std::time_t>(-1) || local.tm_mday != day) {
      return read_any_date_time(std::string(text));
    }
    hour_of = {key, start};
  }
  // For 12:34:12 this adds 2040 + 12 seconds to the start of the hour.
  return hour_of.start + minute * 60 + second;
}

std::optional<LogEntry> read_csv_line(std::string_view line) {
  LocalTimes times;
  return read_csv_line(line, times);
}

std::optional<LogEntry> read_csv_line(std::string_view line, LocalTimes& times,
                                      std::string_view student) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  auto fields = csv_fields(line);
  if (!fields || fields->size() != 7) return std::nullopt;
  const std::vector<std::string>& f = *fields;
  LogEntry entry;
  // The apostrophe comes off while the text is still UTF-8, then the name is converted, since
  // `student` is compared in PC characters.
  entry.student = platform::utf8_to_pc(unguarded(f[1]));
  if (!student.empty() && !values::text_equal(entry.student, student)) return std::nullopt;
  auto when = times.read(f[0]);
  int number = 0;
  auto [end, error] = std::from_chars(f[3].data(), f[3].data() + f[3].size(), number);
  // The number must fill the whole field, so "1x" is refused as well as "one".
  if (!when || f[3].empty() || error != std::errc() || end != f[3].data() + f[3].size()) {
    return std::nullopt;
  }
  entry.when = *when;
  entry.program = unguarded(f[2]);
  entry.exercise_number = number;
  entry.exercise_name = platform::utf8_to_pc(unguarded(f[4]));
  entry.elapsed = unguarded(f[5]);
  const std::string result = unguarded(f[6]);
  if (result == "quit") {
    entry.outcome = Outcome::Quit;
    // result_text stays empty after quit; only the number carries the marker.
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

bool for_each_line(const std::string& path, std::uint64_t limit,
                   const std::function<void(std::string_view line)>& line) {
  // O_NONBLOCK lets the open of a pipe without a writer return at once. O_CLOEXEC keeps the
  // descriptor out of programs started meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // The open descriptor is asked, not the path, so the file tested is the file read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  std::string pending;  // the start of a line that goes on in the next block
  std::vector<char> buffer(65536);
  std::uint64_t left = limit;
  while (left > 0) {
    // Never asks for more than is left, so a line that crosses `limit` is handed over cut there.
    const ssize_t got = ::read(fd, buffer.data(), std::min<std::uint64_t>(buffer.size(), left));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    left -= static_cast<std::uint64_t>(got);
    std::string_view block(buffer.data(), static_cast<std::size_t>(got));
    for (std::size_t end; (end = block.find('\n')) != std::string_view::npos;) {
      if (pending.empty()) {
        // A line lying whole in the block is passed without a copy. The view points into the
        // buffer, so the callee must copy what it keeps.
        line(block.substr(0, end));
      } else {
        pending.append(block.substr(0, end));
        line(pending);
        pending.clear();
      }
      block.remove_prefix(end + 1);
    }
    pending.append(block);
  }
  ::close(fd);
  // A last line without a line feed still counts as a line.
  if (!pending.empty()) line(pending);
  return true;
}

std::vector<LogEntry> read_results(const std::string& path) {
  std::vector<LogEntry> entries;
  LocalTimes times;
  // The return value is not needed: a file that cannot be opened calls nothing and leaves the list
  // empty.
  for_each_line(path, UINT64_MAX, [&](std::string_view line) {
    if (auto entry = read_csv_line(line, times)) entries.push_back(std::move(*entry));
  });
  return entries;
}

}  // namespace course

/*
 * Turns a log entry into a CSV line or an xAPI JSON statement, and appends such lines to a file
 * that several processes may share. The formatters only build text that ends in a newline;
 * append_line does the file work and takes the header from its caller. It locks, measures, writes,
 * syncs and closes in that order, because the header, the separating newline and the cut-back
 * after a failed write all depend on a size that nobody else may change meanwhile.
 */
#include "course/results_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/screen/pc_chars.h"
#include "platform/screen/trace.h"

namespace course {

namespace {

constexpr std::string_view verbs_base = "http://adlnet.gov/expapi/verbs/";
constexpr std::string_view assessment_type = "http://adlnet.gov/expapi/activities/assessment";
constexpr std::string_view activity_base = "urn:courseware:";
constexpr std::string_view student_home = "urn:courseware:students";

std::tm local_time(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

std::string formatted_time(std::time_t when, const char* format) {
  std::tm local = local_time(when);
  char text[64];
  std::size_t size = std::strftime(text, sizeof text, format, &local);
  return std::string(text, size);
}

// ISO 8601 with the offset written +hh:mm, as xAPI wants it.
std::string iso_timestamp(std::time_t when) {
  std::string text = formatted_time(when, "%Y-%m-%dT%H:%M:%S%z");
  // strftime gives the offset as four digits, so the colon goes before the last two: +0130 becomes
  // +01:30.
  if (text.size() >= 5) text.insert(text.size() - 2, ":");
  return text;
}

std::string csv_field(std::string_view utf8) {
  // The apostrophe makes a spreadsheet take the field as text: =1+1 is written as '=1+1. It goes
  // in before the quoting test, so a field that also holds a comma or quote has it inside the
  // quotes.
  std::string text = looks_like_formula(utf8) ? "'" + std::string(utf8) : std::string(utf8);
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string result_field(const LogEntry& entry) {
  switch (entry.outcome) {
    case Outcome::Completed: return entry.result_text;
    case Outcome::Quit: return "quit";
    case Outcome::NoResult: return "no result";
  }
  return "";
}

// A number for JSON with at most `decimals` decimals and no trailing zeros.
std::string json_decimal(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Zeros are stripped only behind a decimal point, so a plain 100 keeps its own. 0.8500 becomes
  // 0.85, and 100.0 first becomes 100. and then loses the point as well.
  if (out.find('.') != std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  // A tiny negative value rounds to -0.0, which the stripping leaves as -0.
  return out == "-0" ? "0" : out;
}

std::string xapi_result(const LogEntry& entry) {
  std::string result = "{";
  if (entry.outcome == Outcome::Completed) {
    // The clamps keep the score inside the min and max stated beside it: 85.5 gives scaled 0.855
    // and raw 85.5, while 104 gives 1 and 100. The trailing comma is valid because completion
    // always follows.
    double scaled = std::clamp(entry.result / 100.0, 0.0, 1.0);
    result += "\"score\":{\"scaled\":" + json_decimal(scaled, 4) + ",\"raw\":" +
              json_decimal(std::clamp(entry.result, 0.0, 100.0), 1) + ",\"min\":0,\"max\":100},";
  }
  result += std::string("\"completion\":") +
            (entry.outcome == Outcome::Completed ? "true" : "false");
  std::string duration = iso_duration(entry.elapsed);
  if (!duration.empty()) result += ",\"duration\":\"" + duration + "\"";
  return result + "}";
}

std::optional<int> two_digits(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    return std::nullopt;
  }
  return (text[0] - '0') * 10 + (text[1] - '0');
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      // A signal before any byte was written is no failure; the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    if (put == 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the caller's message, and
      // returning here keeps the loop from spinning.
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::string failure(const std::string& path, int error) {
  return "cannot write the results log " + path + ": " + std::strerror(error);
}

}  // namespace

bool looks_like_formula(std::string_view text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                           text[0] == '\t' || text[0] == '\r');
}

// The column order must stay the same as in csv_line.
std::string_view csv_header() {
  return "date_time,student,program,exercise,exercise_name,elapsed_time,result\n";
}

std::string csv_line(const LogEntry& entry) {
  std::string line = formatted_time(entry.when, "%Y-%m-%d %H:%M:%S");
  line += ',' + csv_field(platform::pc_to_utf8(entry.student));
  line += ',' + csv_field(entry.program);
  line += ',' + std::to_string(entry.exercise_number);
  line += ',' + csv_field(platform::pc_to_utf8(trimmed_name(entry.exercise_name)));
  line += ',' + csv_field(entry.elapsed);
  line += ',' + csv_field(result_field(entry));
  return line + '\n';
}

std::string xapi_statement(const LogEntry& entry) {
  // Both Quit and NoResult become terminated; only a completed exercise carries a score.
  const bool completed = entry.outcome == Outcome::Completed;
  const std::string verb = completed ? "completed" : "terminated";
  const std::string name = platform::json_string(entry.student);
  std::string json = "{\"actor\":{\"objectType\":\"Agent\",\"name\":" + name +
                     ",\"account\":{\"homePage\":\"" + std::string(student_home) +
                     "\",\"name\":" + name + "}}";
  json += ",\"verb\":{\"id\":\"" + std::string(verbs_base) + verb +
          "\",\"display\":{\"en-US\":\"" + verb + "\"}}";
  json += ",\"object\":{\"objectType\":\"Activity\",\"id\":\"" + std::string(activity_base) +
          platform::pc_to_utf8(entry.program) + ":" + std::to_string(entry.exercise_number) +
          "\",\"definition\":{\"name\":{\"en-US\":" +
          platform::json_string(trimmed_name(entry.exercise_name)) + "},\"type\":\"" +
          std::string(assessment_type) + "\"}}";
  json += ",\"result\":" + xapi_result(entry);
  json += ",\"timestamp\":\"" + iso_timestamp(entry.when) + "\"}";
  return json + '\n';
}

std::string iso_duration(std::string_view elapsed) {
  // Takes exactly hh:mm:ss; other text gives an empty string, and xapi_result then leaves the
  // duration out. 00:01:05 becomes PT1M5S, and 00:00:00 becomes PT0S because a duration needs at
  // least one part.
  if (elapsed.size() != 8 || elapsed[2] != ':' || elapsed[5] != ':') return {};
  auto hours = two_digits(elapsed.substr(0, 2));
  auto minutes = two_digits(elapsed.substr(3, 2));
  auto seconds = two_digits(elapsed.substr(6, 2));
  if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59) return {};
  std::string text = "PT";
  if (*hours > 0) text += std::to_string(*hours) + "H";
  if (*minutes > 0) text += std::to_string(*minutes) + "M";
  if (*seconds > 0 || text == "PT") text += std::to_string(*seconds) + "S";
  return text;
}

namespace {

// A POSIX record lock on the whole file, waited for: NFS and SMB mounts carry these between
// machines, so that menus on many lab machines appending to one shared log take turns. The lock
// goes with the descriptor's close.
bool lock_whole_file(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // from the start, length 0: to the end, however far it grows
  for (;;) {
    if (::fcntl(fd, F_SETLKW, &whole) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

// Returns an empty string on success, otherwise the message to show. The process must not open and
// close the same file elsewhere during this call, since closing any descriptor of it drops a POSIX
// lock.
std::string append_line(const std::string& path, std::string_view header, std::string_view line) {
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return failure(path, errno);
  struct stat info {};
  // The size is read only once the lock is held; before that another process could still be
  // appending, and a cut-back to an older size would remove its line.
  if (!lock_whole_file(fd) || ::fstat(fd, &info) != 0) {
    // Saved before the close, which may change errno.
    int error = errno;
    ::close(fd);
    return failure(path, error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return "cannot write the results log " + path + ": it is not a plain file";
  }
  std::string bytes;
  if (info.st_size == 0) {
    bytes = header;
  } else {
    // Starts as a newline so that a failed read adds nothing. If the file ends in the middle of a
    // line, a newline goes first and the new entry does not run into the old one.
    char last = '\n';
    if (::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') bytes = "\n";
  }
  bytes += line;
  int error = 0;
  if (!write_all(fd, bytes)) {
    error = errno;
    // Half a line must not stay: cut the file back to where it was.
    if (::ftruncate(fd, info.st_size) != 0) {
    }
  } else if (::fsync(fd) != 0) {
    error = errno;
  }
  // A failed close counts too, but an earlier error is kept as the cause.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : failure(path, error);
}

}  // namespace course

/*
 * Turns one place in the result block into a checked record. The block is first cut into ended
 * lines, held as views into it; then the second and third lines are tested, and only after that
 * are the strings copied, so the record does not depend on the block's lifetime.
 */
#include "course/record_reader.h"

#include <charconv>
#include <vector>

namespace course {

namespace {

constexpr std::string_view elapsed_prefix = "ELAPSED TIME = ";
constexpr int record_lines = 4;

bool is_line_end(char c) { return c == '\x0A' || c == '\x0D'; }

// The lines from `position` on; stops at the first line that is not ended inside the block.
std::vector<std::string_view> whole_lines(std::string_view block, std::size_t position) {
  std::vector<std::string_view> lines;
  while (lines.size() < record_lines && position < block.size()) {
    std::size_t end = position;
    while (end < block.size() && !is_line_end(block[end]) && block[end] != '\0') ++end;
    // A line that runs into a NUL or the block's end was never finished; it is left out, and the
    // record comes up short.
    if (end == block.size() || block[end] == '\0') break;
    lines.push_back(block.substr(position, end - position));
    // The pair is LF CR as the programs write it; CR LF is taken as well.
    std::size_t next = end + 1;
    // Only a differing character completes the pair: in LF LF the second one ends an empty line of
    // its own.
    if (next < block.size() && is_line_end(block[next]) && block[next] != block[end]) ++next;
    position = next;
  }
  return lines;
}

std::optional<double> number_of(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole line: "5.0 x" stops at the blank and is refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ResultRecord> read_record(std::string_view block, std::size_t position) {
  std::vector<std::string_view> lines = whole_lines(block, position);
  if (lines.size() < record_lines || !lines[1].starts_with(elapsed_prefix)) return std::nullopt;
  std::optional<double> result = number_of(lines[2]);
  if (!result) return std::nullopt;
  ResultRecord record;
  record.exercise_name = std::string(lines[0]);
  record.elapsed = std::string(lines[1].substr(elapsed_prefix.size()));
  record.result_text = std::string(lines[2]);
  record.result = *result;
  // 333 is exact in a double, so "333" and "333.0" both compare equal to the marker.
  record.outcome = *result == abandon_marker ? Outcome::Quit : Outcome::Completed;
  return record;
}

std::string_view trimmed_name(std::string_view name) {
  std::size_t last = name.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : name.substr(0, last + 1);
}

}  // namespace course

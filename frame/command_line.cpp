/*
 * Turns the raw command tail into the frame's starting values. command_tail trims and cuts the
 * text, split_fields separates it, and read_command_line stores the fields and converts the
 * numbered ones it needs.
 */
#include "frame/command_line.h"

#include <algorithm>

#include "convert/text_to_number.h"
#include "frame/program.h"

namespace frame {

namespace {

constexpr std::size_t longest_tail = 79;
constexpr std::size_t examined_characters = 80;

bool ends_field(char c) { return c == ',' || c == '-' || c == ' '; }
bool skipped_at_field_start(char c) { return c == ' ' || c == '-'; }

std::int32_t low_sixteen_bits(std::int32_t value) { return value & 0xFFFF; }

}  // namespace

std::string command_tail(std::string_view raw) {
  std::size_t first = raw.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::string_view tail = raw.substr(first);
  // Without a carriage return find gives npos, and the minimum is then 79. Cutting before the
  // trailing trim also removes blanks that the cut leaves at the end.
  tail = tail.substr(0, std::min(tail.find('\r'), longest_tail));
  std::size_t last = tail.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view() : tail.substr(0, last + 1));
}

std::vector<std::string> split_fields(std::string_view tail) {
  tail = tail.substr(0, std::min(tail.size(), examined_characters));
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && skipped_at_field_start(tail[i])) ++i;
    if (i == tail.size()) break;
    std::size_t start = i;
    while (i < tail.size() && !ends_field(tail[i])) ++i;
    fields.emplace_back(tail.substr(start, i - start));
    // Skips one separator only, so "4096,,0" keeps an empty second field.
    if (i < tail.size()) ++i;  // the separator that ended the field
  }
  return fields;
}

void read_command_line(std::string_view raw_tail, FrameState& state) {
  std::vector<std::string> fields = split_fields(command_tail(raw_tail));
  // Fields count from 1 in command_fields, from 0 in the vector.
  for (std::size_t i = 0; i < fields.size(); ++i) state.command_fields.set(i + 1, fields[i]);
  const auto& f = state.command_fields;
  state.result_segment = low_sixteen_bits(convert::text_to_long(f.get(1), 1));
  state.result_offset = low_sixteen_bits(convert::text_to_long(f.get(2), 1));
  // Not masked again: offset 65535 gives 65551.
  state.write_position = state.result_offset + 16;
  std::string options = f.get(5);
  // One q anywhere in field 5 is enough.
  bool quiet = options.find_first_of("qQ") != std::string::npos;
  state.quiet_mode = quiet ? "q" : "a";
  state.exercise_number = convert::text_to_integer(f.get(4), 1);
}

}  // namespace frame

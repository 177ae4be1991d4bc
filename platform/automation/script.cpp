/*
 * Turns script text into commands, pulling bytes only as they are needed. ScriptReader::next takes
 * a line from read_line, which refills m_buffer through read_more, and hands it to parse_line;
 * that finds the command name in a table and lets read_arguments check the rest. Blank and comment
 * lines are passed over, while a bad line ends the reading with a ScriptError carrying its number.
 * parse_script drives the same reader over a text in memory and turns the exception into fields of
 * its result.
 */
#include "platform/automation/script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include <poll.h>
#include <unistd.h>

namespace platform {
namespace {

// The longest single wait for input, in milliseconds, before read_more looks at the stop flag
// again.
constexpr int stop_check_ms = 200;

struct KeyName {
  std::string_view name;
  Key key;
};

constexpr std::array<KeyName, 25> key_names{{
    {"Enter", Key::Enter}, {"Esc", Key::Esc},         {"Tab", Key::Tab},
    {"BackTab", Key::BackTab}, {"Up", Key::Up},       {"Down", Key::Down},
    {"Left", Key::Left},   {"Right", Key::Right},     {"Home", Key::Home},
    {"End", Key::End},     {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
    {"Space", Key::Space}, {"F1", Key::F1},           {"F2", Key::F2},
    {"F3", Key::F3},       {"F4", Key::F4},           {"F5", Key::F5},
    {"F6", Key::F6},       {"F7", Key::F7},           {"F8", Key::F8},
    {"F9", Key::F9},       {"F10", Key::F10},         {"F11", Key::F11},
    {"F12", Key::F12},
}};

struct CommandName {
  std::string_view name;
  CommandKind kind;
};

constexpr std::array<CommandName, 8> command_names{{
    {"key", CommandKind::Key},
    {"type", CommandKind::Type},
    {"click", CommandKind::Click},
    {"cell", CommandKind::Cell},
    {"button", CommandKind::Button},
    {"clock", CommandKind::Clock},
    {"shot", CommandKind::Shot},
    {"text", CommandKind::Text},
}};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Changes ASCII letters only and ignores the locale, so the bytes of a UTF-8 character pass
// through as they are.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The blank-separated words of a key, click, cell or clock line, up to a "#".
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    // A "#" ends the list only where a word would begin: "Enter #x" gives one word, Enter, but
    // "Enter#x" is itself one word.
    if (i == text.size() || text[i] == '#') break;
    std::size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

// A whole number of plain digits (no sign) from low to high.
std::optional<int> parse_int_in(std::string_view word, int low, int high) {
  // The digits are checked first because from_chars would accept a leading minus sign.
  if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A number too large for int, such as 99999999999, comes back as an error here and is refused
  // like one out of range.
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Fills `command` from the words after the command name; returns what is wrong, or "".
std::string read_arguments(ScriptCommand& command, std::string_view rest) {
  const auto words = words_of(rest);
  switch (command.kind) {
    case CommandKind::Key: {
      if (words.size() != 1) return "key needs one key name, e.g. \"key Enter\"";
      auto key = parse_key_name(words[0]);
      if (!key) return "unknown key name \"" + std::string(words[0]) + "\"";
      command.key = *key;
      return "";
    }
    case CommandKind::Click: {
      // A wrong number of words leaves both values empty, so one message serves for the count, the
      // form and the range. With a width of 640 the highest x is 639.
      auto x = words.size() == 2 ? parse_int_in(words[0], 0, screen_width - 1) : std::nullopt;
      auto y = words.size() == 2 ? parse_int_in(words[1], 0, screen_height - 1) : std::nullopt;
      if (!x || !y) return "click needs X 0..639 and Y 0..349, e.g. \"click 320 175\"";
      command.point = {*x, *y};
      return "";
    }
    case CommandKind::Cell: {
      auto row = words.size() == 2 ? parse_int_in(words[0], 0, text_rows - 1) : std::nullopt;
      auto col = words.size() == 2 ? parse_int_in(words[1], 0, text_columns - 1) : std::nullopt;
      if (!row || !col) return "cell needs ROW 0..42 and COL 0..79, e.g. \"cell 20 40\"";
      command.cell = {*row, *col};
      return "";
    }
    case CommandKind::Clock: {
      auto clock = words.size() == 1 ? parse_time_of_day(words[0]) : std::nullopt;
      if (!clock) return "clock needs a time HH:MM:SS, e.g. \"clock 08:15:00\"";
      command.clock = *clock;
      return "";
    }
    case CommandKind::Type:
      if (rest.empty()) return "type needs the text to type";
      // Not trimmed, unlike a label or file name: "type  5 " with two blanks after the word types
      // " 5 ".
      command.text = std::string(rest);
      return "";
    case CommandKind::Button:
      command.text = std::string(trim(rest));
      return command.text.empty() ? "button needs a label" : "";
    case CommandKind::Shot:
    case CommandKind::Text:
      command.text = std::string(trim(rest));
      return command.text.empty() ? "shot and text need a file name" : "";
  }
  return "unknown command";
}

// One line without its line feed. Returns the command, or nothing for a blank or comment line;
// `error` says what is wrong with a line that is neither.
std::optional<ScriptCommand> parse_line(std::string_view text, int line, std::string& error) {
  // Dropped before anything else is looked at, or a type line would type it and a file name would
  // end in it.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  // An empty result with `error` untouched means there was nothing to do; next() tells this from a
  // bad line by the error text alone.
  if (start == text.size() || text[start] == '#') return std::nullopt;
  std::size_t end = start;
  while (end < text.size() && !is_blank(text[end])) ++end;
  const std::string_view name = text.substr(start, end - start);
  // The text of a type line starts after the single blank that ends the command word.
  const std::string_view rest = end < text.size() ? text.substr(end + 1) : std::string_view{};

  ScriptCommand command;
  command.line = line;
  const auto known = std::find_if(command_names.begin(), command_names.end(),
                                  [&](const CommandName& c) { return same_ignoring_case(c.name, name); });
  if (known == command_names.end()) {
    error = "unknown command \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  command.kind = known->kind;
  error = read_arguments(command, rest);
  if (!error.empty()) return std::nullopt;
  return command;
}

}  // namespace

std::optional<Key> parse_key_name(std::string_view name) {
  for (const auto& entry : key_names) {
    if (same_ignoring_case(entry.name, name)) return entry.key;
  }
  return std::nullopt;
}

std::optional<TimeOfDay> parse_time_of_day(std::string_view text) {
  std::array<int, 3> parts{};
  const std::array<int, 3> highest{23, 59, 59};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t colon = text.find(':');
    const bool last = i + 1 == parts.size();
    // A colon must follow the first two parts and none may follow the third. "12:00" fails at the
    // second part, which has no colon after it, and "12:00:00:00" at the third, which still has
    // one.
    if (last != (colon == std::string_view::npos)) return std::nullopt;
    const std::string_view digits = last ? text : text.substr(0, colon);
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    auto value = parse_int_in(digits, 0, highest[i]);
    if (!value) return std::nullopt;
    parts[i] = *value;
    if (!last) text.remove_prefix(colon + 1);
  }
  return TimeOfDay{parts[0], parts[1], parts[2]};
}

// Stops at the first bad line; the commands read before it stay in the result, so callers must
// look at ok() before using them.
ParsedScript parse_script(std::string_view script_text) {
  ParsedScript parsed;
  ScriptReader reader(script_text);
  try {
    while (auto command = reader.next()) parsed.commands.push_back(std::move(*command));
  } catch (const ScriptError& error) {
    parsed.error_line = error.line();
    parsed.error = error.what();
  }
  return parsed;
}

ScriptReader::ScriptReader(int fd, const volatile std::sig_atomic_t* stop) : m_fd(fd), m_stop(stop) {}

// Keeps its own copy of the text. As m_at_end is set from the start, read_line never goes on to
// read_more, and m_fd stays unused.
ScriptReader::ScriptReader(std::string_view text) : m_buffer(text), m_at_end(true) {}

std::optional<ScriptCommand> ScriptReader::next() {
  std::string_view text;
  while (read_line(text)) {
    // Counts blank and comment lines too. It rises only once a line has been delivered, which is
    // why errors thrown while fetching one name m_line + 1.
    ++m_line;
    if (m_line == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // byte-order mark
    std::string error;
    auto command = parse_line(text, m_line, error);
    if (!error.empty()) throw ScriptError(m_line, error);
    if (command) return command;
  }
  return std::nullopt;
}

// The next line without its line feed, valid until the next call; false at the end.
bool ScriptReader::read_line(std::string_view& line) {
  std::size_t searched = m_start;
  for (;;) {
    const std::size_t feed = m_buffer.find('\n', searched);
    const std::size_t end = feed == std::string::npos ? m_buffer.size() : feed;
    // Without a line feed `end` is the end of the buffer, so this also stops an unfinished line
    // from growing without bound. Exactly script_line_limit bytes still pass, a carriage return
    // included in the count.
    if (end - m_start > script_line_limit) {
      throw ScriptError(m_line + 1, "the line is longer than " + std::to_string(script_line_limit) +
                                        " bytes");
    }
    // At the end of the input, leftover bytes without a line feed still count as a last line.
    if (feed != std::string::npos || (m_at_end && m_start < m_buffer.size())) {
      line = std::string_view(m_buffer).substr(m_start, end - m_start);
      m_start = feed == std::string::npos ? end : feed + 1;
      return true;
    }
    if (m_at_end) return false;
    // Lines already handed out are dropped only when more input is needed, which ends the life of
    // earlier views into the buffer. The unfinished line moves to the front, and the search
    // resumes behind it so that its bytes are not scanned twice.
    m_buffer.erase(0, m_start);
    m_start = 0;
    searched = m_buffer.size();
    if (!read_more()) m_at_end = true;
  }
}

// Appends what the descriptor has; false at its end (or when a stop was asked for meanwhile).
// A signal that comes just before the read would not cut it short, so the wait for input looks
// at the stop flag a few times a second as well.
bool ScriptReader::read_more() {
  char chunk[65536];
  for (;;) {
    if (m_stop != nullptr) {
      // Looked at before each wait, so a flag that is already set ends the script even if input is
      // waiting.
      if (*m_stop != 0) return false;
      pollfd ready{m_fd, POLLIN, 0};
      const int polled = ::poll(&ready, 1, stop_check_ms);
      // A timeout or a signal goes back to the flag. Other poll errors fall through to read, which
      // reports the reason.
      if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
    }
    const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
    if (got > 0) {
      m_buffer.append(chunk, static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0) return false;
    if (errno != EINTR) {
      throw ScriptError(m_line + 1, std::string("the script cannot be read: ") + std::strerror(errno));
    }
    // An interrupted read is tried again unless the signal asked for a stop.
    if (m_stop != nullptr && *m_stop != 0) return false;
  }
}

}  // namespace platform

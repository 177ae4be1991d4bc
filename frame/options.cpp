/*
 * Turns the program's arguments into an Options value, tells whether two options name one file,
 * and holds the help text. parse_options takes the leading options one at a time through
 * apply_option, checks the combination of script and screen, and joins the rest into the tail.
 * Errors travel as text: an empty string means success, and parsing stops at the first one that is
 * not. check_distinct_files is a separate step that looks at the file system, so it belongs after
 * a successful parse and before the files are opened.
 */
#include "frame/options.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

namespace frame {

namespace {

// Two digits, nothing else: from_chars alone would take "-1" as a number.
std::optional<int> read_two_digits(std::string_view text, int highest) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() != 2 || !digit(text[0]) || !digit(text[1])) return std::nullopt;
  int value = (text[0] - '0') * 10 + (text[1] - '0');
  if (value > highest) return std::nullopt;
  return value;
}

// The length and colon tests come first, so the three substr calls stay inside the text.
// "09:15:30" gives 9, 15 and 30; "9:15:30" has seven characters and is refused, and "24:00:00"
// fails because 24 is above 23.
std::optional<platform::TimeOfDay> read_clock(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  auto hours = read_two_digits(text.substr(0, 2), 23);
  auto minutes = read_two_digits(text.substr(3, 2), 59);
  auto seconds = read_two_digits(text.substr(6, 2), 59);
  if (!hours || !minutes || !seconds) return std::nullopt;
  return platform::TimeOfDay{*hours, *minutes, *seconds};
}

std::optional<std::uint32_t> read_ticks(std::string_view text) {
  std::uint32_t value = 0;
  // An unsigned target makes from_chars refuse a minus sign, and a number above 4294967295 sets
  // the error. It stops at the first character that is no digit, so "12a" ends one short of the
  // end and is refused below.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<platform::ScreenKind> read_screen(std::string_view text) {
  if (text == "window") return platform::ScreenKind::Window;
  if (text == "headless") return platform::ScreenKind::Headless;
  if (text == "none") return platform::ScreenKind::None;
  return std::nullopt;
}

// Applies one "--name=value" or "--name" option; returns an error line or empty.
std::string apply_option(std::string_view argument, Options& options) {
  std::size_t equals = argument.find('=');
  // Without an equals sign, npos as the length takes the whole argument as the name. Only the
  // first sign splits, so "--result=a=b" names the file a=b.
  std::string_view name = argument.substr(0, equals);
  bool has_value = equals != std::string_view::npos;
  std::string_view value = has_value ? argument.substr(equals + 1) : std::string_view();
  auto bad_value = [&](std::string_view expected) {
    return "bad value \"" + std::string(value) + "\" for " + std::string(name) + ": expected " +
           std::string(expected);
  };

  if (name == "--describe") {
    if (has_value) return "--describe takes no value";
    options.describe = true;
    return {};
  }
  if (name == "--help" || name == "--version") {
    if (has_value) return std::string(name) + " takes no value";
    // Parsing goes on after this, so of --help and --version the last one given wins, and a later
    // bad option still gives an error.
    options.action = name == "--help" ? OptionAction::Help : OptionAction::Version;
    return {};
  }
  // This list only serves the message for a known name without a value; a new option with a value
  // goes here and in the chain below.
  if (!has_value) {
    if (name == "--screen" || name == "--script" || name == "--trace" || name == "--clock" ||
        name == "--ticks" || name == "--result") {
      return std::string(name) + " needs a value: " + std::string(name) + "=...";
    }
    return "unknown option " + std::string(argument);
  }
  if (name == "--screen") {
    auto kind = read_screen(value);
    if (!kind) return bad_value("window, headless or none");
    options.backend.kind = *kind;
  } else if (name == "--clock") {
    auto clock = read_clock(value);
    if (!clock) return bad_value("HH:MM:SS, a time of day such as 09:30:00");
    options.backend.clock = *clock;
  } else if (name == "--ticks") {
    auto ticks = read_ticks(value);
    if (!ticks) return bad_value("a whole number from 0 to 4294967295");
    options.backend.ticks = *ticks;
  } else if (name == "--script" || name == "--trace" || name == "--result") {
    if (value.empty()) return bad_value("a file name");
    std::string& target = name == "--script"  ? options.backend.script_path
                          : name == "--trace" ? options.trace_path
                                              : options.result_path;
    // One of them twice would leave the first unused without a word.
    if (!target.empty()) return std::string(name) + " is given twice: " + target + " and " + std::string(value);
    target = std::string(value);
  } else {
    return "unknown option " + std::string(name);
  }
  return {};
}

}  // namespace

OptionsResult parse_options(std::span<const std::string_view> arguments) {
  OptionsResult result;
  std::size_t i = 0;
  for (; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // The index is shared with the loop that builds the tail, so stepping over "--" keeps it out
    // of the tail.
    if (argument == "--") {
      ++i;
      break;
    }
    // A single hyphen is not enough: "-1,2" opens the tail, and what follows it is no longer read
    // as options.
    if (!argument.starts_with("--")) break;
    std::string error = apply_option(argument, result.options);
    if (!error.empty()) {
      result.error = std::move(error);
      return result;
    }
  }
  // A script only drives the headless screen; in a window it would be ignored without a word.
  if (!result.options.backend.script_path.empty() &&
      result.options.backend.kind != platform::ScreenKind::Headless) {
    // Tested after the loop, so that --script may stand before --screen.
    result.error = "--script needs --screen=headless";
    return result;
  }
  for (; i < arguments.size(); ++i) {
    // The arguments "4096,", "128,0,3" and "q" become "4096, 128,0,3 q".
    if (!result.options.tail.empty()) result.options.tail += ' ';
    result.options.tail += arguments[i];
  }
  return result;
}

namespace {

namespace fs = std::filesystem;

// Standard input as a script is whatever file descriptor 0 stands for.
fs::path file_of(std::string_view option, const std::string& path) {
  // Only the script reads "-" this way; for --trace and --result it is a file of that name.
  return option == "--script" && path == "-" ? fs::path("/dev/stdin") : fs::path(path);
}

// Existing files are compared by identity, missing ones by their resolved path. The error_code
// overloads keep a failed lookup from throwing; a failed comparison counts as not the same file,
// and a status that cannot be read counts as a missing file.
bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const fs::file_status a_status = fs::status(a, error);
  const bool a_exists = !error && fs::exists(a_status);
  const fs::file_status b_status = fs::status(b, error);
  const bool b_exists = !error && fs::exists(b_status);
  if (a_exists != b_exists) return false;
  if (!a_exists) {
    // Links in the part of the path that exists are resolved and the rest is tidied, so
    // "folder/new" and "folder/./new" come out equal.
    const fs::path a_full = fs::weakly_canonical(fs::absolute(a, error), error);
    if (error) return false;
    const fs::path b_full = fs::weakly_canonical(fs::absolute(b, error), error);
    return !error && a_full == b_full;
  }
  if (fs::is_character_file(a_status) || fs::is_block_file(a_status)) return false;
  // Follows symbolic links, so a link and its target are the same file.
  const bool same = fs::equivalent(a, b, error);
  return !error && same;
}

}  // namespace

std::string check_distinct_files(const Options& options) {
  struct Named {
    std::string_view option;
    const std::string& path;
  };
  const std::array<Named, 3> files{{{"--script", options.backend.script_path},
                                    {"--trace", options.trace_path},
                                    {"--result", options.result_path}}};
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Starting at i + 1 compares each of the three pairs once and no file with itself.
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      // An empty path means that the option was not given.
      if (files[i].path.empty() || files[j].path.empty()) continue;
      if (same_file(file_of(files[i].option, files[i].path), file_of(files[j].option, files[j].path))) {
        return std::string(files[i].option) + " and " + std::string(files[j].option) +
               " name the same file: " + files[j].path;
      }
    }
  }
  return {};
}

// The name appears in the usage line and in the example. The rest is fixed text, so a new option
// in apply_option needs its line here as well.
std::string usage_text(std::string_view program_name) {
  std::string name(program_name);
  return "usage: " + name + " [OPTION]... [--] [COMMAND LINE]\n"
         "\n"
         "The command line is what the course menu passes: fields separated by commas, hyphens or\n"
         "blanks; 1 segment and 2 offset of the result block, 3 not used, 4 the exercise number,\n"
         "5 options (a q switches the tunes off). Example: " + name + " 0,0,0,1\n"
         "\n"
         "Options (they come before the command line):\n"
         "  --screen=window|headless|none  how the screen is shown (default: window)\n"
         "  --script=FILE     input for the headless screen, one line a step: a plain file or a\n"
         "                    pipe ('-': standard input)\n"
         "  --trace=FILE      write what happens as JSON Lines, one object a line\n"
         "  --describe        the trace also gets the screen's description at every wait\n"
         "  --clock=HH:MM:SS  time of day at start (headless: the clock stands still)\n"
         "  --ticks=N         fix the tick count that seeds the random numbers\n"
         "  --result=FILE     the course menu's result block: the record is written at the\n"
         "                    block offset + 16, every other byte stays; without it the record\n"
         "                    goes to standard output\n"
         "  --help            show this text\n"
         "  --version         show the version\n"
         "\n"
         "Script lines ('#' starts a comment, blank lines are skipped):\n"
         "  key NAME      Enter, Esc, Tab, BackTab, Up, Down, Left, Right, Home, End, Backspace,\n"
         "                Delete, Space, F1 to F12\n"
         "  type TEXT     types the rest of the line (UTF-8; the ohm, micro, infinity and theta\n"
         "                signs are typed as their PC characters)\n"
         "  click X Y     a left click at a screen pixel (640 x 350)\n"
         "  cell ROW COL  a click at the centre of a text cell (80 x 43)\n"
         "  button LABEL  selects the running window's button with that label (case ignored)\n"
         "  clock HH:MM:SS  sets the time of day\n"
         "  shot FILE     writes a PNG of the screen\n"
         "  text FILE     writes the characters on the screen, 43 lines of 80\n"
         "An input line is delivered when the program next waits for input.\n"
         "\n"
         "Exit codes: 0 the run ended (completed, quit, or no screen), 1 the record could not be\n"
         "written (or the result block cannot take it), 2 bad options, files or script lines, 3 the\n"
         "script ended while a window waited.\n";
}

}  // namespace frame

#pragma once
// The automation options that come before the command tail. Everything after the options (or
// after a lone "--") is joined with single blanks into the tail that the program reads as its
// command line.
#include <span>
#include <string>
#include <string_view>

#include "platform/backends/backends.h"

namespace frame {

enum class OptionAction { Run, Help, Version };

struct Options {
  OptionAction action = OptionAction::Run;
  platform::BackendOptions backend;
  std::string trace_path;   // empty: no trace
  bool describe = false;    // the trace gets the screen description at every wait
  std::string result_path;  // empty: the record goes to standard output
  std::string tail;
};

struct OptionsResult {
  Options options;
  std::string error;  // one line naming the bad option; empty when the options are good
};

// `arguments` are the program's arguments without the program name.
OptionsResult parse_options(std::span<const std::string_view> arguments);

// Refuses two of --script, --trace and --result that name one file (the same file, or the same
// path for one not yet there): the trace would empty the script before it is read, or wipe the
// block. Devices such as /dev/null may be named twice. Returns the error line, or empty.
std::string check_distinct_files(const Options& options);

// The usage text of --help, with the script language.
std::string usage_text(std::string_view program_name);

}  // namespace frame

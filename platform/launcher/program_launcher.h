#pragma once
// Starting programs by name: a program linked in under its file name, else a program file from
// the programs' own folder (program_files.h). A started program runs on the starting program's
// screen and service layer, and every try is traced with the place and what was found there.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/screen.h"
#include "platform/windows/window_service.h"

namespace platform {

// The reply of run_program when neither the file nor a program of that name exists.
constexpr int run_not_found = 2;

// What a started program hands back at its end: its exit code and the two hand-over values.
struct ProgramEnd {
  int exit_code = 0;
  std::uint16_t first = 0;
  std::uint16_t second = 0;
};

// A program started by name runs on the starting program's screen and service layer.
using ProgramEntry = std::function<ProgramEnd(Screen&, WindowService&)>;

class ProgramLauncher {
 public:
  ProgramLauncher(Screen& screen, WindowService& windows);

  // A program that runs wherever its file name is asked for (a build that links it in, a test).
  void register_program(std::string file_name, ProgramEntry program);
  // The command is "SUB " and a path relative to the programs' own folder ("ZUMEX2.BBX",
  // "SYSTEM\BLACKBOX\ZUMEX2.BBX"); the file's name less its extension is the program's name.
  // A program not registered is looked for in the programs' folder only, never in the current
  // folder or along an absolute path, and run when its program record carries the program's
  // name. 0 after the program ran, run_not_found otherwise.
  int run_program(std::string_view command);
  // The folder programs are looked for in: the running program's own, unless set (tests).
  void set_program_folder(std::filesystem::path folder);

 private:
  Screen& m_screen;
  WindowService& m_windows;
  std::map<std::string, ProgramEntry> m_programs;  // by file name in capitals
  std::optional<std::filesystem::path> m_program_folder;  // found on first use
};

}  // namespace platform

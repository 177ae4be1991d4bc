#pragma once
// Programs started by name from a file: a black-box program is a loadable module with a program
// record at its end, kept in the programs' own folder or in SYSTEM/BLACKBOX/ below it. Only a
// file whose record carries the name the program is started by is run.
//
// The module exports one C function, found by name:
//   int courseware_program_v1(const ProgramHost* host, ProgramEnd* end)
// It runs the program on the host's screen and service layer, fills *end and returns 0; it
// returns -1 at once, having done nothing, when the host's objects are not the shape it was
// built for. The module does not link the screen or the service layer: it calls those of the
// program that loads it, which exports them (cmake/exported_services.list).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/launcher/program_launcher.h"
#include "platform/screen/screen.h"

namespace platform {

// The program record: 327 bytes at the very end of the file. Offsets of the fields the
// launcher reads; the rest belongs to the desktop's own use (see calculator/program_record.cpp).
namespace program_record {
constexpr std::size_t size = 327;
constexpr std::array<std::uint8_t, 4> signature{0x4D, 0x04, 'B', 'X'};
constexpr std::size_t title_offset = 0x006;
constexpr std::size_t title_size = 25;
constexpr std::size_t length_offset = 0x01F;  // a word: the bytes from here to the record's end
constexpr std::uint16_t length = size - length_offset;
constexpr std::size_t segments_offset = 0x023;
constexpr std::size_t name_offset = 0x02B;
constexpr std::size_t name_size = 9;
constexpr std::size_t description_offset = 0x034;
constexpr std::size_t description_size = 25;
constexpr std::size_t icon_offset = 0x04D;
constexpr std::size_t icon_size = 224;
constexpr std::size_t tail_offset = 0x12D;
}  // namespace program_record

// The internal name a record carries (up to its first NUL); nothing when the bytes are not a
// program record.
std::optional<std::string> program_record_name(std::span<const std::uint8_t> record);


// What the launcher hands a program module. The module calls the screen and the service layer
// directly, except for window runs: those go through run_window, so that what ends a run at
// once (the window closed, the script ended or failed) never unwinds through the module, which
// has a C++ runtime of its own. run_window then returns false and the module returns at once;
// the launcher raises the reason again when the module has returned.
struct ProgramHost {
  std::uint32_t screen_size;   // sizeof(Screen) in the launcher
  std::uint32_t windows_size;  // sizeof(WindowService) in the launcher
  Screen* screen;
  WindowService* windows;
  bool (*run_window)(const ProgramHost* host, Window* window, int row, int col, EventRecord* event);
  void* stopped;  // the launcher's own record of what ended a run
};

constexpr const char* program_entry_name = "courseware_program_v1";
using ProgramModuleEntry = int (*)(const ProgramHost* host, ProgramEnd* end);

// The outcome of looking at one place: the entry to call, or in words why there is none
// ("no such file", "no program record", "a program record for OTHER", "cannot load: ...").
struct ProgramFile {
  ProgramModuleEntry entry = nullptr;
  std::string what;
};

// Opens the file at `relative` below the programs' `folder`, and loads it only when it may be
// trusted and its record carries `program_name` (ignoring case). Trusted means: the folder, every
// folder below it on the way and the file itself are owned by root or by the user running the
// program, writable by no one else, and none of them is a symbolic link; the record is read
// from the checked file before any of its code is loaded. A loaded module stays loaded for the
// life of the process.
ProgramFile open_program_file(const std::filesystem::path& folder, const std::filesystem::path& relative,
                              std::string_view program_name);

// Calls a loaded module's entry with this program's screen and service layer; false when the
// module refused them as made for another build.
bool run_program_module(ProgramModuleEntry entry, Screen& screen, WindowService& windows,
                        ProgramEnd& end);

}  // namespace platform

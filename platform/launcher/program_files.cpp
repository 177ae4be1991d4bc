#include "platform/launcher/program_files.h"

#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/windows/window_service.h"

namespace platform {

namespace {

char capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return capital(x) == capital(y); });
}

std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The last bytes of a file, up to one record's worth; fewer when the file is shorter.
std::vector<std::uint8_t> file_tail(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  const std::streamoff take = std::min<std::streamoff>(size, program_record::size);
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(take));
  in.seekg(size - take);
  in.read(reinterpret_cast<char*>(tail.data()), take);
  if (!in) return {};
  return tail;
}

}  // namespace

std::optional<std::string> program_record_name(std::span<const std::uint8_t> record) {
  if (record.size() != program_record::size) return std::nullopt;
  if (!std::equal(program_record::signature.begin(), program_record::signature.end(),
                  record.begin())) {
    return std::nullopt;
  }
  if (word_at(record, program_record::length_offset) != program_record::length) return std::nullopt;
  const auto name = record.subspan(program_record::name_offset, program_record::name_size);
  const auto end = std::find(name.begin(), name.end(), 0);
  if (end == name.end()) return std::nullopt;  // a name must end with a NUL inside its field
  return std::string(name.begin(), end);
}

ProgramFile open_program_file(const std::filesystem::path& file, std::string_view program_name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {nullptr, "no such file"};
  const std::optional<std::string> name = program_record_name(file_tail(file));
  if (!name) return {nullptr, "no program record"};
  if (!same_name(*name, program_name)) return {nullptr, "a program record for " + *name};
  // Every symbol is bound now: a module that wants a service this program does not have is
  // refused here rather than failing in the middle of its run. It is never unloaded.
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    return {nullptr, std::string("cannot load: ") + (why != nullptr ? why : "unknown reason")};
  }
  auto entry = reinterpret_cast<ProgramModuleEntry>(::dlsym(module, program_entry_name));
  if (entry == nullptr) return {nullptr, std::string("no entry ") + program_entry_name};
  return {entry, "program"};
}

namespace {

bool run_window_for_module(const ProgramHost* host, Window* window, int row, int col,
                           EventRecord* event) {
  try {
    *event = host->windows->run_window(*window, row, col);
    return true;
  } catch (...) {
    *static_cast<std::exception_ptr*>(host->stopped) = std::current_exception();
    return false;
  }
}

}  // namespace

bool run_program_module(ProgramModuleEntry entry, Screen& screen, WindowService& windows,
                        ProgramEnd& end) {
  std::exception_ptr stopped;
  const ProgramHost host{sizeof(Screen), sizeof(WindowService), &screen, &windows,
                         run_window_for_module, &stopped};
  const bool ran = entry(&host, &end) == 0;
  if (stopped) std::rethrow_exception(stopped);
  return ran;
}

}  // namespace platform

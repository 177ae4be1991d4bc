// Starting programs by name: the command's path, the programs linked in, then the file.
#include "platform/launcher/program_launcher.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/launcher/program_files.h"
#include "platform/screen/own_folder.h"

namespace platform {

namespace {

std::string capitals(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

std::string_view trim_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The path of a command's file split at its separators, and whether it stays inside the folder
// it is taken from: no drive, no leading separator, no "." or ".." step.
struct ProgramPlace {
  std::vector<std::string> steps;
  bool inside = true;
  std::string text() const {
    std::string joined;
    for (const std::string& step : steps) joined += (joined.empty() ? "" : "/") + step;
    return joined;
  }
};

ProgramPlace place_of(std::string_view path) {
  ProgramPlace place;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find_first_of("\\/", start);
    const std::string_view step = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (step.empty() || step == "." || step == ".." || step.find(':') != std::string_view::npos) {
      place.inside = false;
    }
    place.steps.emplace_back(step);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return place;
}

// A file that is there but not run is said in the terminal as well as in the trace; the
// program goes on without it. Through stdio: <iostream>'s start-up of the standard streams and
// their locale would cost every run a tenth of a trivial program's start.
void say_refused(std::string_view name, std::string_view place, std::string_view why) {
  std::fprintf(stderr, "%s: %.*s in %.*s is not run: %.*s\n", program_invocation_short_name,
               static_cast<int>(name.size()), name.data(), static_cast<int>(place.size()),
               place.data(), static_cast<int>(why.size()), why.data());
}

}  // namespace

ProgramLauncher::ProgramLauncher(Screen& screen, WindowService& windows)
    : m_screen(screen), m_windows(windows) {}

void ProgramLauncher::register_program(std::string file_name, ProgramEntry program) {
  m_programs[capitals(file_name)] = std::move(program);
}

void ProgramLauncher::set_program_folder(std::filesystem::path folder) {
  m_program_folder = std::move(folder);
}

int ProgramLauncher::run_program(std::string_view command) {
  std::string_view path = trim_blanks(command);
  if (path.size() >= 3 && capitals(path.substr(0, 3)) == "SUB" &&
      (path.size() == 3 || path[3] == ' ')) {
    path = trim_blanks(path.substr(3));
  }
  const ProgramPlace place = place_of(path);
  const std::string& file = place.steps.back();
  const std::string name = file.substr(0, file.rfind('.'));
  ProgramEnd end;
  if (const auto entry = m_programs.find(capitals(file)); entry != m_programs.end()) {
    m_screen.trace().run(name, true, place.text(), "linked in");
    const ProgramEntry program = entry->second;  // a copy: the program may register others
    end = program(m_screen, m_windows);
  } else {
    if (!m_program_folder) m_program_folder = own_folder();
    std::string what = place.inside ? "the programs' folder is unknown" : "not a place for programs";
    ProgramModuleEntry module_entry = nullptr;
    if (place.inside && !m_program_folder->empty()) {
      ProgramFile opened = open_program_file(*m_program_folder, place.text(), name);
      module_entry = opened.entry;
      what = std::move(opened.what);
    }
    m_screen.trace().run(name, module_entry != nullptr, place.text(), what);
    if (module_entry == nullptr) {
      if (what != "no such file") say_refused(name, place.text(), what);
      return run_not_found;
    }
    if (!run_program_module(module_entry, m_screen, m_windows, end)) {
      m_screen.trace().run(name, false, place.text(), "made for another build");
      say_refused(name, place.text(), "made for another build");
      return run_not_found;
    }
  }
  m_screen.trace().program_end(name, end.exit_code, end.first, end.second);
  return 0;
}

}  // namespace platform

// The browser's one module: dcsolve, dcdrill and the calculator in one WebAssembly module, so that
// the platform, the fonts, the pictures and the C++ runtime that every program uses are loaded
// once. The page starts a run with the program's name as argv[0] (the module's `thisProgram`);
// each name runs that program's own entry, exactly as its desktop main does.
#include <cstdio>
#include <string_view>

namespace dcsolve {
int run_program(int argc, char** argv);
}
namespace dcdrill {
int run_program(int argc, char** argv);
}

namespace {

struct Entry {
  std::string_view name;
  int (*run)(int argc, char** argv);
};

constexpr Entry programs[] = {
    {"dcsolve", dcsolve::run_program},
    {"dcdrill", dcdrill::run_program},
};

// As a bad command line ends a program: the message on standard error, exit code 2.
constexpr int exit_bad_input = 2;

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  for (const Entry& program : programs) {
    if (program.name == name) return program.run(argc, argv);
  }
  std::fprintf(stderr, "courseware: there is no program \"%.*s\" here; the programs are dcsolve and dcdrill\n",
               static_cast<int>(name.size()), name.data());
  return exit_bad_input;
}

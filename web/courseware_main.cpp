// The browser's one module: dcsolve, dcdrill and the calculator in one WebAssembly module, so that
// the platform, the fonts, the pictures and the C++ runtime that every program uses are loaded
// once. Its command line names the program first, as a multi-call program's does
// (`courseware dcsolve --ticks=4 0,0,0,1`): the rest goes to that program's own entry, the one
// its desktop main calls, with the program's name as its argv[0]. The page makes each run's
// instance of the module ahead of the run, before it knows which program the run is.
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
  const std::string_view name = argc > 1 && argv[1] != nullptr ? argv[1] : "";
  for (const Entry& program : programs) {
    if (program.name == name) return program.run(argc - 1, argv + 1);
  }
  std::fprintf(stderr,
               "courseware: there is no program \"%.*s\" here; the programs are dcsolve and "
               "dcdrill\n",
               static_cast<int>(name.size()), name.data());
  return exit_bad_input;
}

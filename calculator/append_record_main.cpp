// Build step: appends the program record to the freshly linked ZUMEX2.BBX. The loader maps the
// module by its own headers, so the bytes behind the image change nothing for it.
#include <cstdio>
#include <fstream>

#include "calculator/program_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argc > 0 ? argv[0] : "append_program_record");
    return 2;
  }
  const calculator::ProgramRecord record = calculator::program_record();
  std::ofstream out(argv[1], std::ios::binary | std::ios::app);
  out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot append the program record\n", argv[1]);
    return 1;
  }
  return 0;
}

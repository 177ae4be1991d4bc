#pragma once
// What only printing needs, cairo and the two dozen libraries below it, lives in the module
// courseware_print.so, which the menu loads the first time something is printed (print_loader.h):
// its start, and every session that prints nothing, never load them.
//
// The module exports one C function, found by name:
//   const course::PrintEntries* courseware_print_entries_v1()
// It returns the module's table of entries, plain functions that throw nothing. To print
// something new (a class report, say): add its entry at the end of PrintEntries, define it in
// print_module.cpp with the code it calls in the module's files (CMakeLists.txt names them), give
// it a wrapper in print_loader.h, and raise the version in the name, so that a stale module left
// from another build is refused instead of called.
#include <string>

#include "course/certificate.h"

namespace course {

struct PrintEntries {
  // write_certificate (certificate.h): an error text, or empty.
  std::string (*write_certificate)(const std::string& path, const Certificate& certificate);
};

constexpr const char* print_entries_name = "courseware_print_entries_v1";

using PrintEntriesFunction = const PrintEntries* (*)();

}  // namespace course

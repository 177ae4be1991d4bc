#pragma once
// The name a finished certificate file gets: never one that is taken, so that two menus printing
// the same exercise in the same second keep both certificates.
#include <string>

namespace course {

struct NamedFile {
  std::string path;   // the name given; empty when none could be
  std::string error;  // why not
};

// Gives the finished file `temporary` the first free name of `preferred` ("….pdf"), then
// "…-2.pdf", "…-3.pdf" and so on, in the same folder. Each name is taken in one step that fails
// when the name exists (a hard link, or an exclusive create where the folder has no hard links),
// and the temporary name is gone afterwards, whatever the outcome.
NamedFile give_free_name(const std::string& temporary, const std::string& preferred);

}  // namespace course

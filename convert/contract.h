#pragma once
// A broken invariant inside the conversions is a bug: stop at once and name the place.

#include <cstdio>
#include <cstdlib>

namespace convert {

inline void require(bool holds, const char* place) {
  if (!holds) {
    std::fprintf(stderr, "internal error: %s\n", place);
    std::abort();
  }
}

}  // namespace convert

/*
 * Copies the compiled-in picture records into one table and searches it by name; find_picture
 * leaves a miss to its caller, picture_named aborts. The table is not changed once built, so
 * pointers into it stay valid while the program runs.
 */
#include "platform/screen/picture.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "assets/assets.h"

namespace platform {

namespace {

// The store never changes while a program runs, so one table built on first use serves all.
const std::vector<Picture>& all_pictures() {
  static const std::vector<Picture> pictures = [] {
    std::vector<Picture> made;
    for (const assets::PictureData& data : assets::pictures()) {
      made.push_back(Picture{data.name, data.width, data.height, data.cells, data.runs, data.row_runs});
    }
    return made;
  }();
  return pictures;
}

}  // namespace

int Picture::cell(int x, int y) const {
  if (cells == nullptr || x < 0 || y < 0 || x >= width || y >= height) return transparent;
  // Rows lie end to end: with width 10, cell (3, 2) is at 2 * 10 + 3 = 23.
  return cells[y * width + x];
}

const Picture* find_picture(std::string_view name) {
  for (const Picture& picture : all_pictures()) {
    if (picture.name == name) return &picture;
  }
  return nullptr;
}

const Picture& picture_named(std::string_view name) {
  const Picture* picture = find_picture(name);
  if (picture == nullptr) {
    // A string_view need not end in a null, so its length is passed too.
    std::fprintf(stderr, "internal error: picture_named: no picture \"%.*s\" in the store\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return *picture;
}

}  // namespace platform

#pragma once
// The outline faces the certificate is drawn in: the same faces the screen's bitmap fonts were
// baked from (tools/bake_fonts.sh), read from the Debian font packages with FreeType, so that
// the page prints sharp at any size and the PDF carries the fonts it needs.
#include <cairo.h>

#include <map>
#include <string>
#include <string_view>

namespace course {

// A bitmap font and its source: the face's file and the size it was baked at, in pixels an em.
struct OutlineFace {
  std::string_view font;
  std::string_view file;
  double em_pixels;
};

// The source of a bitmap font the certificate uses; nullptr for any other.
const OutlineFace* outline_face_of(std::string_view bitmap_font);

// The faces opened for one page. A face whose file cannot be read is nullptr, and its lines are
// drawn with the bitmap font instead.
class OpenFaces {
 public:
  OpenFaces() = default;
  ~OpenFaces();
  OpenFaces(const OpenFaces&) = delete;
  OpenFaces& operator=(const OpenFaces&) = delete;

  cairo_font_face_t* face(std::string_view bitmap_font);

 private:
  std::map<std::string, cairo_font_face_t*, std::less<>> m_faces;
};

}  // namespace course

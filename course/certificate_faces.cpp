#include "course/certificate_faces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace course {

namespace {

constexpr std::string_view liberation = "/usr/share/fonts/truetype/liberation2/";

// The em sizes are those the bitmap fonts were baked at (the "source:" line of each file in
// assets/fonts), so that a line keeps the size and the width the student saw on the screen.
const OutlineFace faces[] = {
    {"Old English 36", "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf", 33},
    {"Helv Normal 16", "LiberationSans-Regular.ttf", 14},
    {"Helv Normal 18", "LiberationSans-Regular.ttf", 16},
    {"Helv Bold 16", "LiberationSans-Bold.ttf", 14},
    {"Tms Rmn Norm 16", "LiberationSerif-Regular.ttf", 14},
    // The class report's titles: a bold serif that no screen font is baked from.
    {"Tms Rmn Bold", "LiberationSerif-Bold.ttf", 14},
};

std::string path_of(const OutlineFace& face) {
  return face.file.front() == '/' ? std::string(face.file) : std::string(liberation) + std::string(face.file);
}

const cairo_user_data_key_t ft_face_key{};

// One FreeType library for the process: cairo keeps faces in caches of its own that may outlast
// any one page, and they need the library to stay.
FT_Library freetype() {
  static FT_Library library = [] {
    FT_Library opened = nullptr;
    return FT_Init_FreeType(&opened) == 0 ? opened : nullptr;
  }();
  return library;
}

}  // namespace

const OutlineFace* outline_face_of(std::string_view bitmap_font) {
  for (const OutlineFace& face : faces) {
    if (face.font == bitmap_font) return &face;
  }
  return nullptr;
}

cairo_font_face_t* OpenFaces::face(std::string_view bitmap_font) {
  if (auto kept = m_faces.find(bitmap_font); kept != m_faces.end()) return kept->second;
  cairo_font_face_t* made = nullptr;
  const OutlineFace* source = outline_face_of(bitmap_font);
  FT_Library library = source != nullptr ? freetype() : nullptr;
  FT_Face ft_face = nullptr;
  if (source != nullptr && library != nullptr && FT_New_Face(library, path_of(*source).c_str(), 0, &ft_face) == 0) {
    made = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    // The FreeType face lives as long as cairo's face, which may outlast this page's use of it.
    if (cairo_font_face_set_user_data(made, &ft_face_key, ft_face,
                                      [](void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }) !=
        CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(made);
      FT_Done_Face(ft_face);
      made = nullptr;
    }
  }
  m_faces.emplace(std::string(bitmap_font), made);
  return made;
}

OpenFaces::~OpenFaces() {
  for (auto& [name, face] : m_faces) {
    if (face != nullptr) cairo_font_face_destroy(face);
  }
}

}  // namespace course

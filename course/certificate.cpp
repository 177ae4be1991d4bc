#include "course/certificate.h"

#include "course/certificate_faces.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "course/certificate_file.h"
#include "platform/screen/font.h"
#include "platform/screen/framebuffer.h"
#include "platform/screen/pc_chars.h"

namespace course {

namespace {

constexpr double page_width = certificate_width;
constexpr double page_height = certificate_height;
// No text comes nearer to the page's sides than this; the border lies at 28 to 38.
constexpr double text_margin = 60;

// One line of the page: font, size of one font pixel in points, top of its line box, colour.
struct PageText {
  std::string_view font;
  double pixel;
  double top;
  int colour;
};

constexpr PageText heading{"Old English 36", 2.2, 62, 1};
constexpr PageText certifies{"Helv Normal 16", 1.3, 170, 0};
constexpr PageText student{"Helv Bold 16", 2.6, 205, 4};
constexpr PageText completed{"Helv Normal 16", 1.3, 280, 0};
constexpr PageText exercise{"Helv Normal 18", 2.0, 312, 1};
constexpr PageText outcome{"Helv Normal 16", 1.3, 405, 0};
constexpr PageText dated{"Helv Normal 16", 1.3, 440, 0};
constexpr PageText maker{"Tms Rmn Norm 16", 1.1, 515, 8};

// A line's face: the outline face its bitmap font was baked from, or the bitmap font itself
// where that face is not installed.
struct LineFace {
  const platform::Font* font;        // the bitmap font: the line box's height and baseline
  cairo_font_face_t* outline;        // nullptr: drawn with the bitmap font
  double em_pixels;                  // the outline face's size, in font pixels an em
};

LineFace face_of(OpenFaces& faces, std::string_view font_name) {
  const platform::Font* font = platform::find_font(font_name);
  if (font == nullptr) font = &platform::standard_font();
  const OutlineFace* source = outline_face_of(font_name);
  cairo_font_face_t* outline = faces.face(font_name);
  return {font, outline, source != nullptr && outline != nullptr ? source->em_pixels : 0};
}

// The width of a text in font pixels: the outline face's advances at its baked size, or the
// bitmap font's.
double text_pixels(cairo_t* cr, const LineFace& face, std::string_view pc_text) {
  if (face.outline == nullptr) return face.font->text_width(pc_text);
  cairo_set_font_face(cr, face.outline);
  cairo_set_font_size(cr, face.em_pixels);
  const std::string utf8 = platform::pc_to_utf8(pc_text);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, utf8.c_str(), &extents);
  return extents.x_advance;
}

// A line centred on the page; one too long for it (a long name in the large letters) is drawn
// smaller, in the middle of its line's height, so that it stays inside the border.
LinePlace place_on_page(cairo_t* cr, const LineFace& face, double pixel, double top,
                        std::string_view pc_text) {
  const double width = text_pixels(cr, face, pc_text);
  const double widest = page_width - 2 * text_margin;
  const int height = face.font->height();
  LinePlace place{0, top, pixel, width * pixel, height * pixel};
  if (place.width > widest) {
    place.pixel = widest / width;
    place.width = widest;
    place.height = height * place.pixel;
    place.top = top + height * (pixel - place.pixel) / 2;
  }
  place.x = (page_width - place.width) / 2;
  return place;
}

void set_colour(cairo_t* cr, int colour) {
  std::uint32_t rgb = platform::palette_rgb[static_cast<std::size_t>(colour & 0x0F)];
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// The text centred on the page in its outline face, on the bitmap font's baseline, as text that
// the PDF carries with its font.
void draw_outline_text(cairo_t* cr, const LineFace& face, const LinePlace& place, std::string_view pc_text) {
  cairo_set_font_face(cr, face.outline);
  cairo_set_font_size(cr, face.em_pixels * place.pixel);
  cairo_move_to(cr, place.x, place.top + face.font->ascent() * place.pixel);
  cairo_show_text(cr, platform::pc_to_utf8(pc_text).c_str());
}

// Without its outline face, the text in the bitmap font: every run of set pixels in a glyph row
// one rectangle, all of them filled as one path so that no seams show between neighbours.
void draw_bitmap_text(cairo_t* cr, const LineFace& face, const LinePlace& place, std::string_view pc_text) {
  const platform::Font* font = face.font;
  double x = place.x;
  for (char c : pc_text) {
    const auto code = static_cast<std::uint8_t>(c);
    const platform::GlyphBitmap glyph = font->glyph(code);
    for (int row = 0; row < font->height(); ++row) {
      int column = 0;
      while (column < glyph.advance()) {
        if (!glyph.pixel(column, row)) {
          ++column;
          continue;
        }
        int end = column;
        while (end < glyph.advance() && glyph.pixel(end, row)) ++end;
        cairo_rectangle(cr, x + column * place.pixel, place.top + row * place.pixel,
                        (end - column) * place.pixel, place.pixel);
        column = end;
      }
    }
    x += glyph.advance() * place.pixel;
  }
}

void draw_text(cairo_t* cr, OpenFaces& faces, const PageText& line, std::string_view pc_text) {
  const LineFace face = face_of(faces, line.font);
  const LinePlace place = place_on_page(cr, face, line.pixel, line.top, pc_text);
  set_colour(cr, line.colour);
  if (face.outline != nullptr) {
    draw_outline_text(cr, face, place, pc_text);
  } else {
    draw_bitmap_text(cr, face, place, pc_text);
    cairo_fill(cr);
  }
}

void draw_border(cairo_t* cr) {
  set_colour(cr, 1);
  cairo_set_line_width(cr, 4);
  cairo_rectangle(cr, 28, 28, page_width - 56, page_height - 56);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 38, 38, page_width - 76, page_height - 76);
  cairo_stroke(cr);
}

cairo_status_t write_to_fd(void* closure, const unsigned char* data, unsigned int length) {
  const int fd = *static_cast<int*>(closure);
  while (length > 0) {
    ssize_t put = ::write(fd, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return CAIRO_STATUS_WRITE_ERROR;
    data += put;
    length -= static_cast<unsigned int>(put);
  }
  return CAIRO_STATUS_SUCCESS;
}

// The page's lines from the top, each with its text.
std::vector<std::pair<PageText, std::string>> page_lines(const Certificate& c) {
  return {{heading, "Certificate"},
          {certifies, "THIS CERTIFIES THAT"},
          {student, c.student},
          {completed, "HAS COMPLETED THE EXERCISE"},
          {exercise, c.exercise_name},
          {outcome, "ELAPSED TIME  " + c.elapsed + "      " + c.result_label + "  " +
                        c.result_text + " %"},
          {dated, c.date},
          {maker, "DC Circuit Courseware"}};
}

std::string draw_page(int fd, const Certificate& c) {
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(write_to_fd, &fd, page_width, page_height);
  const std::string title = platform::pc_to_utf8("Certificate: " + c.student + ", " +
                                                 c.exercise_name);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR,
                                 platform::pc_to_utf8(c.student).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "DC circuit courseware");
  cairo_t* cr = cairo_create(surface);
  draw_border(cr);
  OpenFaces faces;
  for (const auto& [line, text] : page_lines(c)) draw_text(cr, faces, line, text);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

}  // namespace

std::vector<LinePlace> certificate_lines(const Certificate& certificate) {
  // Measured as the page draws them, on a surface that keeps nothing.
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
  cairo_t* cr = cairo_create(surface);
  OpenFaces faces;
  std::vector<LinePlace> places;
  for (const auto& [line, text] : page_lines(certificate)) {
    places.push_back(place_on_page(cr, face_of(faces, line.font), line.pixel, line.top, text));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return places;
}

std::string write_certificate(const std::string& path, const Certificate& certificate,
                              std::string* written_to) {
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return "cannot write the certificate " + path + ": " + std::strerror(errno);
  std::string error = draw_page(fd, certificate);
  if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
  if (::fchmod(fd, 0644) != 0 && error.empty()) error = std::strerror(errno);
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return "cannot write the certificate " + path + ": " + error;
  }
  const NamedFile named = give_free_name(temp, path);
  if (!named.error.empty()) return "cannot write the certificate " + path + ": " + named.error;
  if (written_to != nullptr) *written_to = named.path;
  return {};
}

}  // namespace course

#include "course/certificate.h"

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

// A line centred on the page; one too long for it (a long name in the large letters) is drawn
// smaller, in the middle of its line's height, so that it stays inside the border.
LinePlace place_on_page(const platform::Font& font, double pixel, double top,
                        std::string_view pc_text) {
  const int text_pixels = font.text_width(pc_text);
  const double widest = page_width - 2 * text_margin;
  LinePlace place{0, top, pixel, text_pixels * pixel, font.height() * pixel};
  if (place.width > widest) {
    place.pixel = widest / text_pixels;
    place.width = widest;
    place.height = font.height() * place.pixel;
    place.top = top + font.height() * (pixel - place.pixel) / 2;
  }
  place.x = (page_width - place.width) / 2;
  return place;
}

void set_colour(cairo_t* cr, int colour) {
  std::uint32_t rgb = platform::palette_rgb[static_cast<std::size_t>(colour & 0x0F)];
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

// The text centred on the page, every run of set pixels in a glyph row one rectangle, all of
// them filled as one path so that no seams show between neighbouring pixels.
void draw_text(cairo_t* cr, const PageText& line, std::string_view pc_text) {
  const platform::Font* font = platform::find_font(line.font);
  if (font == nullptr) font = &platform::standard_font();
  const LinePlace place = place_on_page(*font, line.pixel, line.top, pc_text);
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
  set_colour(cr, line.colour);
  cairo_fill(cr);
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
  for (const auto& [line, text] : page_lines(c)) draw_text(cr, line, text);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

}  // namespace

std::vector<LinePlace> certificate_lines(const Certificate& certificate) {
  std::vector<LinePlace> places;
  for (const auto& [line, text] : page_lines(certificate)) {
    const platform::Font* font = platform::find_font(line.font);
    if (font == nullptr) font = &platform::standard_font();
    places.push_back(place_on_page(*font, line.pixel, line.top, text));
  }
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

#pragma once
// The certificate of a completed exercise: one page of PDF in the faces of the courseware's fonts.
#include <string>
#include <string_view>
#include <vector>

namespace course {

struct Certificate {
  std::string student;        // PC characters
  std::string exercise_name;  // PC characters, trailing blanks removed
  std::string date;           // "20 DECEMBER 2026"
  std::string elapsed;        // "00:04:12"
  std::string result_label;   // "GRADE" (dcsolve) or "SCORE" (dcdrill)
  std::string result_text;    // "86.6"
};

// Where a line of the page stands, in points: its left edge, the top of its line box, the size
// of one font pixel, its width and height. Each line is centred; one too long for the page (a
// long name in the large letters) is drawn smaller, so that it keeps clear of the border.
struct LinePlace {
  double x;
  double top;
  double pixel;
  double width;
  double height;
};
inline constexpr double certificate_width = 842;   // A4 landscape, in points
inline constexpr double certificate_height = 595;

// The places of the page's lines, from the top.
std::vector<LinePlace> certificate_lines(const Certificate& certificate);

// Writes the certificate to `path` (A4 landscape). The page is drawn in the outline faces the
// screen's fonts were baked from (course/certificate_faces.h), at the sizes of the screen's
// letters, as text with its fonts embedded, so that it prints sharp; a face that is not
// installed leaves its lines in the bitmap font, each glyph pixel a small square. The PDF's
// title names the student and the exercise so that a search finds it. The file appears whole or
// not at all (a temporary file beside it, then named). A taken name is never replaced: the file
// gets the next free one ("…-2.pdf"), which `written_to` receives. Returns an error text, or empty.
std::string write_certificate(const std::string& path, const Certificate& certificate,
                              std::string* written_to = nullptr);

}  // namespace course

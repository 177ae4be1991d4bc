/*
 * Draws the class report as a PDF with cairo: the grid pages with a row for each student, a page
 * of histograms for each of three exercise groups, then a page of progress charts for each
 * student. The drawing goes into a temporary file beside the target, which gets its final name
 * after drawing, syncing and closing have succeeded. Grid column i, cells[i] and exercises()[i]
 * are the same exercise throughout. Positions are in points from the top left with y growing
 * downward, and text() takes PC characters and converts them to UTF-8.
 */
#include "course/class_report_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "course/certificate_faces.h"
#include "course/certificate_file.h"
#include "course/exercises.h"
#include "platform/screen/pc_chars.h"

namespace course {

namespace {

constexpr double page_width = 842;  // A4 landscape, in points
constexpr double page_height = 595;
constexpr double margin = 36;

// The outline faces of the screen's Helv and Tms Rmn fonts.
constexpr const char* sans = "Liberation Sans";
constexpr const char* serif = "Liberation Serif";

struct Rgb {
  double r, g, b;
};
// Splits 0xRRGGBB into the 0 to 1 parts cairo takes: 0x0000AA gives a blue of 170 / 255, about
// 0.67.
constexpr Rgb rgb(unsigned value) {
  return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}
constexpr Rgb ink = rgb(0x000000);
constexpr Rgb heading_blue = rgb(0x0000AA);
constexpr Rgb rule_grey = rgb(0x999999);
constexpr Rgb light_grey = rgb(0xEEEEEE);
constexpr Rgb grey_text = rgb(0x555555);

// Each band: the cell's fill in the grid and the bar's colour in the histograms.
struct BandLook {
  Rgb fill;
  Rgb bar;
  std::string_view legend;
};
// The entries stand in the order of Band (Low, Middle, High) because look_of uses the band as the
// index; the two must change together.
constexpr std::array<BandLook, 3> band_looks{{
    {rgb(0xF8C8C8), rgb(0xAA0000), "UNDER 70 %"},
    {rgb(0xF8EBA8), rgb(0xAA5500), "70 TO 90 %"},
    {rgb(0xC4E8C4), rgb(0x00AA00), "90 % AND MORE"},
}};
const BandLook& look_of(double result) { return band_looks[static_cast<std::size_t>(band_of(result))]; }

// The grid's columns.
constexpr double name_width = 150;
// Between the margins 770 points are left, less 150 for the name and 2 * 42 for the summary: 536,
// which is room for 19 columns of 27.
constexpr double cell_width = 27;
constexpr double summary_width = 42;
constexpr double row_height = 20;
constexpr double grid_top = 142;  // room above for the title and three lines of notes
constexpr double grid_bottom = page_height - margin - 70;  // the legend of the columns below
// grid_bottom is 595 - 36 - 70 = 489, so (489 - 142) / 20 = 17.35 gives 17 whole rows, and the
// last page takes 14 students.
constexpr std::size_t rows_a_page = static_cast<std::size_t>((grid_bottom - grid_top) / row_height);
constexpr std::size_t last_page_rows = rows_a_page - 3;  // the class's summary takes three

void set(cairo_t* cr, Rgb colour) { cairo_set_source_rgb(cr, colour.r, colour.g, colour.b); }

// The faces read from their files, as the certificate's are (course/certificate_faces.h):
// picked by family name, fontconfig might stand in another face, and it keeps memory it never
// gives back. Without the file, the family by name.
void select_face(cairo_t* cr, const char* face, bool bold) {
  // Static, so the set of faces outlives one call and one report.
  static OpenFaces faces;
  // The face is recognised by its pointer, not its letters, so callers have to pass the constants
  // sans or serif themselves.
  const std::string_view font = face == serif ? (bold ? "Tms Rmn Bold" : "Tms Rmn Norm 16")
                                              : (bold ? "Helv Bold 16" : "Helv Normal 16");
  if (cairo_font_face_t* outline = faces.face(font)) {
    // The face is not destroyed here: cairo takes a reference of its own, and the pointer stays
    // with faces.
    cairo_set_font_face(cr, outline);
  } else {
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
}

enum class Align { Left, Centre, Right };

// A line of text with its baseline at y; x is its left edge, centre or right edge.
void text(cairo_t* cr, double x, double y, std::string_view pc_text, double size,
          Rgb colour = ink, Align align = Align::Left, bool bold = false,
          const char* face = sans) {
  const std::string utf8 = platform::pc_to_utf8(pc_text);
  select_face(cr, face, bold);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  // Extents are measured in the current face and size, so both have to be set before this call.
  cairo_text_extents(cr, utf8.c_str(), &extents);
  if (align == Align::Centre) x -= extents.x_advance / 2;
  if (align == Align::Right) x -= extents.x_advance;
  set(cr, colour);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, utf8.c_str());
}

// A text cut with "..." to fit `width`.
std::string fitted(cairo_t* cr, std::string pc_text, double width, double size, bool bold) {
  // Measures in sans at the given size and weight; the text() call that draws the result has to
  // use the same ones, or the cut no longer fits.
  select_face(cr, sans, bold);
  cairo_set_font_size(cr, size);
  auto too_wide = [&](const std::string& t) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, platform::pc_to_utf8(t).c_str(), &extents);
    return extents.x_advance > width;
  };
  // A text that fits comes back unchanged. Otherwise characters go from the end until the rest and
  // the dots fit, down to the dots alone; a PC character is one byte, so none is split.
  if (!too_wide(pc_text)) return pc_text;
  while (!pc_text.empty() && too_wide(pc_text + "...")) pc_text.pop_back();
  return pc_text + "...";
}

void box(cairo_t* cr, double x, double y, double w, double h, Rgb fill) {
  set(cr, fill);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb colour, double width = 0.5) {
  set(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

std::string local_text(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char out[64];
  // strftime returns 0 when the text does not fit, which gives an empty string rather than an
  // undefined buffer.
  const std::size_t size = std::strftime(out, sizeof out, format, &local);
  return std::string(out, size);
}

// The page's title and the line under it.
void page_title(cairo_t* cr, std::string_view title, std::string_view subtitle) {
  text(cr, margin, margin + 18, title, 20, heading_blue, Align::Left, true, serif);
  if (!subtitle.empty()) text(cr, margin, margin + 36, subtitle, 9, grey_text);
}

// The short label of an exercise's column: dcsolve's by number, dcdrill's as D1 to D5.
std::string column_label(const Exercise& exercise) {
  return (exercise.program == "dcdrill" ? "D" : "") + std::to_string(exercise.number);
}

std::string plural(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// What a cell shows: the best result, else what the attempts came to.
std::string cell_text(const Cell& cell) {
  // The logged text is preferred so that the report shows what the student saw; a record without
  // one gets its number at one decimal.
  if (cell.best) return cell.best_text.empty() ? result_text(*cell.best) : cell.best_text;
  // One attempt that ended with QUIT is enough for QUIT, even if a later one ended with no result.
  return cell.quit ? "QUIT" : "NONE";
}

// The sentences under the title that say what was read and what was not.
std::vector<std::string> reading_notes(const ClassSummary& summary, const ReadNotes& notes) {
  // The order is a priority: grid_pages has room for three lines, so the counts come first and the
  // skipped lines last.
  std::vector<std::string> lines;
  std::string read = plural(summary.results, "result", "results") + " of " +
                     plural(summary.students.size(), "student", "students") + " from " +
                     plural(notes.read.size(), "file", "files");
  if (notes.duplicates > 0) read += " (" + plural(notes.duplicates, "line", "lines") + " seen twice, counted once)";
  lines.push_back(read + ".");
  // The openings NO and NOT carry meaning, since grid_pages prints sentences that begin with them
  // in red.
  if (summary.results == 0) lines.push_back("NO RESULTS TO REPORT.");
  for (const std::string& file : notes.missing) lines.push_back("NOT READ (MISSING OR NOT A FILE): " + file);
  if (!notes.skipped.empty()) {
    std::string skipped = plural(notes.skipped.size(), "line was", "lines were") + " skipped, not results:";
    std::string file;
    std::size_t listed = 0;
    for (const SkippedLine& s : notes.skipped) {
      if (listed == 12) {
        skipped += " ...";
        break;
      }
      skipped += (s.file != file ? (listed ? "; " : " ") + s.file + " line " : ", ") + std::to_string(s.line);
      file = s.file;
      ++listed;
    }
    lines.push_back(skipped);
  }
  return lines;
}

// Also valid one past the last exercise, where it gives the right edge of the grid's cells and the
// start of DONE: column 0 is at 186, column 2 at 240.
double column_x(std::size_t column) { return margin + name_width + column * cell_width; }

void grid_header(cairo_t* cr) {
  const auto list = exercises();
  // The groups over their columns, then each column's label.
  std::size_t first = 0;
  // Runs one step past the end so that the last group is closed too. With groups A A B, i = 2
  // closes columns 0 and 1, and i = 3 closes column 2. Exercises of a group have to stand
  // together, or its heading appears more than once.
  for (std::size_t i = 1; i <= list.size(); ++i) {
    if (i < list.size() && list[i].group == list[first].group) continue;
    const double left = column_x(first), right = column_x(i);
    text(cr, (left + right) / 2, grid_top - 22, group_heading(list[first].group), 7, heading_blue,
         Align::Centre, true);
    line(cr, left + 2, grid_top - 18, right - 2, grid_top - 18, heading_blue);
    first = i;
  }
  text(cr, margin, grid_top - 6, "STUDENT", 8, ink, Align::Left, true);
  for (std::size_t i = 0; i < list.size(); ++i) {
    text(cr, column_x(i) + cell_width / 2, grid_top - 6, column_label(list[i]), 8, ink, Align::Centre, true);
  }
  const double summary_x = column_x(list.size());
  text(cr, summary_x + summary_width / 2, grid_top - 6, "DONE", 8, ink, Align::Centre, true);
  text(cr, summary_x + summary_width * 1.5, grid_top - 6, "MEAN", 8, ink, Align::Centre, true);
  line(cr, margin, grid_top, summary_x + 2 * summary_width, grid_top, ink);
}

void grid_row(cairo_t* cr, double top, const StudentRow& row) {
  const auto list = exercises();
  text(cr, margin + 2, top + 13, fitted(cr, row.name, name_width - 6, 8, false), 8);
  std::vector<double> bests;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // In range because summarise_results sizes cells to exercises() when it makes the row.
    const Cell& cell = row.cells[i];
    // An exercise never tried stays white, which sets it apart from the light grey of one tried
    // without a result.
    if (cell.attempts == 0) continue;
    const double x = column_x(i);
    if (cell.best) {
      box(cr, x + 0.5, top + 0.5, cell_width - 1, row_height - 1, look_of(*cell.best).fill);
      bests.push_back(*cell.best);
    } else {
      box(cr, x + 0.5, top + 0.5, cell_width - 1, row_height - 1, light_grey);
    }
    text(cr, x + cell_width / 2, top + 9, cell_text(cell), cell.best ? 7.5 : 6, ink, Align::Centre, cell.best.has_value());
    text(cr, x + cell_width / 2, top + 17, "x" + std::to_string(cell.attempts), 5.5, grey_text, Align::Centre);
  }
  const double summary_x = column_x(list.size());
  text(cr, summary_x + summary_width / 2, top + 13, std::to_string(bests.size()) + "/" + std::to_string(list.size()), 8,
       ink, Align::Centre);
  if (!bests.empty()) {
    // The mean is taken over the exercises with a result, not over all: bests of 80 and 90 give
    // 85.0 whatever is still open. Without a result the column stays blank and nothing is divided
    // by zero.
    double sum = 0;
    for (double b : bests) sum += b;
    text(cr, summary_x + summary_width * 1.5, top + 13, result_text(sum / bests.size()), 8, ink, Align::Centre, true);
  }
  line(cr, margin, top + row_height, summary_x + 2 * summary_width, top + row_height, rule_grey, 0.3);
}

// The class's summary of each column: the median of the best results, how many students have
// a result, and how many of them are under 70 %.
void grid_column_summary(cairo_t* cr, double top, const ClassSummary& summary) {
  // Takes up three row heights from top, the three that last_page_rows sets aside. Bests of 60, 75
  // and 95 give a median of 75.0, 3 students with a result and 1 under 70 %.
  const auto list = exercises();
  text(cr, margin + 2, top + 13, "CLASS MEDIAN", 8, ink, Align::Left, true);
  text(cr, margin + 2, top + row_height + 11, "STUDENTS WITH A RESULT", 7, ink, Align::Left, true);
  text(cr, margin + 2, top + 2 * row_height + 9, "OF THEM UNDER 70 %", 7, ink, Align::Left, true);
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::vector<double> bests;
    std::size_t low = 0;
    for (const StudentRow& row : summary.students) {
      if (!row.cells[i].best) continue;
      bests.push_back(*row.cells[i].best);
      if (band_of(*row.cells[i].best) == Band::Low) ++low;
    }
    const double centre = column_x(i) + cell_width / 2;
    // With no result in the column the median is left blank, while the two counts below still
    // print 0.
    if (auto median = median_of(bests)) text(cr, centre, top + 13, result_text(*median), 7, ink, Align::Centre, true);
    text(cr, centre, top + row_height + 11, std::to_string(bests.size()), 7, ink, Align::Centre);
    text(cr, centre, top + 2 * row_height + 9, std::to_string(low), 7, low > 0 ? band_looks[0].bar : ink,
         Align::Centre);
  }
  line(cr, margin, top, column_x(list.size()) + 2 * summary_width, top, ink);
}

// The names of the columns and the bands' colours, under the grid.
void grid_legend(cairo_t* cr) {
  const auto list = exercises();
  double y = grid_bottom + 14;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Four names a line at steps of 190 points, 760 of the 770 between the margins; y moves down
    // before the fifth, the ninth and so on.
    const double x = margin + (i % 4) * 190;
    if (i > 0 && i % 4 == 0) y += 10;
    text(cr, x, y, column_label(list[i]) + "  " + std::string(list[i].name), 6.5, grey_text);
  }
  // Counted from the last line of names, so the colour key moves down as exercises are added.
  y += 16;
  double x = margin;
  for (const BandLook& look : band_looks) {
    box(cr, x, y - 7, 10, 9, look.fill);
    text(cr, x + 14, y, look.legend, 7);
    x += 90;
  }
  box(cr, x, y - 7, 10, 9, light_grey);
  text(cr, x + 14, y, "QUIT OR NO RESULT ONLY", 7);
  text(cr, x + 150, y, "EACH CELL: THE BEST RESULT, xN THE NUMBER OF ATTEMPTS", 7, grey_text);
}

void grid_pages(cairo_t* cr, const ReportHeading& heading, const ClassSummary& summary,
                const ReadNotes& notes) {
  const std::vector<std::string> sentences = reading_notes(summary, notes);
  // Each page's first row: a full page holds rows_a_page students, the last one leaves room for
  // the class's summary under its rows.
  std::vector<std::size_t> firsts{0};
  for (std::size_t left = summary.students.size(); left > last_page_rows;) {
    // Taking at most left - 1 keeps a student for the last page, so the class's summary does not
    // stand there alone. 16 students split into 15 and 1; 40 into 17, 17 and 6.
    const std::size_t take = std::min(rows_a_page, left - 1);
    firsts.push_back(firsts.back() + take);
    left -= take;
  }
  // Closes the last page's range. Without students firsts is 0, 0, which still makes one page with
  // the notes, the header and the summary.
  firsts.push_back(summary.students.size());
  const std::size_t pages = firsts.size() - 1;
  for (std::size_t page = 0; page < pages; ++page) {
    page_title(cr, "CLASS REPORT: " + heading.scope,
               "Made " + local_text(heading.made, "%Y-%m-%d %H:%M") +
                   (pages > 1 ? "   page " + std::to_string(page + 1) + " of " + std::to_string(pages) : ""));
    double y = margin + 50;
    for (const std::string& sentence : sentences) {
      if (y > grid_top - 34) break;  // three lines at most, above the groups' headings
      text(cr, margin, y, fitted(cr, sentence, page_width - 2 * margin, 8, false), 8,
           sentence.starts_with("NO ") || sentence.starts_with("NOT ") ? rgb(0xAA0000) : ink);
      y += 10;
    }
    grid_header(cr);
    double top = grid_top;
    for (std::size_t i = firsts[page]; i < firsts[page + 1]; ++i) {
      grid_row(cr, top, summary.students[i]);
      top += row_height;
    }
    if (page + 1 == pages) grid_column_summary(cr, top, summary);
    grid_legend(cr);
    cairo_show_page(cr);
  }
}

// One histogram of the class's best results in an exercise: ten bars of ten per cent each.
void histogram(cairo_t* cr, double x, double y, double w, double h, const Exercise& exercise,
               std::size_t column, const ClassSummary& summary) {
  std::array<int, 10> bins{};
  std::vector<double> bests;
  std::size_t without = 0;
  for (const StudentRow& row : summary.students) {
    const Cell& cell = row.cells[column];
    if (cell.best) {
      bests.push_back(*cell.best);
      // 86.6 / 10 is cut to 8, the bar from 80 to 90. A full 100 would give 10, so the clamp puts
      // it into the last bar with the nineties.
      bins[static_cast<std::size_t>(std::clamp(static_cast<int>(*cell.best / 10), 0, 9))]++;
    } else if (cell.attempts > 0) {
      // Counts students who tried and have no completed result; those who never tried appear in
      // neither figure.
      ++without;
    }
  }
  text(cr, x, y + 10, fitted(cr, column_label(exercise) + "  " + std::string(exercise.name), w, 8, true), 8,
       heading_blue, Align::Left, true);
  const double chart_top = y + 30, chart_bottom = y + h - 34, chart_left = x + 16, chart_width = w - 20;
  // The tallest bar fills the chart and the others scale to it: where it stands for 4 students, a
  // bar of 1 is a quarter as high. Heights therefore compare within one chart, not between two.
  const int tallest = std::max(1, *std::max_element(bins.begin(), bins.end()));
  line(cr, chart_left, chart_bottom, chart_left + chart_width, chart_bottom, ink);
  const double bar = chart_width / 10;
  for (std::size_t i = 0; i < bins.size(); ++i) {
    if (bins[i] > 0) {
      const double height = (chart_bottom - chart_top) * bins[i] / tallest;
      // Coloured by the bar's lower edge. The bands change at 70 and 90, which are bar edges too,
      // so no bar mixes two bands.
      box(cr, chart_left + i * bar + 1, chart_bottom - height, bar - 2, height, look_of(i * 10.0).bar);
      text(cr, chart_left + (i + 0.5) * bar, chart_bottom - height - 2, std::to_string(bins[i]), 6, ink, Align::Centre);
    }
    if (i % 2 == 0) text(cr, chart_left + i * bar, chart_bottom + 8, std::to_string(i * 10), 5.5, grey_text, Align::Centre);
  }
  text(cr, chart_left + chart_width, chart_bottom + 8, "100", 5.5, grey_text, Align::Centre);
  std::string said = plural(bests.size(), "student", "students") + " with a result";
  if (without > 0) said += ", " + std::to_string(without) + " with none (quit)";
  text(cr, x, chart_bottom + 19, said, 6.5, grey_text);
  if (auto median = median_of(bests)) {
    // The median uses the same 0 to 100 axis as the bars: 85 falls in the middle of the bar from
    // 80 to 90.
    const double mx = chart_left + chart_width * *median / 100;
    set(cr, ink);
    const double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
    line(cr, mx, chart_top - 4, mx, chart_bottom, ink, 0.8);
    // The dash belongs to the drawing state and would carry over to the lines drawn after this, so
    // it is switched off again.
    cairo_set_dash(cr, nullptr, 0, 0);
    text(cr, x, chart_bottom + 28, "MEDIAN " + result_text(*median) + " %", 7, ink, Align::Left, true);
  } else {
    text(cr, x, chart_bottom + 28, "NO RESULTS YET", 7, grey_text);
  }
}

void group_pages(cairo_t* cr, const ClassSummary& summary) {
  const auto list = exercises();
  // Charts of 220 points with gaps of 10 fill 96 to 316 and 326 to 546 on a page 595 high, so a
  // group has room for two rows, eight exercises.
  constexpr int across = 4;
  const double w = (page_width - 2 * margin) / across, h = 220;
  for (Group group : {Group::DcCircuits, Group::AcItems, Group::Drills}) {
    page_title(cr, std::string(group_heading(group)) + ": BEST RESULTS OF THE CLASS",
               "Each chart counts the students by their best result in the exercise, in steps of 10 %; "
               "the dashed line is the median.");
    int placed = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].group != group) continue;
      // placed counts within the group and sets the position (5 is the second chart of the second
      // row), while i stays the exercise's column in the cells.
      histogram(cr, margin + (placed % across) * w, margin + 60 + (placed / across) * (h + 10), w - 14, h,
                list[i], i, summary);
      ++placed;
    }
    cairo_show_page(cr);
  }
}

// One exercise's results of a student over time: the completed attempts as a line, each point
// in its band's colour, an attempt without a result as a cross on the bottom line. Every chart of
// the page spans the same days, so that they read side by side.
void progress_chart(cairo_t* cr, double x, double y, double w, double h, const StudentRow& row,
                    std::size_t column, std::time_t first, std::time_t last) {
  const Exercise& exercise = exercises()[column];
  const Cell& cell = row.cells[column];
  text(cr, x, y + 9, fitted(cr, column_label(exercise) + "  " + std::string(exercise.name), w, 7.5, true), 7.5,
       heading_blue, Align::Left, true);
  const double left = x + 14, right = x + w - 4, top = y + 18, bottom = y + h - 30;
  // Divides by last - first, so the caller has to pass a last later than first; student_page sees
  // to that.
  auto x_of = [&](std::time_t when) { return left + (right - left) * double(when - first) / double(last - first); };
  // The clamp keeps a result outside 0 to 100 within the frame.
  auto y_of = [&](double result) { return bottom - (bottom - top) * std::clamp(result, 0.0, 100.0) / 100; };
  for (int level : {0, 70, 90, 100}) {
    line(cr, left, y_of(level), right, y_of(level), level == 0 ? ink : rule_grey, level == 0 ? 0.6 : 0.3);
    if (level != 90) text(cr, left - 2, y_of(level) + 2, std::to_string(level), 5, grey_text, Align::Right);
  }
  // Attempts closer than two points on the time axis share one place: the best of them is shown
  // (and a cross where one ended without a result), so that a long log draws no more than the
  // chart can show.
  constexpr double slot = 2;
  // On a student's page the axis is 124 points long, which gives 124 / 2 + 1 = 63 slots; the extra
  // one is for an attempt exactly at last.
  const std::size_t slots = static_cast<std::size_t>((right - left) / slot) + 1;
  // -1 marks a slot without a completed attempt, because 0 is a possible result.
  std::vector<double> best(slots, -1);
  std::vector<bool> without(slots, false);
  for (const Attempt& a : row.attempts) {
    if (a.exercise != column) continue;
    // The min keeps the index inside the vectors should rounding push the newest attempt past the
    // end.
    const std::size_t at = std::min(slots - 1, static_cast<std::size_t>((x_of(a.when) - left) / slot));
    if (a.outcome == Outcome::Completed) best[at] = std::max(best[at], a.result);
    else without[at] = true;
  }
  set(cr, heading_blue);
  cairo_set_line_width(cr, 0.9);
  bool started = false;
  for (std::size_t i = 0; i < slots; ++i) {
    if (best[i] < 0) continue;
    const double px = left + i * slot;
    // Empty slots are passed over, so the line runs straight from one completed result to the
    // next.
    if (started) cairo_line_to(cr, px, y_of(best[i]));
    else cairo_move_to(cr, px, y_of(best[i]));
    started = true;
  }
  // Stroked before the points so that the squares lie on top of the line. A single result draws no
  // line, and its square alone shows it.
  cairo_stroke(cr);
  for (std::size_t i = 0; i < slots; ++i) {
    const double px = left + i * slot;
    if (best[i] >= 0) box(cr, px - 1.4, y_of(best[i]) - 1.4, 2.8, 2.8, look_of(best[i]).bar);
    if (without[i]) {
      line(cr, px - 2, bottom - 2, px + 2, bottom + 2, ink, 0.7);
      line(cr, px - 2, bottom + 2, px + 2, bottom - 2, ink, 0.7);
    }
  }
  // last is set as soon as a cell counts an attempt, and student_page passes over cells with none,
  // so it can be read here without a check.
  const std::string last_text = cell.last->outcome == Outcome::Completed ? cell.last->result_text + " %"
                                : cell.last->outcome == Outcome::Quit    ? std::string("QUIT")
                                                                         : std::string("NO RESULT");
  text(cr, x, bottom + 12, "BEST " + (cell.best ? cell_text(cell) + " %" : std::string("NONE")) + "   LAST " +
                               last_text, 6.5, ink);
  text(cr, x, bottom + 21, plural(cell.attempts, "ATTEMPT", "ATTEMPTS"), 6, grey_text);
}

// A student's page: a chart for each exercise the student has tried, in the menu's order.
void student_page(cairo_t* cr, const StudentRow& row) {
  // Needs at least one attempt and the oldest first, both of which summarise_results provides. The
  // dates are put into words before last is stretched, so the title shows the real days.
  std::time_t first = row.attempts.front().when, last = row.attempts.back().when;
  const std::string days = local_text(first, "%Y-%m-%d") + " to " + local_text(last, "%Y-%m-%d");
  // A single attempt, or several at one moment, would make the time axis zero long; an hour is
  // added and the point sits at the left edge.
  if (last <= first) last = first + 3600;
  page_title(cr, row.name, "Results over time from " + days +
                               ", a chart an exercise; x marks an attempt that ended without a result.");
  // Rows of 122 points start at 88, 210, 332 and 454, the last ending at 570 of 595, so the page
  // has room for four rows, twenty charts.
  constexpr int across = 5;
  const double w = (page_width - 2 * margin) / across, h = 122;
  int placed = 0;
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    if (row.cells[i].attempts == 0) continue;
    progress_chart(cr, margin + (placed % across) * w, margin + 52 + (placed / across) * h, w - 12, h - 6, row, i,
                   first, last);
    ++placed;
  }
  cairo_show_page(cr);
}

// Cairo's stream callback. write may take fewer bytes than it was offered, so the rest is offered
// again until nothing is left; a failure becomes the surface's status, which draw_report reads.
cairo_status_t write_to_fd(void* closure, const unsigned char* data, unsigned int length) {
  const int fd = *static_cast<int*>(closure);
  while (length > 0) {
    const ssize_t put = ::write(fd, data, length);
    if (put < 0 && errno == EINTR) continue;
    // Zero counts as an error as well, or the loop could go round forever without progress.
    if (put <= 0) return CAIRO_STATUS_WRITE_ERROR;
    data += put;
    length -= static_cast<unsigned int>(put);
  }
  return CAIRO_STATUS_SUCCESS;
}

std::string draw_report(int fd, const ReportHeading& heading, const ClassSummary& summary,
                        const ReadNotes& notes) {
  // The surface keeps the address of this function's own fd parameter, so it has to be finished
  // and destroyed before the function returns.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write_to_fd, &fd, page_width, page_height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                 platform::pc_to_utf8("Class report: " + heading.scope).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "DC circuit courseware");
  cairo_t* cr = cairo_create(surface);
  grid_pages(cr, heading, summary, notes);
  group_pages(cr, summary);
  for (const StudentRow& row : summary.students) student_page(cr, row);
  cairo_destroy(cr);
  // Finishing writes out what is left of the PDF, so write errors can still arise here. The status
  // is therefore read after it, and before the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

}  // namespace

std::string write_report_pdf(std::string& path, NameRule rule, const ReportHeading& heading,
                             const ClassSummary& summary, const ReadNotes& notes) {
  // In the target's own folder, so the rename stays within one file system and swaps the whole
  // file in at once. mkstemp writes the real name over the X's.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return "cannot write the report " + path + ": " + std::strerror(errno);
  std::string error = draw_report(fd, heading, summary, notes);
  // Synced before the file gets its name, so that the name does not come to stand for data that
  // never reached the disk.
  if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
  // mkstemp makes the file readable by its owner alone; this opens it for reading to the others.
  if (::fchmod(fd, 0644) != 0 && error.empty()) error = std::strerror(errno);
  // Closes whatever went wrong before, but keeps the first error, the one that explains the
  // failure.
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty() && rule == NameRule::Replace && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
  }
  if (error.empty() && rule == NameRule::NextFree) {
    // Two reports made in one second keep both.
    const NamedFile named = give_free_name(temp, path);
    if (named.path.empty()) return "cannot write the report " + path + ": " + named.error;
    // The name taken may differ from the one asked for, and the caller reports the file under this
    // one.
    path = named.path;
    return {};
  }
  // A successful Replace ends here. After an error the temporary file is removed, and a report
  // that already stood at path is still the old one.
  if (error.empty()) return {};
  ::unlink(temp.c_str());
  return "cannot write the report " + path + ": " + error;
}

}  // namespace course

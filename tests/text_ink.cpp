/*
 * Works out which pixels of a screen belong to each text the trace says was written, and reports
 * foreign ink within one pixel of them. A check first joins the two copies of a title into a
 * group, then goes from the latest text to the earliest, letting those that show claim their
 * pixels in an owner map, and last looks around each claimed pixel. Groups, drawn inks, first
 * sizes and reported touches are kept by index or wording from check to check, so one object needs
 * the same list of texts each time, extended only at its end.
 */
#include "tests/text_ink.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "platform/screen/font.h"
#include "platform/screen/geometry.h"
#include "platform/screen/pc_chars.h"

namespace e2e {

namespace {

using platform::cell_size;
using platform::screen_height;
using platform::screen_width;

constexpr int pixel_count = screen_width * screen_height;
// How far back in the trace the second copy of a large title is looked for, and how far from
// the first it stands.
constexpr int copy_lookback = 16;
constexpr int copy_distance = 3;
// The places a cell text may be drawn at: in its cells, or centred in a button of two rows.
constexpr std::array<int, 2> cell_shifts{0, -cell_size / 2};

// Characters in this range add no ink to a text, yet they still take up their cell or advance.
bool frame_character(std::uint8_t code) { return code >= 0xB0 && code <= 0xDF; }

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Cell texts and fonts that cannot be found by name use the standard font.
const platform::Font& font_of(const WrittenText& text) {
  if (text.cells || text.font == "standard") return platform::standard_font();
  const platform::Font* font = platform::find_font(text.font);
  return font != nullptr ? *font : platform::standard_font();
}

// The line box of a text drawn alone, on the screen.
platform::PixelRect line_box(const WrittenText& text, int dy) {
  const platform::Font& font = font_of(text);
  const int x = text.cells ? text.x * cell_size : text.x;
  const int y = text.cells ? text.y * cell_size + dy : text.y;
  const int width = text.cells ? static_cast<int>(text.pc_text.size()) * cell_size
                               : font.text_width(text.pc_text);
  // Both corners are inclusive. A box wholly off the screen ends before it starts, so loops over
  // it do nothing.
  return {std::max(x, 0), std::max(y, 0), std::min(x + width - 1, screen_width - 1),
          std::min(y + font.height() - 1, screen_height - 1)};
}

void add_glyph(std::vector<int>& ink, const platform::Font& font, std::uint8_t code, int x0,
               int y0) {
  const platform::GlyphBitmap glyph = font.glyph(code);
  for (int gy = 0; gy < font.height(); ++gy) {
    const int y = y0 + gy;
    if (y < 0 || y >= screen_height) continue;
    for (int gx = 0; gx < glyph.advance(); ++gx) {
      const int x = x0 + gx;
      if (x < 0 || x >= screen_width || !glyph.pixel(gx, gy)) continue;
      // A pixel is held as one number, y * screen_width + x. Overlapping glyphs may add the same
      // number twice; ink_of removes the repeats.
      ink.push_back(y * screen_width + x);
    }
  }
}

// Pixel marks that are cleared by starting a new round rather than by wiping the array.
class Marks {
 public:
  // The array starts at 0 and the rounds at 1, so nothing is marked at first.
  Marks() : m_marks(pixel_count, 0) {}
  void next_round() { ++m_round; }
  void mark(int pixel) { m_marks[static_cast<std::size_t>(pixel)] = m_round; }
  bool marked(int pixel) const { return m_marks[static_cast<std::size_t>(pixel)] == m_round; }

 private:
  std::vector<unsigned> m_marks;
  unsigned m_round = 1;
};

}  // namespace

// The cells of a cell text written in its cells.
struct CellSpan {
  // The last column is inclusive, and the span may reach past the screen; mark_cursors clips it.
  int row = 0;
  int first_col = 0;
  int last_col = 0;
};

// What one text (or title pair) shows on the screen.
struct Shown {
  // The group is the index of its first text in the list, which lets check use it to find the
  // words to describe.
  int group = 0;
  std::vector<int> ink;  // drawn alone, shown or not
  std::vector<int> own;  // the part that shows
  int paper = 0;
  std::vector<CellSpan> cell_spans;
};

namespace {

// A blank's cursor is an underline on the last pixel line of one cell, exactly as wide as the
// cell: under a character it is that character's, like the rest of its cell.
void mark_cursors(const std::array<std::uint8_t, pixel_count>& pixels, const CellSpan& span,
                  int paper, Marks& marks) {
  const int y = span.row * cell_size + cell_size - 1;
  if (y < 0 || y >= screen_height) return;
  const auto at = [&](int x) {
    // Outside the screen the answer is -1, which matches no colour, so a cell at the edge can
    // still hold a cursor.
    return x < 0 || x >= screen_width ? -1 : int{pixels[static_cast<std::size_t>(y * screen_width + x)]};
  };
  for (int col = std::max(span.first_col, 0); col <= std::min(span.last_col, platform::text_columns - 1); ++col) {
    const int x1 = col * cell_size;
    const int colour = at(x1);
    // The same colour just left or right of the cell means a longer line, such as a rule or a
    // frame, and that stays foreign ink.
    if (colour == paper || at(x1 - 1) == colour || at(x1 + cell_size) == colour) continue;
    bool whole = true;
    for (int x = x1; x < x1 + cell_size; ++x) whole = whole && at(x) == colour;
    if (!whole) continue;
    for (int x = x1; x < x1 + cell_size; ++x) marks.mark(y * screen_width + x);
  }
}

std::string pixel_place(int pixel) {
  return std::to_string(pixel % screen_width) + "," + std::to_string(pixel / screen_width);
}

}  // namespace

std::optional<WrittenText> written_text(const std::string& trace_line) {
  // With exceptions turned off, a line that is not JSON parses to a discarded value, which is no
  // object and gives no text.
  const nlohmann::json line = nlohmann::json::parse(trace_line, nullptr, false);
  if (!line.is_object() || !line.contains("op")) return std::nullopt;
  const std::string op = line.value("op", "");
  WrittenText text;
  if (op == "cells") {
    // For a cell text x and y hold column and row, not pixels; code that draws it multiplies by
    // the cell size.
    text.cells = true;
    text.x = line.value("col", 0);
    text.y = line.value("row", 0);
  } else if (op == "text") {
    text.font = line.value("font", "");
    text.x = line.value("x", 0);
    text.y = line.value("y", 0);
  } else {
    return std::nullopt;
  }
  text.colour = line.value("colour", 0);
  text.pc_text = platform::utf8_to_pc(line.value("text", ""));
  return text;
}

std::string describe(const WrittenText& text) {
  // Cell places are given row first, font places x first.
  const std::string where = text.cells ? "cells " + std::to_string(text.y) + "," +
                                             std::to_string(text.x)
                                       : text.font + " at " + std::to_string(text.x) + "," +
                                             std::to_string(text.y);
  return "\"" + platform::pc_to_utf8(text.pc_text) + "\" (" + where + ", colour " +
         std::to_string(text.colour) + ")";
}

// Pixels the text would set if nothing else were on the screen. The shift dy moves cell texts
// only; a font text ignores it.
std::vector<int> ink_alone(const WrittenText& text, int dy) {
  std::vector<int> ink;
  const platform::Font& font = font_of(text);
  if (text.cells) {
    int col = text.x;
    for (char ch : text.pc_text) {
      const auto code = static_cast<std::uint8_t>(ch);
      // A newline takes no cell, so the next character follows directly in the same row.
      if (ch == '\n') continue;
      if (code == 0 || col >= platform::text_columns) break;
      // A character left of the screen is not drawn but still moves the column on, which keeps the
      // rest in place.
      if (col >= 0 && !frame_character(code)) {
        add_glyph(ink, font, code, col * cell_size, text.y * cell_size + dy);
      }
      ++col;
    }
    return ink;
  }
  int pen = text.x;
  for (char ch : text.pc_text) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (code == 0 || pen >= screen_width) break;
    if (!frame_character(code)) add_glyph(ink, font, code, pen, text.y);
    pen += font.advance(code);
  }
  return ink;
}

// Handles only the texts added since the last call. If text 5 is a title at 100,20 and text 6 has
// the same words and font in another colour at 102,22, text 6 joins group 5, as 2 is within the
// copy distance.
void TextClearance::pair_copies(const std::vector<WrittenText>& texts) {
  m_inks.resize(texts.size());
  for (int j = static_cast<int>(m_group.size()); j < static_cast<int>(texts.size()); ++j) {
    m_group.push_back(j);
    const WrittenText& copy = texts[static_cast<std::size_t>(j)];
    if (copy.cells) continue;
    for (int i = j - 1; i >= std::max(0, j - copy_lookback); --i) {
      const WrittenText& first = texts[static_cast<std::size_t>(i)];
      // Only a text that heads its own group can be joined, so a group's number is the index of
      // its first member and groups do not chain.
      if (!first.cells && first.font == copy.font && first.colour != copy.colour &&
          m_group[static_cast<std::size_t>(i)] == i &&
          trimmed(first.pc_text) == trimmed(copy.pc_text) &&
          std::abs(first.x - copy.x) <= copy_distance &&
          std::abs(first.y - copy.y) <= copy_distance) {
        m_group.back() = i;
        break;
      }
    }
  }
}

namespace {

// The colour most of the line boxes show beside the ink.
int paper_of(const platform::Framebuffer& screen, const std::vector<platform::PixelRect>& boxes,
             const Marks& ink) {
  // Pixels of the text's ink are left out of the count; a pixel lying in two boxes of a title pair
  // counts twice.
  std::array<int, platform::colour_count> tally{};
  for (const platform::PixelRect& box : boxes) {
    for (int y = box.y1; y <= box.y2; ++y) {
      for (int x = box.x1; x <= box.x2; ++x) {
        const int p = y * screen_width + x;
        if (!ink.marked(p)) ++tally[screen.pixels[static_cast<std::size_t>(p)] & 0x0F];
      }
    }
  }
  // The first of equal counts wins, so a tie goes to the lower colour, and an empty tally gives
  // colour 0.
  return static_cast<int>(std::max_element(tally.begin(), tally.end()) - tally.begin());
}

}  // namespace

// The ink of one text (or title pair) drawn alone where it shows best, with the cells it was
// written in; `boxes` gets its line boxes.
Shown TextClearance::ink_of(const platform::Framebuffer& screen, const std::vector<WrittenText>& texts,
                            const std::vector<int>& members, const std::vector<int>& owner,
                            std::vector<platform::PixelRect>& boxes) {
  Shown text;
  for (int k : members) {
    const WrittenText& member = texts[static_cast<std::size_t>(k)];
    std::vector<std::vector<int>>& drawn = m_inks[static_cast<std::size_t>(k)];
    // Each text is drawn once and kept, since the same list is checked against screen after
    // screen. The entries follow the order of cell_shifts; a font text has only the first,
    // unshifted one.
    if (drawn.empty()) {
      for (int dy : cell_shifts) {
        drawn.push_back(ink_alone(member, dy));
        if (!member.cells) break;
      }
    }
    std::size_t best = 0;
    std::size_t best_showing = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      // A pixel counts for a position when it has the text's colour and no later text has claimed
      // it.
      const auto showing = static_cast<std::size_t>(std::count_if(drawn[i].begin(), drawn[i].end(), [&](int p) {
        return screen.pixels[static_cast<std::size_t>(p)] == member.colour &&
               owner[static_cast<std::size_t>(p)] < 0;
      }));
      // Only a strictly better count moves the choice, so a tie, or a text that does not show at
      // all, keeps the unshifted place.
      if (showing > best_showing) {
        best = i;
        best_showing = showing;
      }
    }
    const int dy = cell_shifts[best];
    text.ink.insert(text.ink.end(), drawn[best].begin(), drawn[best].end());
    // Cursor lines are looked for on the cell grid, so a text shifted into a button gets no span.
    // Five characters from column 10 span 10 to 14.
    if (member.cells && dy == 0) {
      text.cell_spans.push_back({member.y, member.x, member.x + static_cast<int>(member.pc_text.size()) - 1});
    }
    boxes.push_back(line_box(member, dy));
  }
  // The copies of a title overlap, and the sizes compared later must count each pixel once.
  std::sort(text.ink.begin(), text.ink.end());
  text.ink.erase(std::unique(text.ink.begin(), text.ink.end()), text.ink.end());
  return text;
}

std::vector<Shown> TextClearance::shown_texts(const platform::Framebuffer& screen,
                                              const std::vector<WrittenText>& texts,
                                              std::vector<int>& owner) {
  std::map<int, std::vector<int>> members;
  for (int j = 0; j < static_cast<int>(texts.size()); ++j) {
    members[m_group[static_cast<std::size_t>(j)]].push_back(j);
  }
  std::set<int> done;
  std::vector<Shown> shown;
  Marks in_ink;
  // Later writing covers earlier writing, so the latest text claims its pixels first and an older
  // one gets only what is left.
  for (int j = static_cast<int>(texts.size()) - 1; j >= 0; --j) {
    const int group = m_group[static_cast<std::size_t>(j)];
    // A group is dealt with whole at its last member; its earlier members are passed over.
    if (!done.insert(group).second) continue;
    std::vector<platform::PixelRect> boxes;
    Shown text = ink_of(screen, texts, members[group], owner, boxes);
    text.group = group;
    std::set<int> colours;
    for (int k : members[group]) colours.insert(texts[static_cast<std::size_t>(k)].colour);
    for (int p : text.ink) {
      if (owner[static_cast<std::size_t>(p)] < 0 && colours.contains(screen.pixels[static_cast<std::size_t>(p)])) {
        text.own.push_back(p);
      }
    }
    // At least half the ink must show: of 100 pixels, 50 keep the text and 49 drop it as covered
    // or erased.
    if (text.ink.empty() || text.own.size() * 2 < text.ink.size()) continue;
    in_ink.next_round();
    for (int p : text.ink) in_ink.mark(p);
    text.paper = paper_of(screen, boxes, in_ink);
    // When the ground has one of the text's own colours, matching pixels prove nothing about the
    // text being there.
    if (colours.contains(text.paper)) continue;
    // Pixels are claimed only after both tests, so a text that is gone takes nothing from the
    // older ones.
    for (int p : text.own) owner[static_cast<std::size_t>(p)] = group;
    shown.push_back(std::move(text));
  }
  return shown;
}

// Returns only touches this object has not reported before, each with the first pixel where it was
// met.
std::vector<std::string> TextClearance::check(const platform::Framebuffer& screen,
                                              const std::vector<WrittenText>& texts) {
  pair_copies(texts);
  std::vector<int> owner(pixel_count, -1);  // the group of the shown text that claims a pixel
  const std::vector<Shown> shown = shown_texts(screen, texts, owner);
  const auto& pixels = screen.pixels;
  Marks in_ink;
  std::vector<std::string> found;
  for (const Shown& text : shown) {
    // emplace leaves an existing entry alone, so the size from the group's first showing stays the
    // measure: 80 pixels then and 79 now skips the text on this screen.
    const auto first = m_first_shown.emplace(text.group, text.own.size()).first;
    if (text.own.size() < first->second) continue;  // partly under something opened later
    in_ink.next_round();
    // The whole ink is marked, not just the part that shows, so whatever lies on a covered pixel
    // of the text is not held against it.
    for (int p : text.ink) in_ink.mark(p);
    for (const CellSpan& span : text.cell_spans) mark_cursors(pixels, span, text.paper, in_ink);
    std::set<std::string> this_text;
    for (int p : text.own) {
      const int x = p % screen_width;
      const int y = p / screen_width;
      // The square of nine pixels is clipped at the screen's edges; its centre is the text's own
      // ink and drops out below.
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, screen_height - 1); ++ny) {
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, screen_width - 1); ++nx) {
          const int q = ny * screen_width + nx;
          if (in_ink.marked(q)) continue;
          const int colour = pixels[static_cast<std::size_t>(q)];
          const int other = owner[static_cast<std::size_t>(q)];
          // The screen's background is no ink: a label may reach the edge of its button's face.
          if (other < 0 && (colour == text.paper || colour == platform::background_colour)) continue;
          // The wording leaves the place out, so one pair of texts touching at many pixels gives
          // one report.
          const std::string what =
              describe(texts[static_cast<std::size_t>(text.group)]) + " touches " +
              (other >= 0 ? "text " + describe(texts[static_cast<std::size_t>(other)])
                          : "ink of colour " + std::to_string(colour));
          if (!this_text.insert(what).second) continue;
          // The search covers earlier checks too, so a touch that stays through several screens is
          // reported on the first.
          if (std::find(m_found.begin(), m_found.end(), what) != m_found.end()) continue;
          m_found.push_back(what);
          found.push_back(what + " at " + pixel_place(q));
        }
      }
    }
  }
  return found;
}

std::vector<std::string> touching_texts(const platform::Framebuffer& screen,
                                        const std::vector<WrittenText>& texts) {
  // A fresh object has no earlier sizes or reports, so the screen is judged by itself.
  TextClearance clearance;
  return clearance.check(screen, texts);
}

}  // namespace e2e

#pragma once
// What stands on the screen, as words: the screen layer tells these notes every text it writes,
// every box it clears, fills or frames, every picture and every save area, and the programs add
// what only they know where they draw: the labels of their blanks ("R T, ohms"), a text for each
// picture that carries information, and which pictures are decoration. describe_screen()
// (screen_description.h) reads them, with the running window, into the reading-order description
// that a screen reader is given.
//
// The notes follow the pixels: a clear or a fill that covers a text or a note takes it away, a
// save area keeps what was under it and its restore puts that back, and what a popup covers is
// hidden until the popup is gone.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/screen/geometry.h"

namespace platform {

enum class NoteKind {
  Text,        // a text at a pixel point, in a named font
  Picture,     // a picture of the store, by its name
  Box,         // a frame the program drew
  Described,   // a picture area the program described in words
  Decorative,  // a picture area that carries no information
  Forgotten,   // no longer on the screen: read as nothing, and dropped from the list in time
};

struct PixelNote {
  NoteKind kind = NoteKind::Text;
  PixelRect rect{};
  std::string text;  // Text: PC characters; Picture: its name; Described: UTF-8 words
  int depth = 0;     // how many save areas were open when it was drawn
  int font_height = 0;
};

// A label of a blank: the cells of a row span whose characters were standing when the label was
// given are the label's own; a blank inside the span is named by it, and the texts written there
// later (the typed answer, the correct one) are read with it.
// A label given where nothing stands yet names the blank in its span until the screen is set
// up afresh.
struct LabelNote {
  CellBox span{};
  std::string name;  // UTF-8
  bool named_only = false;  // no character stood in the span when it was given
};

class ScreenNotes {
 public:
  static constexpr std::uint16_t no_label = 0;

  // Fed by the screen layer.
  void clear();                                            // the whole screen set up afresh
  void cells(CellPoint at, std::string_view pc_text);      // one line of cell text
  // Any coordinates are safe: every rectangle is kept cut to the screen.
  void pixel_text(PixelPoint at, int width, std::string_view pc_text, int font_height);
  void covered(PixelRect rect);                            // a clear or a fill
  void box(PixelRect rect);                                // a frame
  void picture(std::string_view name, PixelPoint at, int width, int height);
  void saved(CellBox box);
  void restored();

  // Given by the programs where they draw. Texts are UTF-8.
  // A picture area that carries information, and the words that say what it shows; a later
  // description of the same area replaces it.
  void describe(PixelRect area, std::string words);
  // A picture area that is decoration: nothing in it is read.
  void decorative(PixelRect area);
  // The characters standing in the span now are the label `name` (see LabelNote); with none
  // standing there, `name` names the blank in the span.
  void label(CellBox span, std::string name);
  // A blank in the cells is called `name`, whatever stands there, until the screen is set up
  // afresh or another name is given for the same cells.
  void name_blank(CellBox cells, std::string name);
  // The texts in the cells are read together, as those in a frame are: one column of a list
  // laid out in columns, read down before the next.
  void group(CellBox cells);
  // The newest open save area holds a popup called `name` (UTF-8), its group's heading where
  // no title of its own stands first in it.
  void name_popup(std::string name);

  // What describe_screen() reads.
  struct Cell {
    std::uint8_t character = 0;  // 0: nothing stands there
    std::uint8_t depth = 0;
    std::uint16_t label = no_label;  // 1-based index into labels() of the label it belongs to
  };
  static_assert(std::is_trivially_copyable_v<Cell>);
  const Cell& cell(int row, int col) const { return m_cells[row][col]; }
  // The columns of a row where characters may stand, so that a reader may pass the rest by:
  // every cell left of `first` or right of `last` is a cell of nothing (all zero); first > last
  // when none stands in the row.
  struct ColumnSpan {
    std::int8_t first = text_columns;
    std::int8_t last = -1;
  };
  static_assert(text_columns <= 127);
  ColumnSpan row_span(int row) const { return m_spans[row]; }
  // The rows where characters may stand, a bit each (row n: bit n): those whose span holds a
  // column, so that a reader may pass the rest by without looking at their spans.
  static_assert(text_rows <= 64);
  std::uint64_t rows_written() const { return m_rows_written; }
  const std::vector<PixelNote>& notes() const { return m_notes; }
  const std::vector<LabelNote>& labels() const { return m_labels; }
  // The box of open save area `level` (0: the oldest; below depth()): the box of level n + 1
  // hides what is under it. A save area off the screen has an empty box (row2 < row1).
  CellBox save_box(int level) const;
  const std::string& save_name(int level) const { return m_saves[static_cast<std::size_t>(level)].name; }
  int depth() const { return static_cast<int>(m_saves.size()); }

 private:
  struct Reach {
    std::uint64_t bands = 0;
    int x1 = 0;
    int x2 = 0;
  };
  static Reach reach_of(PixelRect rect);
  using Grid = std::array<std::array<Cell, text_columns>, text_rows>;
  using Spans = std::array<ColumnSpan, text_rows>;
  struct Saved {
    CellBox box{};
    std::string name;  // the popup's, given by name_popup()
    bool on_screen = false;
    std::vector<Cell> cells;  // the box's cells, row by row
    Spans spans{};
    std::vector<PixelNote> notes;  // the notes wholly inside the box
  };

  void add(NoteKind kind, PixelRect rect, std::string_view text = {}, int font_height = 0);
  void drop_forgotten();
  enum class Forget { Inside, Overlapping };
  void forget(Forget how, PixelRect rect, NoteKind kind = NoteKind::Text);
  void forget_area(PixelRect rect);  // the described or decorative notes of just that area

  Grid m_cells{};
  // Each row's columns where characters may stand: widened when one is written, emptied when
  // all of them are cleared.
  Spans m_spans{};
  std::uint64_t m_rows_written = 0;  // rows_written()
  std::vector<PixelNote> m_notes;
  // Each note's bands of eight pixel rows, a bit each (none for a forgotten one), and its
  // columns: most notes lie clear of a rectangle, and are passed by one test of a dense list,
  // and most of the rest by their columns, read from the same place. One more entry, with every
  // band, ends the list, so that the scan for the next note in a rectangle's bands needs no test
  // for the end.
  static constexpr Reach end_reach{~std::uint64_t{0}, 0, -1};
  std::vector<Reach> m_reaches{end_reach};
  std::size_t m_forgotten = 0;
  std::size_t m_last_box = 0;  // box()'s first guess
  std::vector<LabelNote> m_labels;
  std::vector<Saved> m_saves;
  // The narrowest and the lowest note since the list was last compacted (or the screen set up),
  // with those a restore brought back: a fill narrower or lower holds none of them.
  int m_narrowest = std::numeric_limits<int>::max();
  int m_lowest = std::numeric_limits<int>::max();
  // The bands where those notes start, and where they end, a bit each: a note inside a fill
  // starts and ends in the fill's bands.
  std::uint64_t m_tops = 0;
  std::uint64_t m_bottoms = 0;
  std::uint64_t m_box_tops = 0;  // where the frames among them start
  // The bands of those notes that are texts, and of those that are pictures: a text or a picture
  // drawn in none of them stands over no other one of its kind.
  std::uint64_t m_text_bands = 0;
  std::uint64_t m_picture_bands = 0;
  // A note added or given back, with its bands.
  void count_in(NoteKind kind, PixelRect rect, std::uint64_t bands) {
    m_narrowest = std::min(m_narrowest, rect.width());
    m_lowest = std::min(m_lowest, rect.height());
    const std::uint64_t top = std::uint64_t{1} << (static_cast<unsigned>(rect.y1) / 8);
    m_tops |= top;
    if (kind == NoteKind::Box) m_box_tops |= top;
    m_bottoms |= std::uint64_t{1} << (static_cast<unsigned>(rect.y2) / 8);
    if (kind == NoteKind::Text) m_text_bands |= bands;
    if (kind == NoteKind::Picture) m_picture_bands |= bands;
  }
};

}  // namespace platform

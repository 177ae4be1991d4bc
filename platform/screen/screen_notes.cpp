#include "platform/screen/screen_notes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace platform {

namespace {

bool inside(PixelRect inner, PixelRect outer) {
  return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
         inner.y2 <= outer.y2;
}

int overlap_area(PixelRect a, PixelRect b) {
  const int w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1) + 1;
  const int h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1;
  return w > 0 && h > 0 ? w * h : 0;
}

int area(PixelRect r) { return std::max(r.width(), 0) * std::max(r.height(), 0); }

// The bands of eight pixel rows a rectangle on the screen spans, a bit each: two rectangles
// whose bands do not meet lie clear of each other.
static_assert(screen_height <= 64 * 8);
std::uint64_t bands_of(PixelRect r) {
  const unsigned first = static_cast<unsigned>(r.y1) / 8;  // every kept rectangle is on the screen
  const unsigned last = static_cast<unsigned>(r.y2) / 8;
  return (~std::uint64_t{0} >> (63 - last)) & (~std::uint64_t{0} << first);
}

PixelRect pixels_of(CellBox box) {
  return {box.col1 * cell_size, box.row1 * cell_size, (box.col2 + 1) * cell_size - 1,
          (box.row2 + 1) * cell_size - 1};
}

// The part of a cell box that is on the screen; row2 < row1 when none is.
CellBox on_screen(CellBox box) {
  return {std::max(box.row1, 0), std::max(box.col1, 0), std::min(box.row2, text_rows - 1),
          std::min(box.col2, text_columns - 1)};
}

bool empty(CellBox box) { return box.row2 < box.row1 || box.col2 < box.col1; }

// The part of a rectangle on the screen, worked in 64 bits so that any coordinates a program
// passes are safe; nothing when none of it is on the screen.
std::optional<PixelRect> visible(long long x1, long long y1, long long x2, long long y2) {
  x1 = std::max(x1, 0LL);
  y1 = std::max(y1, 0LL);
  x2 = std::min<long long>(x2, screen_width - 1);
  y2 = std::min<long long>(y2, screen_height - 1);
  if (x2 < x1 || y2 < y1) return std::nullopt;
  return PixelRect{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)};
}

std::optional<PixelRect> visible(PixelRect r) { return visible(r.x1, r.y1, r.x2, r.y2); }

}  // namespace

ScreenNotes::Reach ScreenNotes::reach_of(PixelRect rect) { return {bands_of(rect), rect.x1, rect.x2}; }

void ScreenNotes::clear() {
  m_cells = Grid{};
  m_spans = Spans{};
  m_rows_written = 0;
  m_notes.clear();
  m_reaches.assign(1, end_reach);
  m_forgotten = 0;
  m_labels.clear();
  m_narrowest = m_lowest = std::numeric_limits<int>::max();
  m_tops = m_bottoms = m_box_tops = m_text_bands = m_picture_bands = 0;
}

void ScreenNotes::cells(CellPoint at, std::string_view pc_text) {
  if (at.row < 0 || at.row >= text_rows) return;
  // The columns of the text that fall on the screen.
  const int first = std::max(at.col, 0);
  const long long text_end = static_cast<long long>(at.col) + static_cast<long long>(pc_text.size());
  const int end = static_cast<int>(std::min<long long>(text_end, text_columns));
  if (first >= end) return;
  const auto depth = static_cast<std::uint8_t>(std::min<std::size_t>(m_saves.size(), 255));
  std::array<Cell, text_columns>& row = m_cells[at.row];
  const char* ch = pc_text.data() + (first - at.col);
  for (int col = first; col < end; ++col, ++ch) row[col] = Cell{static_cast<std::uint8_t>(*ch), depth, no_label};
  ColumnSpan& span = m_spans[at.row];
  span.first = static_cast<std::int8_t>(std::min<int>(span.first, first));
  span.last = static_cast<std::int8_t>(std::max<int>(span.last, end - 1));
  m_rows_written |= std::uint64_t{1} << at.row;
}

// A text drawn over much of another one (the second copy of a title, a number written again in
// place) stands for it.
void ScreenNotes::pixel_text(PixelPoint at, int width, std::string_view pc_text, int font_height) {
  const auto rect = visible(at.x, at.y, static_cast<long long>(at.x) + width - 1,
                            static_cast<long long>(at.y) + font_height - 1);
  if (pc_text.empty() || !rect) return;
  if ((bands_of(*rect) & m_text_bands) != 0) forget(Forget::Overlapping, *rect, NoteKind::Text);
  add(NoteKind::Text, *rect, pc_text, font_height);
}

// One loop for both ways a note is forgotten under what is drawn, so that the browser build
// carries it once. A note that lies clear of the rectangle stays either way, and most do: most
// are passed by their bands of rows alone.
void ScreenNotes::forget(Forget how, PixelRect rect, NoteKind kind) {
  const auto goes = [&](const PixelNote& note) {
    const PixelRect& r = note.rect;
    switch (how) {
      case Forget::Inside: return inside(r, rect);
      case Forget::Overlapping:
        return note.kind == kind && overlap_area(r, rect) * 2 > std::min(area(r), area(rect));
    }
    return false;
  };
  const std::uint64_t bands = bands_of(rect);
  Reach* const first = m_reaches.data();
  Reach* const last = first + m_notes.size();  // the sentinel, which meets every band
  for (Reach* reach = first;; ++reach) {
    while ((reach->bands & bands) == 0) ++reach;
    if (reach == last) break;
    if (reach->x1 > rect.x2 || reach->x2 < rect.x1) continue;
    PixelNote& note = m_notes[static_cast<std::size_t>(reach - first)];
    if (!goes(note)) continue;
    // Forgotten in its place: the notes after it are not moved for it, and its text, read by
    // nobody now, goes with it when the list is compacted.
    note.kind = NoteKind::Forgotten;
    reach->bands = 0;
    ++m_forgotten;
  }
  if (m_forgotten > 16 && m_forgotten * 2 > m_notes.size()) drop_forgotten();
}

// A picture area described again: only a note of the very same bands can be of the same area,
// and the scan passes the others by one comparison each, stopped at the end by the sentinel,
// which holds the area's bands while it runs.
void ScreenNotes::forget_area(PixelRect rect) {
  const std::uint64_t bands = bands_of(rect);
  Reach* const first = m_reaches.data();
  Reach* const last = first + m_notes.size();
  last->bands = bands;
  for (Reach* reach = first;; ++reach) {
    while (reach->bands != bands) ++reach;
    if (reach == last) break;
    PixelNote& note = m_notes[static_cast<std::size_t>(reach - first)];
    const bool area_note = note.kind == NoteKind::Described || note.kind == NoteKind::Decorative;
    if (!area_note || note.rect != rect) continue;
    note.kind = NoteKind::Forgotten;
    reach->bands = 0;
    ++m_forgotten;
  }
  last->bands = end_reach.bands;
  if (m_forgotten > 16 && m_forgotten * 2 > m_notes.size()) drop_forgotten();
}

// The narrowest and the lowest note are found again among those that stay, so that a thin wire
// drawn long after a thin text was cleared away is passed by them once more.
void ScreenNotes::drop_forgotten() {
  std::erase_if(m_notes, [](const PixelNote& note) { return note.kind == NoteKind::Forgotten; });
  m_reaches.clear();
  m_narrowest = m_lowest = std::numeric_limits<int>::max();
  m_tops = m_bottoms = m_box_tops = m_text_bands = m_picture_bands = 0;
  for (const PixelNote& note : m_notes) {
    m_reaches.push_back(reach_of(note.rect));
    count_in(note.kind, note.rect, m_reaches.back().bands);
  }
  m_reaches.push_back(end_reach);
  m_forgotten = 0;
}

void ScreenNotes::covered(PixelRect any_rect) {
  const auto on = visible(any_rect);
  if (!on) return;
  const PixelRect rect = *on;
  // Most fills are wires and bars narrower or lower than any note, or clears of a field or a
  // card's part in whose bands no note starts or ends: nothing can lie inside them.
  if (rect.width() >= m_narrowest && rect.height() >= m_lowest) {
    const std::uint64_t bands = bands_of(rect);
    if ((bands & m_tops) != 0 && (bands & m_bottoms) != 0) forget(Forget::Inside, rect);
  }
  // The cells the rectangle covers whole, as the text grid forgets them; the rectangle is on the
  // screen, so its coordinates divide as unsigned numbers.
  const auto cells_to = [](int pixels) {
    return static_cast<int>(static_cast<unsigned>(pixels) / cell_size);
  };
  const int col1 = cells_to(rect.x1 + cell_size - 1);
  const int row1 = cells_to(rect.y1 + cell_size - 1);
  const int col2 = std::min(cells_to(rect.x2 + 1), text_columns) - 1;
  const int row2 = std::min(cells_to(rect.y2 + 1), text_rows) - 1;
  if (col2 < col1 || row2 < row1) return;
  // Only the rows where characters stand can hold any to clear: a clear of a card's box passes
  // its empty rows by their bits, not by their spans.
  std::uint64_t rows =
      m_rows_written & (~std::uint64_t{0} >> (63 - row2)) & (~std::uint64_t{0} << row1);
  for (; rows != 0; rows &= rows - 1) {
    const int row = std::countr_zero(rows);
    // A cell of nothing is all zero bytes, and every cell outside its row's span is one already.
    ColumnSpan& span = m_spans[row];
    const int from = std::max(col1, int{span.first});
    const int to = std::min(col2, int{span.last});
    if (from > to) continue;
    std::memset(static_cast<void*>(&m_cells[row][from]), 0, sizeof(Cell) * static_cast<std::size_t>(to - from + 1));
    if (col1 <= span.first && col2 >= span.last) {
      span = ColumnSpan{};
      m_rows_written &= ~(std::uint64_t{1} << row);
    }
  }
}

void ScreenNotes::box(PixelRect any_rect) {
  const auto on = visible(any_rect);
  if (!on) return;
  const PixelRect rect = *on;
  // A frame is mostly drawn again just after it was last drawn (a field's, as its value is
  // written): the note last found or made for one is looked at first. Any note of that frame
  // will do, so the place needs no keeping when the list is compacted.
  const auto same = [&](const PixelNote& note) { return note.kind == NoteKind::Box && note.rect == rect; };
  if (m_last_box < m_notes.size() && same(m_notes[m_last_box])) return;
  // Where no frame noted starts in the band this one starts in, none can be this one: it is noted
  // without a look through the list.
  if ((m_box_tops & (std::uint64_t{1} << (static_cast<unsigned>(rect.y1) / 8))) == 0) {
    m_last_box = m_notes.size();
    add(NoteKind::Box, rect);
    return;
  }
  const auto known = std::find_if(m_notes.begin(), m_notes.end(), same);
  m_last_box = static_cast<std::size_t>(known - m_notes.begin());
  if (known == m_notes.end()) add(NoteKind::Box, rect);
}

void ScreenNotes::picture(std::string_view name, PixelPoint at, int width, int height) {
  const auto rect = visible(at.x, at.y, static_cast<long long>(at.x) + width - 1,
                            static_cast<long long>(at.y) + height - 1);
  if (!rect) return;
  // A picture drawn again in its place (an animation's next step) stands for the one before.
  if ((bands_of(*rect) & m_picture_bands) != 0) forget(Forget::Overlapping, *rect, NoteKind::Picture);
  add(NoteKind::Picture, *rect, name);
}

void ScreenNotes::describe(PixelRect area, std::string words) {
  const auto area_rect = visible(area);
  if (!area_rect) return;
  forget_area(*area_rect);
  add(NoteKind::Described, *area_rect);
  m_notes.back().text = std::move(words);
}

void ScreenNotes::decorative(PixelRect area) {
  const auto area_rect = visible(area);
  if (!area_rect) return;
  forget_area(*area_rect);
  add(NoteKind::Decorative, *area_rect);
}

void ScreenNotes::label(CellBox span, std::string name) {
  span = on_screen(span);
  if (empty(span)) return;
  auto same = std::find_if(m_labels.begin(), m_labels.end(),
                           [&](const LabelNote& l) { return l.span == span; });
  if (same == m_labels.end()) {
    if (m_labels.size() >= 0xFFFE) return;  // far more than any card has
    m_labels.push_back({span, std::move(name)});
    same = m_labels.end() - 1;
  } else {
    same->name = std::move(name);
  }
  const auto id = static_cast<std::uint16_t>(same - m_labels.begin() + 1);
  bool marked = false;
  for (int row = span.row1; row <= span.row2; ++row) {
    for (int col = span.col1; col <= span.col2; ++col) {
      Cell& cell = m_cells[row][col];
      if (cell.label == id) cell.label = no_label;
      if (cell.character != 0 && cell.character != ' ') {
        cell.label = id;
        marked = true;
      }
    }
  }
  same->named_only = !marked;
}

void ScreenNotes::name_blank(CellBox cells, std::string name) {
  label(cells, std::move(name));
  cells = on_screen(cells);
  if (empty(cells)) return;
  for (LabelNote& l : m_labels) {
    if (l.span == cells) l.named_only = true;
  }
  // A label marks cells of its own span only.
  for (int row = cells.row1; row <= cells.row2; ++row) {
    for (int col = cells.col1; col <= cells.col2; ++col) {
      Cell& cell = m_cells[row][col];
      if (cell.label != no_label && m_labels[cell.label - 1].span == cells) cell.label = no_label;
    }
  }
}

void ScreenNotes::group(CellBox cells) {
  cells = on_screen(cells);
  if (!empty(cells)) box(pixels_of(cells));
}

void ScreenNotes::name_popup(std::string name) {
  if (!m_saves.empty()) m_saves.back().name = std::move(name);
}

void ScreenNotes::saved(CellBox box) {
  Saved save;
  save.box = on_screen(box);
  save.on_screen = !empty(save.box);
  if (save.on_screen) {
    const auto width = static_cast<std::size_t>(save.box.col2 - save.box.col1 + 1);
    save.cells.reserve(width * static_cast<std::size_t>(save.box.row2 - save.box.row1 + 1));
    for (int row = save.box.row1; row <= save.box.row2; ++row) {
      const Cell* first = &m_cells[row][save.box.col1];
      save.cells.insert(save.cells.end(), first, first + width);
    }
    save.spans = m_spans;
    const PixelRect pixels = pixels_of(save.box);
    for (const PixelNote& note : m_notes) {
      if (note.kind != NoteKind::Forgotten && inside(note.rect, pixels)) save.notes.push_back(note);
    }
  }
  m_saves.push_back(std::move(save));
}

void ScreenNotes::restored() {
  if (m_saves.empty()) return;
  Saved save = std::move(m_saves.back());
  m_saves.pop_back();
  if (!save.on_screen) return;
  const auto width = static_cast<std::size_t>(save.box.col2 - save.box.col1 + 1);
  const Cell* saved_cells = save.cells.data();
  for (int row = save.box.row1; row <= save.box.row2; ++row, saved_cells += width) {
    std::copy_n(saved_cells, width, &m_cells[row][save.box.col1]);
    // What the save held comes back beside what was written since.
    ColumnSpan& span = m_spans[row];
    span.first = std::min(span.first, save.spans[row].first);
    span.last = std::max(span.last, save.spans[row].last);
    if (span.first <= span.last) m_rows_written |= std::uint64_t{1} << row;
  }
  const PixelRect pixels = pixels_of(save.box);
  forget(Forget::Inside, pixels);
  m_reaches.pop_back();
  for (const PixelNote& note : save.notes) {
    m_reaches.push_back(reach_of(note.rect));
    count_in(note.kind, note.rect, m_reaches.back().bands);
  }
  m_reaches.push_back(end_reach);
  m_notes.insert(m_notes.end(), std::make_move_iterator(save.notes.begin()), std::make_move_iterator(save.notes.end()));
}

CellBox ScreenNotes::save_box(int level) const {
  const Saved& save = m_saves[static_cast<std::size_t>(level)];
  return save.on_screen ? save.box : CellBox{0, 0, -1, -1};
}

void ScreenNotes::add(NoteKind kind, PixelRect rect, std::string_view text, int font_height) {
  const Reach reach = reach_of(rect);
  count_in(kind, rect, reach.bands);
  m_reaches.back() = reach;
  m_reaches.push_back(end_reach);
  PixelNote& note = m_notes.emplace_back();
  note.kind = kind;
  note.rect = rect;
  note.text = text;
  note.depth = static_cast<int>(m_saves.size());
  note.font_height = font_height;
}

}  // namespace platform

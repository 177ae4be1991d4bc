#include "platform/windows/screen_description.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "convert/number_to_text.h"
#include "platform/screen/pc_chars.h"
#include "platform/windows/window_objects.h"
#include "platform/windows/window_painter.h"

namespace platform {

namespace {

// The pictures of the store that mean something by themselves; every other picture is a part
// of a schematic or a card that the program describes as a whole, or decoration.
struct PictureWords {
  std::string_view name;
  std::string_view words;
};
constexpr std::array<PictureWords, 2> picture_words{{
    {"right", "Cartoon: a happy face, the answer is right."},
    {"wrong", "Cartoon: a frowning face, the answer is wrong."},
}};

// Texts this tall or taller, in a font of their own, are headings.
constexpr int heading_height = 16;
// Blanks between two texts of a row that part them; fewer join them with one blank.
constexpr int parting_blanks = 4;
// A line of cell text this long or longer goes on in the next row's line that starts below it.
constexpr int prose_length = 30;
// A text is read with a label left of it on its row (a blank's "RIGHT !", a calculator line's
// number) when it starts at most this many columns after the label's span; a text farther off
// stands in another part of the card.
constexpr int label_reach = 16;

PixelRect cell_rect(int row, int col1, int col2) {
  return {col1 * cell_size, row * cell_size, (col2 + 1) * cell_size - 1, (row + 1) * cell_size - 1};
}

PixelRect box_pixels(CellBox b) {
  return {b.col1 * cell_size, b.row1 * cell_size, (b.col2 + 1) * cell_size - 1, (b.row2 + 1) * cell_size - 1};
}

PixelPoint centre(PixelRect r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

bool contains(PixelRect r, PixelPoint p) {
  return p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;
}

PixelRect unite(PixelRect a, PixelRect b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

int area(PixelRect r) { return r.width() * r.height(); }

// How a PC character is read: as it stands, a blank, or one for which its text is read character
// by character (a control character, one past 0x7E, or a '"' or '\\', which JSON escapes).
enum CharacterClass : std::uint8_t { stands = 0, blank = 1, looked_at = 2 };
constexpr std::array<std::uint8_t, 256> character_classes = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    classes[static_cast<std::size_t>(c)] = c == ' ' ? blank : (c > 0x20 && c < 0x7F && c != '"' && c != '\\') ? stands : looked_at;
  }
  return classes;
}();

// Whether any of the eight bytes of `word` is a control character, '"' or '\\'.
constexpr bool needs_escape(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  auto has_zero = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
  const bool control = ((word - 0x20 * ones) & ~word & highs) != 0;  // a byte below 0x20
  return control || has_zero(word ^ ('"' * ones)) || has_zero(word ^ ('\\' * ones));
}

#if defined(__SSE2__)
// Whether any of the sixteen bytes at `at` is a control character, '"' or '\\'.
bool needs_escape16(const char* at) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);  // a byte below 0x20
  const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
  const __m128i backslash = _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'));
  return _mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(quote, backslash))) != 0;
}
#endif

// Whether a UTF-8 text holds no character that JSON escapes.
bool json_plain(std::string_view text) {
  const std::size_t size = text.size();
  const char* const from = text.data();
  if (size < 8) {
    return std::none_of(text.begin(), text.end(), [](char ch) {
      const auto c = static_cast<unsigned char>(ch);
      return c == '"' || c == '\\' || c < 0x20;
    });
  }
#if defined(__SSE2__)
  if (size >= 16) {
    if (needs_escape16(from + size - 16)) return false;
    for (std::size_t at = 0; at + 16 < size; at += 16) {
      if (needs_escape16(from + at)) return false;
    }
    return true;
  }
#endif
  std::uint64_t word = 0;
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    std::memcpy(&word, from + at, 8);
    if (needs_escape(word)) return false;
  }
  std::memcpy(&word, from + size - 8, 8);
  return !needs_escape(word);
}

// The PC characters of `out` from `start` on made UTF-8; gives whether they have no character
// that JSON escapes.
bool to_utf8_from(std::string& out, std::size_t start) {
  const std::string utf8 = pc_to_utf8(std::string_view(out).substr(start));
  out.resize(start);
  out += utf8;
  return json_plain(utf8);
}

// Whether eight PC characters (a word read from a text) hold one to look at or two blanks side by
// side. Each test is a test of all eight at once.
constexpr bool needs_reading(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t lows = 0x7F * ones;
  constexpr std::uint64_t highs = 0x80 * ones;
  auto has_zero = [](std::uint64_t v) { return (v - ones) & ~v; };  // nonzero where some byte is
  const std::uint64_t from_0x7f = ((word & lows) + ones) | word;
  const std::uint64_t below_blank = (word - ' ' * ones) & ~word;
  const std::uint64_t not_blanks = word ^ (' ' * ones);
  const std::uint64_t blanks = ~(((not_blanks & lows) + lows) | not_blanks) & highs;  // each one's own bit
  return ((from_0x7f | below_blank | has_zero(word ^ ('"' * ones)) | has_zero(word ^ ('\\' * ones)) |
           (blanks & (blanks >> 8))) & highs) != 0;
}

#if defined(__SSE2__)
// Whether four to sixteen PC characters, none a blank at either end, read as they stand: the
// text's first and last four, or first and last eight, side by side, looked through at once. Any
// two characters side by side in the text stand so in one of the two parts; the two lanes where
// the parts meet hold two such only in a text of sixteen (elsewhere the parts overlap and those
// lanes may hold one character twice), so only there are they looked at for two blanks.
bool short_reads_as_it_stands(const char* text, std::size_t size) {
  __m128i v;
  int lanes = 0xFFFF;
  int pairs = size == 16 ? 0x7FFF : 0x7F7F;  // a bit for each two lanes side by side looked at
  if (size >= 8) {
    std::int64_t head = 0;
    std::int64_t tail = 0;
    std::memcpy(&head, text, 8);
    std::memcpy(&tail, text + size - 8, 8);
    v = _mm_set_epi64x(tail, head);
  } else {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, text, 4);
    std::memcpy(&tail, text + size - 4, 4);
    v = _mm_cvtsi64_si128(static_cast<std::int64_t>(head | std::uint64_t{tail} << 32));
    lanes = 0xFF;
    pairs = 0x77;
  }
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);  // below 0x20
  const __m128i from_7f = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(0x7F)), v);
  const __m128i quote = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
  const __m128i backslash = _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'));
  const int looked = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(control, from_7f), _mm_or_si128(quote, backslash)));
  const int blanks = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))) & lanes;
  return (looked & lanes) == 0 && (blanks & (blanks >> 1) & pairs) == 0;
}
#endif

// Whether a PC text reads as it stands, and so needs no reading: it is printable, with no blank at
// either end and no two together, and has no character that JSON escapes. Most texts do.
bool reads_as_it_stands(std::string_view pc_text) {
  const std::size_t size = pc_text.size();
#if defined(__SSE2__)
  if (size >= 4 && size <= 16) {
    const char* const text = pc_text.data();
    return text[0] != ' ' && text[size - 1] != ' ' && short_reads_as_it_stands(text, size);
  }
#endif
  if (size >= 8) {
    const char* const text = pc_text.data();
    if (text[0] == ' ' || text[size - 1] == ' ') return false;
    // Words seven characters apart, the last one ending at the text's end: any two characters
    // side by side stand in one of them.
    std::uint64_t word = 0;
    for (std::size_t at = 0; at + 8 < size; at += 7) {
      std::memcpy(&word, text + at, 8);
      if (needs_reading(word)) return false;
    }
    std::memcpy(&word, text + size - 8, 8);
    return !needs_reading(word);
  }
  // A character to look at, two blanks together or a blank at either end sends it the long way.
  std::uint8_t looked = 0;
  std::uint8_t previous = blank;  // a blank first is one to drop
  for (const char c : pc_text) {
    const std::uint8_t k = character_classes[static_cast<std::uint8_t>(c)];
    looked |= (k & looked_at) | (previous & k);
    previous = k;
  }
  looked |= previous & blank;
  return !pc_text.empty() && looked == 0;
}

// A PC text as it is read, put at the end of `out`: runs of blanks become one blank, none is left
// at either end, and the characters are UTF-8. Gives whether what it put there has no character
// that JSON escapes. It is read character by character: its callers look first whether it reads
// as it stands.
bool append_read_text(std::string& out, std::string_view pc_text) {
  const std::size_t start = out.size();
  out.resize(start + pc_text.size());
  std::size_t size = start;
  bool ascii = true;
  bool plain = true;
  for (const char c : pc_text) {
    if (c == ' ' && (size == start || out[size - 1] == ' ')) continue;
    out[size++] = c;
    ascii &= c >= 0x20 && c < 0x7F;
    plain &= c != '"' && c != '\\';
  }
  while (size > start && out[size - 1] == ' ') --size;
  out.resize(size);
  if (ascii) return plain;
  return to_utf8_from(out, start);
}

std::string read_text(std::string_view pc_text) {
  if (reads_as_it_stands(pc_text)) return std::string(pc_text);
  std::string out;
  append_read_text(out, pc_text);
  return out;
}

// Sorts keeping equal elements in their order: the lists are short, and an insertion sort is
// far less code in the browser's module than the library's merge sort.
template <typename T, typename Less>
void sort_stably(std::vector<T>& items, Less less) {
  // An item out of place is held aside while those it goes before move on one place each.
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (!less(items[i], items[i - 1])) continue;
    T item = std::move(items[i]);
    std::size_t j = i;
    do {
      items[j] = std::move(items[j - 1]);
      --j;
    } while (j > 0 && less(item, items[j - 1]));
    items[j] = std::move(item);
  }
}

// The summary of a card: its first text and, after ". ", the words said after it (either may be
// empty), where they stand.
struct SummaryParts {
  std::string_view first;
  std::string_view then;
  bool plain = false;  // neither holds a character that JSON escapes

  std::string joined() const {
    std::string summary(first);
    if (!then.empty()) {
      if (!summary.empty()) summary += ". ";
      summary += then;
    }
    return summary;
  }
};

// One thing to read, with where it stands and the layer (popup) it belongs to. Its text stands in
// the describer's characters (Describer::m_chars), or, where it needs no reading, in its note; the
// label that names it and a field's value are the notes' and the window view's own, which outlast
// the description.
struct Piece {
  ItemKind kind = ItemKind::Text;
  std::uint32_t text_at = 0;
  std::uint32_t text_size = 0;
  const std::string* context = nullptr;  // the label of the row it stands on ("R T, ohms")
  const std::string* value = nullptr;    // a field's characters
  PixelRect rect{};
  int control = -1;  // the window object's index
  bool focused = false;
  int cursor = 0;
  int width = 0;
  int layer = 0;  // 0: the card; n: the n-th open popup
  bool plain = false;  // its text is known to hold no character that JSON escapes
  // Its text where it is not in the describer's characters: a described picture's words, or a
  // note's text that reads as it stands, not copied (text_size is its size).
  const char* text_elsewhere = nullptr;

  bool has_context() const { return context != nullptr && !context->empty(); }
};

// An item as its JSON is written, from a piece or from a DescribedItem.
struct ItemView {
  ItemKind kind = ItemKind::Text;
  std::string_view text;
  std::string_view context;
  std::string_view value;
  PixelRect rect{};
  int control = -1;
  bool focused = false;
  int cursor = 0;
  int width = 0;
  bool plain_text = false;  // the text is known to hold no character that JSON escapes
};

ItemView view_of(const DescribedItem& item) {
  return {item.kind, item.text, item.context, item.value, item.rect, item.control, item.focused, item.cursor, item.width, false};
}

// For each cell, the live label whose span it lies in: its place in the describer's list of the
// spans marked, 1-based (0: none), or, from the 255th span on, a_later_span: the cell's span is
// then looked for in the list. It is kept apart from the describer and starts as zeros, set up
// with the program, in a page of its own, which is written only once a description marks the
// spans of labels.
struct alignas(4096) DescriberCells {
  using SpanLabels = std::array<std::uint8_t, text_rows * text_columns>;
  SpanLabels span_label;
};
static_assert(sizeof(DescriberCells) == 4096);
constexpr std::uint8_t a_later_span = 255;
constinit DescriberCells describer_cells{};

// The describer keeps its working lists and its characters from one description to the next
// (one describer serves every description: describer()), so that once the first is made a
// description makes few allocations.
class Describer {
 public:
  void reset(const ScreenNotes& notes, const WindowView* window) {
    m_notes = &notes;
    m_window = window;
    m_popups.clear();
    for (int level = 0; level < notes.depth(); ++level) m_popups.push_back(notes.save_box(level));
    m_described.clear();
    m_controls.clear();
    m_pieces.clear();
    m_window_pieces.clear();
    m_chars.clear();
    m_alive.clear();
    // Which labels live, and which one's span each cell lies in, found once. The grid is marked
    // afresh only when the live labels' spans are not those of the last description (a drill's
    // next item has the same), and then only the spans marked last are cleared.
    m_live_spans.clear();
    for (std::size_t i = 0; i < notes.labels().size(); ++i) {
      m_alive.push_back(label_alive(i));
      if (m_alive[i]) m_live_spans.push_back({notes.labels()[i].span, static_cast<std::uint16_t>(i + 1)});
    }
    if (m_live_spans != m_marked_spans) {
      for (const LabelSpan& marked : m_marked_spans) fill_span_label(marked.span, 0);
      for (std::size_t place = 0; place < m_live_spans.size(); ++place) {
        fill_span_label(m_live_spans[place].span, static_cast<std::uint8_t>(std::min<std::size_t>(place + 1, a_later_span)));
      }
      m_marked_spans.swap(m_live_spans);
    }
  }

  // The description in reading order: its groups, each a run of m_order that names its pieces.
  struct Group {
    std::string_view heading;
    bool popup = false;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t popup_container = 0;  // 1 + the index of its popup's container; 0: no popup
  };

  void run() {
    collect_described_areas();
    collect_controls();
    collect_cell_texts();
    collect_pixel_notes();
    lay_out();
    summarise();
  }

  const std::vector<Group>& groups() const { return m_groups; }
  // The item at `place` in reading order.
  ItemView item(std::size_t place) const {
    const Piece& p = m_pieces[m_order[place]];
    return {p.kind,
            text_of(p),
            p.context != nullptr ? std::string_view(*p.context) : std::string_view(),
            p.value != nullptr ? std::string_view(*p.value) : std::string_view(),
            p.rect,
            p.control,
            p.focused,
            p.cursor,
            p.width,
            p.plain};
  }
  const SummaryParts& summary() const { return m_summary_parts; }
  std::string_view window_name() const { return m_window != nullptr ? std::string_view(m_window->name) : std::string_view(); }
  int focus() const { return m_window != nullptr ? m_window->focus : -1; }

  ScreenDescription description() const {
    ScreenDescription description;
    description.window = window_name();
    description.focus = focus();
    description.summary = m_summary_parts.joined();
    description.groups.reserve(m_groups.size());
    for (const Group& g : m_groups) {
      DescribedGroup& group = description.groups.emplace_back();
      group.heading = g.heading;
      group.popup = g.popup;
      group.items.reserve(g.end - g.begin);
      for (std::size_t place = g.begin; place < g.end; ++place) {
        const ItemView view = item(place);
        group.items.push_back({view.kind, std::string(view.text), std::string(view.context), std::string(view.value),
                               view.rect, view.control, view.focused, view.cursor, view.width});
      }
    }
    return description;
  }

 private:
  // The layer of what was drawn at `depth` and stands at `point`: the newest popup over it, or
  // nothing when a popup drawn after it covers it.
  std::optional<int> layer_of(PixelPoint point, int depth) const {
    int layer = 0;
    for (std::size_t i = 0; i < m_popups.size(); ++i) {
      const CellBox& box = m_popups[i];
      if (box.row2 < box.row1 || !contains(box_pixels(box), point)) continue;
      const int level = static_cast<int>(i) + 1;
      if (depth < level) return std::nullopt;
      layer = level;
    }
    return layer;
  }

  // (The lists are of one or two: a plain loop, not the library's unrolled search.)
  bool in_any(const std::vector<PixelRect>& rects, PixelPoint p) const {
    for (const PixelRect& r : rects) {
      if (contains(r, p)) return true;
    }
    return false;
  }

  // Whether what was drawn at `depth` and stands at `p` is part of a described picture: inside
  // one drawn at its depth or above it. A popup drawn over a picture is read.
  bool in_picture(PixelPoint p, int depth) const {
    for (const PictureArea& a : m_described) {
      if (depth <= a.depth && contains(a.rect, p)) return true;
    }
    return false;
  }

  // The layer of what was drawn at `depth` over the middle of `rect`, as layer_of(), its middle
  // found only where a popup is open.
  std::optional<int> layer_at(PixelRect rect, int depth) const {
    if (m_popups.empty()) return 0;
    return layer_of(centre(rect), depth);
  }

  // The described and decorative areas; the frames are found on the same pass, and made the
  // layout's containers after the popups', so that the layout need not go through the notes again.
  void collect_described_areas() {
    make_containers_of_popups();
    for (const PixelNote& note : m_notes->notes()) {
      if (note.kind == NoteKind::Box) {
        make_container_of_frame(note);
        continue;
      }
      if (note.kind != NoteKind::Described && note.kind != NoteKind::Decorative) continue;
      const auto layer = layer_at(note.rect, note.depth);
      if (!layer) continue;
      m_described.push_back({note.rect, note.depth});
      // Its words are looked through once here for what JSON escapes: the summary may say them too.
      if (note.kind == NoteKind::Described) {
        add_standing(ItemKind::Picture, note.text, note.rect, *layer).plain = json_plain(note.text);
      }
    }
  }

  // The label whose span holds the point, or the nearest one left of it on its row, within reach.
  const LabelNote* label_at(int row, int col, bool left_too) const {
    if (row < 0 || row >= text_rows || col < 0 || col >= text_columns) return nullptr;
    if (const int at = m_span_label[static_cast<std::size_t>(row * text_columns + col)]; at > 0) {
      std::size_t place = static_cast<std::size_t>(at - 1);
      if (at == a_later_span) {
        // The last span marked over the cell, as the grid would hold it.
        place = m_marked_spans.size() - 1;
        while (!in_span(m_marked_spans[place].span, row, col)) --place;
      }
      return &m_notes->labels()[m_marked_spans[place].label - 1u];
    }
    if (!left_too) return nullptr;
    const LabelNote* best = nullptr;
    for (std::size_t i = 0; i < m_notes->labels().size(); ++i) {
      const LabelNote& label = m_notes->labels()[i];
      if (row < label.span.row1 || row > label.span.row2 || !m_alive[i]) continue;
      if (label.span.col2 < col && col - label.span.col2 <= label_reach &&
          (best == nullptr || label.span.col2 > best->span.col2)) {
        best = &label;
      }
    }
    return best;
  }

  static bool in_span(const CellBox& span, int row, int col) {
    return row >= span.row1 && row <= span.row2 && col >= span.col1 && col <= span.col2;
  }

  void fill_span_label(const CellBox& span, std::uint8_t label) {
    for (int row = span.row1; row <= span.row2; ++row) {
      std::fill_n(&m_span_label[static_cast<std::size_t>(row * text_columns + span.col1)], span.col2 - span.col1 + 1, label);
    }
  }

  // A label lives while one of its own characters still stands. The cell where one stood at the
  // last description is looked at first: from one wait to the next it mostly stands there still.
  bool label_alive(std::size_t index) {
    const LabelNote& label = m_notes->labels()[index];
    if (label.named_only) return true;
    const auto id = static_cast<std::uint16_t>(index + 1);
    std::uint16_t& seen = m_label_cells[index % m_label_cells.size()];
    const int seen_row = seen / text_columns;
    const int seen_col = seen % text_columns;
    if (seen_row >= label.span.row1 && seen_row <= label.span.row2 && seen_col >= label.span.col1 &&
        seen_col <= label.span.col2 && m_notes->cell(seen_row, seen_col).label == id) {
      return true;
    }
    for (int row = label.span.row1; row <= label.span.row2; ++row) {
      for (int col = label.span.col1; col <= label.span.col2; ++col) {
        if (m_notes->cell(row, col).label == id) {
          seen = static_cast<std::uint16_t>(row * text_columns + col);
          return true;
        }
      }
    }
    return false;
  }

  void collect_controls() {
    if (m_window == nullptr) return;
    for (const ControlView& control : m_window->controls) {
      Piece item{};
      item.kind = control.kind == ControlView::Kind::TextBox ? ItemKind::TextBox : ItemKind::Button;
      item.text_at = static_cast<std::uint32_t>(m_chars.size());
      item.rect = control.rect;
      item.control = control.index;
      item.focused = control.index == m_window->focus;
      std::string_view text = control.name;
      std::string near;
      if (item.kind == ItemKind::TextBox) {
        item.value = &control.value;
        item.width = control.width;
        item.cursor = item.focused ? control.cursor : 0;
        const PixelPoint c = centre(control.rect);
        if (const LabelNote* label = label_at(c.y / cell_size, c.x / cell_size, false)) {
          text = label->name;
        } else if (near = text_left_of(control.rect); !near.empty()) {
          text = near;  // and those words are not read again by themselves
        }
      }
      m_chars += text;
      item.text_size = static_cast<std::uint32_t>(text.size());
      m_controls.push_back(control.rect);
      item.layer = layer_of(centre(control.rect), m_notes->depth()).value_or(0);
      m_window_pieces.push_back(item);
    }
  }

  // The words just left of a blank on its row, where no label names it.
  std::string text_left_of(PixelRect rect) {
    const int row = centre(rect).y / cell_size;
    int col = rect.x1 / cell_size - 1;
    while (col >= 0 && (m_notes->cell(row, col).character == 0 || m_notes->cell(row, col).character == ' ') &&
           rect.x1 / cell_size - col <= 2) {
      --col;
    }
    std::string chars;
    const int last = col;
    for (; col >= 0; --col) {
      const std::uint8_t c = m_notes->cell(row, col).character;
      if (c == 0) break;
      if (c == ' ' && !chars.empty() && chars.front() == ' ') break;
      chars.insert(chars.begin(), static_cast<char>(c));
    }
    if (col < last) m_controls.push_back(cell_rect(row, col + 1, last));
    return read_text(chars);
  }

  // The cells a control or a described picture holds: a control's are marked 1, a picture's
  // 2 + its depth, the deepest one kept. A cell is looked up among the boxes that hold some of
  // its row, found once a row, and only where a character stands.
  static constexpr std::uint8_t in_control = 1;
  static constexpr std::uint8_t in_picture_mark = 2;  // and above: in a picture of depth (mark - in_picture_mark)
  struct MarkBox {
    CellBox cells;  // those whose centre lies in the rectangle
    std::uint8_t mark;
  };

  // The boxes to mark, the controls' first.
  void find_mark_boxes() {
    m_mark_boxes.clear();
    auto add_box = [this](PixelRect r, std::uint8_t what) {
      const int col1 = std::max((r.x1 - cell_size / 2 + cell_size - 1) / cell_size, 0);
      const int row1 = std::max((r.y1 - cell_size / 2 + cell_size - 1) / cell_size, 0);
      const int col2 = std::min((r.x2 - cell_size / 2) / cell_size, text_columns - 1);
      const int row2 = std::min((r.y2 - cell_size / 2) / cell_size, text_rows - 1);
      if (row1 <= row2 && col1 <= col2) m_mark_boxes.push_back({{row1, col1, row2, col2}, what});
    };
    for (const PixelRect& r : m_controls) add_box(r, in_control);
    for (const PictureArea& a : m_described) {
      add_box(a.rect, static_cast<std::uint8_t>(in_picture_mark + std::min(a.depth, 250)));
    }
  }

  // The mark of the cell at `col` in a row held by `boxes`.
  static std::uint8_t mark_at(int col, const std::vector<MarkBox>& boxes) {
    std::uint8_t mark = 0;
    for (const MarkBox& box : boxes) {
      if (col < box.cells.col1 || col > box.cells.col2) continue;
      if (box.mark == in_control) return in_control;  // a control's cells are its own whatever lies under them
      mark = std::max(mark, box.mark);
    }
    return mark;
  }


  // The cell texts, row by row: each cell's character as a cell text reads it, 0 where nothing
  // is read there (nothing stands there, a popup hides it, or it is a label's own, a control's or
  // part of a described picture), and the runs those characters make.
  void collect_cell_texts() {
    find_mark_boxes();
    for (std::uint64_t rows = m_notes->rows_written(); rows != 0; rows &= rows - 1) {
      const int row = std::countr_zero(rows);
      const ScreenNotes::ColumnSpan span = m_notes->row_span(row);
      if (span.first > span.last) continue;
      const ScreenNotes::Cell* const cells = &m_notes->cell(row, 0);
      if (unread_again(row, span)) continue;
      m_row_boxes.clear();
      for (const MarkBox& box : m_mark_boxes) {
        if (row >= box.cells.row1 && row <= box.cells.row2) m_row_boxes.push_back(box);
      }
      const std::uint8_t* const span_label = &m_span_label[static_cast<std::size_t>(row * text_columns)];
      const int span_first = span.first;
      const int span_last = span.last;
      // The character read at `col`, 0 for none, and its layer.
      auto read_at = [&](int col, std::uint8_t& layer) -> std::uint8_t {
        const ScreenNotes::Cell& cell = cells[col];
        if (cell.character == 0 || cell.label != ScreenNotes::no_label) return 0;
        const std::uint8_t mark = m_row_boxes.empty() ? 0 : mark_at(col, m_row_boxes);
        if (mark == in_control) return 0;
        // A labelled value (the given volts beside a drill's schematic) is read even where it
        // stands in a described picture.
        if (mark >= in_picture_mark && cell.depth <= mark - in_picture_mark && span_label[col] == 0) return 0;
        layer = 0;
        if (!m_popups.empty()) {
          const PixelPoint p{col * cell_size + cell_size / 2, row * cell_size + cell_size / 2};
          const std::optional<int> on = layer_of(p, cell.depth);
          if (!on) return 0;
          layer = static_cast<std::uint8_t>(std::min(*on, 255));
        }
        return cell.character;
      };
      // A run goes on over fewer than parting_blanks blanks, within one layer: the card's words
      // beside a popup are not the popup's. Its text is read as it is found, as a text is read
      // (append_read_text): the blanks between its words are one blank, and it is UTF-8.
      int first = -1;  // none while first < 0
      int last = -1;
      int blanks = 0;
      std::uint8_t run_layer = 0;
      // Its characters are gathered here and go into m_chars in one piece when it ends; which
      // classes they are of tells whether any must be made UTF-8 or escaped.
      std::array<char, text_columns> run_chars;
      std::size_t run_size = 0;
      std::uint8_t classes = stands;
      auto end_run = [&] {
        const std::size_t at = m_chars.size();
        m_chars.append(run_chars.data(), run_size);
        const bool plain = (classes & looked_at) == 0 || to_utf8_from(m_chars, at);
        add_cell_run(row, first, last, at, plain);
        first = -1;
      };
      for (int col = span_first; col <= span_last; ++col) {
        if (cells[col].character == 0) {
          // A stretch of cells of nothing is passed at once: to a run they are blanks.
          int end = col + 1;
          while (end <= span_last && cells[end].character == 0) ++end;
          if (first >= 0 && (blanks += end - col) >= parting_blanks) end_run();
          col = end - 1;
          continue;
        }
        std::uint8_t layer = 0;
        const std::uint8_t character = read_at(col, layer);
        if (character == 0 || character == ' ') {
          if (first >= 0 && ++blanks >= parting_blanks) end_run();
          continue;
        }
        if (layer != run_layer && first >= 0) end_run();
        if (first < 0) {
          first = col;
          run_layer = layer;
          run_size = 0;
          classes = stands;
        } else if (blanks > 0) {
          run_chars[run_size++] = ' ';
        }
        run_chars[run_size++] = static_cast<char>(character);
        classes |= character_classes[character];
        last = col;
        blanks = 0;
      }
      if (first >= 0) end_run();
      if (last < 0) keep_if_unread(row, span);  // no character was read in it
    }
  }

  // Whether the row is one kept as unread whose cells are the same again; one whose cells are
  // not is kept no longer.
  bool unread_again(int row, ScreenNotes::ColumnSpan span) {
    UnreadRow& unread = m_unread_rows[static_cast<std::size_t>(row)];
    if (!unread.kept) return false;
    if (unread.first == span.first && unread.last == span.last &&
        std::memcmp(&m_unread_cells[unread.at], &m_notes->cell(row, span.first), row_bytes(span)) == 0) {
      return true;
    }
    unread.kept = false;
    return false;
  }

  // A row in which no character was read is kept where nothing in it can be read, whatever else
  // the screen holds: its cells are cells of nothing or a label's own. The same cells again read
  // nothing, and the row is passed. The cells kept stand one row after another, in as few pages
  // as they need: a row kept again takes its old place where its cells fit there.
  void keep_if_unread(int row, ScreenNotes::ColumnSpan span) {
    const ScreenNotes::Cell* const cells = &m_notes->cell(row, span.first);
    const auto count = static_cast<std::size_t>(span.last - span.first + 1);
    if (!std::all_of(cells, cells + count, [](const ScreenNotes::Cell& cell) {
          return cell.character == 0 || cell.label != ScreenNotes::no_label;
        })) {
      return;
    }
    UnreadRow& unread = m_unread_rows[static_cast<std::size_t>(row)];
    if (unread.room < count) {
      if (m_unread_cells.size() + count > all_cells) {
        // Places taken and left too often: every row starts again.
        m_unread_rows = {};
        m_unread_cells.clear();
      }
      unread.at = static_cast<std::uint16_t>(m_unread_cells.size());
      unread.room = static_cast<std::uint8_t>(count);
      m_unread_cells.resize(m_unread_cells.size() + count);
    }
    unread.kept = true;
    unread.first = span.first;
    unread.last = span.last;
    std::memcpy(&m_unread_cells[unread.at], cells, row_bytes(span));
  }

  static std::size_t row_bytes(ScreenNotes::ColumnSpan span) {
    return sizeof(ScreenNotes::Cell) * static_cast<std::size_t>(span.last - span.first + 1);
  }

  // The run's text is the characters from `at` on.
  void add_cell_run(int row, int first, int last, std::size_t at, bool plain) {
    const PixelRect rect = cell_rect(row, first, last);
    const auto layer = layer_at(rect, m_notes->cell(row, first).depth);
    const LabelNote* label = label_at(row, first, true);
    // A label names the texts of its own layer: the card's texts beside a popup are not the
    // popup's ("The" left standing by the calculator is no "decimal").
    constexpr int over_every_popup = std::numeric_limits<int>::max();
    if (label != nullptr && layer_at(box_pixels(label->span), over_every_popup) != layer.value_or(0)) {
      label = nullptr;
    }
    // Prose goes on in the line below that starts where it started.
    if (!m_pieces.empty()) {
      Piece& previous = m_pieces.back();
      const PixelRect& p = previous.rect;
      if (previous.kind == ItemKind::Text && previous.layer == layer.value_or(0) &&
          !previous.has_context() && (label == nullptr || label->name.empty()) && p.y2 + 1 == rect.y1 &&
          std::abs(p.x1 - rect.x1) <= cell_size && p.width() >= prose_length * cell_size) {
        join_last(at);
        previous.plain &= plain;
        previous.rect = unite(p, rect);
        return;
      }
    }
    add(ItemKind::Text, at, rect, layer.value_or(0), label != nullptr ? &label->name : nullptr).plain = plain;
  }

  void collect_pixel_notes() {
    for (const PixelNote& note : m_notes->notes()) {
      if (note.kind != NoteKind::Text && note.kind != NoteKind::Picture) continue;
      const PixelPoint c = centre(note.rect);
      if (in_picture(c, note.depth) || in_any(m_controls, c)) continue;
      const auto layer = layer_of(c, note.depth);
      if (!layer) continue;
      if (note.kind == NoteKind::Picture) {
        const auto words = std::find_if(picture_words.begin(), picture_words.end(),
                                        [&](const PictureWords& w) { return w.name == note.text; });
        if (words != picture_words.end()) add_standing(ItemKind::Picture, words->words, note.rect, *layer).plain = true;
        continue;
      }
      // A text that reads as it stands is not copied unless it is joined to another. Blanks at
      // its ends ("CORRECT ANSWER = ") are only left out: what is between them may stand.
      std::string_view text = note.text;
      while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      const bool stands = reads_as_it_stands(text);
      const std::size_t at = m_chars.size();
      const bool plain = stands || append_read_text(m_chars, text);
      if (!stands && m_chars.size() == at) continue;
      const ItemKind kind = note.font_height >= heading_height ? ItemKind::Heading : ItemKind::Text;
      // A heading in lines of their own ("TYPE", "YOUR", "ANSWER") is one heading.
      if (!m_pieces.empty() && kind == ItemKind::Heading) {
        Piece& previous = m_pieces.back();
        const PixelRect& p = previous.rect;
        if (previous.kind == ItemKind::Heading && previous.layer == *layer &&
            note.rect.y1 - p.y2 < note.font_height / 2 + 4 && note.rect.y1 > p.y1 &&
            note.rect.x1 < p.x2 && note.rect.x2 > p.x1) {
          if (stands) {
            join_last(text);
          } else {
            join_last(at);
          }
          previous.plain &= plain;
          previous.rect = unite(p, note.rect);
          continue;
        }
      }
      if (stands) {
        add_standing(kind, text, note.rect, *layer).plain = true;
      } else {
        add(kind, at, note.rect, *layer).plain = plain;
      }
    }
  }

  // A piece made in its place in the list, its text the characters from `at` on.
  Piece& add(ItemKind kind, std::size_t at, PixelRect rect, int layer, const std::string* context = nullptr) {
    Piece& piece = m_pieces.emplace_back();
    piece.kind = kind;
    piece.text_at = static_cast<std::uint32_t>(at);
    piece.text_size = static_cast<std::uint32_t>(m_chars.size() - at);
    piece.context = context;
    piece.rect = rect;
    piece.layer = layer;
    return piece;
  }

  // A piece made in its place in the list, its text one that outlasts the description.
  Piece& add_standing(ItemKind kind, std::string_view text, PixelRect rect, int layer) {
    Piece& piece = add(kind, m_chars.size(), rect, layer);
    piece.text_elsewhere = text.data();
    piece.text_size = static_cast<std::uint32_t>(text.size());
    return piece;
  }

  // A text that outlasts the description goes on the last piece's text, after a blank.
  void join_last(std::string_view text) {
    Piece& last = m_pieces.back();
    if (last.text_elsewhere != nullptr) {
      // Both stand outside the characters: they are written there one after the other.
      const std::string_view own = text_of(last);
      last.text_elsewhere = nullptr;
      last.text_at = static_cast<std::uint32_t>(m_chars.size());
      m_chars += own;
    } else if (last.text_at + last.text_size != m_chars.size()) {
      const std::size_t at = m_chars.size();
      m_chars += text;
      join_last(at);
      return;
    }
    m_chars += ' ';
    m_chars += text;
    last.text_size = static_cast<std::uint32_t>(m_chars.size() - last.text_at);
  }

  // The characters from `at` on go on the last piece's text, after a blank.
  void join_last(std::size_t at) {
    Piece& last = m_pieces.back();
    if (last.text_elsewhere != nullptr) {
      // Its text stands outside the characters: it is written there, before them.
      m_chars.insert(at, 1, ' ');
      m_chars.insert(at, last.text_elsewhere, last.text_size);
      last.text_elsewhere = nullptr;
      last.text_at = static_cast<std::uint32_t>(at);
    } else if (last.text_at + last.text_size != at) {
      // Its text stands elsewhere: it is written again before them.
      const std::string added = m_chars.substr(at);
      const std::string own(text_of(last));
      m_chars.resize(at);
      last.text_at = static_cast<std::uint32_t>(m_chars.size());
      m_chars += own;
      m_chars += ' ';
      m_chars += added;
    } else {
      m_chars.insert(m_chars.begin() + static_cast<std::ptrdiff_t>(at), ' ');
    }
    last.text_size = static_cast<std::uint32_t>(m_chars.size() - last.text_at);
  }

  std::string_view text_of(const Piece& p) const {
    if (p.text_elsewhere != nullptr) return {p.text_elsewhere, p.text_size};
    return std::string_view(m_chars).substr(p.text_at, p.text_size);
  }

  // A container the pieces may be grouped in; it holds their indices into m_pieces, so that
  // placing and sorting move no texts.
  struct Container {
    PixelRect rect{};
    int layer = 0;
    bool popup = false;
    const std::string* name = nullptr;  // a popup's, given where it was drawn
    bool window = false;
    bool dropped = false;  // it framed fewer than two things
    std::vector<std::size_t> pieces;
  };
  // A group or a loose piece in reading order; small, as the sort moves it about.
  struct Entry {
    std::uint64_t order;      // where it reads: reading_order()
    std::uint32_t container;  // 1 + its index in m_containers; 0: a loose piece
    std::uint32_t piece;
  };

  // Rows first, then left to right; what starts in one cell row (a blank's frame starts two
  // pixels above its row) reads as one row.
  static int reading_row(PixelRect r) { return (r.y1 + cell_size / 2) / cell_size; }
  static bool reads_before(PixelRect a, PixelRect b) {
    if (reading_row(a) != reading_row(b)) return reading_row(a) < reading_row(b);
    return a.x1 < b.x1;
  }

  // Where a group or a loose piece starting at `start` reads, as one number: its layer first,
  // then a popup before the card's groups of its layer, then as reads_before(), then a group
  // before a loose piece that starts where it does. Any rectangle a program passes is cut to the
  // screen, so each part fits its bits.
  static std::uint64_t reading_order(int layer, bool popup, PixelRect start, bool loose) {
    const auto row = static_cast<std::uint64_t>(std::clamp(reading_row(start) + 1024, 0, 0xFFFF));
    const auto x = static_cast<std::uint64_t>(std::clamp(start.x1 + (1 << 19), 0, (1 << 20) - 1));
    return (static_cast<std::uint64_t>(std::clamp(layer, 0, 0x7FF)) << 53) | (std::uint64_t{popup ? 0u : 1u} << 52) |
           (row << 21) | (x << 1) | std::uint64_t{loose};
  }

  const Piece& piece(std::size_t index) const { return m_pieces[index]; }

  // A container made afresh, its list of pieces kept from earlier descriptions.
  Container& new_container(PixelRect rect, int layer, bool popup, bool window) {
    if (m_container_count == m_containers.size()) m_containers.emplace_back();
    Container& c = m_containers[m_container_count++];
    c.rect = rect;
    c.layer = layer;
    c.popup = popup;
    c.window = window;
    c.name = nullptr;
    c.dropped = false;
    c.pieces.clear();
    return c;
  }

  // The containers first made: one for each popup on the screen.
  void make_containers_of_popups() {
    m_container_count = 0;
    for (std::size_t i = 0; i < m_popups.size(); ++i) {
      const CellBox& box = m_popups[i];
      if (box.row2 < box.row1) continue;
      new_container(box_pixels(box), static_cast<int>(i) + 1, true, false).name =
          &m_notes->save_name(static_cast<int>(i));
    }
    m_popup_containers = m_container_count;
  }

  // A frame's container, after the popups': a popup is read as one group, its words and then its
  // buttons, whatever frames stand in it.
  void make_container_of_frame(const PixelNote& frame) {
    const auto layer = layer_at(frame.rect, frame.depth);
    if (!layer) return;
    for (std::size_t i = 0; i < m_popup_containers; ++i) {
      if (m_containers[i].layer == *layer) return;
    }
    new_container(frame.rect, *layer, false, false);
  }

  void lay_out() {
    // The running window's pieces follow the others in the list; only the others are placed.
    const std::size_t placed = m_pieces.size();
    for (const Piece& p : m_window_pieces) m_pieces.push_back(p);
    if (lay_out_as_kept(placed)) return;
    const auto containers = std::span(m_containers).first(m_container_count);
    // The pieces go to the smallest container of their layer that holds them: the containers are
    // looked at smallest first (of equal ones, the first made first), and the first that holds a
    // piece's middle takes it. (The window's own container is made after they are placed.)
    // A loose piece goes into the reading order as it is placed; the groups follow once all are.
    m_entries.clear();
    m_by_size.clear();
    for (Container& c : containers) m_by_size.push_back(&c);
    sort_stably(m_by_size, [](const Container* a, const Container* b) { return area(a->rect) < area(b->rect); });
    // Places the first `count` pieces, or those named in `indices` where they are given: one call
    // for all of them, not one for each.
    auto place = [&](std::size_t count, const std::size_t* indices) {
      for (std::size_t k = 0; k < count; ++k) {
        const std::size_t index = indices != nullptr ? indices[k] : k;
        const Piece& p = piece(index);
        const PixelPoint middle = centre(p.rect);
        std::vector<std::size_t>* holder = nullptr;
        for (Container* c : m_by_size) {
          if (c->layer == p.layer && contains(c->rect, middle)) {
            holder = &c->pieces;
            break;
          }
        }
        if (holder != nullptr) {
          holder->push_back(index);
        } else {
          m_entries.push_back({reading_order(p.layer, false, p.rect, true), 0, static_cast<std::uint32_t>(index)});
        }
      }
    };
    place(placed, nullptr);
    // A box that frames fewer than two things (a blank, a button, a picture's border) is none.
    // Its pieces are placed again, once all such are dropped (and no longer looked at), from its
    // own list (which no piece joins now).
    for (Container& c : containers) c.dropped = !c.popup && c.pieces.size() < 2;
    std::erase_if(m_by_size, [](const Container* c) { return c->dropped; });
    for (Container& c : containers) {
      if (c.dropped) place(c.pieces.size(), c.pieces.data());
    }
    // The running window's blanks and buttons stay together: in the popup they stand in, or as
    // a group of their own on the card.
    if (placed < m_pieces.size()) {
      const int layer = m_pieces[placed].layer;
      Container* popup = nullptr;
      for (Container& c : containers) {
        if (c.popup && c.layer == layer) popup = &c;
      }
      if (popup == nullptr) {
        PixelRect rect = m_pieces[placed].rect;
        for (std::size_t index = placed; index < m_pieces.size(); ++index) rect = unite(rect, m_pieces[index].rect);
        popup = &new_container(rect, layer, false, true);
      }
      for (std::size_t index = placed; index < m_pieces.size(); ++index) popup->pieces.push_back(index);
    }

    // Reading order: the card first, then each popup; in each, the groups and the loose texts
    // by where they start.
    for (std::size_t i = 0; i < m_container_count; ++i) {
      const Container& c = m_containers[i];
      if (c.dropped) continue;
      PixelRect start = c.rect;
      if (!c.popup && !c.window && !c.pieces.empty()) {
        start = piece(c.pieces.front()).rect;
        for (std::size_t index : c.pieces) start = unite(start, piece(index).rect);
      }
      m_entries.push_back({reading_order(c.layer, c.popup, start, false), static_cast<std::uint32_t>(i + 1), 0});
    }
    sort_stably(m_entries, [](const Entry& a, const Entry& b) { return a.order < b.order; });

    m_groups.clear();
    m_order.clear();
    bool loose_open = false;  // the last group holds loose pieces and takes the next ones
    for (const Entry& entry : m_entries) {
      Container* const container = entry.container > 0 ? &m_containers[entry.container - 1] : nullptr;
      // A popup with nothing to read in it (a save area under another one) makes no group.
      if (container != nullptr && container->pieces.empty()) continue;
      if (container == nullptr) {
        if (!loose_open) m_groups.push_back({{}, false, m_order.size(), m_order.size()});
        loose_open = true;
        m_order.push_back(entry.piece);
        m_groups.back().end = m_order.size();
        continue;
      }
      loose_open = false;
      std::vector<std::size_t>& pieces = container->pieces;
      sort_stably(pieces, [this](std::size_t a_index, std::size_t b_index) {
        const Piece& a = piece(a_index);
        const Piece& b = piece(b_index);
        const bool a_control = a.control >= 0;
        const bool b_control = b.control >= 0;
        if (a_control && b_control) return false;  // the window's own order
        if (a_control != b_control) return b_control;  // what the popup says, then its controls
        return reads_before(a.rect, b.rect);
      });
      const std::size_t begin = m_order.size();
      m_order.insert(m_order.end(), pieces.begin(), pieces.end());
      m_groups.push_back({{}, container->popup, begin, m_order.size(), container->popup ? entry.container : 0});
      head(m_groups.back());
    }
    keep_layout();
  }

  // A popup's group is headed by its first text where that is no control and no labelled value,
  // else by the name the popup was given.
  void head(Group& group) const {
    if (group.popup_container == 0) return;
    const Piece& first = piece(m_order[group.begin]);
    const Container& container = m_containers[group.popup_container - 1];
    if (first.control < 0 && !first.has_context()) {
      group.heading = text_of(first);
    } else if (container.name != nullptr) {
      group.heading = *container.name;
    }
  }

  // A layout kept to be found again, as a drill's cards come back item after item: all that the
  // layout reads of the pieces and the containers, and the reading order and the groups it made
  // of them. The headings are not kept: they are this description's texts and names, taken again
  // from the pieces and the popups the groups name.
  struct KeptLayout {
    static constexpr std::size_t most_parts = 14;
    static constexpr std::size_t most_groups = 8;
    // A piece's or a container's rectangle and its layer, with whether it is a control (a piece)
    // or a popup (a container).
    struct Part {
      PixelRect rect;
      int layer_and_kind;
    };
    struct KeptGroup {
      std::uint8_t begin;
      std::uint8_t end;
      std::uint8_t popup_container;
    };
    std::uint32_t used = 0;    // when it was last made or found; 0: it holds none
    std::uint32_t counts = 0;  // of the pieces placed, of all pieces and of the containers, a byte each
    std::uint8_t part_count = 0;
    std::uint8_t order_count = 0;
    std::uint8_t group_count = 0;
    std::array<Part, most_parts> parts;
    std::array<std::uint8_t, most_parts> order;
    std::array<KeptGroup, most_groups> groups;
  };
  static_assert(sizeof(KeptLayout::Part) == 20);
  // Seven, and the spare, fit in the page of memory the describer takes with its other members
  // (a page written for the first time costs as much as placing many layouts); a drill's answer
  // and its CONTINUE card, item after item, come back within seven.
  static constexpr std::size_t kept_layouts = 7;

  // Writes into `key` what the layout reads, the first `placed` pieces being those placed; false
  // where it is too much for its parts.
  bool layout_key(KeptLayout& key, std::size_t placed) const {
    const std::size_t parts = m_pieces.size() + m_container_count;
    if (parts > KeptLayout::most_parts) return false;
    KeptLayout::Part* at = key.parts.data();
    for (const Piece& p : m_pieces) *at++ = {p.rect, p.layer * 2 + (p.control >= 0 ? 1 : 0)};
    for (std::size_t i = 0; i < m_container_count; ++i) {
      const Container& c = m_containers[i];
      *at++ = {c.rect, c.layer * 2 + (c.popup ? 1 : 0)};
    }
    key.counts = static_cast<std::uint32_t>(placed | m_pieces.size() << 8 | m_container_count << 16);
    key.part_count = static_cast<std::uint8_t>(parts);
    return true;
  }

  // Lays the pieces out as a layout kept from an earlier description where that one read the same
  // of them; else keys this one, for keep_layout().
  bool lay_out_as_kept(std::size_t placed) {
    KeptLayout& key = m_kept_layouts[m_spare_layout];
    m_layout_keyed = layout_key(key, placed);
    if (!m_layout_keyed) return false;
    for (KeptLayout& kept : m_kept_layouts) {
      if (kept.counts != key.counts || &kept == &key || kept.used == 0 ||
          std::memcmp(kept.parts.data(), key.parts.data(), key.part_count * sizeof(KeptLayout::Part)) != 0) {
        continue;
      }
      kept.used = ++m_layout_uses;
      m_order.assign(kept.order.begin(), kept.order.begin() + kept.order_count);
      m_groups.clear();
      for (std::size_t g = 0; g < kept.group_count; ++g) {
        const KeptLayout::KeptGroup& k = kept.groups[g];
        m_groups.push_back({{}, k.popup_container != 0, k.begin, k.end, k.popup_container});
        head(m_groups.back());
      }
      return true;
    }
    return false;
  }

  // The layout just made, kept in the spare where it was keyed there; the layout least lately
  // made or found becomes the spare.
  void keep_layout() {
    if (!m_layout_keyed || m_groups.size() > KeptLayout::most_groups) return;
    KeptLayout& kept = m_kept_layouts[m_spare_layout];
    kept.used = ++m_layout_uses;
    kept.order_count = static_cast<std::uint8_t>(m_order.size());
    std::copy(m_order.begin(), m_order.end(), kept.order.begin());
    kept.group_count = static_cast<std::uint8_t>(m_groups.size());
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
      const Group& group = m_groups[g];
      kept.groups[g] = {static_cast<std::uint8_t>(group.begin), static_cast<std::uint8_t>(group.end),
                        static_cast<std::uint8_t>(group.popup_container)};
    }
    for (std::size_t k = 0; k < m_kept_layouts.size(); ++k) {
      if (m_kept_layouts[k].used < m_kept_layouts[m_spare_layout].used) m_spare_layout = k;
    }
  }

  // The card in a sentence or two: its first heading (else its first text) and its first
  // picture's words, looked at where they stand, popups left out.
  void summarise() {
    const Piece* heading = nullptr;
    const Piece* picture = nullptr;
    const Piece* first_text = nullptr;
    // Once a heading and a picture are found, nothing after them changes the summary.
    [&] {
      for (const Group& group : m_groups) {
        if (group.popup) continue;
        for (std::size_t place = group.begin; place < group.end; ++place) {
          const Piece& it = piece(m_order[place]);
          if (it.kind == ItemKind::Heading && heading == nullptr && it.text_size > 0) heading = &it;
          if (it.kind == ItemKind::Picture && picture == nullptr && it.text_size > 0) picture = &it;
          if (it.kind == ItemKind::Text && first_text == nullptr && it.text_size > 0) first_text = &it;
          if (heading != nullptr && picture != nullptr) return;
        }
      }
    }();
    const Piece* const first = heading != nullptr ? heading : first_text;
    SummaryParts& parts = m_summary_parts;
    parts.first = first != nullptr ? text_of(*first) : std::string_view();
    parts.then = picture != nullptr ? text_of(*picture) : std::string_view();
    parts.plain = (first == nullptr || first->plain) && (picture == nullptr || picture->plain);
    // Where the two are short enough to stand whole, they are read where they stand.
    constexpr std::size_t longest = 300;
    if (parts.first.size() + parts.then.size() + 2 <= longest) return;
    std::string& summary = m_summary;
    summary = parts.joined();
    if (summary.size() > longest) {
      std::size_t cut = summary.rfind(' ', longest);
      summary = summary.substr(0, cut == std::string::npos ? longest : cut) + " …";
    }
    parts.first = summary;
    parts.then = {};
  }

  const ScreenNotes* m_notes = nullptr;
  const WindowView* m_window = nullptr;
  std::vector<CellBox> m_popups;
  struct PictureArea {
    PixelRect rect;
    int depth;
  };
  std::vector<PictureArea> m_described;
  std::vector<PixelRect> m_controls;
  std::vector<Piece> m_pieces;
  std::vector<Piece> m_window_pieces;
  std::vector<char> m_alive;                                  // by label
  // Where one of a label's own characters was last found (row * text_columns + col), by its index
  // modulo the size: a guess looked at before its span is.
  std::array<std::uint16_t, 64> m_label_cells{};
  std::vector<Container> m_containers;  // the first m_container_count are this description's
  std::size_t m_container_count = 0;
  std::size_t m_popup_containers = 0;  // the first of them, the popups'
  std::vector<Container*> m_by_size;  // this description's containers, smallest first, less those dropped
  std::vector<Entry> m_entries;
  std::vector<Group> m_groups;
  std::vector<std::size_t> m_order;  // the pieces in reading order
  // The layouts kept, and one more, the spare, in which the next one is keyed.
  std::array<KeptLayout, kept_layouts + 1> m_kept_layouts{};
  std::size_t m_spare_layout = 0;
  std::uint32_t m_layout_uses = 0;
  bool m_layout_keyed = false;  // this description's layout is keyed in the spare
  SummaryParts m_summary_parts;
  std::string m_summary;  // the summary, where it is cut
  std::string m_chars;  // the pieces' texts
  std::vector<MarkBox> m_mark_boxes;
  std::vector<MarkBox> m_row_boxes;  // those that hold some of the row being read
  struct LabelSpan {
    CellBox span;
    std::uint16_t label;
    bool operator==(const LabelSpan&) const = default;
  };
  std::vector<LabelSpan> m_marked_spans;  // the spans marked in m_span_label, in the order marked
  std::vector<LabelSpan> m_live_spans;
  // A row in which nothing could be read when it was last read, as it stood then: its span, and
  // where its cells stand in m_unread_cells and how many fit there.
  struct UnreadRow {
    bool kept = false;
    std::int8_t first = 0;
    std::int8_t last = 0;
    std::uint8_t room = 0;
    std::uint16_t at = 0;
  };
  static constexpr std::size_t all_cells = std::size_t{text_rows} * text_columns;
  static_assert(all_cells <= 0xFFFF && text_columns <= 0xFF);
  std::array<UnreadRow, text_rows> m_unread_rows{};
  std::vector<ScreenNotes::Cell> m_unread_cells;
  DescriberCells::SpanLabels& m_span_label = describer_cells.span_label;
};

// JSON written straight into characters: each item makes room once for all it may write, and
// then its keys and punctuation, whose lengths are known when the program is compiled, are
// copied without a length looked at or a call made. It is written straight into its text, which
// a described run keeps from one description to the next, from its start, over what it held: the
// room made grows the text only beyond that (and only that is filled first), and what is left of
// it is cut off when the writer is gone, so that no memory beyond what the JSON takes is written.
class JsonOut {
 public:
  explicit JsonOut(std::string& out) : m_out(out), m_data(out.data()), m_at(0) {}
  ~JsonOut() { m_out.resize(m_at); }
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  // Room for `count` more characters.
  void room(std::size_t count) {
    if (m_at + count > m_out.size()) {
      m_out.resize(m_at + count);
      m_data = m_out.data();
    }
  }
  // A key or a punctuation given as a string literal; its room is made beforehand.
  template <std::size_t N>
  void put(const char (&literal)[N]) {
    std::memcpy(m_data + m_at, literal, N - 1);
    m_at += N - 1;
  }
  void put(char c) { m_data[m_at++] = c; }
  // A text of PC characters, as UTF-8. A window's name, given in the program, is most often
  // printable ASCII and goes in as it stands.
  void pc_chars(std::string_view pc_text) {
    if (std::all_of(pc_text.begin(), pc_text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
      chars(pc_text);
    } else {
      chars(pc_to_utf8(pc_text));
    }
  }

  // A text known to hold no character to escape; its room is made beforehand.
  void plain(std::string_view text) {
    std::memcpy(m_data + m_at, text.data(), text.size());
    m_at += text.size();
  }
  // A UTF-8 text as it stands inside a JSON string literal, without its quotes; its room, six
  // characters for each of its own, is made beforehand. Most texts have no character to escape:
  // they are looked through many characters at a time (json_plain()) and go in whole. (Where it writes is kept in
  // locals: the compiler must otherwise take each character written for a change to the count.)
  void chars(std::string_view text) {
    const std::size_t size = text.size();
    const char* const from = text.data();
    char* const to = m_data + m_at;
    if (size < 8) {
      if (size < 4) {
        bool plain = true;
        for (std::size_t i = 0; i < size; ++i) {
          const auto c = static_cast<unsigned char>(from[i]);
          plain &= c != '"' && c != '\\' && c >= 0x20;
          to[i] = from[i];
        }
        if (!plain) return escaped(text);
        m_at += size;
        return;
      }
      // Four to seven characters (a label's name): its first four and its last four, side by side
      // in one word, are looked through at once.
      std::uint32_t head = 0;
      std::uint32_t tail = 0;
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + size - 4, 4);
      if (needs_escape(head | (std::uint64_t{tail} << 32))) return escaped(text);
      std::memcpy(to, &head, 4);
      std::memcpy(to + size - 4, &tail, 4);
      m_at += size;
      return;
    }
    if (!json_plain(text)) return escaped(text);
    std::memcpy(to, from, size);
    m_at += size;
  }
  void number(int value) {
    char* const at = m_data + m_at;
    m_at += static_cast<std::size_t>(std::to_chars(at, at + 12, value).ptr - at);
  }
  // Where the next character goes, counted from the start of the text.
  std::size_t size() const { return m_at; }

 private:
  void escaped(std::string_view text) {
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (c < 0x20) {
        constexpr std::string_view hex = "0123456789abcdef";
        put("\\u00");
        put(hex[c >> 4]);
        put(hex[c & 15]);
      } else {
        if (c == '"' || c == '\\') put('\\');
        put(ch);
      }
    }
  }

  std::string& m_out;
  char* m_data;
  std::size_t m_at;
};

// The room a text takes at most in JSON, quotes included.
constexpr std::size_t json_room(std::string_view text) { return 6 * text.size() + 2; }
// The room an item's keys, punctuation and numbers take at most.
constexpr std::size_t item_room = 160;

// The room an item takes at most, with a comma before it.
std::size_t item_json_room(const ItemView& item) {
  return json_room(item.text) + json_room(item.context) + json_room(item.value) + item_room;
}

// A control's index and where it stands.
[[gnu::noinline]] void put_control_place(JsonOut& out, const ItemView& item) {
  out.put(",\"control\":");
  out.number(item.control);
  out.put(",\"x\":");
  out.number(item.rect.x1);
  out.put(",\"y\":");
  out.number(item.rect.y1);
  out.put(",\"w\":");
  out.number(item.rect.width());
  out.put(",\"h\":");
  out.number(item.rect.height());
}

// An item's JSON up to what changes while a window runs: a control's focus, value and cursor.
// A text's item is written whole. Its room, and that of its end, is made beforehand. It is
// written in its place in the loop over the items, as most items are short texts.
[[gnu::always_inline]] inline void put_item_start(JsonOut& out, const ItemView& item) {
  switch (item.kind) {
    case ItemKind::Heading: out.put("{\"kind\":\"heading\",\"text\":\""); break;
    case ItemKind::Text: out.put("{\"kind\":\"text\",\"text\":\""); break;
    case ItemKind::Picture: out.put("{\"kind\":\"picture\",\"text\":\""); break;
    case ItemKind::Decorative: out.put("{\"kind\":\"decorative\",\"text\":\""); break;
    case ItemKind::TextBox: out.put("{\"kind\":\"textbox\",\"text\":\""); break;
    case ItemKind::Button: out.put("{\"kind\":\"button\",\"text\":\""); break;
  }
  if (item.plain_text) {
    out.plain(item.text);
  } else {
    out.chars(item.text);
  }
  if (!item.context.empty()) {
    out.put("\",\"context\":\"");
    out.chars(item.context);
  }
  out.put('"');
  if (item.control >= 0) put_control_place(out, item);
}

// The rest of it.
void put_item_end(JsonOut& out, const ItemView& item) {
  if (item.control >= 0 && item.focused) out.put(",\"focused\":true");
  if (item.kind == ItemKind::TextBox) {
    out.put(",\"value\":\"");
    out.chars(item.value);
    out.put("\",\"width\":");
    out.number(item.width);
    out.put(",\"cursor\":");
    out.number(item.cursor);
  }
  out.put('}');
}

// One describer serves every description: it keeps its working lists.
Describer& describer() {
  static Describer kept;
  return kept;
}

}  // namespace

ScreenDescription describe_screen(const ScreenNotes& notes, const WindowView* window) {
  Describer& d = describer();
  d.reset(notes, window);
  d.run();
  return d.description();
}

void window_view(WindowView& view, const Window& window, const WindowPainter& painter, int focus,
                 int cursor) {
  view.name = window.name;
  view.focus = focus;
  view.controls.clear();
  view.controls.reserve(window.objects.size());
  for (std::size_t i = 0; i < window.objects.size(); ++i) {
    const WindowObject& object = window.objects[i];
    if (!can_focus(object)) continue;
    ControlView& control = view.controls.emplace_back();
    control.index = static_cast<int>(i);
    control.rect = painter.hit_rect(object);
    if (is_button(object)) {
      control.kind = ControlView::Kind::Button;
      control.name = object.spoken.empty() ? pc_to_utf8(button_label(object)) : object.spoken;
      // The calculator pictures beside the blanks are named after the picture ("calculator c").
      if (object.kind == ObjectKind::PictureButton && control.name.starts_with("calculator")) {
        control.name = "CALCULATOR";
      }
    } else {
      control.kind = ControlView::Kind::TextBox;
      control.name = pc_to_utf8(object.name);
      control.width = object.cols;
      control.cursor = cursor;
    }
  }
}

WindowView window_view(Screen& screen, const Window& window, CellPoint origin, int focus) {
  const WindowPainter painter(screen, ButtonStyle{}, origin);
  WindowView view;
  window_view(view, window, painter, focus, 0);
  for (ControlView& control : view.controls) {
    if (control.kind != ControlView::Kind::TextBox) continue;
    const WindowObject& object = window.objects[static_cast<std::size_t>(control.index)];
    if (object.text != nullptr) {
      control.value = pc_to_utf8(object.text->view());
    } else if (object.integer != nullptr) {
      control.value = pc_to_utf8(convert::format_whole(*object.integer, 0));
    }
  }
  return view;
}

namespace {

using JsonParts = RunDescription::JsonParts;
using ControlEnd = RunDescription::ControlEnd;

// The JSON of a description, and where its changing parts stand, written into `parts`; each
// control's item is kept in `controls`, in the order of parts.control_ends. `Source` gives the
// groups: group_count(), heading(g), popup(g), item_count(g) and item(g, i).
template <typename Source>
void write_json_parts(JsonParts& parts, std::vector<ControlEnd>& controls, const Source& d,
                      std::string_view pc_window, const SummaryParts& summary, int focus) {
  JsonOut out(parts.json);
  out.room(json_room(pc_window) + json_room(summary.first) + json_room(summary.then) + item_room);
  out.put("{\"window\":\"");
  out.pc_chars(pc_window);
  out.put("\",\"summary\":\"");
  auto put_summary_part = [&](std::string_view part) {
    if (part.empty()) return;  // a part the card lacks may point nowhere: nothing to copy
    if (summary.plain) {
      out.plain(part);
    } else {
      out.chars(part);
    }
  };
  put_summary_part(summary.first);
  if (!summary.then.empty()) {
    if (!summary.first.empty()) out.put(". ");
    put_summary_part(summary.then);
  }
  out.put("\",\"focus\":");
  const std::size_t focus_at = out.size();
  out.number(focus);
  parts.focus = {focus_at, out.size() - focus_at};
  out.put(",\"groups\":[");
  for (std::size_t g = 0; g < d.group_count(); ++g) {
    const std::string_view heading = d.heading(g);
    out.room(json_room(heading) + item_room);
    if (g > 0) out.put(',');
    out.put("{\"heading\":\"");
    if (!heading.empty()) out.chars(heading);  // most groups have none
    if (d.popup(g)) {
      out.put("\",\"popup\":true,\"items\":[");
    } else {
      out.put("\",\"popup\":false,\"items\":[");
    }
    for (std::size_t i = 0; i < d.item_count(g); ++i) {
      const ItemView item = d.item(g, i);
      out.room(item_json_room(item));
      if (i > 0) out.put(',');
      put_item_start(out, item);
      // An item that is no control ends where its text does (and nothing of it changes).
      if (item.control < 0 && item.kind != ItemKind::TextBox) {
        out.put('}');
        continue;
      }
      const std::size_t end_at = out.size();
      put_item_end(out, item);
      if (item.control < 0) continue;
      parts.control_ends.push_back({end_at, out.size() - end_at});
      ControlEnd& control = controls.emplace_back();
      control.kind = item.kind;
      control.control = item.control;
      control.focused = item.focused;
      control.value = std::string(item.value);
      control.cursor = item.cursor;
      control.width = item.width;
    }
    out.room(4);
    out.put("]}");
  }
  out.room(4);
  out.put("]}");
}

// The groups of a description made.
struct DescriptionGroups {
  const ScreenDescription& d;
  std::size_t group_count() const { return d.groups.size(); }
  std::string_view heading(std::size_t g) const { return d.groups[g].heading; }
  bool popup(std::size_t g) const { return d.groups[g].popup; }
  std::size_t item_count(std::size_t g) const { return d.groups[g].items.size(); }
  ItemView item(std::size_t g, std::size_t i) const { return view_of(d.groups[g].items[i]); }
};

// The groups as the describer laid them out.
struct LaidOutGroups {
  const Describer& d;
  std::size_t group_count() const { return d.groups().size(); }
  std::string_view heading(std::size_t g) const { return d.groups()[g].heading; }
  bool popup(std::size_t g) const { return d.groups()[g].popup; }
  std::size_t item_count(std::size_t g) const { return d.groups()[g].end - d.groups()[g].begin; }
  ItemView item(std::size_t g, std::size_t i) const { return d.item(d.groups()[g].begin + i); }
};

// The text at `span` of the JSON, which has changed, replaced by `text`; the controls' ends from
// the `later`-th on, which stand after it, move with it.
void replace_part(JsonParts& parts, JsonParts::Span& span, std::string_view text, std::size_t later) {
  if (text.size() == span.second) {
    std::memcpy(parts.json.data() + span.first, text.data(), text.size());
    return;
  }
  parts.json.replace(span.first, span.second, text);
  const auto moved = static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(span.second);
  span.second = text.size();
  for (; later < parts.control_ends.size(); ++later) {
    JsonParts::Span& after = parts.control_ends[later];
    after.first = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(after.first) + moved);
  }
}

// The place in the view of window object `index`, or the view's size for none.
std::size_t view_place(const WindowView& view, int index) {
  std::size_t at = 0;
  while (at < view.controls.size() && view.controls[at].index != index) ++at;
  return at;
}

}  // namespace

std::string description_json(const ScreenDescription& d) {
  JsonParts parts;
  std::vector<ControlEnd> controls;
  write_json_parts(parts, controls, DescriptionGroups{d}, d.window, SummaryParts{d.summary, {}, false}, d.focus);
  return parts.json;
}

namespace {

struct KeptForRuns {
  RunDescription::JsonParts parts;
  std::vector<RunDescription::ControlEnd> controls;
};

// Descriptions are made on the program's own thread, as the describer's are.
KeptForRuns& kept_for_runs() {
  static KeptForRuns kept;
  return kept;
}

}  // namespace

RunDescription::RunDescription() = default;

RunDescription::~RunDescription() {
  if (!m_described) return;
  KeptForRuns& kept = kept_for_runs();
  kept.parts = std::move(m_parts);
  kept.controls = std::move(m_controls);
}

const std::string& RunDescription::json(const ScreenNotes& notes, const WindowView& view) {
  if (!m_described) {
    m_described = true;
    KeptForRuns& kept = kept_for_runs();
    m_parts = std::move(kept.parts);
    m_controls = std::move(kept.controls);
    m_parts.control_ends.clear();
    m_parts.view_places.clear();
    m_controls.clear();
    Describer& d = describer();
    d.reset(notes, &view);
    d.run();
    m_focus = d.focus();
    write_json_parts(m_parts, m_controls, LaidOutGroups{d}, d.window_name(), d.summary(), m_focus);
    for (const ControlEnd& control : m_controls) m_parts.view_places.push_back(view_place(view, control.control));
    return m_parts.json;
  }
  // Only the focus and the controls' ends change: each is written again in its place. Only the
  // control that has the focus, or had it at the last wait, can have changed.
  const int previous_focus = m_focus;
  if (m_focus != view.focus) {
    m_focus = view.focus;
    {
      JsonOut out(m_text);
      out.room(12);
      out.number(view.focus);
    }
    replace_part(m_parts, m_parts.focus, m_text, 0);
  }
  for (std::size_t k = 0; k < m_parts.control_ends.size(); ++k) {
    ControlEnd& item = m_controls[k];
    if (item.control != view.focus && item.control != previous_focus) continue;
    const std::size_t at = m_parts.view_places[k];
    if (at >= view.controls.size()) continue;
    const ControlView& control = view.controls[at];
    const bool focused = control.index == view.focus;
    const int cursor = focused ? control.cursor : 0;
    if (item.focused == focused && item.cursor == cursor && item.value == control.value) continue;
    item.focused = focused;
    item.value = control.value;
    item.cursor = cursor;
    {
      JsonOut out(m_text);
      ItemView view{};
      view.kind = item.kind;
      view.value = item.value;
      view.control = item.control;
      view.focused = item.focused;
      view.cursor = item.cursor;
      view.width = item.width;
      out.room(item_json_room(view));
      put_item_end(out, view);
    }
    replace_part(m_parts, m_parts.control_ends[k], m_text, k + 1);
  }
  return m_parts.json;
}

std::string spelled_out(std::string_view symbol) {
  std::string out;
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < symbol.size(); ++i) {
    const char c = symbol[i];
    if (c == ' ') continue;
    const bool joins_digits = i > 0 && is_digit(c) && is_digit(symbol[i - 1]);
    if (!out.empty() && !joins_digits) out += ' ';
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

}  // namespace platform

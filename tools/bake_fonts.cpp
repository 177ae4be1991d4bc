// bake_fonts: renders the named fonts and the standard 8 x 8 font from fonts that Debian
// packages ship into the text-art .font files of assets/fonts (see assets/README.md).
// A developer tool: the baked files are committed, so a build needs neither the source fonts
// nor FreeType. tools/bake_fonts.sh installs the packages and runs it.
//
//   bake_fonts OUTPUT_DIR DRAWN_GLYPHS
//
// Named fonts are rendered monochrome (hinted, FreeType's mono target). A font whose name
// ends in N gets a line box N pixels high: the pixel size (em) is chosen so that the face's
// ascender plus descender comes to N, so "Helv Normal 16" has a 16-pixel line, which holds
// capitals about 10 pixels high. The line box starts 1 pixel above the capitals: the
// baseline (`ascent`) lies 1 + the rendered height of 'H' rows down, and the rest of the
// box is the descent. So a text placed at y has its capitals from y + 1 on (tall small
// letters may reach row y). Every glyph sits in its line box with the pen at x = 0; ink left of the pen or right of the advance widens the box instead of being
// cut. Rows outside the line box are cut (a note in the header names the codes and says how
// many pixels were lost).
//
// The standard font comes from the Misaki Gothic 2nd bitmap face (8 x 8, its full-width
// forms give PC-like letters); the box-drawing and block characters are generated so that
// they meet their neighbours exactly, accented letters are composed from their base letters,
// and glyphs the face lacks are taken from DRAWN_GLYPHS (tools/bake_fonts.glyphs), drawn by
// hand in the same text art as the .font files.
//
// A named font with a drawn-glyphs file of its own (beside DRAWN_GLYPHS in tools/) takes those
// glyphs in place of the face's: rows of the font's height, as wide as the glyph's advance. The
// font keeps the face's metrics, so a drawn 'H' must fill the rows of the rendered capitals.

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/screen/pc_chars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Hinting { Native, Auto };

struct NamedFont {
  const char* name;
  int height;
  const char* path;
  const char* package;
  const char* licence;
  const char* file;
  Hinting hinting;
  const char* fallback;  // face for the PC characters the source lacks (same pixel size)
  // Glyphs drawn for this project in place of the face's: a file beside DRAWN_GLYPHS.
  const char* drawn = nullptr;
};

constexpr const char* liberation = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* sans = "LiberationSans-Regular.ttf";
constexpr const char* sans_bold = "LiberationSans-Bold.ttf";
constexpr const char* serif = "LiberationSerif-Regular.ttf";
constexpr const char* narrow = "/usr/share/fonts/truetype/paratype/PTN57F.ttf";
constexpr const char* blackletter = "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf";
constexpr const char* display = "/usr/share/fonts/opentype/theokritos/GFSTheokritos.otf";
constexpr const char* ofl = "SIL Open Font License 1.1";
constexpr const char* paratype = "ParaType Free Font License";
constexpr const char* lib2 = "fonts-liberation2";

// PT Sans Narrow's own hints give ragged small sizes in monochrome; the auto-hinter does better.
constexpr NamedFont named_fonts[] = {
    {"Helv Normal 12", 12, sans, lib2, ofl, "helv-normal-12", Hinting::Native, nullptr},
    {"Helv Normal 16", 16, sans, lib2, ofl, "helv-normal-16", Hinting::Native, nullptr},
    {"Helv Normal 18", 18, sans, lib2, ofl, "helv-normal-18", Hinting::Native, nullptr},
    {"Helv Normal 36", 36, sans, lib2, ofl, "helv-normal-36", Hinting::Native, nullptr},
    {"Helv Narrow 12", 12, narrow, "fonts-paratype", paratype, "helv-narrow-12", Hinting::Auto, sans},
    {"Helv Narrow 18", 18, narrow, "fonts-paratype", paratype, "helv-narrow-18", Hinting::Auto, sans},
    {"Helv Narrow 24", 24, narrow, "fonts-paratype", paratype, "helv-narrow-24", Hinting::Auto, sans},
    {"Helv Bold 12", 12, sans_bold, lib2, ofl, "helv-bold-12", Hinting::Native, nullptr},
    {"Helv Bold 16", 16, sans_bold, lib2, ofl, "helv-bold-16", Hinting::Native, nullptr},
    // At 7 pixels an em the face scribbles: its letters are drawn instead.
    {"Tms Rmn Norm 8", 8, serif, lib2, ofl, "tms-rmn-norm-8", Hinting::Native, nullptr,
     "bake_fonts_tms_rmn_8.glyphs"},
    {"Tms Rmn Norm 16", 16, serif, lib2, ofl, "tms-rmn-norm-16", Hinting::Native, nullptr},
    {"Old English 36", 36, blackletter, "fonts-blankenburg", ofl, "old-english-36", Hinting::Native, serif},
    // The face's Latin letters are a plain serif: the title card's letters are drawn instead.
    {"Parthenon 24", 24, display, "fonts-gfs-theokritos", ofl, "parthenon-24", Hinting::Native,
     serif, "parthenon_latin.glyphs"},
};

constexpr const char* standard_path = "/usr/share/fonts/truetype/misaki/misaki_gothic_2nd.ttf";
constexpr int standard_size = 8;

std::string font_path(const char* path) {
  return path[0] == '/' ? std::string(path) : std::string(liberation) + path;
}

// One glyph in its line box: `advance` columns, the font's height in rows.
struct Cell {
  int advance = 0;
  std::vector<std::string> rows;  // '#' set, '.' clear
  bool blank() const {
    return std::all_of(rows.begin(), rows.end(),
                       [](const std::string& row) { return row.find('#') == std::string::npos; });
  }
};

struct BakedFont {
  std::string name, source, package, licence;
  int height = 0, ascent = 0;
  std::vector<std::string> notes;
  std::map<int, Cell> glyphs;
};

class Face {
 public:
  Face(FT_Library library, const std::string& path) : m_path(path) {
    if (FT_New_Face(library, path.c_str(), 0, &m_face) != 0) {
      throw std::runtime_error(path + ": cannot be opened (is its Debian package installed?)");
    }
  }
  ~Face() { FT_Done_Face(m_face); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face get() const { return m_face; }
  bool has(char32_t unicode) const { return FT_Get_Char_Index(m_face, unicode) != 0; }

 private:
  std::string m_path;
  FT_Face m_face = nullptr;
};

bool bitmap_bit(const FT_Bitmap& bitmap, int x, int y) {
  return (bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1;
}

FT_Int32 load_flags(Hinting hinting) {
  return FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME |
         (hinting == Hinting::Auto ? FT_LOAD_FORCE_AUTOHINT : 0);
}

// Renders one character; `lost` counts the set pixels that fell outside the line box.
Cell render(const Face& face, char32_t unicode, int height, int ascent, int& lost,
            Hinting hinting = Hinting::Native) {
  FT_Face ft = face.get();
  const FT_Int32 flags = load_flags(hinting);
  if (FT_Load_Char(ft, unicode, flags) != 0) {
    throw std::runtime_error("cannot render U+" + std::to_string(unicode));
  }
  const FT_GlyphSlot slot = ft->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int shift = std::max(0, -slot->bitmap_left);
  const int pen_advance = static_cast<int>((slot->advance.x + 32) >> 6);
  Cell cell;
  cell.advance = std::max({1, pen_advance + shift,
                           slot->bitmap_left + shift + static_cast<int>(bitmap.width)});
  cell.rows.assign(height, std::string(cell.advance, '.'));
  for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
    for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
      if (!bitmap_bit(bitmap, x, y)) continue;
      const int row = ascent - slot->bitmap_top + y;
      if (row < 0 || row >= height) {
        ++lost;
        continue;
      }
      cell.rows[row][slot->bitmap_left + shift + x] = '#';
    }
  }
  return cell;
}

// Rows between the line box's top and the top of the capitals.
constexpr int cap_top_offset = 1;

// The baseline's distance from the line box's top: the gap above the capitals plus the
// height of 'H' as it renders at the chosen size (so hinting cannot move it by a row).
int cap_aligned_ascent(const Face& face, int height, Hinting hinting) {
  FT_Face ft = face.get();
  const FT_Int32 flags = load_flags(hinting);
  if (!face.has(U'H') || FT_Load_Char(ft, U'H', flags) != 0 || ft->glyph->bitmap.rows == 0) {
    throw std::runtime_error(std::string(ft->family_name) + ": no 'H' to measure the capitals by");
  }
  const int ascent = cap_top_offset + ft->glyph->bitmap_top;
  if (ascent >= height) {
    throw std::runtime_error(std::string(ft->family_name) + ": capitals fill the line box");
  }
  return ascent;
}

std::string hex(int value, int digits) {
  std::ostringstream out;
  out.width(digits);
  out.fill('0');
  out << std::uppercase << std::hex << value;
  return out.str();
}

// Glyphs drawn by hand: "glyph XX", or "glyph XX advance N", then `height` rows of '.' and '#'.
// A row is N characters where the glyph line says so, else `width`, else (width 0) as long as
// the glyph's first row, which is then its advance. Lines not under a glyph line are comments.
std::map<int, Cell> read_drawn(const std::string& path, int height, int width) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::map<int, Cell> drawn;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    if (line.rfind("glyph ", 0) != 0) continue;  // comments and blank lines
    const int code = std::stoi(line.substr(6, 2), nullptr, 16);
    const std::size_t advance_at = line.find(" advance ");
    const int row_width =
        advance_at == std::string::npos ? width : std::stoi(line.substr(advance_at + 9));
    Cell cell{row_width, {}};
    while (static_cast<int>(cell.rows.size()) < height && std::getline(in, line)) {
      ++line_number;
      if (cell.rows.empty() && row_width == 0) cell.advance = static_cast<int>(line.size());
      if (line.empty() || static_cast<int>(line.size()) != cell.advance ||
          line.find_first_not_of(".#") != std::string::npos) {
        throw std::runtime_error(path + ":" + std::to_string(line_number) +
                                 ": a row is '.' and '#' only, " +
                                 (row_width == 0 ? std::string("as long as the glyph's first row")
                                                 : std::to_string(row_width) + " of them"));
      }
      cell.rows.push_back(line);
    }
    if (static_cast<int>(cell.rows.size()) != height) {
      throw std::runtime_error(path + ": glyph " + hex(code, 2) + " has too few rows");
    }
    drawn[code] = cell;
  }
  return drawn;
}

// The first and last rows of a glyph that hold ink, {-1, -1} if none.
std::pair<int, int> inked_rows(const Cell& cell) {
  int first = -1, last = -1;
  for (int y = 0; y < static_cast<int>(cell.rows.size()); ++y) {
    if (cell.rows[y].find('#') == std::string::npos) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

// Whether glyph b set right after glyph a has a pixel beside one of a's (the eight neighbours).
bool run_together(const Cell& a, const Cell& b) {
  if (a.advance == 0 || b.advance == 0) return false;
  const int rows = static_cast<int>(a.rows.size());
  for (int y = 0; y < rows; ++y) {
    if (a.rows[y].back() != '#') continue;
    for (int dy = -1; dy <= 1; ++dy) {
      if (y + dy >= 0 && y + dy < rows && b.rows[y + dy].front() == '#') return true;
    }
  }
  return false;
}

void add_blank_column(Cell& cell) {
  for (std::string& row : cell.rows) row += '.';
  ++cell.advance;
}

// The figures and the point of a number must read one by one. Where two of them set side by
// side would touch, every figure gets a blank column more (they keep one width, so that numbers
// set in columns stay aligned), and the point likewise where it touches a figure after it.
void space_figures(BakedFont& font) {
  const auto touch = [&](int a, int b) { return run_together(font.glyphs.at(a), font.glyphs.at(b)); };
  bool figures = false;
  for (int a = '0'; a <= '9'; ++a) {
    for (int b = '0'; b <= '9'; ++b) figures = figures || touch(a, b);
    figures = figures || touch(a, '.');
  }
  std::string spaced;
  if (figures) {
    for (int code = '0'; code <= '9'; ++code) add_blank_column(font.glyphs.at(code));
    spaced = " 30 to 39";
  }
  bool point = false;
  for (int b = '0'; b <= '9'; ++b) point = point || touch('.', b);
  if (point) {
    add_blank_column(font.glyphs.at('.'));
    spaced += " 2E";
  }
  if (!spaced.empty()) {
    font.notes.push_back("one blank column added to codes" + spaced +
                         ", so that the figures of a number do not run together");
  }
}

BakedFont bake_named(FT_Library library, const NamedFont& named,
                     const std::filesystem::path& tools) {
  const Face face(library, font_path(named.path));
  FT_Face ft = face.get();
  const double line = static_cast<double>(ft->ascender - ft->descender) / ft->units_per_EM;
  const int em = std::max(1, static_cast<int>(std::lround(named.height / line)));
  FT_Set_Pixel_Sizes(ft, 0, em);
  BakedFont font;
  font.name = named.name;
  font.source = std::filesystem::path(named.path).filename().string() + " at " +
                std::to_string(em) + " pixels an em";
  font.package = named.package;
  font.licence = named.licence;
  font.height = named.height;
  font.ascent = cap_aligned_ascent(face, named.height, named.hinting);
  font.notes.push_back("the line box starts " + std::to_string(cap_top_offset) +
                       " pixel above the capitals (the top of 'H')");
  std::unique_ptr<Face> fallback;
  if (named.fallback != nullptr) {
    fallback = std::make_unique<Face>(library, font_path(named.fallback));
    FT_Set_Pixel_Sizes(fallback->get(), 0, em);
  }
  std::map<int, Cell> drawn;
  if (named.drawn != nullptr) {
    drawn = read_drawn((tools / named.drawn).string(), font.height, 0);
    font.source += ", with glyphs drawn for this project";
    const auto capitals = std::make_pair(cap_top_offset, font.ascent - 1);
    if (const auto h = drawn.find('H'); h != drawn.end() && inked_rows(h->second) != capitals) {
      throw std::runtime_error(std::string(named.drawn) + ": the drawn 'H' must fill rows " +
                               std::to_string(cap_top_offset) + " to " +
                               std::to_string(font.ascent - 1) + ", as the face's capitals do");
    }
    std::string drawn_codes;
    for (const auto& entry : drawn) drawn_codes.append(" ").append(hex(entry.first, 2));
    font.notes.push_back("codes drawn for this project (tools/" + std::string(named.drawn) +
                         "):" + drawn_codes);
  }
  int lost = 0;
  std::string borrowed, cut;
  for (int code = 32; code < 256; ++code) {
    if (code == 127) continue;
    const char32_t unicode = platform::pc_to_unicode(static_cast<std::uint8_t>(code));
    const int lost_before = lost;
    if (const auto found = drawn.find(code); found != drawn.end()) {
      font.glyphs[code] = found->second;
    } else if (face.has(unicode) || code == 32) {
      font.glyphs[code] = render(face, unicode, font.height, font.ascent, lost, named.hinting);
    } else if (fallback && fallback->has(unicode)) {
      font.glyphs[code] = render(*fallback, unicode, font.height, font.ascent, lost);
      borrowed.append(" ").append(hex(code, 2));
    }
    if (lost != lost_before) cut.append(" ").append(hex(code, 2));
  }
  space_figures(font);
  if (!borrowed.empty()) {
    font.notes.push_back("codes the source lacks, taken from " + std::string(named.fallback) +
                         " (fonts-liberation2, SIL Open Font License 1.1):" + borrowed);
  }
  if (lost > 0) {
    font.notes.push_back(std::to_string(lost) +
                         " pixels above or below the line box were cut, in" + cut);
  }
  return font;
}

// ---- The standard 8 x 8 font ----

Cell empty_cell() { return Cell{8, std::vector<std::string>(8, std::string(8, '.'))}; }

// Box drawing: the arms of each character (up, down, left, right), 0 none, 1 single,
// 2 double. A single line runs in column or row 3; a double line in columns or rows 2 and 4.
struct Arms {
  int code, up, down, left, right;
};
constexpr Arms box_arms[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

constexpr int centre = 3;
int near_track(int style) { return style == 2 ? 2 : centre; }  // the upper or left track
int far_track(int style) { return style == 2 ? 4 : centre; }   // the lower or right track

// Where one track of an arm ends, counted along the arm from the cell's edge inwards.
// `from_start` is true for the up and left arms. `side` is the perpendicular arm on the
// track's own side, `other` the one on the far side; `opposite` the arm straight across.
int track_end(bool from_start, int side, int other) {
  if (side != 0) return from_start ? near_track(side) : far_track(side);
  if (other != 0) return from_start ? far_track(other) : near_track(other);
  return centre;
}

int single_end(bool from_start, int opposite, int before, int after) {
  if (opposite != 0 || std::max(before, after) < 2) return centre;
  if (before != 0 && after != 0) return from_start ? 2 : 4;  // stops at a double line it meets
  return from_start ? 4 : 2;                                  // turns into a double corner
}

// Marks the pixels of one arm: vertical arms run along columns, horizontal along rows.
void draw_arm(Cell& cell, bool vertical, bool from_start, int style, int before, int after,
              int opposite) {
  auto mark = [&](int track, int end) {
    const int first = from_start ? 0 : end, last = from_start ? end : 7;
    for (int along = first; along <= last; ++along) {
      (vertical ? cell.rows[along][track] : cell.rows[track][along]) = '#';
    }
  };
  if (style == 1) {
    mark(centre, single_end(from_start, opposite, before, after));
  } else if (style == 2) {
    mark(2, track_end(from_start, before, after));
    mark(4, track_end(from_start, after, before));
  }
}

Cell box_cell(const Arms& arms) {
  Cell cell = empty_cell();
  draw_arm(cell, true, true, arms.up, arms.left, arms.right, arms.down);
  draw_arm(cell, true, false, arms.down, arms.left, arms.right, arms.up);
  draw_arm(cell, false, true, arms.left, arms.up, arms.down, arms.right);
  draw_arm(cell, false, false, arms.right, arms.up, arms.down, arms.left);
  return cell;
}

// Shades and half blocks, which must tile seamlessly.
bool block_pixel(int code, int x, int y) {
  switch (code) {
    case 0xB0: return (x + (y % 2) * 2) % 4 == 0;
    case 0xB1: return (x + y) % 2 == 0;
    case 0xB2: return (x + (y % 2) * 2) % 4 != 0;
    case 0xDB: return true;
    case 0xDC: return y >= 4;
    case 0xDD: return x < 4;
    case 0xDE: return x >= 4;
    case 0xDF: return y < 4;
  }
  return false;
}

// Accented small letters: the base letter's rows 0 and 1 are replaced by the accent (the
// letters of the source face start at row 2), a cedilla goes into the empty row 7.
struct Accented {
  int code;
  char base;
  const char* top[2];
};
constexpr const char* acute[2] = {"....#...", "...#...."};
constexpr const char* grave[2] = {"..#.....", "...#...."};
constexpr const char* circumflex[2] = {"...#....", "..#.#..."};
constexpr const char* diaeresis[2] = {"..#.#...", "........"};
constexpr const char* ring[2] = {"..###...", "..#.#..."};
constexpr const char* tilde[2] = {"..##.#..", ".#.##..."};
constexpr Accented accented[] = {
    {0x81, 'u', {diaeresis[0], diaeresis[1]}}, {0x82, 'e', {acute[0], acute[1]}},
    {0x83, 'a', {circumflex[0], circumflex[1]}}, {0x84, 'a', {diaeresis[0], diaeresis[1]}},
    {0x85, 'a', {grave[0], grave[1]}}, {0x86, 'a', {ring[0], ring[1]}},
    {0x88, 'e', {circumflex[0], circumflex[1]}}, {0x89, 'e', {diaeresis[0], diaeresis[1]}},
    {0x8A, 'e', {grave[0], grave[1]}}, {0x8B, 'i', {diaeresis[0], diaeresis[1]}},
    {0x8C, 'i', {circumflex[0], circumflex[1]}}, {0x8D, 'i', {grave[0], grave[1]}},
    {0x93, 'o', {circumflex[0], circumflex[1]}}, {0x94, 'o', {diaeresis[0], diaeresis[1]}},
    {0x95, 'o', {grave[0], grave[1]}}, {0x96, 'u', {circumflex[0], circumflex[1]}},
    {0x97, 'u', {grave[0], grave[1]}}, {0x98, 'y', {diaeresis[0], diaeresis[1]}},
    {0xA0, 'a', {acute[0], acute[1]}}, {0xA1, 'i', {acute[0], acute[1]}},
    {0xA2, 'o', {acute[0], acute[1]}}, {0xA3, 'u', {acute[0], acute[1]}},
    {0xA4, 'n', {tilde[0], tilde[1]}},
};
constexpr int cedillas[][2] = {{0x80, 'C'}, {0x87, 'c'}};

// The face's glyph for a character as an 8 x 8 cell: ASCII through its full-width form
// (the face's own ASCII is half width), anything else only if the face draws it full width.
bool face_cell(const Face& face, char32_t unicode, Cell& cell) {
  const char32_t wanted = (unicode > 0x20 && unicode < 0x7F) ? unicode + 0xFEE0 : unicode;
  if (!face.has(wanted)) return false;
  int lost = 0;
  cell = render(face, wanted, standard_size, standard_size - 1, lost);
  if (cell.advance != standard_size || lost != 0) return false;
  return true;
}


// Which way each glyph of the standard font was made, in order of preference.
Cell standard_cell(int code, const Face& face, const std::map<int, Cell>& drawn) {
  if (const auto found = drawn.find(code); found != drawn.end()) return found->second;
  if (code == 0x00 || code == 0x20 || code == 0xFF) return empty_cell();
  for (const Arms& arms : box_arms) {
    if (arms.code == code) return box_cell(arms);
  }
  Cell cell = empty_cell();
  if (code == 0xB0 || code == 0xB1 || code == 0xB2 || (code >= 0xDB && code <= 0xDF)) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) cell.rows[y][x] = block_pixel(code, x, y) ? '#' : '.';
    }
    return cell;
  }
  for (const Accented& letter : accented) {
    if (letter.code != code) continue;
    if (!face_cell(face, static_cast<char32_t>(letter.base), cell)) break;
    cell.rows[0] = letter.top[0];
    cell.rows[1] = letter.top[1];
    return cell;
  }
  for (const auto& [cedilla_code, base] : cedillas) {
    if (cedilla_code != code || !face_cell(face, static_cast<char32_t>(base), cell)) continue;
    cell.rows[7] = "...##...";
    return cell;
  }
  if (face_cell(face, platform::pc_to_unicode(static_cast<std::uint8_t>(code)), cell)) return cell;
  throw std::runtime_error("the standard font has no glyph for code " + hex(code, 2) +
                           ": draw one in the drawn glyphs file");
}

BakedFont bake_standard(FT_Library library, const std::string& drawn_path) {
  const Face face(library, standard_path);
  FT_Set_Pixel_Sizes(face.get(), 0, standard_size);
  const auto drawn = read_drawn(drawn_path, standard_size, standard_size);
  BakedFont font;
  font.name = "Standard 8x8";
  font.source = "misaki_gothic_2nd.ttf at 8 pixels an em, with glyphs drawn for this project";
  font.package = "fonts-misaki";
  font.licence = "Misaki font licence (free use, copying and distribution)";
  font.height = standard_size;
  font.ascent = standard_size - 1;
  font.notes.push_back("box drawing and block characters are generated, accented letters composed");
  std::string drawn_codes = "codes drawn by hand (tools/bake_fonts.glyphs):";
  for (const auto& entry : drawn) drawn_codes.append(" ").append(hex(entry.first, 2));
  font.notes.push_back(drawn_codes);
  for (int code = 0; code < 256; ++code) font.glyphs[code] = standard_cell(code, face, drawn);
  if (font.glyphs.at('?').blank() || font.glyphs.at('A').blank()) {
    throw std::runtime_error(std::string(standard_path) + ": letters render blank");
  }
  return font;
}

void write_font(const BakedFont& font, const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "name: " << font.name << "\nheight: " << font.height << "\nascent: " << font.ascent
      << "\nsource: " << font.source << "\npackage: " << font.package
      << "\nlicence: " << font.licence << '\n';
  out << "note: baked by tools/bake_fonts.sh; the position of a text is the top-left corner of "
         "its line box\n";
  for (const std::string& note : font.notes) out << "note: " << note << '\n';
  for (const auto& [code, cell] : font.glyphs) {
    out << "\nglyph " << hex(code, 2) << " advance " << cell.advance << " unicode "
        << hex(static_cast<int>(platform::pc_to_unicode(static_cast<std::uint8_t>(code))), 4) << '\n';
    for (const std::string& row : cell.rows) out << row << '\n';
  }
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
  std::cout << path.string() << ": " << font.glyphs.size() << " glyphs, height " << font.height
            << ", ascent " << font.ascent << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bake_fonts OUTPUT_DIR DRAWN_GLYPHS\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    std::cerr << "bake_fonts: FreeType does not start\n";
    return 1;
  }
  int status = 0;
  try {
    write_font(bake_standard(library, argv[2]), output / "standard-8x8.font");
    for (const NamedFont& named : named_fonts) {
      write_font(bake_named(library, named, std::filesystem::path(argv[2]).parent_path()),
                 output / (std::string(named.file) + ".font"));
    }
  } catch (const std::exception& error) {
    std::cerr << "bake_fonts: " << error.what() << '\n';
    status = 1;
  }
  FT_Done_FreeType(library);
  return status;
}

// embed_assets: turns the text-art fonts (*.font) and pictures (*.pic) of assets/ into one C++
// source file of constant tables (see assets/assets.h), so that the programs carry their
// fonts and pictures in their own data and parse nothing when they start.
//
//   embed_assets OUTPUT.cpp FILE.font|FILE.pic ...
//
// A malformed file stops the tool with "file:line: what is wrong" and exit code 1, and no
// output is written, so the build fails at the faulty line.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reads each input file into a Font or Picture held in memory, checks names across the inputs,
// then prints C++ tables from those structures. The read functions share one LineReader per file,
// whose cursor moves forward only: the header must be consumed first, since the sizes in it decide
// how many rows and columns the body must have. Faults are thrown as an AssetError carrying the
// place, and main turns them into a message and an exit code. Sorting comes after the name check
// and before writing, because a table entry refers to its arrays by index.
struct AssetError : std::runtime_error {
  AssetError(const std::string& place, const std::string& what)
      : std::runtime_error(place + ": " + what) {}
};

// The lines of one asset file, read one after another, with the place of each for messages.
class LineReader {
 public:
  // Loads the whole file at once, so references from peek() and next() stay valid for the reader's
  // life; callers keep using a line after moving past it.
  explicit LineReader(std::string path) : m_path(std::move(path)) {
    std::ifstream in(m_path);
    if (!in) throw AssetError(m_path, "cannot be read");
    std::string line;
    while (std::getline(in, line)) {
      // Drops the carriage return of a CRLF file, which would otherwise count as one more
      // character in a glyph or picture row.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      m_lines.push_back(line);
    }
  }
  bool at_end() const { return m_next >= m_lines.size(); }
  // Neither this nor next() checks the range: callers must have seen at_end() return false.
  const std::string& peek() const { return m_lines[m_next]; }
  const std::string& next() { return m_lines[m_next++]; }
  void skip_blank_lines() {
    while (!at_end() && peek().find_first_not_of(" \t") == std::string::npos) ++m_next;
  }
  // The place of the line most recently returned by next() (or of the next one before that).
  std::string place() const {
    // m_next is a zero-based index of the unread line, which equals the one-based number of the
    // line just returned. The minimum of 1 covers a failure before anything was read, such as a
    // missing field in an empty file.
    return m_path + ":" + std::to_string(std::max<std::size_t>(m_next, 1));
  }
  [[noreturn]] void fail(const std::string& what) const { throw AssetError(place(), what); }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  std::vector<std::string> m_lines;
  // Index of the next unread line; equal to m_lines.size() at the end.
  std::size_t m_next = 0;
};

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Header lines "key: value" up to the first line without a colon (or, for fonts, the first
// glyph line). Only the keys given are accepted; "note" may appear any number of times.
std::map<std::string, std::string> read_header(LineReader& reader,
                                               const std::set<std::string>& keys) {
  std::map<std::string, std::string> header;
  for (reader.skip_blank_lines(); !reader.at_end(); reader.skip_blank_lines()) {
    const std::string& line = reader.peek();
    const auto colon = line.find(':');
    // Stops before consuming the line, so the body reader still gets it. The glyph test matters
    // for a glyph line that holds a stray colon: it is then reported as a bad glyph line and not
    // as an unknown header field.
    if (colon == std::string::npos || line.rfind("glyph ", 0) == 0) break;
    reader.next();
    const std::string key = trim(line.substr(0, colon));
    // Skipped before both checks below, which is why notes may repeat and need not be in keys.
    if (key == "note") continue;
    if (!keys.contains(key)) reader.fail("unknown header field \"" + key + "\"");
    if (header.contains(key)) reader.fail("header field \"" + key + "\" given twice");
    header[key] = trim(line.substr(colon + 1));
  }
  // Every accepted key is also required, so callers can use at() on the result without a check. A
  // key with nothing after its colon counts as present, with an empty value.
  for (const auto& key : keys) {
    if (!header.contains(key)) reader.fail("header field \"" + key + "\" missing");
  }
  return header;
}

// Parses text as a whole number within low to high, both included, or fails at the reader's
// current place.
int read_number(LineReader& reader, const std::string& text, int low, int high, int base = 10) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used, base);
  } catch (const std::exception&) {
    // Text without digits and values too large for int both make stoi throw; zero characters used
    // sends them to the same failure as a bad range.
    used = 0;
  }
  // Comparing used with the length rejects trailing text: "12x" parses as 12 with used 2, but its
  // size is 3.
  if (used == 0 || used != text.size() || value < low || value > high) {
    reader.fail("\"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                std::to_string(high));
  }
  return value;
}

struct Glyph {
  // 0 marks a code the font does not define; defined glyphs have at least 1.
  int advance = 0;
  std::vector<bool> bits;  // row by row, advance bits a row
};

struct Font {
  std::string name;
  int height = 0;
  int ascent = 0;
  // Indexed by character code, with a slot for each of the 256 codes whether defined or not.
  std::vector<Glyph> glyphs = std::vector<Glyph>(256);
};

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  // Row by row, width cells a row, holding the values of cell_value: -2 to 15.
  std::vector<std::int8_t> cells;
};

// "glyph 41 advance 10" with an optional "unicode 0041" after it, then `height` rows.
void read_glyph(LineReader& reader, Font& font) {
  std::istringstream words(reader.next());
  std::string glyph_word, code_text, advance_word, advance_text, unicode_word, unicode_text,
      rest;
  // Words that are absent stay empty, so one extraction serves both forms of the line. A seventh
  // word lands in rest and is refused; the unicode value must be there but is not kept.
  words >> glyph_word >> code_text >> advance_word >> advance_text >> unicode_word >>
      unicode_text >> rest;
  const bool unicode_ok =
      unicode_word.empty() || (unicode_word == "unicode" && !unicode_text.empty());
  if (glyph_word != "glyph" || advance_word != "advance" || !unicode_ok || !rest.empty()) {
    reader.fail("expected \"glyph XX advance N\" (XX the code in hex)");
  }
  if (code_text.size() != 2) {
    reader.fail("a glyph code is two hex digits, not \"" + code_text + "\"");
  }
  // The range 0 to 255 keeps the index inside the 256 slots: "3F" selects slot 63.
  Glyph& glyph = font.glyphs[read_number(reader, code_text, 0, 255, 16)];
  if (glyph.advance != 0) reader.fail("glyph " + code_text + " given twice");
  glyph.advance = read_number(reader, advance_text, 1, 255);
  for (int row = 0; row < font.height; ++row) {
    if (reader.at_end()) reader.fail("glyph " + code_text + " ends before its last row");
    const std::string& line = reader.next();
    // Rows follow directly, with no skipping of blank lines, so a blank line inside a glyph fails
    // here. The exact length keeps bits at height times advance entries, which write_font relies
    // on to pack rows without gaps.
    if (static_cast<int>(line.size()) != glyph.advance ||
        line.find_first_not_of(".#") != std::string::npos) {
      reader.fail("a row of glyph " + code_text + " must be " + advance_text +
                  " characters of '.' and '#'");
    }
    for (const char c : line) glyph.bits.push_back(c == '#');
  }
}

Font read_font(const std::string& path) {
  LineReader reader(path);
  // The last three fields must be present in the file, but their values are not carried into the
  // Font.
  const auto header =
      read_header(reader, {"name", "height", "ascent", "source", "package", "licence"});
  Font font;
  font.name = header.at("name");
  font.height = read_number(reader, header.at("height"), 1, 255);
  // Read after height, which is its upper limit.
  font.ascent = read_number(reader, header.at("ascent"), 0, font.height);
  for (reader.skip_blank_lines(); !reader.at_end(); reader.skip_blank_lines()) {
    read_glyph(reader, font);
  }
  if (font.glyphs['?'].advance == 0) {
    reader.fail("the font has no glyph 3F ('?'), which stands in for codes it lacks");
  }
  return font;
}

// Maps a picture character to its cell: -1 is transparent, -2 the current colour, 0 to 15 a fixed
// colour, as in 'A' giving 10. -3 means an invalid character and never reaches the cells.
int cell_value(char c) {
  if (c == '.') return -1;
  if (c == '#') return -2;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -3;
}

Picture read_picture(const std::string& path) {
  LineReader reader(path);
  const auto header = read_header(reader, {"name", "size"});
  Picture picture;
  picture.name = header.at("name");
  std::istringstream size(header.at("size"));
  std::string width_text, by, height_text, rest;
  // The parts must be separated by spaces: "8 x 8" gives three words, while "8x8" is a single
  // word, leaves by empty and is refused.
  size >> width_text >> by >> height_text >> rest;
  if (by != "x" || height_text.empty() || !rest.empty()) {
    reader.fail("expected \"size: W x H\"");
  }
  picture.width = read_number(reader, width_text, 1, 640);
  picture.height = read_number(reader, height_text, 1, 350);
  for (int row = 0; row < picture.height; ++row) {
    if (reader.at_end()) reader.fail("the picture ends after " + std::to_string(row) + " rows");
    const std::string& line = reader.next();
    if (static_cast<int>(line.size()) != picture.width) {
      reader.fail("a row must be " + width_text + " characters, this one is " +
                  std::to_string(line.size()));
    }
    for (const char c : line) {
      const int value = cell_value(c);
      if (value == -3) reader.fail(std::string("'") + c + "' is not '.', '#', '0'-'9' or 'A'-'F'");
      picture.cells.push_back(static_cast<std::int8_t>(value));
    }
  }
  reader.skip_blank_lines();
  if (!reader.at_end()) {
    // Consumes the surplus line so that the message names it and not the last line read before it.
    reader.next();
    reader.fail("text after the last row of the picture");
  }
  return picture;
}

// C++ text for a string literal of an asset name (names are plain printable ASCII).
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    // Escapes the two characters that would end the literal early or begin an escape sequence in
    // the generated source.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

template <typename Values>
void write_array(std::ostream& out, const std::string& declaration, const Values& values) {
  out << declaration << " = {";
  std::size_t count = 0;
  for (const auto value : values) {
    // The cast makes 8-bit values print as numbers; streamed directly they would come out as
    // characters.
    out << (count % 24 == 0 ? "\n    " : " ") << static_cast<int>(value) << ',';
    ++count;
  }
  if (count == 0) out << "0";  // an array may not be empty
  out << "\n};\n";
}

// Packs all glyphs into one run of bits, lowest bit of each byte first, with no alignment between
// rows or glyphs. Row r of a glyph starts at its offset plus r times its advance. With height 3, a
// first glyph of advance 3 takes bits 0 to 8, so the next starts at bit 9, which is mask 2 in byte
// 1.
void write_font(std::ostream& out, const Font& font, std::size_t index) {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> offsets;
  std::uint32_t bit = 0;
  for (const Glyph& glyph : font.glyphs) {
    // Recorded for undefined codes too, so offsets stays parallel to the 256 glyphs; such a code
    // has advance 0 and shares its offset with the glyph that follows.
    offsets.push_back(bit);
    for (const bool on : glyph.bits) {
      if (bit / 8 >= bytes.size()) bytes.push_back(0);
      if (on) bytes[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
      ++bit;
    }
  }
  // Padding, so that the drawing can read any row of any glyph as one 64-bit word.
  bytes.insert(bytes.end(), 8, 0);
  const std::string id = "font" + std::to_string(index);
  write_array(out, "constexpr std::uint8_t " + id + "_bits[]", bytes);
  out << "constexpr GlyphData " << id << "_glyphs[256] = {";
  for (std::size_t code = 0; code < 256; ++code) {
    out << (code % 8 == 0 ? "\n    " : " ") << '{' << font.glyphs[code].advance << ", "
        << offsets[code] << "},";
  }
  out << "\n};\n";
}

// The runs of a picture (assets.h): each row split where its cells change between transparent,
// the current colour and fixed colours.
void write_picture_runs(std::ostream& out, const Picture& picture, const std::string& id) {
  // Running totals, one more than there are rows: the runs of row y are those from row_runs[y] up
  // to, not including, row_runs[y + 1]. A fully transparent row repeats the previous total.
  std::vector<std::uint32_t> row_runs{0};
  std::ostringstream runs;
  std::uint32_t count = 0;
  // Folds all fixed colours into kind 0, so neighbouring cells of different fixed colours stay in
  // one run.
  const auto kind_of = [](int cell) { return cell == -1 ? -1 : cell == -2 ? -2 : 0; };
  for (int y = 0; y < picture.height; ++y) {
    const std::int8_t* row = picture.cells.data() + static_cast<std::size_t>(y) * picture.width;
    for (int x = 0; x < picture.width;) {
      const int kind = kind_of(row[x]);
      int end = x + 1;
      while (end < picture.width && kind_of(row[end]) == kind) ++end;
      // Each run is written as start column, length and what to show; transparent stretches get
      // none. The row "..##55A" gives {2, 2, -2} and {4, 3, -3}.
      if (kind != -1) {
        // A stretch of fixed colours that are all one colour is a fill of that colour.
        int shown = kind;
        // Here -3 means mixed colours, to be looked up in the cells array, unlike the error value
        // of cell_value. Once a differing cell sets it, it stays: 5, 5, A goes from 5 to -3, while
        // 5, 5, 5 stays 5.
        if (kind == 0) {
          shown = row[x];
          for (int i = x; i < end; ++i) shown = row[i] == row[x] ? shown : -3;
        }
        runs << (count % 8 == 0 ? "\n    " : " ") << '{' << x << ", " << end - x << ", " << shown
             << "},";
        ++count;
      }
      x = end;
    }
    row_runs.push_back(count);
  }
  // A wholly transparent picture has no runs, and an array needs an element; no row refers to this
  // placeholder because all its totals are 0.
  out << "constexpr PictureRun " << id << "_runs[] = {" << (count == 0 ? "{0, 0, 0}" : runs.str())
      << "\n};\n";
  out << "constexpr std::uint32_t " << id << "_row_runs[] = {";
  for (std::size_t i = 0; i < row_runs.size(); ++i) {
    out << (i % 16 == 0 ? "\n    " : " ") << row_runs[i] << ',';
  }
  out << "\n};\n";
}

void write_source(std::ostream& out, const std::vector<Font>& fonts,
                  const std::vector<Picture>& pictures) {
  out << "// Made by tools/embed_assets from the files in assets/: edit those, not this.\n"
         "#include \"assets/assets.h\"\n\nnamespace assets {\nnamespace {\n\n";
  // The arrays come before the tables because the table entries name them, with the same index i
  // in both places.
  for (std::size_t i = 0; i < fonts.size(); ++i) write_font(out, fonts[i], i);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    write_array(out, "constexpr std::int8_t picture" + std::to_string(i) + "_cells[]",
                pictures[i].cells);
    write_picture_runs(out, pictures[i], "picture" + std::to_string(i));
  }
  out << "\nconstexpr FontData font_table[] = {\n";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out << "    {" << quoted(fonts[i].name) << ", " << fonts[i].height << ", " << fonts[i].ascent
        << ", font" << i << "_glyphs, font" << i << "_bits},\n";
  }
  // Gives the array an element when there are no fonts. The generated span takes its length from
  // fonts.size(), so it is still empty; pictures are handled the same way.
  if (fonts.empty()) out << "    {\"\", 0, 0, nullptr, nullptr},\n";
  out << "};\n\nconstexpr PictureData picture_table[] = {\n";
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    out << "    {" << quoted(pictures[i].name) << ", " << pictures[i].width << ", "
        << pictures[i].height << ", picture" << i << "_cells, picture" << i << "_runs, picture"
        << i << "_row_runs},\n";
  }
  if (pictures.empty()) out << "    {\"\", 0, 0, nullptr, nullptr, nullptr},\n";
  out << "};\n\n}  // namespace\n\n"
      << "std::span<const FontData> fonts() { return std::span(font_table, " << fonts.size()
      << "); }\n"
      << "std::span<const PictureData> pictures() { return std::span(picture_table, "
      << pictures.size() << "); }\n\n}  // namespace assets\n";
}

// Requires paths[i] to be the file of assets[i]. That pairing holds only until the sort, which
// moves assets alone, so the checks come first. Sorting by name makes the tables independent of
// the order of the arguments.
template <typename Asset>
void sort_and_check_names(std::vector<Asset>& assets, const std::vector<std::string>& paths,
                          const char* kind) {
  std::map<std::string, std::string> seen;
  for (std::size_t i = 0; i < assets.size(); ++i) {
    if (assets[i].name.empty()) {
      throw AssetError(paths[i] + ":1", std::string(kind) + " without a name");
    }
    // For a name already seen, emplace leaves the map unchanged and returns the earlier entry, so
    // where->second is the first file that used it.
    const auto [where, fresh] = seen.emplace(assets[i].name, paths[i]);
    if (!fresh) {
      throw AssetError(paths[i] + ":1", std::string(kind) + " name \"" + assets[i].name +
                                            "\" is also used by " + where->second);
    }
  }
  std::sort(assets.begin(), assets.end(),
            [](const Asset& a, const Asset& b) { return a.name < b.name; });
}

void embed(const std::string& output, const std::vector<std::string>& inputs) {
  std::vector<Font> fonts;
  std::vector<Picture> pictures;
  std::vector<std::string> font_paths, picture_paths;
  for (const std::string& path : inputs) {
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension == ".font") {
      fonts.push_back(read_font(path));
      font_paths.push_back(path);
    } else if (extension == ".pic") {
      pictures.push_back(read_picture(path));
      picture_paths.push_back(path);
    } else {
      throw AssetError(path, "is neither a .font nor a .pic file");
    }
  }
  // Fonts and pictures are checked separately, so a font and a picture may share a name.
  sort_and_check_names(fonts, font_paths, "font");
  sort_and_check_names(pictures, picture_paths, "picture");
  // Output is written under a temporary name and renamed at the end, so a build never finds a
  // half-written file under the real name.
  const std::string partial = output + ".partial";
  {
    // The stream is confined to this block so that it is closed before the rename.
    std::ofstream out(partial);
    write_source(out, fonts, pictures);
    if (!out) throw AssetError(output, "cannot be written");
  }
  std::filesystem::rename(partial, output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: embed_assets OUTPUT.cpp FILE.font|FILE.pic ...\n";
    return 2;
  }
  try {
    // With no input files this still writes a source, whose two spans are empty. Exit code 2 is
    // kept for wrong usage, 1 for failures during the work, including a failed rename.
    embed(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}

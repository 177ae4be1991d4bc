#pragma once
// The trace of a run: JSON Lines, one object a line, in the order things happen. Texts are
// PC characters on the way in and UTF-8 in the file. A Trace without a stream records nothing.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Trace {
 public:
  Trace() = default;
  explicit Trace(std::ostream* out) : m_out(out) {}

  bool enabled() const { return m_out != nullptr; }

  // With describing on (--describe), every wait for input writes the screen description first:
  // {"op":"describe","window":...,"summary":...,"focus":...,"groups":[...]}.
  void set_describing(bool on) { m_describing = on; }
  bool describing() const { return enabled() && m_describing; }
  void description(std::string_view json_object);

  void cells(int row, int col, int colour, std::string_view pc_text);
  void text(std::string_view font, int x, int y, int colour, std::string_view pc_text);
  void picture(std::string_view name, int x, int y);
  void tone(int hertz, int milliseconds);
  void pause(int milliseconds);
  void title(std::string_view pc_title);
  void window(std::string_view name, int row, int col);
  // kind is "button", "none" or "key"; label is the button's label (blanks trimmed), else empty.
  void event(std::string_view window, std::string_view kind, std::string_view pc_label);
  // A try to start a program: the place looked in (relative to the programs' folder) and what
  // was found there, when known; then, once it has run, what it handed back at its end.
  void run(std::string_view name, bool found, std::string_view place = {},
           std::string_view what = {});
  void program_end(std::string_view name, int exit_code, std::uint16_t first,
                   std::uint16_t second);
  void record(const std::vector<std::string>& pc_lines);

 private:
  void line(const std::string& json);
  std::ostream* m_out = nullptr;
  bool m_describing = false;
};

// JSON string literal (with quotes) of a PC-character text, converted to UTF-8.
std::string json_string(std::string_view pc_text);

}  // namespace platform

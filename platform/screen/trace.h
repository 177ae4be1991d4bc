#pragma once
// The trace of a run: JSON Lines, one object a line, in the order things happen. Texts are
// PC characters on the way in and UTF-8 in the file. A Trace without an output records nothing.
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Trace {
 public:
  // Where the lines go: write(context, text, flush) with whole lines, each ending in a line
  // feed; `flush` asks for them to be written out at once.
  using Writer = void (*)(void* context, std::string_view text, bool flush);

  Trace() = default;
  Trace(Writer writer, void* context) : m_writer(writer), m_context(context) {}
  // Into a C stream: a run's trace file. The programs write their traces through stdio only,
  // so that they carry no C++ stream, whose start-up (its locale) every run would pay for.
  explicit Trace(std::FILE* file) : Trace(file != nullptr ? &write_to_file : nullptr, file) {}
  // Into a C++ stream (the tests' string streams); inline, so that only code that uses it
  // carries the stream library.
  explicit Trace(std::ostream* out) : Trace(out != nullptr ? &write_to_stream : nullptr, out) {}

  bool enabled() const { return m_writer != nullptr; }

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
  static void write_to_file(void* file, std::string_view text, bool flush);
  static void write_to_stream(void* out, std::string_view text, bool flush) {
    auto& stream = *static_cast<std::ostream*>(out);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (flush) stream.flush();
  }
  Writer m_writer = nullptr;
  void* m_context = nullptr;
  bool m_describing = false;
};

// JSON string literal (with quotes) of a PC-character text, converted to UTF-8.
std::string json_string(std::string_view pc_text);

}  // namespace platform

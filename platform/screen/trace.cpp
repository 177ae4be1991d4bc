#include "platform/screen/trace.h"

#include <cstdio>

#include "platform/screen/pc_chars.h"

namespace platform {
namespace {

std::string json_number(int value) { return std::to_string(value); }

std::string json_bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string json_string(std::string_view pc_text) {
  const std::string utf8 = pc_to_utf8(pc_text);
  std::string out = "\"";
  for (char ch : utf8) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(ch));
          out += escape;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

void Trace::line(const std::string& json) {
  // Flushed line by line so that a run that stops early still leaves a readable trace.
  std::string text = json;
  text += '\n';
  m_writer(m_context, text, true);
}

void Trace::write_to_file(void* file, std::string_view text, bool flush) {
  auto* stream = static_cast<std::FILE*>(file);
  std::fwrite(text.data(), 1, text.size(), stream);
  if (flush) std::fflush(stream);
}

void Trace::cells(int row, int col, int colour, std::string_view pc_text) {
  if (!enabled()) return;
  line("{\"op\":\"cells\",\"row\":" + json_number(row) + ",\"col\":" + json_number(col) +
       ",\"colour\":" + json_number(colour) + ",\"text\":" + json_string(pc_text) + "}");
}

void Trace::text(std::string_view font, int x, int y, int colour, std::string_view pc_text) {
  if (!enabled()) return;
  line("{\"op\":\"text\",\"font\":" + json_string(font) + ",\"x\":" + json_number(x) +
       ",\"y\":" + json_number(y) + ",\"colour\":" + json_number(colour) +
       ",\"text\":" + json_string(pc_text) + "}");
}

void Trace::picture(std::string_view name, int x, int y) {
  if (!enabled()) return;
  line("{\"op\":\"picture\",\"name\":" + json_string(name) + ",\"x\":" + json_number(x) +
       ",\"y\":" + json_number(y) + "}");
}

void Trace::tone(int hertz, int milliseconds) {
  if (!enabled()) return;
  line("{\"op\":\"tone\",\"hz\":" + json_number(hertz) + ",\"ms\":" + json_number(milliseconds) +
       "}");
}

void Trace::pause(int milliseconds) {
  if (!enabled()) return;
  line("{\"op\":\"pause\",\"ms\":" + json_number(milliseconds) + "}");
}

void Trace::title(std::string_view pc_title) {
  if (!enabled()) return;
  line("{\"op\":\"title\",\"text\":" + json_string(pc_title) + "}");
}

void Trace::window(std::string_view name, int row, int col) {
  if (!enabled()) return;
  line("{\"op\":\"window\",\"name\":" + json_string(name) + ",\"row\":" + json_number(row) +
       ",\"col\":" + json_number(col) + "}");
}

void Trace::event(std::string_view window, std::string_view kind, std::string_view pc_label) {
  if (!enabled()) return;
  line("{\"op\":\"event\",\"window\":" + json_string(window) + ",\"kind\":" + json_string(kind) +
       ",\"label\":" + json_string(pc_label) + "}");
}

void Trace::run(std::string_view name, bool found, std::string_view place, std::string_view what) {
  if (!enabled()) return;
  std::string json =
      "{\"op\":\"run\",\"name\":" + json_string(name) + ",\"found\":" + json_bool(found);
  if (!place.empty()) json += ",\"place\":" + json_string(place);
  if (!what.empty()) json += ",\"what\":" + json_string(what);
  line(json + "}");
}

void Trace::program_end(std::string_view name, int exit_code, std::uint16_t first,
                        std::uint16_t second) {
  if (!enabled()) return;
  line("{\"op\":\"end\",\"name\":" + json_string(name) + ",\"code\":" +
       json_number(exit_code) + ",\"handed_back\":[" + json_number(first) + "," +
       json_number(second) + "]}");
}

void Trace::description(std::string_view json_object) {
  if (!describing() || json_object.size() < 2 || json_object.front() != '{') return;
  // A description is some thousands of characters, made at every wait: it is written as it
  // stands, behind the line's own start, rather than copied into a line. It goes out with the
  // next line, the event that ends the wait, or at the run's end, rather than on its own: a
  // flush at every wait cost the run more than the description's words.
  constexpr std::string_view start = "{\"op\":\"describe\",";
  if (m_writer == &write_to_file) {
    // Into a run's trace file the parts go to the stream itself, and the line feed as one
    // character: a short text through fwrite costs more than a line's end is worth, and a
    // description is written at every wait.
    auto* stream = static_cast<std::FILE*>(m_context);
    std::fwrite(start.data(), 1, start.size(), stream);
    std::fwrite(json_object.data() + 1, 1, json_object.size() - 1, stream);
    std::putc('\n', stream);
    return;
  }
  m_writer(m_context, start, false);
  m_writer(m_context, json_object.substr(1), false);
  m_writer(m_context, "\n", false);
}

void Trace::record(const std::vector<std::string>& pc_lines) {
  if (!enabled()) return;
  std::string json = "{\"op\":\"record\",\"lines\":[";
  for (std::size_t i = 0; i < pc_lines.size(); ++i) {
    if (i > 0) json += ',';
    json += json_string(pc_lines[i]);
  }
  line(json + "]}");
}

}  // namespace platform

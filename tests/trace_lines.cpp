/*
 * Matches trace lines as raw text against JSON fragments, without parsing them, so field order and
 * spacing must be exactly as spelled here.
 */
#include "tests/trace_lines.h"

#include "platform/screen/trace.h"

namespace e2e {

bool has_cells(const std::vector<std::string>& trace, int row, int col, std::string_view pc_text) {
  // The comma after the column ends the number: column 1 does not match "col":10.
  const std::string place = "\"row\":" + std::to_string(row) + ",\"col\":" + std::to_string(col) + ",";
  // The brace requires the text to be the last field of its object.
  const std::string text = "\"text\":" + platform::json_string(pc_text) + "}";
  for (const std::string& line : trace) {
    if (line.find("\"op\":\"cells\"") != std::string::npos && line.find(place) != std::string::npos &&
        line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

int count_lines(const std::vector<std::string>& trace, std::string_view part) {
  int n = 0;
  // A line counts once, however often it holds the part.
  for (const std::string& line : trace) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

int count_texts(const std::vector<std::string>& trace, std::string_view pc_text) {
  return count_lines(trace, "\"text\":" + platform::json_string(pc_text) + "}");
}

std::string record_of(std::string_view name, std::string_view elapsed, std::string_view result) {
  // "ELAPSED" stays a separate literal because a hex escape takes every hex digit after it:
  // joined, \x0D would swallow the E.
  return std::string(name) + "\x0A\x0D" + "ELAPSED TIME = " + std::string(elapsed) + "\x0A\x0D" +
         std::string(result) + "\x0A\x0D" + "printout\x0A\x0D";
}

}  // namespace e2e

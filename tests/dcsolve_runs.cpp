#include "tests/dcsolve_runs.h"

#include "dcsolve/value_texts.h"

namespace e2e {

std::string with_decimals(double value, int digits) {
  values::Text text;
  dcsolve::write_decimal_text(text, value, static_cast<std::uint8_t>(digits), "");
  return text.str();
}

std::string typed_answer(double value) { return with_decimals(value, 6).substr(0, 9); }

std::string script_typing(const std::vector<std::string>& blanks) {
  std::string script = "button READY\n";
  for (const std::string& blank : blanks) script += (blank.empty() ? "" : "type " + blank + "\n") + "key Enter\n";
  return script + "button READY\nbutton READY\n";
}

std::vector<std::string> run_args(std::uint32_t ticks, int exercise, std::string_view options) {
  return {"--ticks=" + std::to_string(ticks), "--clock=10:00:00",
          "0,0,0," + std::to_string(exercise) + (options.empty() ? "" : "," + std::string(options))};
}

}  // namespace e2e

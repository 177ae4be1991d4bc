/*
 * Prepares what a dcsolve run is given and checks what it leaves: values pass through the
 * program's own decimal writer to become typed answers, these go into a script, and the finished
 * run's trace and output are then compared with an all-right result.
 */
#include "tests/dcsolve_runs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dcsolve/value_texts.h"
#include "tests/trace_lines.h"

namespace e2e {

std::string with_decimals(double value, int digits) {
  values::Text text;
  dcsolve::write_decimal_text(text, value, static_cast<std::uint8_t>(digits), "");
  return text.str();
}

// The cut drops digits without rounding; a text shorter than nine characters stays whole.
std::string typed_answer(double value) { return with_decimals(value, 6).substr(0, 9); }

std::string script_typing(const std::vector<std::string>& blanks) {
  std::string script = "button READY\n";
  // An empty blank gets Enter alone, so nothing is typed into it.
  for (const std::string& blank : blanks) script += (blank.empty() ? "" : "type " + blank + "\n") + "key Enter\n";
  return script + "button READY\nbutton READY\n";
}

void expect_every_answer_right(const ScriptedRun& run, int blanks) {
  for (int i = 1; i <= blanks; ++i) {
    EXPECT_TRUE(has_cells(run.trace, blank_row(i), 67, "RIGHT !")) << "blank " << i;
  }
  EXPECT_EQ(count_lines(run.trace, R"({"op":"tone","hz":850,"ms":50})"), blanks);
  EXPECT_EQ(count_lines(run.trace, R"("hz":116)"), 0);
  EXPECT_TRUE(has_cells(run.trace, 34, 29, "100.0"));
  EXPECT_THAT(run.result.out, ::testing::HasSubstr("\n\r100.0\n\rprintout"));
}

std::vector<std::string> run_args(std::uint32_t ticks, int exercise, std::string_view options) {
  return {"--ticks=" + std::to_string(ticks), "--clock=10:00:00",
          "0,0,0," + std::to_string(exercise) + (options.empty() ? "" : "," + std::string(options))};
}

}  // namespace e2e

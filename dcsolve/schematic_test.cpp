#include "dcsolve/schematic.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dcsolve/answers.h"
#include "dcsolve/generation.h"
#include "dcsolve/reactive_answers.h"
#include "dcsolve/reactive_schematic.h"
#include "tests/text_ink.h"

namespace dcsolve {
namespace {

class StillBackend final : public platform::Backend {
 public:
  bool screen_present() const override { return true; }
  void present(const platform::Framebuffer&) override {}
  platform::InputEvent wait_input(const platform::WaitContext& context) override {
    throw platform::ScriptEnded(std::string(context.window_name));
  }
  void tone(int, int) override {}
  void pause(int) override {}
  platform::TimeOfDay time_of_day() override { return {10, 0, 0}; }
  std::uint32_t ticks() override { return 0; }
};

// No wire, zigzag, battery or symbol touches a name, value or given, in any exercise and for a
// hundred circuits each: the texts the schematic writes, found on its pixels, keep clear of all
// other ink (tests/text_ink.h says how a text's ink is told from the rest).
TEST(Schematic, NoWireOrSymbolTouchesATextInAnyExercise) {
  for (std::int16_t exercise = 1; exercise <= 14; ++exercise) {
    for (std::uint32_t k = 0; k < 100; ++k) {
      const std::uint32_t ticks = k * 7919 + 4;
      StillBackend backend;
      std::ostringstream trace_text;
      platform::Trace trace(&trace_text);
      platform::Screen screen(backend, trace);
      convert::RandomIntegers random([ticks] { return ticks; });
      SolveState s;
      s.resistor_table.create(200);
      s.correct_answers.create(300);
      s.typed_answers.create(300);
      generate_values(s, exercise, random);
      compute_correct_answers(s, exercise);
      if (is_reactive_exercise(exercise)) {
        draw_reactive_schematic(screen, s, exercise);
      } else {
        draw_schematic(screen, s, exercise);
      }
      std::vector<e2e::WrittenText> texts;
      std::istringstream lines(trace_text.str());
      for (std::string line; std::getline(lines, line);) {
        if (auto text = e2e::written_text(line)) texts.push_back(std::move(*text));
      }
      std::string found;
      for (const std::string& touch : e2e::touching_texts(screen.framebuffer(), texts)) found += touch + "\n";
      EXPECT_EQ(found, "") << "exercise " << exercise << ", ticks " << ticks;
    }
  }
}

}  // namespace
}  // namespace dcsolve

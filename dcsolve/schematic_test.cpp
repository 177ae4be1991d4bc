#include "dcsolve/schematic.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dcsolve/answers.h"
#include "dcsolve/generation.h"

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

// Where a text cell holds a visible character, the pixel line just outside the cell (above,
// below, left and right) is clear unless another character stands there: no wire, zigzag or
// battery touches a name, value or given. The schematic takes rows 0 to 21, columns 0 to 46.
std::string touching_texts(const platform::Screen& screen) {
  const auto& cells = screen.text_grid().cells;
  const auto holds_text = [&](int row, int col) {
    return row >= 0 && row < platform::text_rows && col >= 0 && col < platform::text_columns &&
           cells[row][col] != 0 && cells[row][col] != ' ';
  };
  std::ostringstream found;
  for (int row = 0; row <= 21; ++row) {
    for (int col = 0; col <= 46; ++col) {
      if (!holds_text(row, col)) continue;
      const int x1 = col * platform::cell_size - 1;
      const int y1 = row * platform::cell_size - 1;
      const int x2 = x1 + platform::cell_size + 1;
      const int y2 = y1 + platform::cell_size + 1;
      for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
          if (y != y1 && y != y2 && x != x1 && x != x2) continue;
          if (x < 0 || y < 0) continue;
          if (holds_text(y / platform::cell_size, x / platform::cell_size)) continue;
          if (screen.framebuffer().at(x, y) != platform::background_colour) {
            found << " (" << row << "," << col << ") at pixel " << x << "," << y << ";";
            y = y2 + 1;
            break;
          }
        }
      }
    }
  }
  return found.str();
}

TEST(Schematic, NoWireOrSymbolTouchesATextInAnyExercise) {
  for (std::int16_t exercise = 1; exercise <= 8; ++exercise) {
    for (std::uint32_t ticks : {1u, 4u, 12345u, 40000u, 987654u}) {
      StillBackend backend;
      platform::Trace trace(nullptr);
      platform::Screen screen(backend, trace);
      convert::RandomIntegers random([ticks] { return ticks; });
      SolveState s;
      s.resistor_table.create(200);
      s.correct_answers.create(300);
      s.typed_answers.create(300);
      generate_values(s, exercise, random);
      compute_correct_answers(s, exercise);
      draw_schematic(screen, s, exercise);
      EXPECT_EQ(touching_texts(screen), "") << "exercise " << exercise << ", ticks " << ticks;
    }
  }
}

}  // namespace
}  // namespace dcsolve

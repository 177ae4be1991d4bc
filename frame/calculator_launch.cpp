#include "frame/program.h"

namespace frame {

namespace {

// Where each program puts the calculator: the face area and the small box whose top-left cell
// is the calculator's origin.
struct CalculatorPlace {
  platform::CellBox face;
  platform::CellBox origin;
};

constexpr CalculatorPlace solve_place{{21, 4, 37, 39}, {20, 4, 22, 7}};
constexpr CalculatorPlace drill_place{{24, 41, 40, 76}, {23, 41, 25, 44}};

// dcdrill's troubleshooting and fuse cards have their answer buttons here; the calculator
// covers them, so they are blanked first.
constexpr platform::PixelRect drill_button_area{418, 289, 418 + 217 - 1, 289 + 57 - 1};

constexpr std::string_view calculator_name = "ZUMEX2";
constexpr std::string_view calculator_file = "SUB ZUMEX2.BBX";
constexpr std::string_view calculator_system_file = "SUB SYSTEM\\BLACKBOX\\ZUMEX2.BBX";

// The calculator file is looked for in the programs' own folder, then in its SYSTEM\BLACKBOX
// folder; found in neither, the launch returns at once.
void start_calculator(platform::Screen& screen, platform::ProgramLauncher& programs) {
  screen.hand_over(std::string(calculator_name), 0);
  if (programs.run_program(calculator_file) == platform::run_not_found) {
    programs.run_program(calculator_system_file);
  }
}

}  // namespace

void launch_calculator(Program& program, Launcher launcher) {
  platform::Screen& screen = program.screen();
  if (launcher == Launcher::Drill && program.state().exercise_number > 2) {
    screen.clear_rect(drill_button_area);
  }
  const CalculatorPlace& place = launcher == Launcher::Solve ? solve_place : drill_place;
  screen.set_colour(15);
  {
    platform::SavedBox face(screen, place.face);
    screen.notes().name_popup("CALCULATOR");  // the popup a screen reader hears it as
    platform::DrawingFrame face_frame(screen, place.face);
    platform::SavedBox origin(screen, place.origin);
    platform::DrawingFrame origin_frame(screen, place.origin);
    start_calculator(screen, program.programs());
  }
  screen.set_colour(0);
}

}  // namespace frame

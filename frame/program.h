#pragma once
// The frame that both exercise programs share: one explicit context (Program) handed to every
// step, the program-global variables of the frame (FrameState), the entry point run() that
// starts the service layer, reads the command line, runs the program's main sequence and shuts
// down, and the shared cards: title, instruction, ESC options, completion, and the result record.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "convert/random_integers.h"
#include "values/values.h"
#include "platform/launcher/program_launcher.h"
#include "platform/screen/geometry.h"
#include "platform/screen/screen.h"
#include "platform/screen/trace.h"
#include "platform/windows/window_service.h"

namespace frame {

// The time-of-day variables of one exercise; end_minutes and end_hours are lowered by the borrows
// of the elapsed-time computation.
struct ElapsedTime {
  std::int16_t start_hours = 0, start_minutes = 0, start_seconds = 0;
  std::int16_t end_hours = 0, end_minutes = 0, end_seconds = 0;
  std::int16_t elapsed_hours = 0, elapsed_minutes = 0, elapsed_seconds = 0;
};

// The frame's program-global variables, named as the programs name them. They start at 0 or
// empty and live for the whole run.
struct FrameState {
  values::List<std::string> command_fields{200};
  std::int32_t result_segment = 0;
  std::int32_t result_offset = 0;
  std::int32_t write_position = 0;
  std::int16_t exercise_number = 0;
  values::Text quiet_mode{80};  // "q" or "a"
  values::Text exercise_name{80};
  ElapsedTime times{};
  values::Text elapsed_text{80};
  values::Text result_text{80};
  platform::EventRecord start_event;
  platform::EventRecord option_event;
  platform::EventRecord last_event;
};

// Where the result record goes: the parent's block stood for by a file, or standard output.
struct RecordDestination {
  std::optional<std::string> result_file;  // --result=FILE; empty: standard output
  bool standard_output_closed = false;     // the run started with no standard output
};

// One context passed to every step of a program.
class Program {
 public:
  Program(platform::Screen& screen, platform::WindowService& windows,
          platform::ProgramLauncher& programs, convert::RandomIntegers& random,
          platform::Trace& trace, FrameState& state, RecordDestination destination,
          std::string_view name = {})
      : m_screen(screen), m_windows(windows), m_programs(programs), m_random(random),
        m_trace(trace), m_state(state), m_destination(std::move(destination)), m_name(name) {}

  // The program's name, "dcsolve" or "dcdrill"; its window's title begins with it.
  std::string_view name() const { return m_name; }

  platform::Screen& screen() { return m_screen; }
  platform::WindowService& windows() { return m_windows; }
  // Starts the black-box programs (the calculator) on this program's screen and windows.
  platform::ProgramLauncher& programs() { return m_programs; }
  convert::RandomIntegers& random() { return m_random; }
  platform::Trace& trace() { return m_trace; }
  FrameState& state() { return m_state; }
  const FrameState& state() const { return m_state; }
  // Quiet mode silences the tunes: quiet_mode is "q", ignoring case.
  bool quiet() const { return values::text_equal(m_state.quiet_mode.view(), "q"); }

  const RecordDestination& record_destination() const { return m_destination; }
  // The record is written once per run; a failed write is kept here and ends the run with
  // exit code 1 (see write_result_record).
  bool record_written() const { return m_record_written; }
  const std::string& record_failure() const { return m_record_failure; }
  // How the record was written when not in the usual way (in place), for standard error.
  const std::string& record_notice() const { return m_record_notice; }
  void note_record_written(std::string failure, std::string notice = {}) {
    m_record_written = true;
    m_record_failure = std::move(failure);
    m_record_notice = std::move(notice);
  }

 private:
  platform::Screen& m_screen;
  platform::WindowService& m_windows;
  platform::ProgramLauncher& m_programs;
  convert::RandomIntegers& m_random;
  platform::Trace& m_trace;
  FrameState& m_state;
  RecordDestination m_destination;
  std::string_view m_name;
  bool m_record_written = false;
  std::string m_record_failure;
  std::string m_record_notice;
};

struct ProgramInfo {
  std::string_view name;     // "dcsolve", "dcdrill"
  std::string_view version;  // shown by --version
};

// Parses the options, makes the backend, checks for the screen layer, issues the set-up pair,
// runs `initialise` (the program's own variables and lists), creates command_fields, installs the
// button style, reads the command tail, runs `main_sequence`, removes the button style. The
// student closing the window, and SIGINT, SIGTERM or SIGHUP, end the run as QUIT does (333 in the
// record); a block file that cannot take the record is refused before the run (exit code 1); a
// script error ends it with exit code 2, a script that ends while a window waits with 3, a record
// that cannot be written with 1. Returns the exit code.
int run(int argc, char** argv, const ProgramInfo& info,
        const std::function<void(Program&)>& initialise,
        const std::function<void(Program&)>& main_sequence);

// The maker's title card with its animation; left on the screen under the instruction card.
// The course menu opens with the same card on a screen of its own.
void show_title_card(Program& program);
void show_title_card(platform::Screen& screen);

// The title routine that writes the second copy of a large title: clip from (0, 0) to the box's
// bottom-right corner, text at the box's top-left corner, in the named font. Plain writes over the
// screen, Overlay writes in write mode 1 for the call.
enum class TitleVariant { Plain, Overlay };
void write_title_copy(platform::Screen& screen, std::string_view font, std::string_view text,
                      platform::PixelRect box, TitleVariant variant);

// A line of a card's large title: its text, the first copy's top-left corner and the box of the
// second copy as write_title_copy takes it.
struct TitleLine {
  std::string_view text;
  platform::PixelPoint at;
  platform::PixelRect copy_box;
};

// A card's large title: every line written in `colour`, then every line's second copy over them
// in `copy_colour` (Overlay), both in the named font. The copy colour stays selected.
void write_large_titles(platform::Screen& screen, std::string_view font, std::span<const TitleLine> lines,
                        int colour, int copy_colour);

// One instruction card: the exercise it belongs to, the exercise name it sets (trailing blanks
// are part of the name), the routine that draws it (nullptr: a number that has no card but is
// known, such as dcdrill 6) and whether the "Component values" note is written under it.
enum class ComponentNote { Shown, Hidden };
struct InstructionCard {
  std::int16_t exercise_number;
  std::string_view exercise_name;
  void (*draw)(Program&);
  ComponentNote component_note;
};

// Bracket, card of exercise_number (sets exercise_name), note, run `start` until READY or ESC,
// clear the screen. A number not in the table draws no card, leaves the name empty and shows the
// note.
void show_instruction_card(Program& program, std::span<const InstructionCard> cards);

// The start time of an exercise and the elapsed time at its end (into FrameState).
void take_start_time(Program& program);
void compute_elapsed_time(Program& program);

enum class Launcher { Solve, Drill };

// The ESC options card. Returns for CALCULATOR (after the calculator has closed), CONTINUE and
// ESC; for QUIT it stores 333 into `result`, writes the record and throws QuitExercise, which
// run() catches to shut down. `clear_button_area` (may be empty) clears the answer card's buttons
// before the card and before the calculator.
void show_esc_options(Program& program, double& result, Launcher launcher,
                      const std::function<void()>& clear_button_area);

// Starts the calculator over the exercise and returns when it has closed; the screen under it is
// restored. Returns at once when no calculator can be found.
void launch_calculator(Program& program, Launcher launcher);

void show_solve_completion_card(Program& program);
void show_drill_completion_card(Program& program);

// The four-line record for the parent (name, elapsed time, result, "printout"), each line ended by
// 0Ah 0Dh, into the --result file at write_position or onto standard output. Written once; a write
// that fails is noted in the Program and makes run() end with exit code 1.
void write_result_record(Program& program, double result);

// Thrown after QUIT has written its record: the program shuts down at once.
struct QuitExercise {};

}  // namespace frame

/*
 * Judges the typed answers in order, writes a result beside each, and turns the two counts into a
 * grade in per cent. For each answer the loop in grade_answers calls judge, and its verdict picks
 * mark_right or mark_wrong, which raise a count and write at the shared answer_row. The counts are
 * added to and not zeroed here, and the elapsed text must be ready beforehand because the banner
 * prints it.
 */
#include "dcsolve/grading.h"

#include <span>

#include "dcsolve/schematic.h"
#include "dcsolve/value_texts.h"

namespace dcsolve {
namespace {

constexpr int correct_col = 67;
constexpr int highlight_colour = 4;

struct Note {
  int hertz;       // 0: a pause
  int milliseconds;
};

// The pauses separate the notes, so the two 600 hertz notes are heard as two.
constexpr Note right_tune[] = {{700, 50}, {0, 30}, {800, 100}, {0, 30}, {600, 50},
                               {0, 30},   {600, 50}, {0, 30},  {850, 50}};
constexpr Note wrong_tune[] = {{116, 200}, {108, 200}, {100, 200}};

void play(platform::Screen& screen, std::span<const Note> tune) {
  for (const Note& note : tune) {
    if (note.hertz == 0) {
      screen.pause(note.milliseconds);
    } else {
      screen.tone(note.hertz, note.milliseconds);
    }
  }
}

void draw_banner(frame::Program& program) {
  platform::Screen& screen = program.screen();
  screen.draw_picture(picture_named("waiting"), {162, 194});
  screen.write_cell_text({35, 18}, "Grading your work !");
  screen.frame({122, 192, 325, 294});
  screen.write_cell_text({38, 17}, "ELAPSED TIME = ");
  screen.write_cell_text({38, 32}, program.state().elapsed_text.view());
}

void mark_right(frame::Program& program, SolveState& s) {
  platform::Screen& screen = program.screen();
  s.right_count = s.right_count + 1;
  screen.draw_picture(picture_named("right"), {160, 193});
  screen.draw_picture(picture_named("right_overlay"), {226, 212});
  screen.pause(500);
  if (!program.quiet()) play(screen, right_tune);
  screen.set_colour(highlight_colour);
  // Colour 4 is only for this word; colour 0 is restored for what is drawn next.
  screen.write_cell_text({s.answer_row, correct_col}, "RIGHT !");
  screen.set_colour(0);
}

void mark_wrong(frame::Program& program, SolveState& s, int i) {
  platform::Screen& screen = program.screen();
  s.wrong_count = s.wrong_count + 1;
  screen.draw_picture(picture_named("wrong"), {161, 197});
  screen.draw_picture(picture_named("wrong_overlay"), {229, 214});
  screen.set_colour(0);
  screen.pause(500);
  if (!program.quiet()) play(screen, wrong_tune);
  values::Text correct;
  write_decimal_text(correct, s.correct_answers.get(i), 4, "");
  screen.write_cell_text({s.answer_row, correct_col}, correct.view());
}

void show_grade(platform::Screen& screen, const SolveState& s) {
  // Strictly above 80: 12 right of 15 gives exactly 80 and gets the "wrong" picture, 13 of 15
  // gives about 86.7 and gets "waiting".
  if (s.grade > 80) {
    screen.draw_picture(picture_named("waiting"), {162, 194});
  } else {
    screen.draw_picture(picture_named("wrong"), {165, 196});
  }
  // Rows 34 and 35 are both cleared, which also removes "Grading your work !" from row 35.
  screen.clear_cells({34, 18, 35, 37});
  screen.write_cell_text({34, 21}, "GRADE = ");
  values::Text grade;
  write_decimal_text(grade, s.grade, 1, "");
  screen.write_cell_text({34, 29}, grade.view());
}

}  // namespace

Verdict judge(double correct, double typed, double tolerance_percent) {
  double d = correct - typed;
  if (d < 0) d = d * -1;
  // The error is relative to the correct value, which must be positive. For 50, typing 53.49 gives
  // 6.98 and is Right at 7, while 53.5 reaches 7 and is Wrong.
  d = (d / correct) * 100;
  return d < tolerance_percent ? Verdict::Right : Verdict::Wrong;
}

double grade_of(double right_count, double wrong_count) {
  // The grade of a run that graded nothing would be 0 / 0; a number keeps the record readable.
  if (right_count + wrong_count == 0) return 0;
  return (right_count / (right_count + wrong_count)) * 100;
}

void grade_answers(frame::Program& program, SolveState& s) {
  platform::Screen& screen = program.screen();
  s.tolerance_percent = 7;
  screen.clear_cells({22, 0, 42, 47});
  screen.set_colour(highlight_colour);
  screen.write_cell_text({2, correct_col}, "CORRECT");
  screen.write_cell_text({3, correct_col}, "ANSWERS");
  screen.notes().group({2, correct_col, 3, correct_col + 6});
  screen.set_colour(0);
  s.answer_row = 5;
  draw_banner(program);
  // Answers count from 1, and answer i lands on row 3 + 2 * i: 5, 7, 9 and so on. With a count of
  // 0 nothing is judged and grade_of returns 0.
  for (int i = 1; i <= s.answer_count; ++i) {
    screen.draw_picture(picture_named("waiting"), {162, 194});
    if (judge(s.correct_answers.get(i), s.typed_answers.get(i), s.tolerance_percent) == Verdict::Right) {
      mark_right(program, s);
    } else {
      mark_wrong(program, s, i);
    }
    s.answer_row = static_cast<std::int16_t>(s.answer_row + 2);
  }
  s.grade = grade_of(s.right_count, s.wrong_count);
  show_grade(screen, s);
}

}  // namespace dcsolve

#pragma once
// The answer cards: the blanks beside the schematic where the student types the answers in any
// order, the READY and calculator buttons, and the loop that keeps the card running through the
// ESC options and the calculator until READY.
#include "dcsolve/solve_state.h"
#include "frame/program.h"

namespace dcsolve {

// The two cards with the DC circuits' labels, and the same two cards with the labels of the
// alternating-current circuits: 10 blanks on the three-resistor card, 13 on the four-resistor
// card.
enum class AnswerCard { ThreeResistors, FourResistors, ThreeResistorsReactive, FourResistorsReactive };

// The card furniture: the CIRCUIT heading, the framed instructions and the YOUR ANSWERS heading.
void draw_answer_screen(platform::Screen& screen);

// The labels, "=" signs and units beside the blanks, and the frames of the last two blanks,
// which the window does not draw.
void draw_answer_labels(platform::Screen& screen, AnswerCard card);

// Exercises 10 and 14 ask for XL, IL and EL where the card's set says XC, IC and EC.
void relabel_inductive_blanks(platform::Screen& screen);

// Writes the hidden resistor's name and the ohm sign over the label and unit of its blank.
void relabel_hidden_blank(platform::Screen& screen, const SolveState& state);

// Runs the card until READY. ESC opens the
// options (QUIT does not come back); the calculator button opens the calculator. Typed texts
// survive both.
void run_answer_card(frame::Program& program, SolveState& state, AnswerCard card);

// The card's window, bound to the state's blanks.
platform::Window answer_window(SolveState& state, AnswerCard card);

}  // namespace dcsolve

#pragma once
// The key set "CALC BUTTONS": 31 buttons of the window service, as one table, placed from the
// cell at row 6, column 1 of the calculator's frame.
#include <array>
#include <string_view>

#include "platform/windows/window_service.h"

namespace calculator {

enum class KeyFunction {
  Digit, Point, Exponential, Clear, ClearEntry, Multiply, Divide, Subtract, Add, SignChange,
  Arctangent, Tangent, Cosine, Sine, Off, SquareRoot, Square, Reciprocal, Recall, Store, Equals,
  Logarithm,
};

struct CalcButton {
  std::string_view label;  // as stored, blanks included
  int col;                 // cells from the key set's origin
  int row;
  int width;
  int height;
  KeyFunction function;
  std::string_view keyboard;  // characters that press the key in a window ("\r": Enter)
  // What a screen reader calls the key: a sign is said in words ("*" would be "star", and "-"
  // or "." nothing at all at the usual punctuation level); empty, its label.
  std::string_view spoken;
};

inline constexpr std::string_view key_set_name = "CALC BUTTONS";
inline constexpr platform::CellPoint key_set_origin{6, 1};  // in the calculator's frame

// In the order of the key set's definition: a key's place here is its place in the window.
inline constexpr std::array<CalcButton, 31> calc_buttons{{
    {"7", 0, 2, 3, 2, KeyFunction::Digit, "7", ""},
    {"4", 0, 4, 3, 2, KeyFunction::Digit, "4", ""},
    {"1", 0, 6, 3, 2, KeyFunction::Digit, "1", ""},
    {"8", 3, 2, 3, 2, KeyFunction::Digit, "8", ""},
    {"5", 3, 4, 3, 2, KeyFunction::Digit, "5", ""},
    {"2", 3, 6, 3, 2, KeyFunction::Digit, "2", ""},
    {"9", 6, 2, 3, 2, KeyFunction::Digit, "9", ""},
    {"6", 6, 4, 3, 2, KeyFunction::Digit, "6", ""},
    {"3", 6, 6, 3, 2, KeyFunction::Digit, "3", ""},
    {" 0", 0, 8, 5, 2, KeyFunction::Digit, "0", ""},
    {".", 6, 8, 3, 2, KeyFunction::Point, ".", "point"},
    {"e^X", 23, 2, 5, 2, KeyFunction::Exponential, "", "e to the X"},
    {"CLR", 13, 2, 5, 2, KeyFunction::Clear, "", "clear"},
    {"CE", 13, 4, 5, 2, KeyFunction::ClearEntry, "", "clear entry"},
    {"*", 10, 2, 3, 2, KeyFunction::Multiply, "*", "times"},
    {"/", 10, 4, 3, 2, KeyFunction::Divide, "/", "divided by"},
    {"-", 10, 6, 3, 2, KeyFunction::Subtract, "-", "minus"},
    {"+", 10, 8, 3, 2, KeyFunction::Add, "+", "plus"},
    {"+/-", 13, 6, 5, 2, KeyFunction::SignChange, "", "change sign"},
    {"ATN", 18, 2, 5, 2, KeyFunction::Arctangent, "", "arctangent"},
    {"TAN", 18, 4, 5, 2, KeyFunction::Tangent, "", "tangent"},
    {"COS", 18, 6, 5, 2, KeyFunction::Cosine, "", "cosine"},
    {"SIN", 18, 8, 5, 2, KeyFunction::Sine, "", "sine"},
    {"OFF", 28, 8, 5, 2, KeyFunction::Off, "", ""},
    {"SQR", 23, 4, 5, 2, KeyFunction::SquareRoot, "", "square root"},
    {"X^2", 23, 6, 5, 2, KeyFunction::Square, "", "X squared"},
    {"1/X", 23, 8, 5, 2, KeyFunction::Reciprocal, "", "one over X"},
    {"RCL", 28, 6, 5, 2, KeyFunction::Recall, "", "recall"},
    {"STO", 28, 4, 5, 2, KeyFunction::Store, "", "store"},
    {" =", 13, 8, 5, 2, KeyFunction::Equals, "=\r", "equals"},
    {"ln", 28, 2, 5, 2, KeyFunction::Logarithm, "", "natural logarithm"},
}};

// The window of the key set, built from the table.
platform::Window calc_buttons_window();

// The event record the window service reports for a key, found by its label with blanks trimmed;
// the event none for a label that is no key.
platform::EventRecord key_event(std::string_view label);

// The key an event stands for; nullptr for the event none, a key event or another window's button.
const CalcButton* key_of(const platform::EventRecord& event);

}  // namespace calculator

#include "calculator/engine.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "calculator/keys.h"
#include "convert/bit_pattern.h"
#include "convert/number_to_text.h"
#include "convert/text_to_number.h"

namespace calculator {

namespace {

constexpr std::size_t entry_limit = 20;
constexpr double over_range = 1E13;
constexpr double under_range = 1E-13;
constexpr double pi = 3.1415926;  // the calculator's own value of pi
constexpr double to_radians = pi / 180;
constexpr double to_degrees = 180 / pi;
constexpr std::size_t trigonometric_cut = 13;
// The DEC. box holds 23 characters, columns 6 to 28 of the frame; left of them stands its label.
constexpr std::size_t dec_line_width = 23;

constexpr std::uint16_t natural_right = 0x2200;
constexpr std::uint16_t scientific_right = 0x3200;

// Doubles compared by their bytes from the top, as the calculator's conditions compare them:
// the sign first, then the magnitude. A negative zero lies below zero, and a value that is not
// a number counts as negative with the largest magnitude, below everything else.
std::int64_t byte_rank(double value) {
  if (std::isnan(value)) return std::numeric_limits<std::int64_t>::min();
  const auto bits = convert::bit_pattern(value);
  const auto magnitude = static_cast<std::int64_t>(bits & 0x7FFF'FFFF'FFFF'FFFFu);
  return (bits >> 63) != 0 ? -magnitude - 1 : magnitude;
}

bool below(double a, double b) { return byte_rank(a) < byte_rank(b); }
bool above(double a, double b) { return byte_rank(a) > byte_rank(b); }

// The test of the running total against 0 compares the bytes: a negative zero is a total.
bool is_zero_bytes(double value) { return convert::bit_pattern(value) == 0; }

bool is_key(const CalculatorState& s, KeyFunction function) {
  const CalcButton* key = key_of(s.current_event);
  return key != nullptr && key->function == function;
}

// Step 1's repeated keys.
bool drops_repeats(const CalcButton* key) {
  return key != nullptr && (key->function == KeyFunction::Multiply ||
                            key->function == KeyFunction::Divide ||
                            key->function == KeyFunction::Point);
}

// After SIN, COS and TAN the result keeps the first 13 characters of its natural text, which
// hides the last digits of the sine routine. A result that the natural layout writes in the
// scientific form, or as infinity or not a number, keeps its value: its cut text would read as
// another number.
double trigonometric_cut_of(CalculatorState& s, double result) {
  s.work_text.clear();
  s.work_text.overwrite([&](std::string& chars) {
    convert::decimal_to_text(result, chars, 1, 1,
                             convert::cnv_flag::natural | convert::cnv_flag::right_align);
  });
  const std::string_view text = s.work_text.view();
  if (text.find_first_of("EIN") != std::string_view::npos) return result;
  if (text.size() > trigonometric_cut) s.work_text = text.substr(0, trigonometric_cut);
  return value_of(s.work_text.view());
}

void change_sign(CalculatorState& s) {
  const std::string_view entry = s.entry_text.view();
  if (!entry.empty() && entry.front() == '-') {
    const std::string rest(entry.substr(1));
    s.entry_text = rest;
    s.display_value = value_of(rest);
  } else {
    s.display_value = value_of(entry);
    s.entry_text.assign({"-", entry});
    s.display_value = -s.display_value;
  }
}

void key_character(CalculatorState& s) {
  const CalcButton* key = key_of(s.current_event);
  if (key != nullptr && (key->function == KeyFunction::Digit || key->function == KeyFunction::Point)) {
    s.key_char = key->label.substr(key->label.find_first_not_of(' '));
  } else {
    s.key_char.clear();
  }
}

void entry(CalculatorState& s) {
  if (!s.pending_operator.empty()) {
    s.entry_text.clear();
    s.display_value = 0;
    s.pending_operator.clear();
  }
  if (!s.key_char.empty() && s.entry_text.size() < entry_limit) {
    s.entry_text.assign({s.entry_text.view(), s.key_char.view()});
    s.display_value = value_of(s.entry_text.view());
    s.key_char.clear();
  }
}

void function_key(CalculatorState& s) {
  const CalcButton* key = key_of(s.current_event);
  if (key == nullptr) return;
  double& x = s.display_value;
  switch (key->function) {
    case KeyFunction::SignChange: change_sign(s); break;
    case KeyFunction::Square: x = x * x; break;
    case KeyFunction::SquareRoot: x = std::sqrt(x); break;
    case KeyFunction::Exponential: x = std::exp(x); break;
    case KeyFunction::Logarithm: x = std::log(x); break;
    case KeyFunction::Reciprocal: x = 1 / x; break;
    case KeyFunction::Arctangent: x = to_degrees * std::atan(x); break;
    case KeyFunction::Sine: x = trigonometric_cut_of(s, std::sin(to_radians * x)); break;
    case KeyFunction::Cosine: x = trigonometric_cut_of(s, std::cos(to_radians * x)); break;
    case KeyFunction::Tangent: x = trigonometric_cut_of(s, std::tan(to_radians * x)); break;
    case KeyFunction::Store: s.memory_value = x; break;
    case KeyFunction::Recall: x = s.memory_value; break;
    case KeyFunction::ClearEntry: s.entry_text.clear(); break;
    case KeyFunction::Clear:
      s.entry_text.clear();
      x = 0;
      s.running_total = 0;
      s.last_operator.clear();
      break;
    default: break;
  }
}

// The operator keys combine at once; a running total of 0 counts as no total, so the first
// operator of a calculation just takes the entered number.
void operator_key(CalculatorState& s) {
  const CalcButton* key = key_of(s.current_event);
  if (key == nullptr) return;
  double& x = s.display_value;
  double& y = s.running_total;
  const bool total = !is_zero_bytes(y);
  switch (key->function) {
    case KeyFunction::Add: x = x + y; break;
    case KeyFunction::Subtract: if (total) x = y - x; break;
    case KeyFunction::Multiply: if (total) x = y * x; break;
    case KeyFunction::Divide: if (total) x = y / x; break;
    case KeyFunction::Equals: {
      const std::string_view op = s.last_operator.view();
      if (op == "+" || op == "-" || op == "*" || op == "/") {
        if (op == "+") x = x + y;
        if (op == "-") x = y - x;
        if (op == "*") x = y * x;
        if (op == "/") x = y / x;
        y = 0;
      }
      s.last_operator = "=";
      return;
    }
    default: return;
  }
  y = x;
  s.last_operator = key->label;
  s.pending_operator = key->label;
}

}  // namespace

double value_of(std::string_view text) {
  if (!text.empty() && text.front() == '-') return -convert::text_to_decimal(text.substr(1), 1);
  return convert::text_to_decimal(text, 1);
}

bool take_event(CalculatorState& s, const platform::EventRecord& event) {
  s.current_event = event;
  if (drops_repeats(key_of(event)) && event == s.previous_event) return false;
  s.previous_event = s.current_event;
  return true;
}

void work_event(CalculatorState& s) {
  key_character(s);
  entry(s);
  function_key(s);
  operator_key(s);
}

bool off_pressed(const CalculatorState& s) { return is_key(s, KeyFunction::Off); }

DisplayLines display_pass(CalculatorState& s) {
  DisplayLines lines;
  const double x = s.display_value;
  const double a = below(x, 0) ? -x : x;
  if (above(a, over_range)) {
    lines.range_message = "OVER RANGE";
    lines.range_colour = 12;
    lines.range_col = 19;
    s.range_error = "Y";
  }
  if (below(a, under_range) && byte_rank(a) != 0) {
    lines.range_message = "UNDER RANGE";
    lines.range_colour = 2;
    lines.range_col = 18;
    s.range_error = "Y";
  }
  if (s.range_error.view() != "Y") {
    // A small value written out in full (0.000000000033333333333333) would run over the DEC.
    // label; its last digits are cut, as fixed decimals are, and the SCI. line shows them all.
    lines.dec = convert::format_decimal(x, natural_right);
    if (lines.dec.size() > dec_line_width) lines.dec.resize(dec_line_width);
  }
  lines.sci = convert::format_decimal(x, scientific_right);
  lines.last = convert::format_text(s.entry_text.view());
  s.range_error.clear();
  return lines;
}

}  // namespace calculator

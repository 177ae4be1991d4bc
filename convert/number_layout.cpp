/*
 * Builds the text of a number from its decimal digits and exponent, then reshapes it in place. The
 * layout functions each start a new NumberText, while the apply functions see only its characters
 * and find their place by the point. They must therefore run in the order decimals, currency,
 * thousands, and not on scientific or special texts.
 */
#include "convert/number_layout.h"

#include <string_view>

namespace convert {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Index of the last digit that is not zero, or -1 for zero.
int last_significant(const DecimalDigits& digits) {
  // Zero gives -1, which makes the ranges passed to append_digits empty.
  for (int i = significant_digits - 1; i >= 0; --i) {
    if (digits.digits[static_cast<std::size_t>(i)] != '0') return i;
  }
  return -1;
}

std::string_view special_text(DecimalDigits::Kind kind) {
  switch (kind) {
    case DecimalDigits::Kind::positive_infinity: return "+INF";
    case DecimalDigits::Kind::negative_infinity: return "-INF";
    case DecimalDigits::Kind::not_a_number: return "NaN";
    case DecimalDigits::Kind::finite: break;
  }
  return {};
}

void append_digits(NumberText& text, const DecimalDigits& digits, int first, int last) {
  for (int i = first; i <= last; ++i) text.append(digits.digits[static_cast<std::size_t>(i)]);
}

}  // namespace

bool needs_scientific(const DecimalDigits& digits) {
  return digits.kind == DecimalDigits::Kind::finite &&
         (digits.exponent < lowest_natural_exponent || digits.exponent > highest_natural_exponent);
}

NumberText scientific_layout(const DecimalDigits& digits) {
  NumberText text;
  if (digits.kind != DecimalDigits::Kind::finite) {
    text.append(special_text(digits.kind));
    return text;
  }
  if (digits.negative) text.append('-');
  text.append(digits.digits[0]);
  text.append('.');
  // For 100 the last significant index is 0, so the range 1 to 0 adds nothing and the point is
  // followed directly by E.
  append_digits(text, digits, 1, last_significant(digits));
  text.append('E');
  text.append(digits.exponent < 0 ? '-' : '+');
  // Three digits are enough, since a double's decimal exponent stays within 308 either way.
  const int magnitude = digits.exponent < 0 ? -digits.exponent : digits.exponent;
  text.append(static_cast<char>('0' + magnitude / 100));
  text.append(static_cast<char>('0' + magnitude / 10 % 10));
  text.append(static_cast<char>('0' + magnitude % 10));
  return text;
}

NumberText natural_layout(const DecimalDigits& digits) {
  if (digits.kind != DecimalDigits::Kind::finite || needs_scientific(digits)) return scientific_layout(digits);
  NumberText text;
  if (digits.negative) text.append('-');
  const int k = digits.exponent;
  const int last = last_significant(digits);
  if (k < 0) {
    text.append("0.");
    // 0.05 has exponent -2, so one zero goes between the point and the 5.
    for (int i = 0; i < -k - 1; ++i) text.append('0');
    append_digits(text, digits, 0, last);
  } else if (k < highest_natural_exponent) {
    // This runs up to k even past the last significant digit: 100 keeps its two zeros, and zero
    // itself gives a single 0.
    append_digits(text, digits, 0, k);
    if (last > k) {
      text.append('.');
      append_digits(text, digits, k + 1, last);
    }
  } else {
    // Fourteen-digit whole numbers keep their point.
    append_digits(text, digits, 0, significant_digits - 1);
    text.append('.');
  }
  return text;
}

void apply_fixed_decimals(NumberText& text, unsigned decimals) {
  std::size_t point = text.find('.');
  // find returned the size, which is just where the new point lands, so the index stays right.
  if (point == text.size()) text.append('.');
  const std::size_t wanted = point + 1 + decimals;
  text.truncate(wanted);
  while (text.size() < wanted) text.append('0');
  if (decimals == 0) text.truncate(point);
}

void apply_currency(NumberText& text) {
  text.insert(!text.empty() && text[0] == '-' ? 1 : 0, '$');
  // 1250 becomes $1250 and then $12.50; a text already cut to two decimals has its point there and
  // is left alone.
  if (text.size() >= 3 && text[text.size() - 3] != '.') text.insert(text.size() - 2, '.');
}

void apply_thousands(NumberText& text) {
  const int point = static_cast<int>(text.find('.'));
  int start = point;
  while (start > 0 && is_digit(text[static_cast<std::size_t>(start - 1)])) --start;
  // Working leftwards from the point keeps the remaining places valid after each insertion. In
  // $1234567.00 the commas go in at 5 and 2, giving $1,234,567.00; stopping above start prevents a
  // leading comma.
  for (int at = point - 3; at > start; at -= 3) text.insert(static_cast<std::size_t>(at), ',');
}

}  // namespace convert

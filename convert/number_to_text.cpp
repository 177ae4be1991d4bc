/*
 * Chooses the layout steps that a format word asks for. Decimals are first reduced to fourteen
 * digits, while whole numbers are spelled from their own integer digits unless the scientific flag
 * sends them down the decimal path. The string versions only copy the result of the NumberText
 * ones.
 */
#include "convert/number_to_text.h"

#include "convert/decimal_digits.h"
#include "convert/number_layout.h"

namespace convert {
namespace {

constexpr unsigned largest_digits_setting = 15;
constexpr unsigned currency_decimals = 2;
constexpr unsigned currency_whole_digits = 3;  // room for the point before the last two
constexpr std::size_t longest_text_value = 80;

struct FormatWord {
  unsigned digits;
  std::uint8_t flags;

  explicit FormatWord(std::uint16_t word)
      : digits(word & 0xFFu), flags(static_cast<std::uint8_t>(word >> 8)) {
    // The cap also protects the buffers: it keeps zero padding within NumberText's capacity and
    // within the 16 characters of format_whole_text.
    if (digits > largest_digits_setting) digits = largest_digits_setting;
  }
  bool has(std::uint8_t f) const { return (flags & f) != 0; }
};

}  // namespace

NumberText format_decimal_text(double value, std::uint16_t word) {
  const FormatWord format(word);
  const DecimalDigits digits = decimal_digits(value);
  // Tested first, so scientific wins over the natural flag, and no later step can cut or group an
  // exponent.
  if (format.has(flag::scientific) || needs_scientific(digits)) return scientific_layout(digits);

  NumberText text = natural_layout(digits);
  // Natural returns before the currency step, so a currency flag set with it has no effect.
  if (format.has(flag::natural)) {
    if (format.has(flag::thousands)) apply_thousands(text);
    return text;
  }
  const bool currency = format.has(flag::currency);
  apply_fixed_decimals(text, currency ? currency_decimals : format.digits);
  if (currency) apply_currency(text);
  if (format.has(flag::thousands)) apply_thousands(text);
  return text;
}

NumberText format_whole_text(std::int32_t value, std::uint16_t word) {
  const FormatWord format(word);
  // A double holds every 32-bit integer exactly, so the conversion loses nothing.
  if (format.has(flag::scientific)) return format_decimal_text(static_cast<double>(value), word);

  const bool natural = format.has(flag::natural);
  const bool currency = format.has(flag::currency) && !natural;
  unsigned least_digits = (natural || format.digits == 0) ? 1 : format.digits;
  // With two digits 5 would come out as $.05, and with one as $5.
  if (currency && least_digits < currency_whole_digits) least_digits = currency_whole_digits;

  // The magnitude of -2^31 needs more than 31 bits.
  std::int64_t magnitude = value;
  if (magnitude < 0) magnitude = -magnitude;
  char reversed[16];
  unsigned count = 0;
  // The body runs once even for zero, which gives it its digit.
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count < least_digits) reversed[count++] = '0';

  NumberText text;
  if (value < 0) text.append('-');
  while (count > 0) text.append(reversed[--count]);
  if (currency) apply_currency(text);
  // Grouping comes after currency because the new point decides the groups: 1234567 becomes
  // $12345.67, then $12,345.67.
  if (format.has(flag::thousands)) apply_thousands(text);
  return text;
}

std::string format_decimal(double value, std::uint16_t word) {
  return std::string(format_decimal_text(value, word).view());
}

std::string format_whole(std::int32_t value, std::uint16_t word) {
  return std::string(format_whole_text(value, word).view());
}

std::string format_text(std::string_view text) {
  std::size_t length = 0;
  // The unsigned cast keeps bytes of 80h and above, which a signed char would make negative and so
  // end the text.
  while (length < text.size() && length < longest_text_value &&
         static_cast<unsigned char>(text[length]) > 0x0D) {
    ++length;
  }
  return std::string(text.substr(0, length));
}

}  // namespace convert

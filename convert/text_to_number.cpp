#include "convert/text_to_number.h"

namespace convert {
namespace {

// Positions the conversion accepts: 1 to 79, as a text variable holds 80 characters.
constexpr unsigned last_position = 79;

bool ends_text(char c) { return c == '\0' || c == '\r' || c == '\n'; }
bool is_taken(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }
bool is_sign(char c) { return c == '+' || c == '-'; }

// An exponent's sign is taken when it comes right after the letter, so that 1.5E-3 and the
// calculator's own 1.008E+004 read as written.
bool last_is_exponent_letter(const GatheredNumber& gathered) {
  if (gathered.size == 0) return false;
  const char last = gathered.chars[gathered.size - 1];
  return last == 'e' || last == 'E';
}

}  // namespace

GatheredNumber gather_number_chars(std::string_view text, unsigned position) {
  GatheredNumber gathered;
  if (position == 0 || position > last_position) return gathered;
  // Characters 1 to position must all be inside the text.
  for (std::size_t k = 0; k < position; ++k) {
    if (k >= text.size() || ends_text(text[k])) return gathered;
  }
  std::size_t i = position - 1;
  while (i < text.size() && (text[i] == '$' || text[i] == ' ')) ++i;
  bool digit_taken = false;
  for (; i < text.size() && gathered.size < gather_capacity; ++i) {
    const char c = text[i];
    if (c == ',') continue;
    if (!is_taken(c) && !(is_sign(c) && digit_taken && last_is_exponent_letter(gathered))) break;
    digit_taken = digit_taken || (c >= '0' && c <= '9');
    gathered.chars[gathered.size++] = c;
  }
  return gathered;
}

std::string gather_number(std::string_view text, unsigned position) {
  return std::string(gather_number_chars(text, position).view());
}

double text_to_decimal(std::string_view text, unsigned position) {
  // The reader's report is not looked at: a failed reading stores what it read.
  return read_number(gather_number_chars(text, position).view()).value;
}

std::int16_t text_to_integer(std::string_view text, unsigned position) {
  return static_cast<std::int16_t>(whole_part(text_to_decimal(text, position)));
}

std::int32_t text_to_long(std::string_view text, unsigned position) {
  return whole_part(text_to_decimal(text, position));
}

}  // namespace convert

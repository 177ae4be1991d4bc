#include "dcsolve/value_texts.h"

#include <string>

#include "convert/number_to_text.h"

namespace dcsolve {

void write_whole_text(values::Text& target, double value, std::string_view unit) {
  const std::int16_t whole = values::to_integer(value);
  target.clear();
  target.overwrite([&](std::string& chars) { convert::integer_to_text(whole, chars, 1, 0, 0); });
  target.assign({target.view(), unit});
}

void write_decimal_text(values::Text& target, double value, std::uint8_t digits, std::string_view unit) {
  target.clear();
  target.overwrite([&](std::string& chars) { convert::decimal_to_text(value, chars, 1, digits, 0); });
  target.assign({target.view(), unit});
}

void write_significant_text(values::Text& target, double value, int significant, std::string_view unit) {
  // The digits before the point take their share of the significant ones; a value below 1
  // needs a decimal for each zero after the point besides.
  int decimals = significant - 1;
  for (double power = 10; value >= power && decimals > 0; power *= 10) --decimals;
  for (double power = 1; value > 0 && value < power && decimals < 15; power /= 10) ++decimals;
  write_decimal_text(target, value, static_cast<std::uint8_t>(decimals), unit);
}

}  // namespace dcsolve

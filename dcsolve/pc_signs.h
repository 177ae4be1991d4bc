#pragma once
// The PC characters dcsolve writes beside its numbers.
#include <string_view>

namespace dcsolve {

inline constexpr std::string_view ohm_sign = "\xEA";

}  // namespace dcsolve

#pragma once
// 8-bit PC characters (code page 437) to and from UTF-8. The programs hold every text as PC
// characters: the ohm sign is EAh, micro E6h, infinity ECh, capital theta E9h.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::string pc_to_utf8(std::string_view pc_text);
// Characters without a PC code become '?'. Invalid UTF-8 bytes are taken as Latin-1.
std::string utf8_to_pc(std::string_view utf8_text);
char32_t pc_to_unicode(std::uint8_t code);
// The PC code of one character; '?' where there is none.
std::uint8_t unicode_to_pc(char32_t c);

}  // namespace platform

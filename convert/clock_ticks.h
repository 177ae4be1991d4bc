#pragma once
// A tick source for the random integers on a machine without the PC timer:
// ticks of 65536/1193180 second (about 18.2 a second) since midnight UTC.

#include <cstdint>

namespace convert {

std::uint32_t clock_ticks_since_midnight();

}  // namespace convert

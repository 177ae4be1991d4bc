#include "convert/clock_ticks.h"

#include <chrono>

namespace convert {

std::uint32_t clock_ticks_since_midnight() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  const auto since_midnight = duration_cast<microseconds>(now % days(1));
  // The PC timer runs at 1193180 Hz and ticks once every 65536 counts.
  return static_cast<std::uint32_t>(since_midnight.count() * 1193180 / 65536 / 1'000'000);
}

}  // namespace convert

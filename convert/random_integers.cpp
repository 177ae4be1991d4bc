#include "convert/random_integers.h"

#include <utility>

#include "convert/contract.h"

namespace convert {
namespace {

constexpr std::uint32_t decimal_half = 10000;
constexpr std::uint32_t multiplier_high = 3141;  // 31415821 in two decimal halves
constexpr std::uint32_t multiplier_low = 5821;
constexpr int draws_between_reseeds = 50;
constexpr std::uint16_t largest_bound = 32767;  // results stay below it and fit a 2-byte integer

}  // namespace

RandomIntegers::RandomIntegers(TickSource ticks) : m_ticks(std::move(ticks)) {
  require(static_cast<bool>(m_ticks), "convert::RandomIntegers: no tick source");
}

void RandomIntegers::set_seed(std::uint16_t seed) {
  m_seed = seed;
  m_draw_count = 0;
}

// One step of the generator; returns the draw scaled to `scale`.
std::uint32_t RandomIntegers::next(std::uint32_t scale) {
  const std::uint32_t high = m_seed / decimal_half;
  const std::uint32_t low = m_seed % decimal_half;
  const std::uint32_t cross = multiplier_high * low + multiplier_low * high;
  // Below 89,650,000 for a 16-bit seed, so the modulus 10^8 never applies.
  const std::uint32_t product = (cross / decimal_half) * decimal_half + multiplier_low * low;
  // The low half steps by one without carrying into the upper bits.
  const std::uint32_t stepped = (product & 0xFFFF0000u) | ((product + 1) & 0xFFFFu);
  m_seed = static_cast<std::uint16_t>(stepped);
  ++m_draw_count;
  return (stepped / decimal_half) * scale / decimal_half;
}

std::int16_t RandomIntegers::draw(std::uint16_t bound) {
  if (m_seed == 0 || m_draw_count >= draws_between_reseeds) set_seed(static_cast<std::uint16_t>(m_ticks()));
  if (bound > largest_bound) bound = largest_bound;
  const auto scale = static_cast<std::uint16_t>(bound + bound / 10u);
  std::uint32_t result = next(scale);
  // stepped / 10000 never exceeds 8964, so the result stays below the bound and
  // this loop never repeats; it guards the rule, not a case that happens.
  while (result > bound) result = next(scale);
  return static_cast<std::int16_t>(result);
}

}  // namespace convert

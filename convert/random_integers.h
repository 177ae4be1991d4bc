#pragma once
// Random whole numbers below a bound: a linear congruential generator worked in
// decimal halves (multiplier 31415821) on a 16-bit state, reseeded from the
// clock's tick count on the first draw, after every 50 draws, and whenever the
// state has come to 0.

#include <cstdint>
#include <functional>

namespace convert {

class RandomIntegers {
 public:
  // Time-of-day tick count (about 18.2 a second); only its low 16 bits are used.
  using TickSource = std::function<std::uint32_t()>;

  explicit RandomIntegers(TickSource ticks);

  // "Random integer with bound N": a whole number from 0 up, below `bound` for
  // every bound from 2 up; bounds 0 and 1 always give 0. The result is a 2-byte
  // signed integer, so bounds above 32767 act as 32767: results stay from 0 to
  // 32766 and never turn negative, and the scale N + N div 10 never wraps its
  // 16 bits (it would from 59578 up). The programs pass 300 at most.
  std::int16_t draw(std::uint16_t bound);

  std::uint16_t seed() const { return m_seed; }
  // Sets the state as a reseed would: the draw count starts again from 0.
  void set_seed(std::uint16_t seed);
  int draw_count() const { return m_draw_count; }

 private:
  std::uint32_t next(std::uint32_t scale);

  TickSource m_ticks;
  std::uint16_t m_seed = 0;
  int m_draw_count = 0;
};

}  // namespace convert

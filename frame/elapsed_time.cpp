/*
 * Reads the time of day at the start and end of an exercise and writes the difference as text.
 * take_start_time must come before compute_elapsed_time, as both use the same times in the frame
 * state.
 */
#include "frame/elapsed_time.h"

#include <string>

#include "convert/number_to_text.h"

namespace frame {

namespace {

// The clock's values go into the low byte of each integer variable.
std::int16_t low_byte(int value) { return static_cast<std::int16_t>(value & 0xFF); }

std::string two_digit_text(std::int16_t value) {
  std::string text;
  convert::integer_to_text(value, text, 1, 2, 0);
  return text;
}

}  // namespace

void store_start_time(ElapsedTime& times, platform::TimeOfDay now) {
  times.start_hours = low_byte(now.hours);
  times.start_minutes = low_byte(now.minutes);
  times.start_seconds = low_byte(now.seconds);
}

void store_elapsed_time(ElapsedTime& t, platform::TimeOfDay now, values::Text& elapsed_text) {
  t.end_hours = low_byte(now.hours);
  t.end_minutes = low_byte(now.minutes);
  t.end_seconds = low_byte(now.seconds);

  // Seconds come first, then minutes, then hours, because each borrow lowers the next end value
  // before it is used. From 10:59:50 to 11:00:05, 5 - 50 = -45 becomes 15 and end_minutes drops
  // from 0 to -1.
  t.elapsed_seconds = static_cast<std::int16_t>(t.end_seconds - t.start_seconds);
  if (t.elapsed_seconds < 0) {
    t.elapsed_seconds = static_cast<std::int16_t>(60 - (t.elapsed_seconds * -1));
    t.end_minutes = static_cast<std::int16_t>(t.end_minutes - 1);
  }
  t.elapsed_minutes = static_cast<std::int16_t>(t.end_minutes - t.start_minutes);
  // In the same example -1 - 59 = -60 becomes 0 and end_hours drops from 11 to 10.
  if (t.elapsed_minutes < 0) {
    t.elapsed_minutes = static_cast<std::int16_t>(60 - (t.elapsed_minutes * -1));
    t.end_hours = static_cast<std::int16_t>(t.end_hours - 1);
  }
  // From 23:50 to 00:10 the borrow makes end_hours -1, so the difference is -24 and ends as 0.
  t.elapsed_hours = static_cast<std::int16_t>(t.end_hours - t.start_hours);
  // An end earlier in the day than the start means the run passed midnight.
  if (t.elapsed_hours < 0) t.elapsed_hours = static_cast<std::int16_t>(t.elapsed_hours + 24);

  elapsed_text.assign({two_digit_text(t.elapsed_hours), ":", two_digit_text(t.elapsed_minutes), ":",
                       two_digit_text(t.elapsed_seconds)});
}

void take_start_time(Program& program) {
  store_start_time(program.state().times, program.screen().backend().time_of_day());
}

void compute_elapsed_time(Program& program) {
  FrameState& state = program.state();
  store_elapsed_time(state.times, program.screen().backend().time_of_day(), state.elapsed_text);
}

}  // namespace frame

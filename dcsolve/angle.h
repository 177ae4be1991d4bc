#pragma once
// The angle black box: the phase angle of the alternating-current exercises in degrees, worked
// from the ratio of reactance to resistance (or of the branch currents). Like the other black
// boxes it hands its result back through a reference to the caller's variable; the argument and
// the result may be the same variable.
#include <cstdint>

namespace dcsolve {

// Degrees in a radian as the black box has always used it: these nine digits, not 180 / pi to
// full precision, so that an angle of 45 degrees comes out as 44.9999999897...
inline constexpr double degrees_per_radian = 57.2957795;

enum AngleOperation : std::int16_t {
  angle_arctangent = 0,  // result := arctangent(argument) in degrees
  angle_magnitude = 1,   // result := absolute value of the argument
};

// Runs `operation` on `argument` into `result`. Any other operation code leaves the result as it
// was.
void angle_black_box(std::int16_t operation, const double& argument, double& result);

}  // namespace dcsolve

#include "dcsolve/angle.h"

#include <cmath>

namespace dcsolve {

void angle_black_box(std::int16_t operation, const double& argument, double& result) {
  const double x = argument;  // read before the result is written: they may be one variable
  switch (operation) {
    case angle_arctangent: result = std::atan(x) * degrees_per_radian; break;
    case angle_magnitude: result = std::fabs(x); break;
    default: break;
  }
}

}  // namespace dcsolve

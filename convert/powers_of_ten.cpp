/*
 * Builds a power of ten by multiplying one entry from each table: 10^75 is 1e3 * 1e8 * 1e64.
 */
#include "convert/powers_of_ten.h"

#include "convert/contract.h"

namespace convert {

double power_of_ten(unsigned k) {
  require(k <= largest_power_of_ten, "convert::power_of_ten: exponent above 312");
  double power = powers_of_ten_ones[k % 8];
  power *= powers_of_ten_eights[(k / 8) % 8];
  power *= powers_of_ten_sixty_fours[k / 64];
  return power;
}

}  // namespace convert

#include "log/same_observation.h"

#include <cmath>

#include "log/oal_values.h"

namespace tarel::observing {
namespace {

bool same_magnification(const DoubleStarObservation& a, const DoubleStarObservation& b) {
  if (!a.magnification || !b.magnification) return true;
  return std::fabs(*a.magnification - *b.magnification) < 0.5;
}

}  // namespace

bool same_observation(std::size_t pair_a, const DoubleStarObservation& a, std::size_t pair_b,
                      const DoubleStarObservation& b) {
  return pair_a == pair_b && same_minute(a.begin, b.begin) && same_magnification(a, b);
}

}  // namespace tarel::observing

#include "catalogue/six_byte_real.h"

#include <cmath>

namespace tarel {

double decode_real6(const SixByteReal& b) {
  int e = b[0];
  if (e == 0) return 0.0;
  std::uint64_t f = 0;
  for (int k = 4; k >= 1; --k) f = (f << 8) | b[static_cast<std::size_t>(k)];
  f |= static_cast<std::uint64_t>(b[5] & 0x7F) << 32;
  double value = std::ldexp(1.0 + std::ldexp(static_cast<double>(f), -39), e - 129);
  return (b[5] & 0x80) ? -value : value;
}

std::optional<SixByteReal> encode_real6(double value) {
  if (std::isnan(value) || std::isinf(value)) return std::nullopt;
  SixByteReal out{};
  if (value == 0.0) return out;
  bool negative = value < 0;
  int exp2 = 0;
  double m = std::frexp(std::fabs(value), &exp2);  // m in [0.5, 1): value = m * 2^exp2
  // value = (1 + f/2^39) * 2^(e-129) with 1 + f/2^39 = 2m, e = exp2 - 1 + 129
  double scaled = std::ldexp(2.0 * m - 1.0, 39);  // exact: 52-bit mantissa
  double rounded = std::nearbyint(scaled);        // round half to even
  auto f = static_cast<std::uint64_t>(rounded);
  int e = exp2 - 1 + 129;
  if (f == (1ull << 39)) {  // rounding carried into the next power of two
    f = 0;
    ++e;
  }
  if (e <= 0) return out;  // below the smallest value: 0
  if (e > 255) return std::nullopt;
  out[0] = static_cast<std::uint8_t>(e);
  for (std::size_t k = 1; k <= 4; ++k) out[k] = static_cast<std::uint8_t>(f >> (8 * (k - 1)));
  out[5] = static_cast<std::uint8_t>(((f >> 32) & 0x7F) | (negative ? 0x80 : 0));
  return out;
}

}  // namespace tarel

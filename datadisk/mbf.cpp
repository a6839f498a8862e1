/*
 * Converts between the machine's floating-point numbers and a 4-byte and an 8-byte format. In both
 * formats the last byte is the exponent and the mantissa lies below it, low byte first. The top
 * mantissa bit is known to be 1, so its place holds the sign.
 */
#include "datadisk/mbf.hpp"

#include <bit>
#include <cmath>

#include "datadisk/disk_error.hpp"

namespace datadisk {

float mbf_single_to_number(const MbfSingle& b) {
  if (b[3] == 0) return 0.0f;
  std::uint32_t m =
      (static_cast<std::uint32_t>(b[2] & 0x7F) << 16) | (static_cast<std::uint32_t>(b[1]) << 8) | b[0];
  // For the bytes 00 00 60 83, m with the leading bit is 0xE00000 and the exponent is 131 - 129 -
  // 23 = -21, which gives 7.
  double value = std::ldexp(static_cast<double>(m | 0x800000u), b[3] - 129 - 23);
  float result = static_cast<float>(value);
  return (b[2] & 0x80) != 0 ? -result : result;
}

MbfSingle number_to_mbf_single(float value, int reference) {
  if (!std::isfinite(value)) throw DiskError(error::overflow, reference);
  std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  std::uint32_t exponent = (bits >> 23) & 0xFF;
  if (exponent == 0) return {0, 0, 0, 0};  // zero or too small
  // The float's exponent is biased by 127 and this one by 129: 1.0 goes from 127 to 129, or 0x81.
  // A float exponent of 254 would need 256, so magnitudes from 2^127 up overflow.
  std::uint32_t mbf_exponent = exponent + 2;
  if (mbf_exponent > 255) throw DiskError(error::overflow, reference);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  std::uint8_t sign = (bits >> 31) != 0 ? 0x80 : 0;
  return {static_cast<std::uint8_t>(mantissa & 0xFF), static_cast<std::uint8_t>((mantissa >> 8) & 0xFF),
          static_cast<std::uint8_t>(sign | (mantissa >> 16)), static_cast<std::uint8_t>(mbf_exponent)};
}

double mbf_double_to_number(const MbfDouble& b) {
  if (b[7] == 0) return 0.0;
  std::uint64_t m = static_cast<std::uint64_t>(b[6] & 0x7F) << 48;
  for (int i = 0; i < 6; ++i) m |= static_cast<std::uint64_t>(b[i]) << (8 * i);
  // 56 significant bits: long double holds them exactly before the one rounding.
  long double value = std::ldexp(static_cast<long double>(m | (std::uint64_t{1} << 55)), b[7] - 129 - 55);
  // This is where 56 bits are rounded to the 53 of a double.
  double result = static_cast<double>(value);
  return (b[6] & 0x80) != 0 ? -result : result;
}

MbfDouble number_to_mbf_double(double value, int reference) {
  if (!std::isfinite(value)) throw DiskError(error::overflow, reference);
  // frexp gives exponent 0 for zero, which would become exponent byte 128, so zero must leave
  // here.
  if (value == 0.0) return {};
  int exponent = 0;
  double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  int mbf_exponent = exponent + 128;
  if (mbf_exponent < 1) return {};
  if (mbf_exponent > 255) throw DiskError(error::overflow, reference);
  // The scaled fraction is a whole number from 2^55 to below 2^56, exact because a double has 53
  // bits. The mask removes the leading 1 to make room for the sign.
  std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(fraction, 56)) & ((std::uint64_t{1} << 55) - 1);
  MbfDouble out{};
  for (int i = 0; i < 6; ++i) out[i] = static_cast<std::uint8_t>((m >> (8 * i)) & 0xFF);
  out[6] = static_cast<std::uint8_t>(((m >> 48) & 0x7F) | (value < 0 ? 0x80 : 0));
  out[7] = static_cast<std::uint8_t>(mbf_exponent);
  return out;
}

}  // namespace datadisk

#pragma once
#include <array>
#include <cstdint>

namespace datadisk {

using MbfSingle = std::array<std::uint8_t, 4>;
using MbfDouble = std::array<std::uint8_t, 8>;

float mbf_single_to_number(const MbfSingle& bytes);
// Too small for the format (and -0) gives zero; too large, infinite or NaN
// raises the overflow error with `reference`.
MbfSingle number_to_mbf_single(float value, int reference);
double mbf_double_to_number(const MbfDouble& bytes);
MbfDouble number_to_mbf_double(double value, int reference);

}  // namespace datadisk

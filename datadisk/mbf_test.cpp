/*
 * Checks both number formats against known bytes, at their limits and by round trips. The
 * conversions are tested in both directions, so an error that cancels itself out in a round trip
 * still shows in the byte examples.
 */
#include "datadisk/mbf.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "datadisk/disk_error.hpp"

using namespace datadisk;

TEST(MbfSingle, ExamplesBothWays) {
  struct Case {
    float value;
    MbfSingle bytes;
  };
  // 100 is 1.5625 * 2^6: the exponent byte is 129 + 6 = 0x87 and the fraction 0.5625 * 128 = 72 =
  // 0x48. For -250 the sign bit turns 0x7A into 0xFA.
  const Case cases[] = {
      {1, {0x00, 0x00, 0x00, 0x81}},      {-1, {0x00, 0x00, 0x80, 0x81}},
      {7, {0x00, 0x00, 0x60, 0x83}},      {100, {0x00, 0x00, 0x48, 0x87}},
      {1234, {0x00, 0x40, 0x1A, 0x8B}},   {-250, {0x00, 0x00, 0xFA, 0x88}},
      {999999, {0xF0, 0x23, 0x74, 0x94}}, {0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_to_mbf_single(c.value, 0), c.bytes) << c.value;
    EXPECT_EQ(mbf_single_to_number(c.bytes), c.value) << c.value;
  }
}

TEST(MbfSingle, ZeroExponentReadsZeroWhateverTheMantissa) {
  EXPECT_EQ(mbf_single_to_number({0x00, 0x00, 0x20, 0x00}), 0.0f);
  EXPECT_EQ(mbf_single_to_number({0xFF, 0xFF, 0xFF, 0x00}), 0.0f);
}

TEST(MbfSingle, LimitsOfTheFormat) {
  EXPECT_EQ(number_to_mbf_single(-0.0f, 0), (MbfSingle{0, 0, 0, 0}));
  EXPECT_EQ(number_to_mbf_single(std::numeric_limits<float>::denorm_min(), 0), (MbfSingle{0, 0, 0, 0}));
  // The largest float is finite but still overflows, as its exponent 254 would become 256.
  for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::max()}) {
    try {
      number_to_mbf_single(bad, 4321);
      // Reached only when the conversion did not throw.
      ADD_FAILURE() << bad;
    } catch (const DiskError& e) {
      EXPECT_EQ(e.code(), error::overflow);
      EXPECT_EQ(e.reference(), 4321);
    }
  }
}

// Exponent byte 0 and 3 to 255 round-trip exactly; 1 and 2 lie below what a
// float holds normally.
TEST(MbfSingle, RoundTripsEveryExponentWithASpreadOfMantissas) {
#ifdef PW_FULL_MBF
  const std::uint32_t step = 1;
#else
  // 4093 is odd, so the low bits vary from step to step; 4100 mantissas are tried for each
  // exponent, against all 2^24 with a step of 1.
  const std::uint32_t step = 4093;
#endif
  for (std::uint32_t e = 3; e <= 255; ++e) {
    // The 24 bits of m are 23 mantissa bits and the sign on top, so both signs are covered.
    for (std::uint32_t m = 0; m < (1u << 24); m += step) {
      MbfSingle b{static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(m >> 8),
                  static_cast<std::uint8_t>(m >> 16), static_cast<std::uint8_t>(e)};
      ASSERT_EQ(number_to_mbf_single(mbf_single_to_number(b), 0), b) << e << " " << m;
    }
    // The larger step ends at 16777207 and misses the highest pattern, 16777215, so that one is
    // tested by itself.
    MbfSingle top{0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(e)};
    ASSERT_EQ(number_to_mbf_single(mbf_single_to_number(top), 0), top);
  }
}

TEST(MbfDouble, ExamplesBothWays) {
  struct Case {
    double value;
    MbfDouble bytes;
  };
  const Case cases[] = {
      {0.5, {0, 0, 0, 0, 0, 0, 0x00, 0x80}},
      {99, {0, 0, 0, 0, 0, 0, 0x46, 0x87}},
      {-45.5, {0, 0, 0, 0, 0, 0, 0xB6, 0x86}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(number_to_mbf_double(c.value, 0), c.bytes) << c.value;
    EXPECT_EQ(mbf_double_to_number(c.bytes), c.value) << c.value;
  }
  // 10.40 has no exact binary form, but the 53 bits of the double fit into the 56 of the format,
  // so it must return unchanged.
  EXPECT_EQ(mbf_double_to_number(number_to_mbf_double(10.40, 0)), 10.40);
  EXPECT_EQ(mbf_double_to_number({1, 2, 3, 4, 5, 6, 0x7F, 0}), 0.0);
}

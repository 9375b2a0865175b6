// The one form of a number on the programs' command lines: digits, a point
// and more digits for decimals, and a minus only where the option takes one.
#include "options/number_argument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarel {
namespace {

TEST(NumberArgument, DecimalsInTheOneForm) {
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::string huge = "1" + std::string(400, '0');
  struct Case {
    std::string text;
    MinusSign minus;
    std::optional<double> value;
  } cases[] = {
      {"2", MinusSign::refused, 2.0},
      {"52.5", MinusSign::refused, 52.5},
      {"007.250", MinusSign::refused, 7.25},
      {"0", MinusSign::refused, 0.0},
      {"-1.5", MinusSign::allowed, -1.5},
      {"-0", MinusSign::allowed, -0.0},
      {"-1.5", MinusSign::refused, std::nullopt},
      {"+1.5", MinusSign::allowed, std::nullopt},
      {"--1", MinusSign::allowed, std::nullopt},
      {"-", MinusSign::allowed, std::nullopt},
      {"1.", MinusSign::refused, std::nullopt},
      {".5", MinusSign::refused, std::nullopt},
      {"1.2.3", MinusSign::refused, std::nullopt},
      {"1e1", MinusSign::refused, std::nullopt},
      {"0x10", MinusSign::refused, std::nullopt},
      {"inf", MinusSign::allowed, std::nullopt},
      {"nan", MinusSign::allowed, std::nullopt},
      {" 1", MinusSign::refused, std::nullopt},
      {"1 ", MinusSign::refused, std::nullopt},
      {"1,5", MinusSign::refused, std::nullopt},
      {"", MinusSign::refused, std::nullopt},
      {huge, MinusSign::refused, std::nullopt},
      {tiny, MinusSign::refused, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = parse_decimal(c.text, c.minus);
    EXPECT_EQ(value, c.value) << c.text;
    if (value && c.value) {
      EXPECT_EQ(std::signbit(*value), std::signbit(*c.value)) << c.text;
    }
  }
}

TEST(NumberArgument, WholeNumbersWithinTheirRange) {
  struct Case {
    const char* text;
    int low, high;
    std::optional<int> value;
  } cases[] = {
      {"1", 1, 5, 1},
      {"5", 1, 5, 5},
      {"0", 1, 5, std::nullopt},
      {"6", 1, 5, std::nullopt},
      {"00150", 1, 65535, 150},
      {"65536", 1, 65535, std::nullopt},
      {"99999999999999999999", 1, 65535, std::nullopt},
      {"2.0", 1, 5, std::nullopt},
      {"-1", -5, 5, std::nullopt},
      {"+1", 1, 5, std::nullopt},
      {"1a", 1, 5, std::nullopt},
      {"", 0, 5, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_whole(c.text, c.low, c.high), c.value) << c.text;
}

}  // namespace
}  // namespace tarel

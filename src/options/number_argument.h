// A number on a command line, in the one form that the programs' options
// take: digits, with a point and more digits for decimals (52.5, not 52. or
// .5), and a minus before them where the option allows it; no plus, no
// exponent, no "inf", no hexadecimal. tarel-plan's --seeing and --mag1,
// tarel-log's --pa and --seeing, the day and the hour of a date and a time.
#pragma once

#include <optional>
#include <string_view>

namespace tarel {

enum class MinusSign { refused, allowed };

// The number, or none for another form or one beyond a double's range.
std::optional<double> parse_decimal(std::string_view text, MinusSign minus = MinusSign::refused);

// Exactly the digits of a whole number within [low, high]: no sign, no point.
std::optional<int> parse_whole(std::string_view text, int low, int high);

}  // namespace tarel

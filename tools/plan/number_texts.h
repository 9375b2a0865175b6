// Numbers and texts as tarel-plan writes them: with a decimal point whatever
// the locale, appended to the output in place, since a plan of 65,535 pairs
// writes millions of them.
#pragma once

#include <string>
#include <string_view>

namespace tarel::plan_tool {

// To exactly `decimals` places, as printf's %.*f rounds; -0.0 as 0.0.
void append_fixed(std::string& out, double value, int decimals);
std::string fixed(double value, int decimals);

// Rounded to `decimals` places, half away from zero, and written without
// trailing zeros: the catalogue's 6.30000000000291 as 6.3, 2.0 as 2, -0 as 0.
void append_number(std::string& out, double value, int decimals);
std::string number(double value, int decimals);

// A whole number.
void append_integer(std::string& out, long long value);

// Two digits, with a leading zero.
void append_two_digits(std::string& out, int value);

// A catalogue's text (code page 852) in UTF-8.
void append_cp852(std::string& out, std::string_view cp852);

}  // namespace tarel::plan_tool

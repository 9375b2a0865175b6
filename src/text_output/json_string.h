// A JSON string, as the tools write their objects: appended to the output in
// place, since a plan of 65,535 pairs writes hundreds of thousands of them.
#pragma once

#include <string>
#include <string_view>

namespace tarel::text_output {

// The UTF-8 text in double quotes, with the quote and the backslash escaped
// and the control characters as \u00XX (lower-case hex); every other byte as
// it is.
void append_json_string(std::string& out, std::string_view text);

}  // namespace tarel::text_output

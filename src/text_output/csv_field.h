// A field of RFC 4180 CSV, as the tools write their rows: appended to the
// output in place, and inline, since a plan of 65,535 pairs writes hundreds
// of thousands of them.
#pragma once

#include <string>
#include <string_view>

namespace tarel::text_output {

// The text in double quotes, each of its own quotes doubled.
void append_csv_quoted(std::string& out, std::string_view text);

// The text as it stands, or quoted where it holds a comma, a quote or a line
// break.
inline void append_csv_field(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos)
    out += text;
  else
    append_csv_quoted(out, text);
}

}  // namespace tarel::text_output

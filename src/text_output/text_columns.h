// The columns a UTF-8 text takes on a terminal, and the padding of the
// tools' tables to them: one column a character, whatever its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarel::text_output {

// Columns of a UTF-8 text: continuation bytes take none.
std::size_t columns_of(std::string_view text);

// The text padded with blanks to `width` columns, on the right or the left;
// a wider text as it is.
void append_padded_right(std::string& out, std::string_view text, std::size_t width);
void append_padded_left(std::string& out, std::string_view text, std::size_t width);

}  // namespace tarel::text_output

#include "text_output/text_columns.h"

namespace tarel::text_output {

std::size_t columns_of(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

void append_padded_right(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  std::size_t n = columns_of(text);
  if (n < width) out.append(width - n, ' ');
}

void append_padded_left(std::string& out, std::string_view text, std::size_t width) {
  std::size_t n = columns_of(text);
  if (n < width) out.append(width - n, ' ');
  out += text;
}

}  // namespace tarel::text_output

#include "text_output/csv_field.h"

namespace tarel::text_output {

void append_csv_quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace tarel::text_output

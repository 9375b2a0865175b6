// What a format does with a field's value: the one shape of the tools' CSV
// and JSON writers, so that a list of fields writes both formats alike.
#pragma once

#include <string_view>

namespace tarel::text_output {

class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  // A new field begins.
  virtual void begin(const char* name) = 0;
  virtual void text(std::string_view utf8) = 0;
  virtual void number(double value, int decimals) = 0;  // rounded to `decimals` places
  virtual void integer(long long value) = 0;
  virtual void none() = 0;  // the field has no value here
};

}  // namespace tarel::text_output

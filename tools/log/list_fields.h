// The fields of an observation as the CSV and the JSON of `tarel-log list`
// give them: one list, each field its name and how it is written, so that
// both formats have the same fields in the same order with the same figures.
#pragma once

#include <span>

#include "text_output/field_writer.h"
#include "tools/log/log_list.h"

namespace tarel::log_tool {

// What a format does with a field's value: the tools' one shape.
using text_output::FieldWriter;

struct ListContext {
  const ListReport& report;
  const ListedObservation& row;
};

struct Field {
  const char* name;
  void (*write)(const ListContext& at, FieldWriter& out);
};

std::span<const Field> observation_fields();

}  // namespace tarel::log_tool

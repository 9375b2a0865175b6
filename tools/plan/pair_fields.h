// The fields of a pair as the CSV and the JSON give them: lists of fields,
// each field its name and how it is written, so that both formats have the
// same fields in the same order with the same figures. A field more is a
// row more here.
#pragma once

#include <span>
#include <string_view>

#include "catalogue/catalogue_csv.h"
#include "catalogue/star_record.h"
#include "plan/night_sky.h"
#include "text_output/field_writer.h"
#include "tools/plan/plan_report.h"
#include "tools/plan/verdict_texts.h"

namespace tarel::plan_tool {

// What a format does with a field's value: the tools' one shape, and the
// plan's times. A field without a value is one the catalogue does not give.
class FieldWriter : public text_output::FieldWriter {
 public:
  virtual void time(plan::Instant t) = 0;  // on the clock of the report's zone
};

// A star of the catalogue, planned or left out, with its own columns where
// doubles.csv gives them.
struct StarRow {
  const StarRecord& star;
  const PairDetails* details;
};

// A pair of the plan, with what its fields are written from.
struct PairRow {
  const PlanReport& report;
  const ReportRow& row;
  const VerdictTexts& texts;
};

template <class Row>
struct Field {
  const char* name;
  void (*write)(const Row& row, FieldWriter& out);
};

// The star's own fields, for a pair planned and for one left out alike:
// its names and its place.
std::span<const Field<StarRow>> star_fields();
// The fields of a pair's plan, after the star's.
std::span<const Field<PairRow>> pair_fields();
// The pair's designations, after those: the WDS's, the discoverer's and the
// components, where doubles.csv gives them (the components as the pair is
// shown, the brighter star first).
std::span<const Field<StarRow>> designation_fields();
// What the observing log says of the pair, last: the date of its last
// observation and whether that one split it (yes, no, partly), where the
// log has it.
std::span<const Field<PairRow>> log_fields();

// Whether a report gives the field: with --hide-pa not the position angle.
bool gives(const PlanReport& report, const char* field_name);

template <class Row>
void write_fields(std::span<const Field<Row>> fields, const Row& row, FieldWriter& out,
                  const PlanReport* report = nullptr) {
  for (const Field<Row>& f : fields) {
    if (report && !gives(*report, f.name)) continue;
    out.begin(f.name);
    f.write(row, out);
  }
}

// A planned pair's fields, the lists' in their order, as the report gives
// them.
void write_planned_pair(const PlanReport& report, const ReportRow& row, const VerdictTexts& texts, FieldWriter& out);

}  // namespace tarel::plan_tool

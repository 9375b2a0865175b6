#include "tools/plan/plan_csv.h"

#include "text_output/csv_field.h"
#include "tools/plan/number_texts.h"
#include "tools/plan/pair_fields.h"
#include "tools/plan/plan_times.h"

namespace tarel::plan_tool {

namespace {

class CsvWriter : public FieldWriter {
 public:
  CsvWriter(std::string& out, const tz::TimeZone& zone) : out_(out), zone_(zone) {}

  void end_row() {
    out_ += "\r\n";
    first_ = true;
  }
  void name(const char* name) {
    begin(name);
    out_ += name;
  }

  void begin(const char*) override {
    if (!first_) out_ += ',';
    first_ = false;
  }
  void text(std::string_view s) override { text_output::append_csv_field(out_, s); }
  void number(double value, int decimals) override { append_number(out_, value, decimals); }
  void integer(long long value) override { append_integer(out_, value); }
  void time(plan::Instant t) override { append_iso_time(out_, t, zone_); }
  void none() override {}

 private:
  std::string& out_;
  const tz::TimeZone& zone_;
  bool first_ = true;
};

}  // namespace

std::string format_csv(const PlanReport& r) {
  std::string out;
  out.reserve((r.rows.size() + 1) * 256);
  CsvWriter csv(out, r.zone);
  for (const auto& f : star_fields()) csv.name(f.name);
  for (const auto& f : pair_fields())
    if (gives(r, f.name)) csv.name(f.name);
  for (const auto& f : designation_fields()) csv.name(f.name);
  for (const auto& f : log_fields()) csv.name(f.name);
  csv.end_row();
  VerdictTexts texts;
  for (const ReportRow& row : r.rows) {
    write_planned_pair(r, row, texts, csv);
    csv.end_row();
  }
  return out;
}

}  // namespace tarel::plan_tool

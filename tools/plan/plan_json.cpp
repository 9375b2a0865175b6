#include "tools/plan/plan_json.h"

#include "messages/translation.h"
#include "text_output/json_string.h"
#include "tools/plan/number_texts.h"
#include "tools/plan/pair_fields.h"
#include "tools/plan/plan_options.h"
#include "tools/plan/plan_times.h"

namespace tarel::plan_tool {

namespace {

using plan::Instant;
using text_output::append_json_string;

// Fields as the members of an object: "name": value, ...
class JsonWriter : public FieldWriter {
 public:
  JsonWriter(std::string& out, const tz::TimeZone& zone) : out_(out), zone_(zone) {}

  void open() {
    out_ += '{';
    first_ = true;
  }
  void close() { out_ += '}'; }

  void begin(const char* name) override {
    if (!first_) out_ += ", ";
    first_ = false;
    out_ += '"';
    out_ += name;
    out_ += "\": ";
  }
  void text(std::string_view s) override { append_json_string(out_, s); }
  void number(double value, int decimals) override { append_number(out_, value, decimals); }
  void integer(long long value) override { append_integer(out_, value); }
  void time(Instant t) override {
    out_ += '"';
    append_iso_time(out_, t, zone_);
    out_ += '"';
  }
  void none() override { out_ += "null"; }
  void boolean(bool value) { out_ += value ? "true" : "false"; }

 private:
  std::string& out_;
  const tz::TimeZone& zone_;
  bool first_ = true;
};

void append_night(std::string& out, JsonWriter& json, const PlanReport& r) {
  const plan::Night& n = r.night;
  out += "  \"night\": ";
  json.open();
  // A night too bright to plan has no dark window.
  json.begin("dark_start");
  n.too_bright ? json.none() : json.time(n.dark.start);
  json.begin("dark_end");
  n.too_bright ? json.none() : json.time(n.dark.end);
  json.begin("reached");
  json.boolean(n.reached);
  json.begin("too_bright");
  json.boolean(n.too_bright);
  json.begin("sun_lowest_altitude_deg");
  json.number(n.sun_lowest_altitude_deg, 2);
  json.begin("sun_lowest_time");
  json.time(n.sun_lowest_time);
  json.close();
  out += ",\n  \"moon\": ";
  json.open();
  json.begin("illuminated_fraction");
  json.number(n.moon_illuminated_fraction, 3);
  json.begin("phase");
  json.text(n.moon_waxing ? "waxing" : "waning");
  json.begin("up");
  out += '[';
  for (std::size_t k = 0; k < n.moon_up.size(); ++k) {
    if (k) out += ", ";
    json.open();
    json.begin("start");
    json.time(n.moon_up[k].start);
    json.begin("end");
    json.time(n.moon_up[k].end);
    json.close();
  }
  out += ']';
  json.close();
  out += ",\n";
}

void append_pairs(std::string& out, JsonWriter& json, const PlanReport& r) {
  out += "  \"pairs\": [";
  VerdictTexts texts;
  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    out += k ? ",\n    " : "\n    ";
    json.open();
    write_planned_pair(r, r.rows[k], texts, json);
    json.close();
  }
  out += r.rows.empty() ? "]" : "\n  ]";
}

void append_left_out(std::string& out, JsonWriter& json, const PlanReport& r) {
  out += ",\n  \"left_out\": [";
  const char* reason = tr("najwyżej {}° w ciemności");
  for (std::size_t k = 0; k < r.left_out.size(); ++k) {
    const LeftOutRow& l = r.left_out[k];
    out += k ? ",\n    " : "\n    ";
    const StarRow star{*l.star, l.details};
    json.open();
    write_fields(star_fields(), star, json);
    write_fields(designation_fields(), star, json);
    json.begin("reason");
    json.text(fill(reason, {fixed(l.highest.altitude_deg, 1)}));
    json.begin("reason_code");
    json.text("below_min_altitude");
    json.begin("highest_altitude_deg");
    json.number(l.highest.altitude_deg, 3);
    json.begin("highest_time");
    json.time(l.highest.time);
    json.close();
  }
  out += r.left_out.empty() ? "]" : "\n  ]";
}

// The program and what the plan was made for: one member a line.
void append_settings(std::string& out, JsonWriter& json, const PlanReport& r, const std::string& version) {
  auto member = [&](const char* name) {
    out += "  \"";
    out += name;
    out += "\": ";
  };
  member("program");
  out += "\"tarel-plan\",\n";
  member("version");
  append_json_string(out, version);
  out += ",\n";
  member("site");
  json.open();
  json.begin("latitude_deg");
  json.number(r.site.latitude_deg, 6);
  json.begin("longitude_deg");
  json.number(r.site.longitude_deg, 6);
  json.close();
  out += ",\n";
  member("date");
  out += '"';
  append_integer(out, r.date.year);
  out += '-';
  append_two_digits(out, r.date.month);
  out += '-';
  append_two_digits(out, r.date.day);
  out += "\",\n";
  member("time_zone");
  append_json_string(out, r.zone.name());
  out += ",\n";
  member("aperture_mm");
  append_integer(out, r.aperture_mm);
  out += ",\n";
  member("seeing_arcsec");
  append_number(out, r.seeing_arcsec, 2);
  out += ",\n";
  member("min_altitude_deg");
  append_number(out, r.min_altitude_deg, 2);
  out += ",\n";
  member("darkness");
  json.open();
  json.begin("name");
  json.text(darkness_token(r.darkness));
  json.begin("sun_altitude_deg");
  json.number(plan::sun_altitude_deg(r.darkness), 1);
  json.close();
  out += ",\n";
}

}  // namespace

std::string format_json(const PlanReport& r, const std::string& version) {
  std::string out;
  // Some 700 bytes a pair: reserved at once, so that the text is never
  // copied as it grows.
  out.reserve(1024 + (r.rows.size() + (r.verbose ? r.left_out.size() : 0)) * 700);
  JsonWriter json(out, r.zone);
  out += "{\n";
  append_settings(out, json, r, version);
  append_night(out, json, r);
  append_pairs(out, json, r);
  if (r.verbose) append_left_out(out, json, r);
  out += "\n}\n";
  return out;
}

}  // namespace tarel::plan_tool

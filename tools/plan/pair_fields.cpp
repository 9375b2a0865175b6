#include "tools/plan/pair_fields.h"

#include <array>

#include "console/cp852.h"
#include "tools/plan/number_texts.h"

namespace tarel::plan_tool {

namespace {

using StarField = Field<StarRow>;
using PairField = Field<PairRow>;

const plan::PairWindow& window(const PairRow& p) { return p.row.planned.window; }
const StarRecord& star(const PairRow& p) { return *p.row.star; }
ShownPair shown(const PairRow& p) { return p.row.shown(); }

// A text of doubles.csv, or none where it is empty.
void text_or_none(FieldWriter& o, const std::string& text) {
  if (text.empty())
    o.none();
  else
    o.text(text);
}

// The place planned for, exactly: to the second where doubles.csv gives it,
// else the record's minutes of time and arcminutes.
const std::array star_field_list = {
    StarField{"constellation",
              [](const StarRow& s, FieldWriter& o) { o.text(utf8_from_cp852(s.star.constellation.text())); }},
    StarField{"name", [](const StarRow& s, FieldWriter& o) { o.text(utf8_from_cp852(s.star.name.text())); }},
    StarField{"hd", [](const StarRow& s, FieldWriter& o) { o.integer(s.star.hd_number); }},
    StarField{"ra_j2000_deg",
              [](const StarRow& s, FieldWriter& o) { o.number(planned_place(s.star, s.details).ra_deg, 9); }},
    StarField{"dec_j2000_deg",
              [](const StarRow& s, FieldWriter& o) { o.number(planned_place(s.star, s.details).dec_deg, 9); }},
};

const std::array pair_field_list = {
    PairField{"mag1", [](const PairRow& p, FieldWriter& o) { o.number(shown(p).mag1, 2); }},
    PairField{"mag2", [](const PairRow& p, FieldWriter& o) { o.number(shown(p).mag2, 2); }},
    PairField{"delta_mag", [](const PairRow& p, FieldWriter& o) { o.number(shown(p).delta_mag(), 2); }},
    PairField{"separation_arcsec", [](const PairRow& p, FieldWriter& o) { o.number(star(p).separation, 2); }},
    PairField{"position_angle_deg", [](const PairRow& p, FieldWriter& o) { o.integer(shown(p).position_angle_deg); }},
    PairField{"min_aperture_mm", [](const PairRow& p, FieldWriter& o) { o.integer(star(p).min_aperture_mm); }},
    PairField{"window_start", [](const PairRow& p, FieldWriter& o) { o.time(window(p).window.start); }},
    PairField{"window_end", [](const PairRow& p, FieldWriter& o) { o.time(window(p).window.end); }},
    PairField{
        "window_minutes",
        [](const PairRow& p, FieldWriter& o) { o.number((window(p).window.end - window(p).window.start) / 60, 1); }},
    PairField{"best_time", [](const PairRow& p, FieldWriter& o) { o.time(window(p).best); }},
    PairField{"best_altitude_deg", [](const PairRow& p, FieldWriter& o) { o.number(window(p).best_altitude_deg, 3); }},
    PairField{"moon_distance_deg",
              [](const PairRow& p, FieldWriter& o) { o.number(p.row.planned.moon_distance_deg, 2); }},
    PairField{"verdict", [](const PairRow& p, FieldWriter& o) { o.text(verdict_token(p.row.split.verdict)); }},
    PairField{"reason", [](const PairRow& p,
                           FieldWriter& o) { o.text(p.texts.reason(p.row.split, star(p), p.report.seeing_arcsec)); }},
    PairField{"reason_code",
              [](const PairRow& p, FieldWriter& o) {
                o.text(reason_code(p.row.split, star(p).separation, p.report.seeing_arcsec));
              }},
};

const std::array designation_field_list = {
    StarField{"wds", [](const StarRow& s, FieldWriter& o) { text_or_none(o, s.details ? s.details->wds : ""); }},
    StarField{"discoverer",
              [](const StarRow& s, FieldWriter& o) { text_or_none(o, s.details ? s.details->discoverer : ""); }},
    StarField{"components",
              [](const StarRow& s, FieldWriter& o) { text_or_none(o, shown_pair(s.star, s.details).components); }},
};

// The date as the log writes the observation's time, on its own clock.
void date_of(FieldWriter& o, const observing::DateTime& t) {
  std::string text;
  append_integer(text, t.year);
  text += '-';
  append_two_digits(text, t.month);
  text += '-';
  append_two_digits(text, t.day);
  o.text(text);
}

const std::array log_field_list = {
    PairField{"last_observed",
              [](const PairRow& p, FieldWriter& o) {
                if (p.row.observed)
                  date_of(o, p.row.observed->last_observed);
                else
                  o.none();
              }},
    PairField{"last_split",
              [](const PairRow& p, FieldWriter& o) {
                if (p.row.observed && p.row.observed->last_split)
                  o.text(observing::split_token(*p.row.observed->last_split));
                else
                  o.none();
              }},
};

}  // namespace

std::span<const Field<StarRow>> star_fields() { return star_field_list; }
std::span<const Field<PairRow>> pair_fields() { return pair_field_list; }
std::span<const Field<StarRow>> designation_fields() { return designation_field_list; }
std::span<const Field<PairRow>> log_fields() { return log_field_list; }

bool gives(const PlanReport& report, const char* field_name) {
  return !(report.hide_pa && std::string_view(field_name) == "position_angle_deg");
}

void write_planned_pair(const PlanReport& report, const ReportRow& row, const VerdictTexts& texts, FieldWriter& out) {
  const StarRow star{*row.star, row.details};
  const PairRow pair{report, row, texts};
  write_fields(star_fields(), star, out);
  write_fields(pair_fields(), pair, out, &report);
  write_fields(designation_fields(), star, out);
  write_fields(log_fields(), pair, out);
}

}  // namespace tarel::plan_tool

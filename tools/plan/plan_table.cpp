#include "tools/plan/plan_table.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "console/cp852.h"
#include "messages/translation.h"
#include "text_output/text_columns.h"
#include "tools/plan/number_texts.h"
#include "tools/plan/plan_times.h"
#include "tools/plan/table_clock.h"
#include "tools/plan/verdict_texts.h"

namespace tarel::plan_tool {

using text_output::append_padded_left;
using text_output::append_padded_right;
using text_output::columns_of;

namespace {

using plan::Instant;

constexpr std::size_t narrowest = 80;
constexpr std::size_t reason_width = 36;  // every reason's text fits, in either language
// The Moon's distance: under the constellation, 3 columns for up to 15°,
// and on one line 4, for up to 180°.
constexpr std::size_t moon_width = 3, one_line_moon_width = 4;
constexpr std::size_t minimum_bar = 24;
constexpr std::size_t one_line_bar = 40;  // the least timeline for which a pair takes one line
// The window's and the best time's columns, and how much wider they grow to
// hold the clock's letters in a night across a change of the clocks.
constexpr std::size_t window_width = 11, best_width = 5;
constexpr std::size_t window_marks = 2, best_marks = 1;

std::string angle_dms(double value, char positive, char negative) {
  long seconds = std::lround(std::fabs(value) * 3600);
  std::string out;
  append_integer(out, seconds / 3600);
  out += "°";
  append_two_digits(out, static_cast<int>(seconds / 60 % 60));
  out += "′";
  append_two_digits(out, static_cast<int>(seconds % 60));
  out += "″";
  out += value < 0 ? negative : positive;
  return out;
}

std::string duration(double seconds) {
  long minutes = std::lround(seconds / 60);
  std::string out = std::to_string(minutes / 60) + ":";
  append_two_digits(out, static_cast<int>(minutes % 60));
  return out;
}

// An altitude with its sign, as the header gives every altitude: +3.1, -39.7.
std::string signed_degrees(double value, int decimals) {
  std::string text = fixed(value, decimals);
  bool zero = text.find_first_of("123456789") == std::string::npos;
  return text.front() == '-' || zero ? text : "+" + text;
}

const char* darkness_word(plan::Darkness darkness) {
  switch (darkness) {
    case plan::Darkness::civil:
      return tr("cywilna");
    case plan::Darkness::astronomical:
      return tr("astronomiczna");
    case plan::Darkness::nautical:
      break;
  }
  return tr("żeglarska");
}

// A header line as wide as the table at most: a longer one goes on under
// itself, indented, after its last ", " or "; " that leaves the line within
// the width.
void append_header_line(std::string& out, std::string_view line, std::size_t width) {
  std::size_t indent = 0;
  while (indent + columns_of(line) > width) {
    std::size_t cut = std::string_view::npos;
    for (std::size_t at = line.find_first_of(",;"); at != std::string_view::npos;
         at = line.find_first_of(",;", at + 1)) {
      if (at + 1 < line.size() && line[at + 1] == ' ' && indent + columns_of(line.substr(0, at + 1)) <= width) cut = at;
    }
    if (cut == std::string_view::npos) break;
    out.append(indent, ' ');
    out += line.substr(0, cut + 1);
    out += '\n';
    line.remove_prefix(cut + 2);
    indent = 2;
  }
  out.append(indent, ' ');
  out += line;
  out += '\n';
}

// The first whole hour of the zone's clock after a moment: an hour after the
// last one, unless the clocks changed by a part of an hour in between.
Instant next_whole_hour(Instant t, const tz::TimeZone& zone) {
  Instant next = std::floor(t) + 1;
  for (int tries = 0; tries < 3; ++tries) {
    LocalTime local = clock_time(next, zone).local;
    int into_hour = local.minute * 60 + local.second;
    if (into_hour == 0) break;
    next += 3600 - into_hour;
  }
  return next;
}

// The hour marks above the bars, each whole hour of the clock at its
// column: every hour where all have room, else on a long night in a narrow
// line every second, third, fourth, sixth or twelfth hour of the clock, the
// least step at which every label has room, so that the labels stand
// evenly.
std::string timeline_marks(const plan::Interval& dark, std::size_t width, const TableClock& clock) {
  double span = dark.end - dark.start;
  if (span <= 0) return "";
  std::vector<std::pair<std::size_t, Instant>> hours;  // column, moment
  for (Instant t = next_whole_hour(dark.start, clock.zone()); t < dark.end; t = next_whole_hour(t, clock.zone()))
    hours.emplace_back(static_cast<std::size_t>((t - dark.start) / span * static_cast<double>(width)), t);
  std::string marks;
  for (int step : {1, 2, 3, 4, 6, 12}) {
    marks.assign(width, ' ');
    bool room = true;
    std::size_t free_from = 0;
    for (const auto& [column, t] : hours) {
      if (clock.hour_of(t) % step != 0) continue;
      std::string label = clock.hour_label(t);
      if (column + label.size() > width) continue;  // the last hour, past the end of the line
      if (column < free_from) {
        room = false;
        break;
      }
      marks.replace(column, label.size(), label);
      free_from = column + label.size() + 1;
    }
    if (room) break;
  }
  marks.erase(marks.find_last_not_of(' ') + 1);  // no blanks at the end of the line
  return marks;
}

// The night drawn across `width` columns: dots outside the pair's window,
// '=' inside it, '#' at the best time.
void append_timeline_bar(std::string& out, const plan::Interval& dark, const plan::PairWindow& w, std::size_t width) {
  std::size_t from = out.size();
  out.append(width, '.');
  double span = dark.end - dark.start;
  if (span <= 0 || width == 0) return;
  auto column = [&](Instant t) {
    double c = (t - dark.start) / span * static_cast<double>(width);
    return static_cast<std::size_t>(std::clamp(c, 0.0, static_cast<double>(width - 1)));
  };
  std::size_t last = column(w.window.end);
  for (std::size_t k = column(w.window.start); k <= last; ++k) out[from + k] = '=';
  out[from + column(w.best)] = '#';
}

// How the table is laid out for a width and a night.
struct Layout {
  bool one_line = false;
  std::size_t moon_width = 0;
  std::size_t marks = 0;  // the letters' extra width of the window's and best time's cells
  std::size_t data_width = 0, verdict_width = 0, reason_width = 0, bar_width = 0;
};

Layout layout_for(const TableClock& clock, std::size_t width, const VerdictTexts& texts,
                  const std::vector<std::string>& reasons) {
  Layout l;
  l.marks = clock.marks() ? 1 : 0;
  l.data_width = 63 + (clock.marks() ? window_marks + best_marks : 0);
  for (plan::Verdict v :
       {plan::Verdict::easy, plan::Verdict::clear, plan::Verdict::at_limit, plan::Verdict::not_for_this_telescope})
    l.verdict_width = std::max(l.verdict_width, columns_of(texts.word(v)));
  l.reason_width = reason_width;
  for (const std::string& reason : reasons) l.reason_width = std::max(l.reason_width, columns_of(reason));
  std::size_t first_line = l.data_width + 1 + l.verdict_width;
  std::size_t one_line_width = first_line + 1 + one_line_moon_width + 1 + l.reason_width + 1;
  l.one_line = width >= one_line_width + one_line_bar;
  l.moon_width = l.one_line ? one_line_moon_width : moon_width;
  std::size_t beside = l.one_line ? one_line_width : moon_width + 1 + l.reason_width + 1;
  l.bar_width = std::max(minimum_bar, width > beside ? width - beside : 0);
  return l;
}

// The columns' heading, its last columns moved to make room for the letters;
// with --hide-pa without the angle's.
std::string columns_heading(const TableClock& clock, bool hide_pa) {
  std::string heading = tr("Gwz Nazw     HD mag1 mag2   Δm   sep  PA Okno        Najl. Wys Ocena");
  if (const std::size_t pa = heading.find(" PA "); hide_pa && pa != std::string::npos) heading.replace(pa + 1, 2, "  ");
  if (!clock.marks()) return heading;
  // The byte at which a column's character starts (Δ takes two bytes).
  auto at_column = [&](std::size_t column) {
    std::size_t seen = 0;
    for (std::size_t byte = 0; byte < heading.size(); ++byte) {
      if ((static_cast<unsigned char>(heading[byte]) & 0xC0) == 0x80) continue;
      if (seen++ == column) return byte;
    }
    return heading.size();
  };
  constexpr std::size_t window_column = 41;
  heading.insert(at_column(window_column + window_width + 1 + best_width + 1), best_marks, ' ');
  heading.insert(at_column(window_column + window_width + 1), window_marks, ' ');
  return heading;
}

void append_text(std::string& out, std::string_view cp852, std::size_t width) {
  std::size_t start = out.size();
  append_cp852(out, cp852);
  std::size_t columns = columns_of(std::string_view(out).substr(start));
  if (columns < width) out.append(width - columns, ' ');
}

// The star's constellation, name and HD number, the first columns of both
// lists.
void append_star_names(std::string& out, const StarRecord& s) {
  append_text(out, s.constellation.text(), 3);
  out += ' ';
  append_text(out, s.name.text(), 4);
  out += ' ';
  char buffer[24];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, s.hd_number).ptr;
  append_padded_left(out, std::string_view(buffer, static_cast<std::size_t>(end - buffer)), 6);
}

// The pair's data: the catalogue's columns (the angle left blank with
// --hide-pa), the window, the best time and the altitude then.
void append_pair_data(std::string& out, const PlanReport& r, const ReportRow& row, const TableClock& clock,
                      const Layout& l) {
  const StarRecord& s = *row.star;
  const plan::PairWindow& w = row.planned.window;
  auto cell = [&](std::string_view text, std::size_t width) {
    append_padded_left(out, text, width);
    out += ' ';
  };
  append_star_names(out, s);
  out += ' ';
  const ShownPair shown = row.shown();
  cell(fixed(shown.mag1, 1), 4);
  cell(fixed(shown.mag2, 1), 4);
  cell(fixed(shown.delta_mag(), 1), 4);
  cell(fixed(s.separation, 1), 5);
  cell(r.hide_pa ? "" : std::to_string(shown.position_angle_deg), 3);
  std::string window;
  clock.append_hour_minute(window, w.window.start);
  std::size_t start_length = window.size();
  window += '-';
  clock.append_hour_minute(window, w.window.end);
  // A window of the whole of a day-long night starts and ends at the same
  // time of the clock.
  if (window.compare(0, start_length, window, start_length + 1) == 0 && w.window.end - w.window.start > 43200)
    window = tr("cała noc");
  append_padded_right(out, window, window_width + 2 * l.marks);
  out += ' ';
  std::string best;
  clock.append_hour_minute(best, w.best);
  append_padded_right(out, best, best_width + l.marks);
  out += ' ';
  append_padded_left(out, std::to_string(std::lround(w.best_altitude_deg)) + "°", 3);
}

// The Moon's distance from the pair at its best time, where it is shown: the
// Moon up then, and near or the line wide.
std::string moon_cell(const PlanReport& r, const ReportRow& row, bool one_line) {
  if (!moon_up_at(r.night, row.planned.window.best)) return "";
  double distance = row.planned.moon_distance_deg;
  if (!one_line && std::lround(distance) > moon_near_deg) return "";
  return std::to_string(std::lround(distance)) + "°";
}

// The zone of the times, and in a night across a change of the clocks the
// moment of the change: "Czasy: CEST do zmiany czasu, od 02:00 CET
// (Europe/Warsaw)".
std::string clocks_line(const plan::Night& n, const TableClock& clock) {
  using namespace std::chrono;
  const tz::TimeZone& zone = clock.zone();
  std::string name = zone.is_utc() ? "" : " (" + zone.name() + ")";
  std::vector<sys_seconds> changes = zone.offset_changes(second_of(n.dark.start), second_of(n.dark.end));
  if (changes.empty()) return fill(tr("Czasy: {}"), {clock.abbreviation(n.dark.start)}) + name;
  auto change = static_cast<Instant>(changes.front().time_since_epoch().count());
  return fill(tr("Czasy: {} do zmiany czasu, od {} {}"),
              {clock.abbreviation(change - 60), clock.bare_hour_minute(change), clock.abbreviation(change)}) +
         name;
}

// The observing log's mark of a pair, before its reason: split already, or
// observed and not yet split, or neither.
std::string observed_mark(const ReportRow& row) {
  if (!row.observed) return " ";
  return row.observed->ever_split ? "✓" : "○";
}

bool any_observed(const PlanReport& r) {
  return std::any_of(r.rows.begin(), r.rows.end(), [](const ReportRow& row) { return row.observed != nullptr; });
}

// A pair's constellation and name as one number: the texts' bytes (3 and 4
// at most) and their lengths.
std::uint64_t name_key(const StarRecord& star) {
  const std::string_view constellation = star.constellation.text(), name = star.name.text();
  std::uint64_t key = 0;
  for (std::size_t k = 0; k < 3; ++k) key = key << 8 | (k < constellation.size() ? std::uint8_t(constellation[k]) : 0);
  for (std::size_t k = 0; k < 4; ++k) key = key << 8 | (k < name.size() ? std::uint8_t(name[k]) : 0);
  return key << 8 | (constellation.size() << 4 | name.size());
}

// The names that more than one of the plan's pairs bear.
class RepeatedNames {
 public:
  explicit RepeatedNames(const PlanReport& r) {
    std::vector<std::uint64_t> keys;
    keys.reserve(r.rows.size());
    for (const ReportRow& row : r.rows) keys.push_back(name_key(*row.star));
    std::sort(keys.begin(), keys.end());
    for (std::size_t k = 1; k < keys.size(); ++k)
      if (keys[k] == keys[k - 1] && (repeated_.empty() || repeated_.back() != keys[k])) repeated_.push_back(keys[k]);
  }

  bool of(const ReportRow& row) const {
    return !repeated_.empty() && std::binary_search(repeated_.begin(), repeated_.end(), name_key(*row.star));
  }

 private:
  std::vector<std::uint64_t> repeated_;  // in order
};

// The dark window and the Sun's lowest point, every altitude with its sign;
// where the darkness is not reached, the two darkest hours or nothing.
void append_darkness(std::string& out, const PlanReport& r, const TableClock& clock, std::size_t width) {
  const plan::Night& n = r.night;
  auto at = [&](Instant t) {
    return clock.day_month(t) + " " + clock.bare_hour_minute(t) + " " + clock.abbreviation(t);
  };
  std::string window =
      fill(tr("Ciemność: {} – {} ({})"), {at(n.dark.start), at(n.dark.end), duration(n.dark.end - n.dark.start)});
  std::string lowest = signed_degrees(n.sun_lowest_altitude_deg, 1);
  std::string lowest_at = clock.hour_minute(n.sun_lowest_time);
  const char* never_below = tr("Słońce nie schodzi poniżej {}° ({}): najniżej {}° o {}");
  const std::string darkness_altitude = signed_degrees(plan::sun_altitude_deg(r.darkness), 0);
  if (n.reached) {
    append_header_line(out, window, width);
    append_header_line(out,
                       "  " + fill(tr("ciemność {}: Słońce poniżej {}°; najniżej {}° o {}"),
                                   {darkness_word(r.darkness), darkness_altitude, lowest, lowest_at}),
                       width);
  } else if (n.too_bright) {
    append_header_line(out, tr("Ciemność: brak, noc za jasna na plan"), width);
    append_header_line(out,
                       "  " + fill(never_below, {signed_degrees(plan::sun_altitude_deg(plan::Darkness::civil), 0),
                                                 darkness_word(plan::Darkness::civil), lowest, lowest_at}),
                       width);
  } else {
    append_header_line(out, window + tr(", najciemniejsza część nocy"), width);
    append_header_line(out, "  " + fill(never_below, {darkness_altitude, darkness_word(r.darkness), lowest, lowest_at}),
                       width);
  }
}

// The Moon's phase, and when it is up in the dark window.
void append_moon(std::string& out, const plan::Night& n, const TableClock& clock, std::size_t width) {
  std::string fraction = std::to_string(std::lround(n.moon_illuminated_fraction * 100));
  std::string phase = n.moon_waxing ? tr("przybywa") : tr("ubywa");
  if (n.too_bright) {
    append_header_line(out, fill(tr("Księżyc: oświetlony w {}%, {}"), {fraction, phase}), width);
    return;
  }
  std::string up;
  for (const plan::Interval& i : n.moon_up) {
    if (!up.empty()) up += ", ";
    up += clock.hour_minute(i.start) + "–" + clock.hour_minute(i.end);
  }
  bool up_all_night = n.moon_up.size() == 1 && n.moon_up[0].start == n.dark.start && n.moon_up[0].end == n.dark.end;
  std::string moon_times = up.empty()     ? std::string(tr("pod horyzontem przez całą ciemność"))
                           : up_all_night ? std::string(tr("nad horyzontem przez całą ciemność"))
                                          : fill(tr("nad horyzontem {}"), {up});
  append_header_line(out, fill(tr("Księżyc: oświetlony w {}%, {}; {}"), {fraction, phase, moon_times}), width);
}

void append_header(std::string& out, const PlanReport& r, const TableClock& clock, const RepeatedNames& repeated,
                   std::size_t width) {
  std::string day, month;
  append_two_digits(day, r.date.day);
  append_two_digits(month, r.date.month);
  append_header_line(out, fill(tr("Plan nocy {}.{}.{}"), {day, month, std::to_string(r.date.year)}), width);
  append_header_line(out,
                     fill(tr("Miejsce {} {}, apertura {} mm, seeing {}″, wysokość od {}°"),
                          {angle_dms(r.site.latitude_deg, 'N', 'S'), angle_dms(r.site.longitude_deg, 'E', 'W'),
                           std::to_string(r.aperture_mm), number(r.seeing_arcsec, 2), number(r.min_altitude_deg, 2)}),
                     width);
  append_darkness(out, r, clock, width);
  append_moon(out, r.night, clock, width);
  append_header_line(out, clocks_line(r.night, clock), width);
  if (clock.marks()) append_header_line(out, "  " + fill(tr("przy zmianie czasu: {}"), {clock.legend()}), width);
  std::string pairs = fill(tr("Par: {}"), {std::to_string(r.rows.size())});
  if (!r.left_out.empty())
    pairs += fill(tr(" (pominięte, bo nie wznoszą się na {}° w ciemności: {})"),
                  {number(r.min_altitude_deg, 2), std::to_string(r.left_out.size())});
  append_header_line(out, pairs, width);
  if (any_observed(r))
    append_header_line(out, tr("Dziennik: ✓ już rozdzielona, ○ obserwowana, jeszcze nie rozdzielona"), width);
  // Without the components, the separation tells pairs of one name apart.
  if (std::any_of(r.rows.begin(), r.rows.end(),
                  [&](const ReportRow& row) { return repeated.of(row) && row.shown().components.empty(); }))
    append_header_line(out, tr("Pary o tej samej nazwie różni separacja (sep)."), width);
  if (!r.night.too_bright) out += '\n';
}

void append_left_out(std::string& out, const PlanReport& r, const TableClock& clock) {
  out += '\n';
  out += fill(tr("Pominięte: poniżej {}° przez całą ciemność"), {number(r.min_altitude_deg, 2)});
  out += '\n';
  const char* highest = tr("najwyżej {}° o {}");
  for (const LeftOutRow& l : r.left_out) {
    append_star_names(out, *l.star);
    out += "  ";
    out += fill(highest, {fixed(l.highest.altitude_deg, 1), clock.hour_minute(l.highest.time)});
    out += '\n';
  }
}

}  // namespace

int table_width(std::optional<int> terminal_columns, const char* columns_variable) {
  if (terminal_columns && *terminal_columns > 0) return std::min(*terminal_columns, widest_table);
  int columns = 0;
  if (columns_variable) {
    const std::string_view text(columns_variable);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), columns);
    if (error != std::errc() || end != text.data() + text.size()) columns = 0;
  }
  return columns >= 1 && columns <= widest_table ? columns : 80;
}

std::string format_table(const PlanReport& r, int width) {
  TableClock clock(r.zone, r.night.dark);
  auto w = std::max(static_cast<std::size_t>(std::max(width, 0)), narrowest);
  // Pairs of one name (ORI Sig four times) are told apart by their
  // components, before the reason, where the catalogue gives them.
  const RepeatedNames repeated(r);
  std::string out;
  append_header(out, r, clock, repeated, w);
  // A night too bright to plan has its header alone.
  if (r.night.too_bright) return out;

  VerdictTexts texts;
  std::vector<std::string> reasons;
  reasons.reserve(r.rows.size());
  const bool marked = any_observed(r);
  for (const ReportRow& row : r.rows) {
    std::string reason = texts.reason(row.split, *row.star, r.seeing_arcsec);
    if (repeated.of(row)) {
      const std::string components = row.shown().components;
      if (!components.empty()) reason = components + ": " + reason;
    }
    if (marked) reason = observed_mark(row) + " " + reason;
    reasons.push_back(std::move(reason));
  }
  Layout l = layout_for(clock, w, texts, reasons);
  std::string marks = timeline_marks(r.night.dark, l.bar_width, clock);
  // Two lines a pair (one on a wide terminal), a few characters of them of
  // two or three bytes: reserved at once, so that the text is never copied
  // as it grows.
  out.reserve(out.size() + (r.rows.size() + 1) * 2 * (w + 16));

  // The heading of the second line: the Moon's distance and the reason.
  std::string under;
  append_padded_right(under, tr("Ks."), l.moon_width + 1);
  append_padded_right(under, std::string(marked ? "  " : "") + tr("Powód"), l.reason_width);
  under += ' ';
  if (l.one_line) {
    append_padded_right(out, columns_heading(clock, r.hide_pa), l.data_width + 1 + l.verdict_width);
    out += ' ';
  } else {
    out += columns_heading(clock, r.hide_pa) + "\n";
  }
  out += under + marks + "\n";

  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    const ReportRow& row = r.rows[k];
    std::size_t line_start = out.size();
    append_pair_data(out, r, row, clock, l);
    out += ' ';
    out += texts.word(row.split.verdict);
    if (l.one_line) {
      std::size_t used = columns_of(std::string_view(out).substr(line_start));
      if (used < l.data_width + 1 + l.verdict_width) out.append(l.data_width + 1 + l.verdict_width - used, ' ');
      out += ' ';
    } else {
      out += '\n';
    }
    append_padded_left(out, moon_cell(r, row, l.one_line), l.moon_width);
    out += ' ';
    append_padded_right(out, reasons[k], l.reason_width);
    out += ' ';
    append_timeline_bar(out, r.night.dark, row.planned.window, l.bar_width);
    out += '\n';
  }
  if (r.verbose && !r.left_out.empty()) append_left_out(out, r, clock);
  return out;
}

}  // namespace tarel::plan_tool

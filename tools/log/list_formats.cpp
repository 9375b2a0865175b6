#include "tools/log/list_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "messages/translation.h"
#include "text_output/csv_field.h"
#include "text_output/json_string.h"
#include "text_output/text_columns.h"
#include "tools/log/list_fields.h"
#include "tools/log/observation_time.h"

namespace tarel::log_tool {

namespace {

using observing::Split;

using text_output::append_csv_field;
using text_output::append_json_string;
using text_output::append_padded_left;
using text_output::append_padded_right;
using text_output::columns_of;

// An observation's fields as one CSV row, appended to the output.
class CsvRow : public FieldWriter {
 public:
  explicit CsvRow(std::string& out) : out_(out) {}
  void begin(const char*) override {
    if (started_) out_ += ',';
    started_ = true;
  }
  void none() override {}
  void text(std::string_view utf8) override { append_csv_field(out_, utf8); }
  void number(double value, int decimals) override { out_ += number_text(value, decimals); }
  void integer(long long value) override { out_ += std::to_string(value); }
  void end() { out_ += "\r\n"; }

 private:
  std::string& out_;
  bool started_ = false;
};

// An observation's fields as the members of one JSON object, appended to the
// output.
class JsonObject : public FieldWriter {
 public:
  explicit JsonObject(std::string& out) : out_(out) {}
  void begin(const char* name) override {
    out_ += started_ ? ", " : "{";
    started_ = true;
    append_json_string(out_, name);
    out_ += ": ";
  }
  void none() override { out_ += "null"; }
  void text(std::string_view utf8) override { append_json_string(out_, utf8); }
  void number(double value, int decimals) override { out_ += number_text(value, decimals); }
  void integer(long long value) override { out_ += std::to_string(value); }
  void end() { out_ += started_ ? "}" : "{}"; }

 private:
  std::string& out_;
  bool started_ = false;
};

// A line of the table's cells, each padded to its column, a blank between.
class TableLine {
 public:
  explicit TableLine(std::string& out) : out_(out) {}
  TableLine& left(std::string_view text, std::size_t width) {
    blank();
    append_padded_right(out_, text, width);
    return *this;
  }
  TableLine& right(std::string_view text, std::size_t width) {
    blank();
    append_padded_left(out_, text, width);
    return *this;
  }

 private:
  void blank() {
    if (started_) out_ += ' ';
    started_ = true;
  }
  std::string& out_;
  bool started_ = false;
};

// The table's cells for one observation.
std::string split_word(const std::optional<Split>& split) {
  if (!split) return "-";
  switch (*split) {
    case Split::yes:
      return tr("tak");
    case Split::no:
      return tr("nie");
    case Split::partly:
      break;
  }
  return tr("częściowo");
}

// At most `width` columns of the text, cut with an ellipsis.
std::string cut(std::string_view text, std::size_t width) {
  if (columns_of(text) <= width) return std::string(text);
  std::string out;
  std::size_t columns = 0;
  for (char c : text) {
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++columns > width - 1) break;
    out += c;
  }
  return out + "…";
}

// The date and time columns: on the zone's clock where the log gives the
// offset, with the letter of the clock in the hours that a change of the
// clocks brings twice; as written where it does not.
std::pair<std::string, std::string> when(const ListedObservation& row, const tz::TimeZone& zone) {
  observing::DateTime t = row.observation->begin;
  std::string letter;
  if (row.moment) {
    t = log_time(*row.moment, zone);
    const auto offset = zone.clock_at(*row.moment).offset;
    for (int hours = -2; hours <= 2; ++hours)
      if (zone.clock_at(*row.moment + std::chrono::hours{hours}).offset != offset)
        letter = zone.clock_at(*row.moment).summer ? tr("L") : tr("Z");
  }
  return {day_text(t), minute_text(t) + letter};
}

std::string signed_number(double value) {
  std::string text = number_text(value, 0);
  return value > 0.5 ? "+" + text : text;
}

std::string optional_figure(const std::optional<double>& value, int decimals) {
  return value ? number_text(*value, decimals) : "";
}

constexpr std::size_t pair_width = 15;

void append_heading(std::string& out) {
  TableLine(out)
      .left(tr("Data"), 10)
      .left(tr("Godz."), 6)
      .left(tr("Para"), pair_width)
      .left(tr("Wynik"), 9)
      .right(tr("S"), 2)
      .right(tr("Pow."), 5)
      .right(tr("PA"), 5)
      .right(tr("Kat."), 5)
      .right(tr("Błąd"), 5);
  out += '\n';
}

// An observation's line, without the blanks of its empty cells at its end.
void append_row(std::string& out, const ListedObservation& row, const tz::TimeZone& zone) {
  const auto [date, time] = when(row, zone);
  const observing::DoubleStarObservation& o = *row.observation;
  const std::size_t start = out.size();
  TableLine(out)
      .left(date, 0)
      .left(time, 6)
      .left(cut(row.pair_name, pair_width), pair_width)
      .left(split_word(o.finding.split), 9)
      .right(o.seeing ? std::to_string(*o.seeing) : "", 2)
      .right(optional_figure(o.magnification, 1), 5)
      .right(optional_figure(o.finding.pa_estimate_deg, 1), 5)
      .right(o.finding.pa_estimate_deg ? optional_figure(row.pa_catalogue_deg, 1) : "", 5)
      .right(row.pa_error_deg ? signed_number(*row.pa_error_deg) : "", 5);
  out.erase(std::max(start, out.find_last_not_of(' ') + 1));
  out += '\n';
}

}  // namespace

// Through printf, as the list has always written its figures: a log may
// hold INF, NaN and figures of any size, written here as inf and nan and cut
// at 63 characters, where tarel-plan's number, which never meets them in a
// catalogue, writes 0 and every digit.
std::string number_text(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::round(value * scale) / scale);
  std::string s = buffer;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

std::string summary_line(const observing::ObservingSummary& s) {
  const std::string split =
      fill(tr("rozdzielone pary: {} z {}"), {std::to_string(s.pairs_split), std::to_string(s.pairs_tried)});
  if (!s.median_abs_pa_error_deg) return fill(tr("Kąt pozycyjny: bez ocen; {}"), {split});
  return fill(tr("Mediana błędu oceny kąta pozycyjnego: {}° (ocen: {}); {}"),
              {number_text(*s.median_abs_pa_error_deg, 1), std::to_string(s.estimates), split});
}

std::string format_table(const ListReport& r) {
  std::string out = fill(tr("Dziennik {}"), {r.file}) + "\n";
  out += fill(tr("Czasy: {}"), {r.zone.name()}) + "\n";
  out += fill(tr("Obserwacji: {}"), {std::to_string(r.rows.size())}) + "\n";
  if (r.rows.empty()) return out + summary_line(r.summary) + "\n";
  out += '\n';
  append_heading(out);
  for (const ListedObservation& row : r.rows) append_row(out, row, r.zone);
  return out + "\n" + summary_line(r.summary) + "\n";
}

std::string format_csv(const ListReport& r) {
  std::string out;
  for (const Field& f : observation_fields()) out += std::string(out.empty() ? "" : ",") + f.name;
  out += "\r\n";
  for (const ListedObservation& row : r.rows) {
    CsvRow line(out);
    for (const Field& f : observation_fields()) {
      line.begin(f.name);
      f.write({r, row}, line);
    }
    line.end();
  }
  return out;
}

std::string format_json(const ListReport& r, const std::string& version) {
  std::string o = "{\n";
  o += "  \"program\": \"tarel-log\",\n";
  o += "  \"version\": ";
  append_json_string(o, version);
  o += ",\n  \"file\": ";
  append_json_string(o, r.file);
  o += ",\n  \"time_zone\": ";
  append_json_string(o, r.zone.name());
  o += ",\n  \"observations\": [";
  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    o += k ? ",\n    " : "\n    ";
    JsonObject object(o);
    for (const Field& f : observation_fields()) {
      object.begin(f.name);
      f.write({r, r.rows[k]}, object);
    }
    object.end();
  }
  o += r.rows.empty() ? "],\n" : "\n  ],\n";
  const observing::ObservingSummary& s = r.summary;
  o += "  \"summary\": {\"median_abs_pa_error_deg\": " +
       (s.median_abs_pa_error_deg ? number_text(*s.median_abs_pa_error_deg, 2) : std::string("null")) +
       ", \"estimates\": " + std::to_string(s.estimates) + ", \"pairs_split\": " + std::to_string(s.pairs_split) +
       ", \"pairs_tried\": " + std::to_string(s.pairs_tried) + "}\n";
  return o + "}\n";
}

}  // namespace tarel::log_tool

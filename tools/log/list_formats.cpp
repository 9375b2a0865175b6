#include "tools/log/list_formats.h"

#include <cmath>
#include <cstdio>

#include "messages/translation.h"
#include "tools/log/list_fields.h"
#include "tools/log/observation_time.h"

namespace tarel::log_tool {

namespace {

using observing::Split;

std::string csv_field(std::string_view s) {
  if (s.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(s);
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string json_string(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", u);
      out += b;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

class CsvRow : public FieldWriter {
 public:
  void begin(const char*) override {
    if (started_) line_ += ',';
    started_ = true;
  }
  void none() override {}
  void text(std::string_view utf8) override { line_ += csv_field(utf8); }
  void number(double value, int decimals) override { line_ += number_text(value, decimals); }
  void integer(long long value) override { line_ += std::to_string(value); }
  std::string line() const { return line_ + "\r\n"; }

 private:
  std::string line_;
  bool started_ = false;
};

class JsonObject : public FieldWriter {
 public:
  void begin(const char* name) override { text_ += (text_.empty() ? "{" : ", ") + json_string(name) + ": "; }
  void none() override { text_ += "null"; }
  void text(std::string_view utf8) override { text_ += json_string(utf8); }
  void number(double value, int decimals) override { text_ += number_text(value, decimals); }
  void integer(long long value) override { text_ += std::to_string(value); }
  std::string object() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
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

std::size_t columns_of(std::string_view text) {
  std::size_t columns = 0;
  for (char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  for (std::size_t c = columns_of(text); c < width; ++c) out += ' ';
  return out;
}

std::string right(std::string_view text, std::size_t width) {
  std::string out;
  for (std::size_t c = columns_of(text); c < width; ++c) out += ' ';
  return out + std::string(text);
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

}  // namespace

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
  out += "\n" + padded(tr("Data"), 10) + " " + padded(tr("Godz."), 6) + " " + padded(tr("Para"), pair_width) + " " +
         padded(tr("Wynik"), 9) + " " + right(tr("S"), 2) + " " + right(tr("Pow."), 5) + " " + right(tr("PA"), 5) +
         " " + right(tr("Kat."), 5) + " " + right(tr("Błąd"), 5) + "\n";
  for (const ListedObservation& row : r.rows) {
    const auto [date, time] = when(row, r.zone);
    const observing::DoubleStarObservation& o = *row.observation;
    std::string line =
        date + " " + padded(time, 6) + " " + padded(cut(row.pair_name, pair_width), pair_width) + " " +
        padded(split_word(o.finding.split), 9) + " " + right(o.seeing ? std::to_string(*o.seeing) : "", 2) + " " +
        right(optional_figure(o.magnification, 1), 5) + " " + right(optional_figure(o.finding.pa_estimate_deg, 1), 5) +
        " " + right(o.finding.pa_estimate_deg ? optional_figure(row.pa_catalogue_deg, 1) : "", 5) + " " +
        right(row.pa_error_deg ? signed_number(*row.pa_error_deg) : "", 5);
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out + "\n" + summary_line(r.summary) + "\n";
}

std::string format_csv(const ListReport& r) {
  std::string out;
  for (const Field& f : observation_fields()) out += std::string(out.empty() ? "" : ",") + f.name;
  out += "\r\n";
  for (const ListedObservation& row : r.rows) {
    CsvRow line;
    for (const Field& f : observation_fields()) {
      line.begin(f.name);
      f.write({r, row}, line);
    }
    out += line.line();
  }
  return out;
}

std::string format_json(const ListReport& r, const std::string& version) {
  std::string o = "{\n";
  o += "  \"program\": \"tarel-log\",\n";
  o += "  \"version\": " + json_string(version) + ",\n";
  o += "  \"file\": " + json_string(r.file) + ",\n";
  o += "  \"time_zone\": " + json_string(r.zone.name()) + ",\n";
  o += "  \"observations\": [";
  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    JsonObject object;
    for (const Field& f : observation_fields()) {
      object.begin(f.name);
      f.write({r, r.rows[k]}, object);
    }
    o += std::string(k ? "," : "") + "\n    " + object.object();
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

// Every value of the search form, one record for the program run, with the
// constellation table and the sort codes' labels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/cp852.h"

namespace tarel {

struct SearchCriteria {
  std::uint16_t lat_deg = 0;
  std::uint16_t lat_min = 0;
  std::uint16_t lat_sec = 0;
  std::uint8_t lat_north = 0;
  std::uint16_t lon_deg = 0;
  std::uint16_t lon_min = 0;
  std::uint16_t lon_sec = 0;
  std::uint8_t lon_east = 0;
  std::uint16_t obs_hour = 0;
  std::uint16_t obs_minute = 0;
  std::uint16_t obs_second = 0;
  std::uint16_t obs_day = 0;
  std::uint16_t obs_month = 0;
  std::uint16_t obs_year = 0;
  double mag1_limit = 0;
  double mag2_limit = 0;
  std::uint16_t max_separation = 0;
  std::uint16_t min_aperture = 0;
  std::uint8_t want_colourful = 0;
  std::uint8_t want_multiple = 0;
  std::uint8_t want_test_pair = 0;
  std::uint8_t visible_now = 0;
  std::uint8_t show_position_angle = 0;
  std::uint8_t summer_time = 0;
  std::uint8_t constellation_index = 0;  // 0 all, 1..57 an entry of constellation_table
  std::uint8_t sort_code = 0;            // 1..20
  friend bool operator==(const SearchCriteria&, const SearchCriteria&) = default;
};

inline constexpr std::array<std::string_view, 57> constellation_table = {
    "AND", "ANT", "AQL", "AQR", "ARI", "AUR", "BOO", "CAE", "CAM", "CAP",  //
    "CAS", "CEP", "CET", "CMA", "CNC", "COL", "COM", "CRB", "CRT", "CRV",  //
    "CVN", "CYG", "DEL", "DRA", "EQU", "ERI", "FOR", "GEM", "HER", "HYA",  //
    "LAC", "LEO", "LEP", "LIB", "LYN", "LYR", "MON", "OPH", "ORI", "PEG",  //
    "PSA", "PSC", "PUP", "PYX", "SCL", "SCO", "SCT", "SER", "SEX", "SGE",  //
    "SGR", "TAU", "TRI", "UMA", "UMI", "VIR", "VUL"};

// Entry k (1..57) of the table; empty for any other k.
inline std::string_view constellation_abbreviation(int k) {
  if (k < 1 || k > static_cast<int>(constellation_table.size())) return {};
  return constellation_table[static_cast<std::size_t>(k - 1)];
}

// The name the form shows for an index: "Wszystkie" for 0, else the entry.
inline std::string_view constellation_name(int index) {
  return index == 0 ? "Wszystkie"_cp : constellation_abbreviation(index);
}

// The 11-character label of a sort code 1..20: the key's 10-character text and
// the arrow, code 30 (▲) for odd codes and 31 (▼) for even ones. Empty for
// any other code.
inline std::string sort_label(int code) {
  if (code < 1 || code > 20) return {};
  static constexpr std::array<std::string_view, 10> keys = {"Gwiazd.   ", "Nazwa     ", "Numer HD  ", "Rektastenc",
                                                            "Deklinacja", "mag1      ", "mag2      ", "\x7Fmag      ",
                                                            "Separacja ", "min. Aper."};
  std::string label(keys[static_cast<std::size_t>((code - 1) / 2)]);
  label.push_back(static_cast<char>(code % 2 == 1 ? 30 : 31));
  return label;
}

}  // namespace tarel

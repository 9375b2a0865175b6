// The observer's site and telescope aperture: record 0 of settings.cfg, 16
// bytes, little-endian, the fields packed with no gaps (some at odd offsets).
#pragma once

#include <array>
#include <cstdint>

namespace tarel {

inline constexpr std::size_t settings_record_size = 16;
using SettingsBytes = std::array<std::uint8_t, settings_record_size>;

struct ObserverSettings {
  std::uint16_t lat_deg = 0;      // bytes 0-1
  std::uint16_t lat_min = 0;      // bytes 2-3
  std::uint16_t lat_sec = 0;      // bytes 4-5
  std::uint8_t lat_north = 0;     // byte 6: non-zero north
  std::uint16_t lon_deg = 0;      // bytes 7-8
  std::uint16_t lon_min = 0;      // bytes 9-10
  std::uint16_t lon_sec = 0;      // bytes 11-12
  std::uint8_t lon_east = 0;      // byte 13: non-zero east
  std::uint16_t aperture_mm = 0;  // bytes 14-15
  friend bool operator==(const ObserverSettings&, const ObserverSettings&) = default;
};

inline ObserverSettings decode_settings(const SettingsBytes& b) {
  auto u16 = [&](std::size_t k) { return static_cast<std::uint16_t>(b[k] | (b[k + 1] << 8)); };
  ObserverSettings s;
  s.lat_deg = u16(0);
  s.lat_min = u16(2);
  s.lat_sec = u16(4);
  s.lat_north = b[6];
  s.lon_deg = u16(7);
  s.lon_min = u16(9);
  s.lon_sec = u16(11);
  s.lon_east = b[13];
  s.aperture_mm = u16(14);
  return s;
}

inline SettingsBytes encode_settings(const ObserverSettings& s) {
  SettingsBytes b{};
  auto put = [&](std::size_t k, std::uint16_t v) {
    b[k] = static_cast<std::uint8_t>(v);
    b[k + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  put(0, s.lat_deg);
  put(2, s.lat_min);
  put(4, s.lat_sec);
  b[6] = s.lat_north;
  put(7, s.lon_deg);
  put(9, s.lon_min);
  put(11, s.lon_sec);
  b[13] = s.lon_east;
  put(14, s.aperture_mm);
  return b;
}

}  // namespace tarel

// The settings record that the soak and the fault pass start from: 52° 13` N,
// 21° E and the aperture given.
#pragma once

#include <cstdint>
#include <string>

#include "settings/observer_settings.h"

namespace tarel::testing {

inline std::string soak_settings_record(std::uint16_t aperture_mm) {
  const ObserverSettings s = {
      .lat_deg = 52, .lat_min = 13, .lat_north = 1, .lon_deg = 21, .lon_east = 1, .aperture_mm = aperture_mm};
  SettingsBytes record = encode_settings(s);
  return std::string(record.begin(), record.end());
}

}  // namespace tarel::testing

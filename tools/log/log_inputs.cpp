#include "tools/log/log_inputs.h"

#include <cmath>

#include "messages/translation.h"
#include "tools/log/list_formats.h"
#include "working/working_files.h"

namespace tarel::log_tool {

Result<LogInputs, WorkingFilesProblem> read_log_inputs(const std::optional<std::string>& directory) {
  auto files = read_working_files(directory);
  if (!files) return Refusal{files.problem()};
  LogInputs inputs;
  inputs.catalogue = observing::log_catalogue(files->stars, files->details);
  inputs.details_left_out = files->details_warning.value_or("");
  inputs.latitude_deg = settings_latitude_deg(files->settings);
  inputs.longitude_deg = settings_longitude_deg(files->settings);
  inputs.aperture_mm = files->settings.aperture_mm;
  // A record that no settings screen writes: the site would be no place.
  if (std::fabs(inputs.latitude_deg) > 90 || std::fabs(inputs.longitude_deg) > 180)
    return Refusal{WorkingFilesProblem{
        fill(tr("{}: miejsce poza zakresem ({}°, {}°)"),
             {"settings.cfg", number_text(inputs.latitude_deg, 4), number_text(inputs.longitude_deg, 4)}),
        ""}};
  return inputs;
}

}  // namespace tarel::log_tool

// The fields of the search form by name. A field is its column of the form
// (1 to 3) and its place in that column (1..6 in column 1, 1..7 in column 2,
// 1..4 in column 3); the arrow keys move between them by those numbers.
#pragma once

#include <cstdint>

namespace tarel {

// The focused field of the form.
struct FormFocus {
  std::uint8_t focus_column = 1;
  std::uint8_t focus_row = 1;
  friend bool operator==(const FormFocus&, const FormFocus&) = default;
};

namespace form_field {
// Column 1: the visibility switch, then the site, the time and the clock,
// which mean something only while the switch is on.
inline constexpr FormFocus visible_now{1, 1};
inline constexpr FormFocus latitude{1, 2};
inline constexpr FormFocus longitude{1, 3};
inline constexpr FormFocus time{1, 4};
inline constexpr FormFocus date{1, 5};
inline constexpr FormFocus clock{1, 6};  // "Aktualny czas"
// Column 2: the limits and the three attribute switches.
inline constexpr FormFocus mag1_limit{2, 1};
inline constexpr FormFocus mag2_limit{2, 2};
inline constexpr FormFocus max_separation{2, 3};
inline constexpr FormFocus min_aperture{2, 4};
inline constexpr FormFocus colourful{2, 5};
inline constexpr FormFocus multiple{2, 6};
inline constexpr FormFocus test_pair{2, 7};
// Column 3: the constellation, the sort code, the position-angle switch and
// the search button.
inline constexpr FormFocus constellation{3, 1};
inline constexpr FormFocus sort_code{3, 2};
inline constexpr FormFocus position_angle{3, 3};
inline constexpr FormFocus search_button{3, 4};
}  // namespace form_field

}  // namespace tarel

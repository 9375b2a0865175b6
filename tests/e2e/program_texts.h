// Texts of the program's screens that the end-to-end tests wait for, and the
// way from the start past the title screen to the menu.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/tmux_session.h"

namespace tarel::e2e {

inline const std::vector<std::string> menu_items = {"Wyświetl wszystkie gwiazdy w bazie", "Wyszukaj gwiazdy w bazie",
                                                    "Ustawenia", "Info", "Koniec"};
inline const std::string menu_item_1 = menu_items[0];
inline const std::string menu_hint = "Używaj strzałek aby dokonać wyboru, Enter - potwierdzenie";
inline const std::string exit_question = "Czy na pewno chcesz zakończyć?";
inline const std::string settings_hint = "Używaj strzałek aby wybrac, Enter - zmiana ustawień, Esc - wyjście";
// The line under the last screen when the program ends for want of its files.
inline const std::string no_catalogue_hint =
    "Brak doubles.dat. Katalog roboczy przygotuje polecenie: tarel-catalogue init";
inline const std::string no_settings_hint = "Brak settings.cfg. Utworzy go polecenie: tarel-catalogue settings";

// The menu item (1..5) drawn black on light grey, 0 if none or more than one.
inline int highlighted_menu_item(const TmuxSession& s) {
  auto cells = s.cells();
  int found = 0;
  for (int item = 1; item <= 5; ++item) {
    const PaneCell& c = cells[static_cast<std::size_t>(item + 2)][0];
    if (c.background == 7 && c.text == 0) {
      if (found) return 0;
      found = item;
    }
  }
  return found;
}

// Starts the program, waits for its title screen (the label of its star
// drawing), ends it with the key and waits for the menu's hint, its last row
// drawn.
inline void start_at_menu(TmuxSession& s, std::string_view key) {
  s.start();
  ASSERT_TRUE(s.wait_for_text("Alkor")) << s.screen();
  s.keys({key});
  ASSERT_TRUE(s.wait_for_text(menu_hint)) << s.screen();
}

// The pane's rows run together, each filled out to 80 cells: the runtime
// error report is written at the cursor, and from column 80 it wraps.
inline std::string rows_run_together(const TmuxSession& s) {
  std::string out;
  for (int r = 1; r <= 25; ++r) {
    std::string row = s.row(r);
    std::size_t cells = 0;
    for (unsigned char c : row) cells += (c & 0xC0) != 0x80;
    out += row + std::string(cells < 80 ? 80 - cells : 0, ' ');
  }
  return out;
}

inline bool wait_for_report(const TmuxSession& s, const std::string& report) {
  return s.wait_until([&] { return rows_run_together(s).find(report) != std::string::npos; });
}

}  // namespace tarel::e2e

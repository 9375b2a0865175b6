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

// Starts the program, waits for its title screen (the label of its star
// drawing), ends it with the key and waits for the menu's hint, its last row
// drawn.
inline void start_at_menu(TmuxSession& s, std::string_view key) {
  s.start();
  ASSERT_TRUE(s.wait_for_text("Alkor")) << s.screen();
  s.keys({key});
  ASSERT_TRUE(s.wait_for_text(menu_hint)) << s.screen();
}

}  // namespace tarel::e2e

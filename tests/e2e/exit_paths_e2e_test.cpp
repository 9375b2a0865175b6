// Every way the program ends (there is no doubles.dat: nothing here reads
// one but the search that fails for the want of it), from the screen where it ends: the exit status,
// the last screen left in view with a line free for the shell's prompt under
// it, and the terminal given back to the shell as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "e2e/program_texts.h"
#include "e2e/terminal_checks.h"
#include "e2e/tmux_session.h"

namespace tarel::e2e {
namespace {

// 52° 13` 30" N, 21° 1` 2" E, 100 mm.
const std::string settings_record{'\x34', '\x00', '\x0d', '\x00', '\x1e', '\x00', '\x01', '\x15',
                                  '\x00', '\x01', '\x00', '\x02', '\x00', '\x01', '\x64', '\x00'};

// Past the title screen to the menu.
void to_menu(TmuxSession& s) { start_at_menu(s, "Space"); }

// Menu item 3, then the aperture's number entry, which waits for digits.
void to_aperture_entry(TmuxSession& s) {
  to_menu(s);
  s.keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(s.wait_for_text(settings_hint)) << s.screen();
  s.keys({"Down", "Down", "Enter"});
  ASSERT_TRUE(s.wait_for_text("Apertura teleskopu: ___mm")) << s.screen();
}

// What the last frame leaves on the pane: it is printed row by row onto the
// normal screen, and the line break after its row 25 scrolls its row 1 away,
// so frame row r stands on pane row r - 1 (unless the program's last line is
// on row 1).
std::string pane_row_of_frame(const TmuxSession& s, int frame_row) { return s.row(frame_row - 1); }

struct Way {
  const char* name;
  std::function<void(TmuxSession&)> reach;  // to the screen where it ends
  std::function<void(TmuxSession&)> end;
  int status;
  std::function<void(const TmuxSession&)> check_last_screen;
};

void check_menu_left(const TmuxSession& s) {
  for (int item = 2; item <= 5; ++item)
    EXPECT_EQ(pane_row_of_frame(s, item + 3), menu_items[static_cast<std::size_t>(item - 1)]) << s.screen();
  EXPECT_EQ(pane_row_of_frame(s, 11), menu_hint) << s.screen();
}

const std::vector<Way> ways = {
    {"[TAK] in the exit dialog",
     [](TmuxSession& s) {
       to_menu(s);
       s.keys({"Down", "Down", "Down", "Down", "Enter"});
       ASSERT_TRUE(s.wait_for_text(exit_question)) << s.screen();
       EXPECT_TRUE(s.wait_until([&] {
         return s.cursor() == std::pair{49, 14};
       })) << "the cursor waits in column 49 of row 14";
     },
     [](TmuxSession& s) { s.keys({"Enter"}); }, 0,
     [](const TmuxSession& s) {
       EXPECT_EQ(pane_row_of_frame(s, 4), menu_items[0]);
       check_menu_left(s);
       EXPECT_EQ(pane_row_of_frame(s, 13), std::string(30, ' ') + exit_question);
       EXPECT_NE(pane_row_of_frame(s, 14).find("[TAK]       [NIE]"), std::string::npos) << s.screen();
       EXPECT_EQ(s.cell(30, 12).background, 1) << "the dialog keeps its red";
       EXPECT_EQ(s.cell(36, 13).background, 5) << "and the chosen [TAK] its magenta";
     }},
    {"Ctrl+C in the menu", to_menu, [](TmuxSession& s) { s.keys({"C-c"}); }, 255,
     [](const TmuxSession& s) {
       // The caret and the C at the cursor, which waited on item 1.
       EXPECT_EQ(pane_row_of_frame(s, 4), "^C" + menu_items[0].substr(2));
       check_menu_left(s);
     }},
    {"SIGINT in the menu", to_menu, [](TmuxSession& s) { s.send_signal(SIGINT); }, 255,
     [](const TmuxSession& s) {
       EXPECT_EQ(pane_row_of_frame(s, 4), "^C" + menu_items[0].substr(2));
       check_menu_left(s);
     }},
    {"Ctrl+C in a number entry", to_aperture_entry, [](TmuxSession& s) { s.keys({"C-c"}); }, 255,
     [](const TmuxSession& s) {
       EXPECT_EQ(pane_row_of_frame(s, 3), "Apertura teleskopu: ^C_mm") << s.screen();
       EXPECT_EQ(s.read_file("settings.cfg"), settings_record) << "the settings are not touched";
     }},
    {"SIGTERM in the menu", to_menu, [](TmuxSession& s) { s.send_signal(SIGTERM); }, 128 + SIGTERM,
     [](const TmuxSession& s) {
       EXPECT_EQ(pane_row_of_frame(s, 4), menu_items[0]);
       check_menu_left(s);
     }},
    {"SIGTERM in a number entry", to_aperture_entry, [](TmuxSession& s) { s.send_signal(SIGTERM); }, 128 + SIGTERM,
     [](const TmuxSession& s) {
       EXPECT_EQ(pane_row_of_frame(s, 3), "Apertura teleskopu: ___mm") << s.screen();
       EXPECT_EQ(s.read_file("settings.cfg"), settings_record);
     }},
    {"SIGHUP in the menu", to_menu, [](TmuxSession& s) { s.send_signal(SIGHUP); }, 128 + SIGHUP,
     [](const TmuxSession& s) {
       EXPECT_EQ(pane_row_of_frame(s, 4), menu_items[0]);
       check_menu_left(s);
     }},
    {"a runtime error: the search finds no doubles.dat",
     [](TmuxSession& s) {
       to_menu(s);
       s.keys({"Down", "Enter"});
       ASSERT_TRUE(s.wait_for_text("Aktualnie widoczne")) << s.screen();
     },
     [](TmuxSession& s) {
       s.keys({"Right", "Right", "Down", "Down", "Down", "Enter"});
     },
     2,
     [](const TmuxSession& s) {
       // The form leaves the cursor at the top left, so the report is on row
       // 1, which stays in view; the form's bottom rows make way instead,
       // for the line under the frame that tells how to set up the directory.
       EXPECT_TRUE(s.row(1).starts_with("Runtime error 002 at 0001:0001.─────")) << s.screen();
       EXPECT_NE(s.row(21).find("│  Wyszukaj   │"), std::string::npos) << "the form stays in place\n" << s.screen();
       EXPECT_NE(s.row(23).find("│ Do testów       │ │ │"), std::string::npos) << s.screen();
       EXPECT_EQ(s.row(24), no_catalogue_hint) << s.screen();
     }},
};

TEST(ExitPathsE2E, EveryWayOutLeavesTheLastScreenAndRestoresTheTerminal) {
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TmuxSession s;
    s.write_file("settings.cfg", settings_record);
    ASSERT_NO_FATAL_FAILURE(way.reach(s));
    ASSERT_FALSE(s.ended()) << s.screen();
    way.end(s);
    ASSERT_EQ(s.wait_for_exit(), way.status) << s.screen();
    EXPECT_TRUE(terminal_restored(s));
    way.check_last_screen(s);
    EXPECT_TRUE(ready_for_the_prompt(s));
  }
}

}  // namespace
}  // namespace tarel::e2e

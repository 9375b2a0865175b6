// The program's files at their edges, as an ordinary user in a real terminal:
// a FIFO or a directory in place of each file, and lista.txt saved where the
// directory takes no new file, behind links, and past a file-size limit. Every
// failure must end with its report and status and leave the files as they
// were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/list_export.h"
#include "e2e/program_texts.h"
#include "e2e/tmux_session.h"
#include "support/catalogue_fixture.h"
#include "support/scripted_run.h"

namespace tarel::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int catalogue_stars = 605;
const std::string old_settings{'\x34', '\x00', '\x0d', '\x00', '\x1e', '\x00', '\x01', '\x15',
                               '\x00', '\x00', '\x00', '\x05', '\x00', '\x01', '\x96', '\x00'};
const std::string old_list = "the previous list\r\n";

// What saving the catalogue writes, byte for byte.
std::string saved_list() {
  std::string list = list_header_line(true) + "\r\n";
  for (const StarRecord& star : testing::plausible_stars(catalogue_stars)) list += list_star_line(star, true) + "\r\n";
  return list;
}

void make_fifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path; }

void make_read_only(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

unsigned mode_of(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Past the title to the browser, then z: true once the save's message is
// shown, false when the program ended instead.
bool save_the_catalogue(TmuxSession& s) {
  start_at_menu(s, "Enter");
  s.keys({"Enter"});
  if (!s.wait_for_text("Strona 1 z 27.")) return false;
  s.keys({"z"});
  return s.wait_until([&] {
    return s.ended() || s.screen().find("Lista zapisana w pliku lista.txt") != std::string::npos;
  }) && !s.ended();
}

struct SpecialFile {
  const char* name;
  bool fifo;  // else a directory
  const char* report;
};

// Each file in turn is a FIFO (with nobody at its other end) or a directory.
// Opening it must neither wait nor take it for a file: runtime error 5 at
// once, before anything of the mode is drawn.
TEST(FilesE2E, AFifoOrADirectoryInPlaceOfAFileEndsWithError5) {
  const SpecialFile cases[] = {
      {"doubles.dat", true, "Runtime error 005 at 0001:0001."},
      {"doubles.dat", false, "Runtime error 005 at 0001:0001."},
      {"settings.cfg", true, "Runtime error 005 at 0002:0001."},
      {"settings.cfg", false, "Runtime error 005 at 0002:0001."},
      {"lista.txt", true, "Runtime error 005 at 0003:0001."},
      {"lista.txt", false, "Runtime error 005 at 0003:0001."},
  };
  for (const SpecialFile& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.fifo ? " a FIFO" : " a directory"));
    TmuxSession s({.as_nobody = true});
    const std::string name = c.name;
    if (name != "doubles.dat")
      s.write_file("doubles.dat", testing::catalogue_bytes(testing::plausible_stars(catalogue_stars)));
    if (name != "settings.cfg") s.write_file("settings.cfg", old_settings);
    if (c.fifo)
      make_fifo(s.dir() / name);
    else
      fs::create_directory(s.dir() / name);

    start_at_menu(s, "Enter");
    if (name == "settings.cfg") {
      s.keys({"Down", "Down", "Enter"});
    } else {
      s.keys({"Enter"});
      if (name == "lista.txt") {
        ASSERT_TRUE(s.wait_for_text("Strona 1 z 27.")) << s.screen();
        s.keys({"z"});
      }
    }
    EXPECT_EQ(s.wait_for_exit(), 5) << s.screen();
    EXPECT_TRUE(wait_for_report(s, c.report)) << s.screen();
    EXPECT_EQ(s.screen().find("Zapisywanie"), std::string::npos) << "the save never began";
    EXPECT_EQ(s.screen().find(settings_hint), std::string::npos) << "the settings screen never came";
    EXPECT_EQ(s.stty_after(), s.stty_before());
    const fs::file_status kept = fs::symlink_status(s.dir() / name);
    EXPECT_EQ(kept.type(), c.fifo ? fs::file_type::fifo : fs::file_type::directory);
    if (name != "settings.cfg") {
      EXPECT_EQ(s.read_file("settings.cfg"), old_settings);
    }
    if (!c.fifo) {
      EXPECT_TRUE(fs::is_empty(s.dir() / name));
    }
  }
}

// A writable lista.txt that the directory does not let the program replace
// (no new file may be made there) is written in place: same file, same mode.
TEST(FilesE2E, AWritableListInADirectoryThatTakesNoNewFileIsWrittenInPlace) {
  for (bool through_a_link : {false, true}) {
    SCOPED_TRACE(through_a_link ? "lista.txt a link into a read-only directory" : "a read-only directory");
    TmuxSession s({.as_nobody = true});
    s.write_file("doubles.dat", testing::catalogue_bytes(testing::plausible_stars(catalogue_stars)));
    fs::path list = s.dir() / "lista.txt";
    if (through_a_link) {
      fs::create_directory(s.dir() / "saved");
      list = s.dir() / "saved" / "list.txt";
      fs::create_symlink("saved/list.txt", s.dir() / "lista.txt");
    }
    s.write_file(fs::relative(list, s.dir()).string(), old_list);
    fs::permissions(list, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    make_read_only(list.parent_path());

    ASSERT_TRUE(save_the_catalogue(s)) << s.screen();
    EXPECT_EQ(s.read_file("lista.txt"), saved_list());
    EXPECT_EQ(mode_of(list), 0640u) << "the file keeps its mode";
    if (through_a_link) {
      EXPECT_TRUE(fs::is_symlink(s.dir() / "lista.txt"));
    }
    EXPECT_EQ(names_in(list.parent_path()).size(), through_a_link ? 1u : 2u) << "no temporary file";
    s.keys({"Enter"});
    ASSERT_TRUE(s.wait_for_text(menu_hint)) << s.screen();
    fs::permissions(list.parent_path(), fs::perms::owner_all, fs::perm_options::add);
  }
}

// A link to a file that is not there yet: the save creates that file and the
// link stays a link.
TEST(FilesE2E, ADanglingLinkGetsItsFileCreated) {
  TmuxSession s({.as_nobody = true});
  s.write_file("doubles.dat", testing::catalogue_bytes(testing::plausible_stars(catalogue_stars)));
  fs::create_directory(s.dir() / "saved");
  fs::create_symlink("saved/new.txt", s.dir() / "lista.txt");
  ASSERT_TRUE(save_the_catalogue(s)) << s.screen();
  EXPECT_TRUE(fs::is_symlink(s.dir() / "lista.txt"));
  EXPECT_EQ(s.read_file("saved/new.txt"), saved_list());
  EXPECT_EQ(names_in(s.dir() / "saved"), std::vector<std::string>{"new.txt"});
}

struct FailedSave {
  const char* what;
  bool read_only_directory;
  bool read_only_list;
  bool list_there;
  const char* link;    // lista.txt a link to this, or nothing
  bool size_limit;     // the program runs under a file-size limit of 8 KiB
  bool catalogue_cut;  // the catalogue ends after 300 of its 605 stars
  int status;
  const char* report;
};

// Every save that cannot be made ends with its report and status, and leaves
// the old list (or its absence) exactly as it was, with no file left behind.
TEST(FilesE2E, ASaveThatFailsLeavesTheOldListAsItWas) {
  const FailedSave cases[] = {
      {"read-only list in a read-only directory", true, true, true, nullptr, false, false, 5,
       "Runtime error 005 at 0003:0001."},
      {"no list and a read-only directory", true, false, false, nullptr, false, false, 5,
       "Runtime error 005 at 0003:0001."},
      {"a dangling link into a read-only directory", false, false, false, "saved/new.txt", false, false, 5,
       "Runtime error 005 at 0003:0001."},
      {"a dangling link into no directory", false, false, false, "missing/new.txt", false, false, 2,
       "Runtime error 002 at 0003:0001."},
      {"the file-size limit, written in place", true, false, true, nullptr, true, false, 101,
       "Runtime error 101 at 0003:0004."},
      {"the file-size limit, a temporary file", false, false, true, nullptr, true, false, 101,
       "Runtime error 101 at 0003:0004."},
      // Another file's error in the middle of the save: the program ends at
      // once, and what the save had begun is undone first.
      {"the catalogue cut short, written in place", true, false, true, nullptr, false, true, 100,
       "Runtime error 100 at 0001:0003."},
      {"the catalogue cut short, a temporary file", false, false, true, nullptr, false, true, 100,
       "Runtime error 100 at 0001:0003."},
  };
  // A file-size limit (in blocks of 512 bytes) well below the list's 48 KiB.
  testing::TempDir wrapper_dir;
  fs::permissions(wrapper_dir.path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  wrapper_dir.write_file("limited", std::string("#!/bin/sh\nulimit -f 16\nexec '") + TAREL_BINARY + "'\n");
  fs::permissions(wrapper_dir / "limited", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);

  for (const FailedSave& c : cases) {
    SCOPED_TRACE(c.what);
    TmuxSession s({.as_nobody = true, .program = c.size_limit ? (wrapper_dir / "limited").string() : ""});
    s.write_file("doubles.dat", c.catalogue_cut
                                    ? testing::catalogue_bytes(testing::plausible_stars(300), catalogue_stars)
                                    : testing::catalogue_bytes(testing::plausible_stars(catalogue_stars)));
    s.write_file("settings.cfg", old_settings);
    fs::path watched = s.dir();  // the directory the list is (or would be) in
    if (c.link) {
      fs::create_symlink(c.link, s.dir() / "lista.txt");
      if (std::string(c.link).starts_with("saved/")) {
        fs::create_directory(s.dir() / "saved");
        watched = s.dir() / "saved";
        make_read_only(watched);
      }
    }
    if (c.list_there) s.write_file("lista.txt", old_list);
    if (c.read_only_list) make_read_only(s.dir() / "lista.txt");
    if (c.read_only_directory) make_read_only(s.dir());
    const std::vector<std::string> names_before = names_in(watched);

    EXPECT_FALSE(save_the_catalogue(s)) << s.screen();
    EXPECT_EQ(s.wait_for_exit(), c.status) << s.screen();
    EXPECT_TRUE(wait_for_report(s, c.report)) << s.screen();
    EXPECT_EQ(s.stty_after(), s.stty_before());
    if (c.list_there) {
      EXPECT_EQ(s.read_file("lista.txt"), old_list);
    }
    EXPECT_EQ(names_in(watched), names_before) << "nothing made, nothing left behind";
    EXPECT_EQ(s.read_file("settings.cfg"), old_settings);
    fs::permissions(s.dir(), fs::perms::owner_all, fs::perm_options::add);
    if (watched != s.dir()) fs::permissions(watched, fs::perms::owner_all, fs::perm_options::add);
  }
}

}  // namespace
}  // namespace tarel::e2e

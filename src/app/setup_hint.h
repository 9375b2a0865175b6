// The line printed under the program's last screen when it ended because a
// file of its working directory is missing: the runtime error report alone
// does not tell a new user that the directory has to be set up first.
#pragma once

#include <filesystem>
#include <string>

namespace tarel {

// For exit status 2 (a file not found) in a directory without doubles.dat,
// how to set one up with tarel-catalogue init; without settings.cfg, how to
// write one. Otherwise nothing. UTF-8, ending in a line break.
std::string setup_hint(int status, const std::filesystem::path& directory);

}  // namespace tarel

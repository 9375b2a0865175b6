// The program's shared state, owned by main and handed to every mode.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "catalogue/result_set.h"
#include "console/console.h"
#include "console/file_directory.h"
#include "search/search_criteria.h"
#include "settings/observer_settings.h"

namespace tarel {

struct Program {
  explicit Program(Terminal& terminal, std::filesystem::path dir = ".")
      : console(terminal), directory{std::move(dir), {}} {}

  Console console;
  // Where doubles.dat, settings.cfg and lista.txt are: the current directory
  // in a normal run, a fresh folder in tests (which may plan failures there).
  FileDirectory directory;

  std::uint8_t menu_choice = 0;
  std::uint8_t mode_done = 0;
  std::uint8_t exit_choice = 0;
  std::uint8_t first_search = 0;

  ObserverSettings settings;
  SearchCriteria criteria;
  ResultSet results;
};

}  // namespace tarel

// A program's options as one table, a row an option, from which getopt_long's
// lists, the start of each line of --help and the flags' setting all come.
// A row is the program's own struct, with at least
//
//   const char* name;   the long name, "dir"
//   char letter;        the short one, 'd', or 0 for none
//   const char* value;  the value's name in --help ("KATALOG"), or nullptr for a switch
//
//   const OptionTable table(option_rows);
//   OptionReader reader(args);
//   while (auto read = reader.next(table.short_options(), table.long_options()))
//     if (auto row = table.row_of(read->code)) ... option_rows[*row] ...
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "options/option_reader.h"

namespace tarel {

class OptionTable {
 public:
  template <class Rows>
  explicit OptionTable(const Rows& rows) {
    for (const auto& row : rows) add(row.name, row.letter, row.value != nullptr);
    long_options_.push_back({nullptr, 0, nullptr, 0});
  }

  const char* short_options() const { return short_options_.c_str(); }
  const option* long_options() const { return long_options_.data(); }

  // The row, by its index, of an option that the reader gave by its code;
  // none for an operand or a problem.
  std::optional<std::size_t> row_of(int code) const;

 private:
  void add(const char* name, char letter, bool takes_value);

  std::vector<option> long_options_;
  std::string short_options_;
};

// A refusal of the reader's, on one line: "nieznana opcja '--bogus'", "opcja
// --dir wymaga wartości". The option is named as the user wrote it, without
// a value: a long option's name, or the letter of a short one within its
// group. A long option given a value it does not take counts as unknown, as
// getopt_long has it.
std::string option_refusal(const ReadOption& read);

// The start of an option's line of --help, its names and its value:
// "  -d, --dir KATALOG", "      --date RRRR-MM-DD", "  -h, --help".
std::string usage_names(const char* name, char letter, const char* value);

// What a switch's row does with the command line: sets its flag, a bool of
// the program's options, and takes it. switched_on<&PlanOptions::utc> stands
// for any row's function that takes the options and the value (and, for
// some programs, the option's name) and gives nothing or the refusal.
template <auto flag, class Options, class... Given>
std::optional<std::string> switched_on(Options& options, const Given&...) {
  options.*flag = true;
  return std::nullopt;
}

}  // namespace tarel

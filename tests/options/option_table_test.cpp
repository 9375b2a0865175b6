// A program's options as one table: getopt_long's lists made from its rows,
// each option read brought back to its row, the reader's refusals worded,
// the names of an option's line of --help, and the switches' one setter.
#include "options/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "options/option_reader.h"

namespace tarel {
namespace {

struct Row {
  const char* name;
  char letter;
  const char* value;
};

constexpr std::array<Row, 5> rows = {{
    {"dir", 'd', "KATALOG"},
    {"date", 0, "RRRR-MM-DD"},
    {"utc", 'u', nullptr},
    {"hide-pa", 0, nullptr},
    {"help", 'h', nullptr},
}};

// The rows that the reader's options come to, by their names, and
// "operand X" or "refused: REFUSAL" for the rest.
std::vector<std::string> rows_read(const std::vector<std::string>& args) {
  const OptionTable table(rows);
  std::vector<std::string> items;
  OptionReader reader(args);
  while (auto read = reader.next(table.short_options(), table.long_options())) {
    if (read->code == OptionReader::problem) {
      items.push_back("refused: " + option_refusal(*read));
      continue;
    }
    const std::optional<std::size_t> row = table.row_of(read->code);
    if (!row) {
      items.push_back("operand " + read->value);
      continue;
    }
    std::string item = rows[*row].name;
    if (!read->value.empty()) item += "=" + read->value;
    items.push_back(item);
  }
  return items;
}

TEST(OptionTable, ShortOptionsAreTheLettersWithTheirValues) { EXPECT_STREQ(OptionTable(rows).short_options(), "d:uh"); }

TEST(OptionTable, EveryFormOfAnOptionComesToItsRow) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> items;
  } cases[] = {
      {{"-d", "x"}, {"dir=x"}},
      {{"-dx"}, {"dir=x"}},
      {{"--dir=x"}, {"dir=x"}},
      {{"--di", "x"}, {"dir=x"}},
      {{"--date", "2027-03-15"}, {"date=2027-03-15"}},
      {{"-u", "--utc"}, {"utc", "utc"}},
      {{"-uh"}, {"utc", "help"}},
      {{"--hide"}, {"hide-pa"}},
      {{"--he"}, {"help"}},
      {{"word", "-5", "--", "-u"}, {"operand word", "operand -5", "operand -u"}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows_read(c.args), c.items) << c.args.front();
}

TEST(OptionTable, RefusalsNameTheOptionAsWrittenWithoutItsValue) {
  struct Case {
    std::vector<std::string> args;
    std::string refusal;
  } cases[] = {
      {{"--bogus"}, "nieznana opcja '--bogus'"},
      {{"--bogus=1"}, "nieznana opcja '--bogus'"},
      {{"--help=x"}, "nieznana opcja '--help'"},
      {{"--d", "x"}, "nieznana opcja '--d'"},  // --dir or --date
      {{"-x"}, "nieznana opcja '-x'"},
      {{"-ux"}, "nieznana opcja '-x'"},
      {{"--dir"}, "opcja --dir wymaga wartości"},
      {{"--di"}, "opcja --di wymaga wartości"},
      {{"-d"}, "opcja -d wymaga wartości"},
      {{"-ud"}, "opcja -d wymaga wartości"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> items = rows_read(c.args);
    const auto refused =
        std::find_if(items.begin(), items.end(), [](const std::string& item) { return item.starts_with("refused: "); });
    ASSERT_NE(refused, items.end()) << c.args.front();
    EXPECT_EQ(*refused, "refused: " + c.refusal) << c.args.front();
  }
}

TEST(OptionTable, UsageNamesTheLetterAndTheValue) {
  struct Case {
    Row row;
    const char* names;
  } cases[] = {
      {rows[0], "  -d, --dir KATALOG"},
      {rows[1], "      --date RRRR-MM-DD"},
      {rows[2], "  -u, --utc"},
      {rows[3], "      --hide-pa"},
  };
  for (const Case& c : cases) EXPECT_EQ(usage_names(c.row.name, c.row.letter, c.row.value), c.names);
}

struct Flags {
  bool utc = false, verbose = false;
};

TEST(OptionTable, ASwitchSetsItsOwnFlag) {
  // In a row that takes the value, and in one that takes its name too.
  using Take = std::optional<std::string> (*)(Flags&, const std::string&);
  using TakeNamed = std::optional<std::string> (*)(Flags&, const std::string&, const std::string&);
  const Take utc = switched_on<&Flags::utc>;
  const TakeNamed verbose = switched_on<&Flags::verbose>;
  Flags flags;
  EXPECT_EQ(utc(flags, ""), std::nullopt);
  EXPECT_TRUE(flags.utc);
  EXPECT_FALSE(flags.verbose);
  EXPECT_EQ(verbose(flags, "", "--verbose"), std::nullopt);
  EXPECT_TRUE(flags.verbose);
}

}  // namespace
}  // namespace tarel

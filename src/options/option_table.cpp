#include "options/option_table.h"

#include "messages/translation.h"

namespace tarel {

namespace {

// A long option's code is its letter, or, for a long name alone, its row's
// index beyond every character, so that the letter and the long name of an
// option come to the same row.
constexpr int long_only_codes = 256;

}  // namespace

void OptionTable::add(const char* name, char letter, bool takes_value) {
  const int row = static_cast<int>(long_options_.size());
  long_options_.push_back(
      {name, takes_value ? required_argument : no_argument, nullptr, letter ? letter : long_only_codes + row});
  if (letter) {
    short_options_ += letter;
    if (takes_value) short_options_ += ':';
  }
}

std::optional<std::size_t> OptionTable::row_of(int code) const {
  for (std::size_t k = 0; k + 1 < long_options_.size(); ++k)
    if (long_options_[k].val == code) return k;
  return std::nullopt;
}

std::string option_refusal(const ReadOption& read) {
  const std::string option = read.as_given.substr(0, read.as_given.find('='));
  if (read.problem == ReadOption::Problem::needs_value) return fill(tr("opcja {} wymaga wartości"), {option});
  return fill(tr("nieznana opcja '{}'"), {option});
}

std::string usage_names(const char* name, char letter, const char* value) {
  std::string names = letter ? std::string("  -") + letter + ", --" : std::string("      --");
  names += name;
  if (value) names += std::string(" ") + tr(value);
  return names;
}

}  // namespace tarel

#include "terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarel {
namespace {

std::wstring joined(const std::vector<std::wstring>& lines) {
  std::wstring all;
  for (const auto& line : lines) all += line + L" ";
  return all;
}

TEST(SizeNotice, TellsTheSizeTheNeedAndTheWayThereWithinTheTerminalsWidth) {
  struct Case {
    int columns, rows;
    std::size_t lines;
  };
  const std::vector<Case> cases = {
      {80, 24, 7},  // a stock xterm, screen, the Linux console: every line fits
      {79, 25, 7},
      {30, 10, 0},  // narrow: broken between words
      {8, 5, 0},    // narrower than some words: those are cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    const auto lines = size_notice(c.columns, c.rows);
    if (c.lines != 0) {
      EXPECT_EQ(lines.size(), c.lines);
    }
    for (const auto& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.columns)) << std::string(line.begin(), line.end());
      EXPECT_FALSE(line.empty());
      EXPECT_NE(line.front(), L' ');
    }
    if (c.columns < 30) continue;
    const std::wstring all = joined(lines);
    EXPECT_NE(all.find(L"teraz jest " + std::to_wstring(c.columns) + L" kolumn i " + std::to_wstring(c.rows)),
              std::wstring::npos);
    EXPECT_NE(all.find(L"co najmniej 80 kolumn i 25 wierszy"), std::wstring::npos);
    EXPECT_NE(all.find(L"Powiększ okno"), std::wstring::npos);
    EXPECT_NE(all.find(L"xterm -geometry 80x25"), std::wstring::npos);
  }
}

}  // namespace
}  // namespace tarel

#include "terminal/size_notice.h"

#include <algorithm>
#include <sstream>

namespace tarel {

namespace {

const std::wstring notice_paragraphs[] = {
    L"Okno terminala jest za małe.",
    L"Tarel potrzebuje co najmniej 80 kolumn i 25 wierszy,",
    L"teraz jest {columns} kolumn i {rows} wierszy.",
    L"Powiększ okno, aby kontynuować.",
    L"Okno xterm tej wielkości otwiera polecenie:",
    L"xterm -geometry 80x25",
    L"Ctrl+C kończy program.",
};

void replace(std::wstring& text, const std::wstring& field, int value) {
  auto at = text.find(field);
  if (at != std::wstring::npos) text.replace(at, field.size(), std::to_wstring(value));
}

// Greedy breaking between words: each line takes as many words as fit.
void break_into(std::vector<std::wstring>& lines, const std::wstring& paragraph, std::size_t width) {
  std::wistringstream words(paragraph);
  std::wstring word, line;
  while (words >> word) {
    if (word.size() > width) word.resize(width);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? L"" : L" ") + word;
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::wstring> size_notice(int columns, int rows) {
  const std::size_t width = static_cast<std::size_t>(std::max(columns, 1));
  std::vector<std::wstring> lines;
  for (std::wstring paragraph : notice_paragraphs) {
    replace(paragraph, L"{columns}", columns);
    replace(paragraph, L"{rows}", rows);
    break_into(lines, paragraph, width);
  }
  return lines;
}

}  // namespace tarel

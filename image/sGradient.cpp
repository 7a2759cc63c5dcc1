/*
 * Splits the text on semicolons, keeps the non-empty words until kMaxGradientSteps groups of five
 * are collected, then builds one step from each whole group.
 */
#include "image/sGradient.h"

#include <algorithm>

#include "platform/vcl/IniFiles.h"

namespace velour {

void ParseGradient(std::string_view text, TsGradArray& steps) {
  steps.clear();
  std::vector<std::string_view> words;
  size_t start = 0;
  // Uses <= so that text without a trailing separator still gives its last word; empty text gives
  // none.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    if (words.size() >= kMaxGradientSteps * 5) break;
    start = end + 1;
  }
  // For example, eleven words give two steps and the eleventh is ignored.
  const size_t count = words.size() / 5;
  steps.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    TsGradPie pie;
    pie.Color1 = std::max(vcl::StrToInt(words[5 * i]), 0);
    pie.Color2 = std::max(vcl::StrToInt(words[5 * i + 1]), 0);
    pie.Percent = static_cast<uint8_t>(std::clamp(vcl::StrToInt(words[5 * i + 2]), 0, 100));
    pie.Mode = vcl::StrToInt(words[5 * i + 3]);
    steps.push_back(pie);
  }
}

}  // namespace velour

// Fuzzes the options reader and the section reading: any bytes as an options
// text, read into section records with inheritance, merged with itself as
// CommonSections lines, and scanned for mask values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/IniFiles.h"
#include "skin/sMaskValues.h"
#include "skin/sSkinSections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The ini is built once and read by all three passes.
  const vcl::TMemIniFile ini(text);
  // Conversion errors from bad values are expected and swallowed; any other exception reaches the
  // fuzzer.
  try {
    velour::TsSkinData metrics;
    velour::ReadGlobalMetrics(ini, metrics);
  } catch (const vcl::EConvertError&) {
  }
  try {
    velour::TsGeneralDataArray sections = velour::ReadSectionRecords(ini);
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits the raw text on '\n' into at most 256 lines. When the text has no final newline, find
    // gives npos, min clamps it, and the last line runs to the end of the text.
    while (start < text.size() && lines.size() < 256) {
      const size_t end = std::min(text.find('\n', start), text.size());
      lines.emplace_back(text.substr(start, end - start));
      start = end + 1;
    }
    // Those same lines are merged as CommonSections into the records just read.
    velour::MergeCommonSections(velour::NormalizeCommonSections(lines), sections);
  } catch (const vcl::EConvertError&) {
  }
  // Passes every value of every key to the parser of its form. Errors are caught per value, so the
  // loop reaches every value.
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      const std::string value = ini.ReadString(section, key, "");
      velour::TsMaskData m;
      try {
        switch (velour::MaskValueForm(value)) {
          case velour::TsValueForm::Glyph: velour::ParseGlyphValue(value, m); break;
          case velour::TsValueForm::Border: velour::ParseBorderValue(value, m); break;
          case velour::TsValueForm::Texture: velour::ParseTextureValue(value, m); break;
          case velour::TsValueForm::Legacy: velour::ParseLegacyValue(value, m); break;
          case velour::TsValueForm::ImageFile: velour::SplitImageFileValue(value); break;
          default: break;
        }
      } catch (const vcl::EConvertError&) {
      }
    }
  }
  return 0;
}

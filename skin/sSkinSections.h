// Reading the options text into the skin model: GLOBALINFO metrics, one record
// per section with values inherited through PARENTCLASS, the expanded form of
// stored skins, and the merge of the manager's CommonSections lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/IniFiles.h"
#include "skin/sSkinData.h"
#include "skin/sStoredSkins.h"

namespace velour {

// Inherited lookups: a missing key ("?" for strings, -1 for integers, also an
// integer that does not convert) moves to the PARENTCLASS section; the chain
// ends at a parent exactly equal to its own section, a missing section, a
// section already visited or kMaxParentDepth steps; then the default applies.
std::string InheritedString(const vcl::TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def);
int32_t InheritedInteger(const vcl::TMemIniFile& ini, std::string_view section, std::string_view key, int32_t def);
bool InheritedBool(const vcl::TMemIniFile& ini, std::string_view section, std::string_view key);

// VERSION: a decimal number with "." whatever the locale; anything else
// (not finite included) gives 0.
double ReadSkinVersion(std::string_view text);

// The GLOBALINFO metrics in reading order. Strict integers that do not
// convert raise vcl::EConvertError. SkinFilesPath and Ready are left alone.
void ReadGlobalMetrics(const vcl::TMemIniFile& ini, TsSkinData& metrics);

// One record per section header (file order, duplicates included), masks
// indexes -1. A gradient word that is not an integer raises vcl::EConvertError.
TsGeneralDataArray ReadSectionRecords(const vcl::TMemIniFile& ini);

// The expanded sections of a stored skin without archive data; also copies its
// metrics into `metrics`.
TsGeneralDataArray ReadStoredSections(const TsStoredSkin& skin, TsSkinData& metrics);

// The manager's CommonSections lines as INI text, as every reader of them
// (the section merge, the mask reader and the pattern reader) sees it: each
// section once, from its first header (later headers of the same name, letter
// case ignored, are not read), and a key repeated under that header takes
// its first value.
struct TsCommonSectionsText {
  vcl::TMemIniFile Ini;
  // Distinct section names in the order of their first headers.
  std::vector<std::string> Sections;
  // Distinct keys of a section in the order of their first lines.
  std::vector<std::string> Keys(const std::string& section) const;
};
TsCommonSectionsText ReadCommonSectionsText(const std::vector<std::string>& lines);

// Appends the CommonSections sections that the skin lacks.
void MergeCommonSections(const std::vector<std::string>& lines, TsGeneralDataArray& sections);

// The CommonSections property's form of its lines: blanks removed from every
// line that is not empty and not a ";" comment.
std::vector<std::string> NormalizeCommonSections(const std::vector<std::string>& lines);

}  // namespace velour

#include "skin/sSkinSections.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

#include "platform/gfx/SysColors.h"

namespace velour {

using vcl::TMemIniFile;

namespace {

constexpr const char* kGlobalInfo = "GLOBALINFO";

// Walks the PARENTCLASS chain from `section` until `read` answers something
// other than `absent`.
template <typename T, typename Read>
T ThroughParents(const TMemIniFile& ini, std::string_view section, const T& absent, Read read) {
  std::unordered_set<std::string> visited;
  std::string current(section);
  for (int depth = 0; depth <= kMaxParentDepth; ++depth) {
    T value = read(current);
    if (value != absent) return value;
    if (!visited.insert(vcl::UpperCase(current)).second) break;
    const std::string parent = ini.ReadString(current, "PARENTCLASS", "?");
    if (parent == "?" || parent == current || !ini.SectionExists(parent)) break;
    current = parent;
  }
  return absent;
}

int16_t Low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF)); }

int16_t Lenient16(const TMemIniFile& ini, const char* key, int32_t def) {
  return Low16(ini.ReadInteger(kGlobalInfo, key, def));
}

int16_t Strict16(const TMemIniFile& ini, const char* key, int32_t def) {
  if (!ini.ValueExists(kGlobalInfo, key)) return Low16(def);
  return Low16(vcl::StrToInt(ini.ReadString(kGlobalInfo, key, "")));
}

void ParseGradients(TsGeneralData& d) {
  if (d.GradientData != " ") ParseGradient(d.GradientData, d.GradientItems);
  if (d.HotGradientData != " ") ParseGradient(d.HotGradientData, d.HotGradientItems);
}

TsFontColors FontColorsOfWords(const std::string& text) {
  std::vector<std::string_view> words;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const size_t end = std::min(rest.find(' '), rest.size());
    words.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  TsFontColors colors{0, -1, -1, -1, -1};
  if (words.size() != 5) return colors;
  TsFontColors parsed{};
  for (size_t i = 0; i < 5; ++i) {
    if (!vcl::TryStrToInt(words[i], parsed[i])) return colors;
  }
  return parsed;
}

}  // namespace

std::string InheritedString(const TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def) {
  const std::string absent = "?";
  std::string v = ThroughParents(ini, section, absent,
                                 [&](const std::string& s) { return ini.ReadString(s, key, "?"); });
  return v == "?" ? std::string(def) : v;
}

int32_t InheritedInteger(const TMemIniFile& ini, std::string_view section, std::string_view key, int32_t def) {
  const int32_t v =
      ThroughParents(ini, section, int32_t{-1}, [&](const std::string& s) { return ini.ReadInteger(s, key, -1); });
  return v == -1 ? def : v;
}

bool InheritedBool(const TMemIniFile& ini, std::string_view section, std::string_view key) {
  return vcl::UpperCase(InheritedString(ini, section, key, "")) == "TRUE";
}

double ReadSkinVersion(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return 0;
  return value;
}

void ReadGlobalMetrics(const TMemIniFile& ini, TsSkinData& m) {
  m.Version = ReadSkinVersion(ini.ReadString(kGlobalInfo, "VERSION", ""));
  m.Author = ini.ReadString(kGlobalInfo, "AUTHOR", "");
  m.Description = ini.ReadString(kGlobalInfo, "DESCRIPTION", "");
  m.BorderWidth = Lenient16(ini, "BORDERWIDTH", 4);
  m.TitleHeight = Lenient16(ini, "TITLEHEIGHT", 30);
  m.MaxTitleHeight = Lenient16(ini, "MAXHEIGHT", 0);
  if (m.MaxTitleHeight == 0) m.MaxTitleHeight = m.TitleHeight;
  m.FormOffset = Lenient16(ini, "FORMOFFSET", 8);
  m.CenterOffset = Lenient16(ini, "CENTEROFFSET", 0);
  m.BorderMode = Lenient16(ini, "BORDERMODE", 0);
  m.Shadow1Color = ini.ReadInteger(kGlobalInfo, "SHADOW1COLOR", 0);
  m.Shadow1Offset = Strict16(ini, "SHADOW1OFFSET", 0);
  m.Shadow1Blur = Strict16(ini, "SHADOW1BLUR", -1);
  m.Shadow1Transparency = Strict16(ini, "SHADOW1TRANSPARENCY", 0);
  m.TitleButtonSpacing = Lenient16(ini, "BISPACE", 0);
  m.TitleButtonVAlign = Lenient16(ini, "BIVALIGN", 0);
  m.TitleButtonsRight = Lenient16(ini, "BIRIGHT", 0);
  m.TitleButtonsLeft = Lenient16(ini, "BILEFT", 0);
  m.BorderColor = ini.ReadInteger(kGlobalInfo, "BORDERCOLOR", 0);
  m.TitleButtonsKeepHue = Lenient16(ini, "BIKEEPHUE", 0);
  m.CloseGlow = Strict16(ini, "BICONCLOSEGLOW", 0);
  m.CloseGlowMargin = Strict16(ini, "BICONCLOSEGLOWMARGIN", 0);
  m.MaxGlow = Strict16(ini, "BICONMAXGLOW", 0);
  m.MaxGlowMargin = Strict16(ini, "BICONMAXGLOWMARGIN", 0);
  m.MinGlow = Strict16(ini, "BICONMINGLOW", 0);
  m.MinGlowMargin = Strict16(ini, "BICONMINGLOWMARGIN", 0);
}

TsGeneralDataArray ReadSectionRecords(const TMemIniFile& ini) {
  TsGeneralDataArray records;
  const std::vector<std::string> names = ini.ReadSections();
  records.reserve(names.size());
  for (const std::string& name : names) {
    TsGeneralData d;
    d.SectionName = name;
    d.ParentClass = ini.ReadString(name, "PARENTCLASS", "");
    for (const TsIntField& f : kSectionIntFields) {
      int32_t v = InheritedInteger(ini, name, f.Key, f.Default);
      if (f.Read == TsIntRead::ToRGB) v = gfx::ColorToRGB(v);
      SetIntField(d, f, v);
    }
    for (size_t i = 0; i < 5; ++i) {
      d.FontColor[i] = InheritedInteger(ini, name, kFontColorKeys[i], kDefaultFontColors[i]);
      d.HotFontColor[i] = InheritedInteger(ini, name, kHotFontColorKeys[i], kDefaultFontColors[i]);
    }
    for (const TsBoolField& f : kSectionBoolFields) BoolField(d, f) = InheritedBool(ini, name, f.Key);
    d.GradientData = InheritedString(ini, name, "GRADIENTDATA", " ");
    d.HotGradientData = InheritedString(ini, name, "HOTGRADIENTDATA", "");
    ParseGradients(d);
    records.push_back(std::move(d));
  }
  return records;
}

TsGeneralDataArray ReadStoredSections(const TsStoredSkin& skin, TsSkinData& m) {
  m.Version = skin.Version;
  m.Author = skin.Author;
  m.Description = skin.Description;
  m.Shadow1Color = skin.Shadow1Color;
  m.Shadow1Offset = Low16(skin.Shadow1Offset);
  m.Shadow1Blur = Low16(skin.Shadow1Blur);
  m.Shadow1Transparency = Low16(skin.Shadow1Transparency);
  m.BorderColor = skin.BorderColor;
  TsGeneralDataArray records;
  for (int32_t i = 0; i < skin.GeneralData.Count(); ++i) {
    const TsSkinGeneral& g = skin.GeneralData.Items(i);
    TsGeneralData d;
    d.SectionName = g.SectionName;
    d.ParentClass = g.ParentClass;
    d.Color = g.Color;
    d.FontColor = FontColorsOfWords(g.FontColor);
    d.HotFontColor = FontColorsOfWords(g.HotFontColor);
    d.GiveOwnFont = g.GiveOwnFont;
    d.GlowCount = g.GlowCount;
    d.GlowMargin = g.GlowMargin;
    d.ReservedBoolean = g.ReservedBoolean;
    d.Transparency = g.Transparency;
    d.GradientPercent = g.GradientPercent;
    d.GradientData = g.GradientData;
    d.ImagePercent = g.ImagePercent;
    d.ShowFocus = g.ShowFocus;
    d.FadingEnabled = g.FadingEnabled;
    d.FadingIterations = g.FadingIterations;
    d.HotColor = g.HotColor;
    d.HotTransparency = g.HotTransparency;
    d.HotGradientPercent = g.HotGradientPercent;
    d.HotGradientData = g.HotGradientData;
    d.HotImagePercent = g.HotImagePercent;
    d.HotGlowColor = g.HotGlowColor;
    d.GlowColor = g.GlowColor;
    d.HotGlowSize = static_cast<uint8_t>(g.HotGlowSize & 0xFF);
    d.GlowSize = static_cast<uint8_t>(g.GlowSize & 0xFF);
    ParseGradients(d);
    records.push_back(std::move(d));
  }
  return records;
}

std::vector<std::string> NormalizeCommonSections(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) {
    if (line.empty() || line.front() == ';') {
      out.push_back(line);
      continue;
    }
    std::string packed;
    for (char c : line) {
      if (c != ' ') packed.push_back(c);
    }
    out.push_back(std::move(packed));
  }
  return out;
}

namespace {

// Keys that read 0 when a CommonSections section lacks them, so only an
// explicit -1 takes the parent's value.
bool ReadsZeroWhenMissing(std::string_view key) {
  return key == "GLOW" || key == "GLOWMARGIN" || key == "HGSIZE" || key == "GSIZE";
}

}  // namespace

TsCommonSectionsText ReadCommonSectionsText(const std::vector<std::string>& lines) {
  TsCommonSectionsText text;
  text.Ini.SetStrings(lines, vcl::TIniRepeats::FirstWins);
  std::unordered_set<std::string> seen;
  for (std::string& name : text.Ini.ReadSections()) {
    if (seen.insert(vcl::UpperCase(name)).second) text.Sections.push_back(std::move(name));
  }
  return text;
}

std::vector<std::string> TsCommonSectionsText::Keys(const std::string& section) const {
  std::vector<std::string> keys;
  std::unordered_set<std::string> seen;
  for (std::string& key : Ini.ReadSection(section)) {
    if (seen.insert(vcl::UpperCase(key)).second) keys.push_back(std::move(key));
  }
  return keys;
}

void MergeCommonSections(const std::vector<std::string>& lines, TsGeneralDataArray& sections) {
  if (lines.empty()) return;
  const TsCommonSectionsText common = ReadCommonSectionsText(lines);
  const TMemIniFile& ini = common.Ini;
  for (const std::string& s : common.Sections) {
    bool exists = false;
    for (const TsGeneralData& d : sections) exists = exists || d.SectionName == s;
    if (exists) continue;

    TsGeneralData d;
    d.SectionName = s;
    d.ParentClass = ini.ValueExists(s, "PARENTCLASS") ? vcl::UpperCase(ini.ReadString(s, "PARENTCLASS", ""))
                                                      : std::string("-1");
    const TsGeneralData* parent = nullptr;
    for (const TsGeneralData& p : sections) {
      if (vcl::UpperCase(p.SectionName) == d.ParentClass) {
        parent = &p;
        break;
      }
    }
    // Copy before appending: `parent` points into `sections`.
    const TsGeneralData parent_copy = parent ? *parent : TsGeneralData{};
    const auto given_int = [&](const char* key, int32_t& out) {
      out = ini.ReadInteger(s, key, ReadsZeroWhenMissing(key) ? 0 : -1);
      return out != -1;
    };
    const auto given_string = [&](const char* key, std::string& out) {
      if (!ini.ValueExists(s, key)) return false;
      out = ini.ReadString(s, key, "");
      return out != "?";
    };
    for (const TsIntField& f : kSectionIntFields) {
      int32_t v = 0;
      SetIntField(d, f, given_int(f.Key, v) ? v : parent ? GetIntField(parent_copy, f) : f.Default);
    }
    for (size_t i = 0; i < 5; ++i) {
      int32_t v = 0;
      d.FontColor[i] = given_int(kFontColorKeys[i], v) ? v : parent ? parent_copy.FontColor[i] : kDefaultFontColors[i];
      d.HotFontColor[i] =
          given_int(kHotFontColorKeys[i], v) ? v : parent ? parent_copy.HotFontColor[i] : kDefaultFontColors[i];
    }
    for (const TsBoolField& f : kSectionBoolFields) {
      std::string v;
      BoolField(d, f) = given_string(f.Key, v) ? vcl::UpperCase(v) == "TRUE" : parent && BoolField(parent_copy, f);
    }
    std::string v;
    d.GradientData = given_string("GRADIENTDATA", v) ? v : parent ? parent_copy.GradientData : " ";
    d.HotGradientData = given_string("HOTGRADIENTDATA", v) ? v : parent ? parent_copy.HotGradientData : "";
    ParseGradients(d);
    sections.push_back(std::move(d));
  }
}

}  // namespace velour

/*
 * Reads a skin's section records (colours, text colours, flags and gradients) from INI text or
 * from a stored skin, and merges extra CommonSections into them. A value that a section lacks is
 * taken from the sections of its PARENTCLASS chain, in order, as listed by ParentChain.
 * ReadSectionRecords reads each section's own keys once through OwnValuesCache and resolves every
 * record over those cached values. ReadGlobalMetrics fills the skin-wide metrics from GLOBALINFO
 * and cuts every integer except the two colours to 16 bits. Throughout, -1 and "?" mean "not
 * given", so a key set to exactly one of those values reads as absent.
 */
#include "skin/sSkinSections.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/gfx/SysColors.h"

namespace velour {

using vcl::TMemIniFile;

namespace {

constexpr const char* kGlobalInfo = "GLOBALINFO";

// The sections an inherited lookup from `section` reads, in order: the chain
// does not depend on the key, so a record's many keys share one walk.
std::vector<std::string> ParentChain(const TMemIniFile& ini, std::string_view section) {
  // The chain starts with the section itself and stops in any of these cases: PARENTCLASS is
  // missing or names the section itself, the parent is not a section, a name repeats (compared
  // upper-cased), or kMaxParentDepth + 1 entries have been added. For example, A→B→A yields [A, B,
  // A]. The repeated entry is pushed before the check ends the loop, so it only rereads keys that
  // already missed.
  std::vector<std::string> chain;
  std::vector<std::string> visited;
  std::string current(section);
  for (int depth = 0; depth <= kMaxParentDepth; ++depth) {
    chain.push_back(current);
    std::string upper = vcl::UpperCase(current);
    if (std::find(visited.begin(), visited.end(), upper) != visited.end()) break;
    visited.push_back(std::move(upper));
    // The default "?" separates a missing key from an empty value.
    std::string parent = ini.ReadString(current, "PARENTCLASS", "?");
    if (parent == "?" || parent == current || !ini.SectionExists(parent)) break;
    current = std::move(parent);
  }
  return chain;
}

std::string ChainString(const TMemIniFile& ini, const std::vector<std::string>& chain, std::string_view key,
                        std::string_view def) {
  for (const std::string& s : chain) {
    // The first section whose value is not "?" wins, so an empty value stops the walk, while a
    // literal "?" defers to the parent.
    std::string v = ini.ReadString(s, key, "?");
    if (v != "?") return v;
  }
  return std::string(def);
}

int32_t ChainInteger(const TMemIniFile& ini, const std::vector<std::string>& chain, std::string_view key,
                     int32_t def) {
  for (const std::string& s : chain) {
    // An explicit -1 counts as not given and defers to the next section in the chain.
    const int32_t v = ini.ReadInteger(s, key, -1);
    if (v != -1) return v;
  }
  return def;
}

bool ChainBool(const TMemIniFile& ini, const std::vector<std::string>& chain, std::string_view key) {
  // Only "TRUE", in any letter case, reads as true; a key missing from the whole chain reads as
  // false.
  return vcl::UpperCase(ChainString(ini, chain, key, "")) == "TRUE";
}

// Keeps the low 16 bits as a signed value. For example, 70000 gives 4464, 40000 gives -25536 and
// 65535 gives -1.
int16_t Low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF)); }

int16_t Lenient16(const TMemIniFile& ini, const char* key, int32_t def) {
  return Low16(ini.ReadInteger(kGlobalInfo, key, def));
}

int16_t Strict16(const TMemIniFile& ini, const char* key, int32_t def) {
  // The default is used only when the key is absent. A present value is parsed by StrToInt, not by
  // ReadInteger's own parsing, so StrToInt decides how a bad value is handled.
  if (!ini.ValueExists(kGlobalInfo, key)) return Low16(def);
  return Low16(vcl::StrToInt(ini.ReadString(kGlobalInfo, key, "")));
}

void ParseGradients(TsGeneralData& d) {
  // Only a description other than the single blank is parsed; otherwise the items are left as they
  // were.
  if (d.GradientData != " ") ParseGradient(d.GradientData, d.GradientItems);
  if (d.HotGradientData != " ") ParseGradient(d.HotGradientData, d.HotGradientItems);
}

// Splits the text on blanks, so runs of blanks count as one separator. For example, "1  2 3 4 5"
// gives [1,2,3,4,5]. Three words, or any word that is not an integer, gives {0,-1,-1,-1,-1}.
TsFontColors FontColorsOfWords(const std::string& text) {
  std::vector<std::string_view> words;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    // When the last word has no blank after it, find returns npos and min clamps the cut to the
    // end of the text.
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
  return ChainString(ini, ParentChain(ini, section), key, def);
}

int32_t InheritedInteger(const TMemIniFile& ini, std::string_view section, std::string_view key, int32_t def) {
  return ChainInteger(ini, ParentChain(ini, section), key, def);
}

bool InheritedBool(const TMemIniFile& ini, std::string_view section, std::string_view key) {
  return ChainBool(ini, ParentChain(ini, section), key);
}

double ReadSkinVersion(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // The whole text must be one finite number. "3.5" gives 3.5, while "", "3.5a", " 3.5" and "inf"
  // all give 0.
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
  // A MAXHEIGHT that is absent or 0 follows the title height. For example, TITLEHEIGHT=24 with no
  // MAXHEIGHT gives 24.
  if (m.MaxTitleHeight == 0) m.MaxTitleHeight = m.TitleHeight;
  m.FormOffset = Lenient16(ini, "FORMOFFSET", 8);
  m.CenterOffset = Lenient16(ini, "CENTEROFFSET", 0);
  m.BorderMode = Lenient16(ini, "BORDERMODE", 0);
  // The two colours are kept at their full 32 bits and are not cut by Low16.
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

namespace {

// The integer keys of a record: the field table, then the text colours and
// the hot text colours.
constexpr size_t kFieldCount = std::size(kSectionIntFields);
// The extra 10 slots are the five text colours followed by the five hot text colours, in the order
// IntKey maps them.
constexpr size_t kIntKeyCount = kFieldCount + 10;
// The string keys: the booleans, then the two gradient descriptions.
constexpr size_t kBoolCount = std::size(kSectionBoolFields);
// The extra 2 slots are GRADIENTDATA and HOTGRADIENTDATA.
constexpr size_t kStringKeyCount = kBoolCount + 2;

const char* IntKey(size_t k) {
  if (k < kFieldCount) return kSectionIntFields[k].Key;
  k -= kFieldCount;
  // Past the field table, offsets 0–4 select text colours and 5–9 select hot ones. For example,
  // kFieldCount + 7 gives kHotFontColorKeys[2].
  return k < 5 ? kFontColorKeys[k] : kHotFontColorKeys[k - 5];
}

const char* StringKey(size_t k) {
  if (k < kBoolCount) return kSectionBoolFields[k].Key;
  return k == kBoolCount ? "GRADIENTDATA" : "HOTGRADIENTDATA";
}

// What one section gives itself for every key a record reads (-1 and "?"
// when it gives nothing). Sections are parents of many records, so each is
// read once and the records walk their chains over these.
struct OwnValues {
  std::array<int32_t, kIntKeyCount> Ints{};
  std::array<std::string, kStringKeyCount> Strings;
};

// Where each key a record reads is kept in OwnValues: an integer slot, or a
// string slot offset by kIntKeyCount.
const std::unordered_map<std::string, size_t>& KeySlots() {
  // The table is built once, at the first call. For example, GRADIENTDATA maps to kIntKeyCount +
  // kBoolCount.
  static const std::unordered_map<std::string, size_t> slots = [] {
    std::unordered_map<std::string, size_t> m;
    for (size_t k = 0; k < kIntKeyCount; ++k) m.emplace(IntKey(k), k);
    for (size_t k = 0; k < kStringKeyCount; ++k) m.emplace(StringKey(k), kIntKeyCount + k);
    return m;
  }();
  return slots;
}

class OwnValuesCache {
 public:
  explicit OwnValuesCache(const TMemIniFile& ini) : ini_(ini) {}
  // Reads only the keys the section has (a handful), not every key a record
  // could read; values as the lookups of the reading rules find them.
  const OwnValues& Of(const std::string& section) {
    // The cache key is upper-cased, so names that differ only in case share one entry, read from
    // whichever spelling came first.
    auto [it, added] = cache_.try_emplace(vcl::UpperCase(section));
    if (!added) return it->second;
    OwnValues& own = it->second;
    own.Ints.fill(-1);
    own.Strings.fill("?");
    for (const std::string& key : ini_.ReadSection(section)) {
      // Key names match regardless of case; keys that no record reads are skipped.
      const auto slot = KeySlots().find(vcl::UpperCase(key));
      if (slot == KeySlots().end()) continue;
      std::string value = ini_.ReadString(section, key, "");
      if (slot->second < kIntKeyCount) {
        int32_t v = 0;
        // A value that is not an integer stores -1, so it reads as not given and the parent's
        // value is used.
        own.Ints[slot->second] = vcl::TryStrToInt(value, v, true) ? v : -1;
      } else {
        // Strings are stored as read, so an empty value counts as given.
        own.Strings[slot->second - kIntKeyCount] = std::move(value);
      }
    }
    return own;
  }

 private:
  const TMemIniFile& ini_;
  std::unordered_map<std::string, OwnValues> cache_;
};

}  // namespace

TsGeneralDataArray ReadSectionRecords(const TMemIniFile& ini) {
  TsGeneralDataArray records;
  const std::vector<std::string> names = ini.ReadSections();
  records.reserve(names.size());
  OwnValuesCache own(ini);
  std::vector<const OwnValues*> chain;
  for (const std::string& name : names) {
    TsGeneralData d;
    d.SectionName = name;
    d.ParentClass = ini.ReadString(name, "PARENTCLASS", "");
    chain.clear();
    // The pointers stay valid while Of adds entries, because unordered_map never moves its
    // elements on rehash.
    for (const std::string& s : ParentChain(ini, name)) chain.push_back(&own.Of(s));
    const auto integer_of = [&](size_t k, int32_t def) {
      for (const OwnValues* v : chain) {
        if (v->Ints[k] != -1) return v->Ints[k];
      }
      return def;
    };
    const auto text_of = [&](size_t k, std::string_view def) {
      for (const OwnValues* v : chain) {
        if (v->Strings[k] != "?") return v->Strings[k];
      }
      return std::string(def);
    };
    for (size_t k = 0; k < kFieldCount; ++k) {
      const TsIntField& f = kSectionIntFields[k];
      // The first section in the chain that gives the key wins, else the table's default. For
      // example, if X's parent Y alone sets COLOR=255, X reads 255.
      int32_t v = integer_of(k, f.Default);
      // The RGB conversion applies to inherited and default values as well as to the section's own
      // value.
      if (f.Read == TsIntRead::ToRGB) v = gfx::ColorToRGB(v);
      SetIntField(d, f, v);
    }
    for (size_t i = 0; i < 5; ++i) {
      // Both the text colours and the hot text colours fall back to kDefaultFontColors.
      d.FontColor[i] = integer_of(kFieldCount + i, kDefaultFontColors[i]);
      d.HotFontColor[i] = integer_of(kFieldCount + 5 + i, kDefaultFontColors[i]);
    }
    for (size_t k = 0; k < kBoolCount; ++k) {
      BoolField(d, kSectionBoolFields[k]) = vcl::UpperCase(text_of(k, "")) == "TRUE";
    }
    // The defaults differ: GradientData falls back to " " (no gradient) and HotGradientData falls
    // back to "".
    d.GradientData = text_of(kBoolCount, " ");
    d.HotGradientData = text_of(kBoolCount + 1, "");
    ParseGradients(d);
    records.push_back(std::move(d));
  }
  return records;
}

TsGeneralDataArray ReadStoredSections(const TsStoredSkin& skin, TsSkinData& m) {
  // Only these metrics come from the stored skin; the other fields of m keep whatever they held.
  m.Version = skin.Version;
  m.Author = skin.Author;
  m.Description = skin.Description;
  m.Shadow1Color = skin.Shadow1Color;
  m.Shadow1Offset = Low16(skin.Shadow1Offset);
  m.Shadow1Blur = Low16(skin.Shadow1Blur);
  m.Shadow1Transparency = Low16(skin.Shadow1Transparency);
  m.BorderColor = skin.BorderColor;
  TsGeneralDataArray records;
  // No PARENTCLASS lookup happens here; each record takes only its own stored values, in stored
  // order.
  for (int32_t i = 0; i < skin.GeneralData.Count(); ++i) {
    const TsSkinGeneral& g = skin.GeneralData.Items(i);
    TsGeneralData d;
    d.SectionName = g.SectionName;
    d.ParentClass = g.ParentClass;
    d.Color = g.Color;
    // The stored colours are text holding five numbers; malformed text gives the fallback colours
    // of FontColorsOfWords.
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
    // Only the low 8 bits are kept. For example, a stored 300 becomes 44.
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
    // Empty lines and lines starting with ';' pass through unchanged. Every other line loses all
    // its blanks, so "A = 1" becomes "A=1" and "[My Sec]" becomes "[MySec]"; tabs are kept.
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
  // The ini is filled with FirstWins for repeated entries.
  text.Ini.SetStrings(lines, vcl::TIniRepeats::FirstWins);
  std::unordered_set<std::string> seen;
  for (std::string& name : text.Ini.ReadSections()) {
    // Sections are de-duplicated regardless of case, keeping the first spelling and its position.
    if (seen.insert(vcl::UpperCase(name)).second) text.Sections.push_back(std::move(name));
  }
  return text;
}

std::vector<std::string> TsCommonSectionsText::Keys(const std::string& section) const {
  std::vector<std::string> keys;
  std::unordered_set<std::string> seen;
  for (std::string& key : Ini.ReadSection(section)) {
    // Keys are de-duplicated the same way, first spelling kept.
    if (seen.insert(vcl::UpperCase(key)).second) keys.push_back(std::move(key));
  }
  return keys;
}

void MergeCommonSections(const std::vector<std::string>& lines, TsGeneralDataArray& sections) {
  // Empty text leaves the records unchanged.
  if (lines.empty()) return;
  const TsCommonSectionsText common = ReadCommonSectionsText(lines);
  const TMemIniFile& ini = common.Ini;
  // The skin's own names and the first record of each upper-cased name, so
  // the merge costs one pass over the skin.
  std::unordered_set<std::string> names;
  std::unordered_map<std::string, size_t> first_upper;
  for (size_t i = 0; i < sections.size(); ++i) {
    names.insert(sections[i].SectionName);
    // try_emplace keeps the earliest record for each upper-cased name, so later duplicates cannot
    // become parents.
    first_upper.try_emplace(vcl::UpperCase(sections[i].SectionName), i);
  }
  for (const std::string& s : common.Sections) {
    // This check is case-sensitive, so a common section whose name differs from a skin section's
    // only in case is still appended.
    if (names.contains(s)) continue;

    TsGeneralData d;
    d.SectionName = s;
    // The parent is upper-cased to match the keys of first_upper. A missing PARENTCLASS gives
    // "-1", which matches only a section actually named "-1".
    d.ParentClass = ini.ValueExists(s, "PARENTCLASS") ? vcl::UpperCase(ini.ReadString(s, "PARENTCLASS", ""))
                                                      : std::string("-1");
    const auto found = first_upper.find(d.ParentClass);
    // The parent may also be a common section appended earlier in this loop, because first_upper
    // is extended at the end of each pass.
    const TsGeneralData* parent = found == first_upper.end() ? nullptr : &sections[found->second];
    // Copy before appending: `parent` points into `sections`.
    const TsGeneralData parent_copy = parent ? *parent : TsGeneralData{};
    // Returns true when the value read is not -1. A key that reads 0 when missing therefore counts
    // as given with 0.
    const auto given_int = [&](const char* key, int32_t& out) {
      out = ini.ReadInteger(s, key, ReadsZeroWhenMissing(key) ? 0 : -1);
      return out != -1;
    };
    // An absent key or a "?" value inherits; an empty value counts as given.
    const auto given_string = [&](const char* key, std::string& out) {
      if (!ini.ValueExists(s, key)) return false;
      out = ini.ReadString(s, key, "");
      return out != "?";
    };
    for (const TsIntField& f : kSectionIntFields) {
      int32_t v = 0;
      // The order is: the section's own value, else the parent's already-resolved field, else the
      // table default.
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
      // Without a value or a parent, the flag is false.
      BoolField(d, f) = given_string(f.Key, v) ? vcl::UpperCase(v) == "TRUE" : parent && BoolField(parent_copy, f);
    }
    std::string v;
    // With neither a value nor a parent, the same defaults as ReadSectionRecords apply: " " and
    // "".
    d.GradientData = given_string("GRADIENTDATA", v) ? v : parent ? parent_copy.GradientData : " ";
    d.HotGradientData = given_string("HOTGRADIENTDATA", v) ? v : parent ? parent_copy.HotGradientData : "";
    ParseGradients(d);
    names.insert(d.SectionName);
    // The index, unlike a pointer, stays valid after push_back reallocates, so a later common
    // section can name this one as its parent.
    first_upper.try_emplace(vcl::UpperCase(d.SectionName), sections.size());
    sections.push_back(std::move(d));
  }
}

}  // namespace velour

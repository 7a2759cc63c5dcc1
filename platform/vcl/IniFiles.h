// The memory INI reader of the class library.
//
// Reading rules: lines split at CR, LF or CR LF and trimmed of blanks and
// control characters; empty lines and ";" comments ignored; "[name]" starts a
// section (lines before the first header are dropped); "key=value" defines a
// key, other lines are kept but define nothing. Names compare without regard
// to letter case; a repeated section or key is found at its last occurrence,
// while the section list still names every occurrence in file order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Conversions.h"

namespace vcl {

// Which occurrence of a repeated section or key a lookup finds. Files keep the
// last; the lines of a string-list property (the manager's CommonSections)
// keep the first.
enum class TIniRepeats { LastWins, FirstWins };

class TMemIniFile {
 public:
  TMemIniFile() = default;
  explicit TMemIniFile(std::string_view text) { SetText(text); }

  void SetText(std::string_view text, TIniRepeats repeats = TIniRepeats::LastWins);
  // Reads the whole stream from its start.
  void LoadFromStream(TStream& stream);
  // Reads a file; raises EFOpenError when it cannot be read.
  void LoadFromFile(const std::string& path);
  // Lines of a string list, one INI line each.
  void SetStrings(const std::vector<std::string>& lines, TIniRepeats repeats = TIniRepeats::LastWins);

  // Every section header in file order, duplicates included.
  std::vector<std::string> ReadSections() const;
  // The keys of a section (the occurrence lookups find) in file order,
  // duplicates included.
  std::vector<std::string> ReadSection(std::string_view section) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Lenient: decimal, "$" or "0x" hexadecimal; anything else gives the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;

 private:
  // Maps looked up by a string_view, so a lookup need not build a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;
  struct Entry {
    std::string Key;
    std::string Value;
  };
  struct Section {
    std::string Name;
    std::vector<Entry> Entries;
    // Upper-cased key -> index of the entry lookups find.
    NameIndex Index;
  };
  const Section* Find(std::string_view section) const;
  const Entry* FindEntry(std::string_view section, std::string_view key) const;
  void AddLine(std::string_view line);
  void Clear(TIniRepeats repeats);

  TIniRepeats repeats_ = TIniRepeats::LastWins;
  std::vector<Section> sections_;
  // Upper-cased name -> index of the occurrence lookups find.
  NameIndex index_;
};

}  // namespace vcl

/*
 * Parses INI text into sections and keys held in memory and answers lookups on them. Every loader
 * clears the old contents and then feeds single lines to AddLine, which appends to sections_ and
 * to the last section's entries. Each level also has a hash index keyed by the upper-cased name.
 * The repeats mode chosen at load decides whether a later duplicate takes over that index. Lookups
 * upper-case the requested name with UpperName and go through the indexes, so they never scan the
 * vectors; the listing methods walk the vectors instead and so return duplicates.
 */
#include "platform/vcl/IniFiles.h"

namespace vcl {

// The repeats mode is stored here so that AddLine, which runs later, can apply it to every line of
// the load.
void TMemIniFile::Clear(TIniRepeats repeats) {
  sections_.clear();
  index_.clear();
  repeats_ = repeats;
}

void TMemIniFile::AddLine(std::string_view raw) {
  const std::string_view line = Trim(raw);
  if (line.empty() || line.front() == ';') return;
  // Trim has run first, so "  [ Main ]  " gives the section name "Main"; "[]" gives an empty name.
  if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
    Section s;
    s.Name = std::string(Trim(line.substr(1, line.size() - 2)));
    const std::string upper = UpperCase(s.Name);
    // The section is always appended; in FirstWins mode a later duplicate gets no index entry, so
    // lookups keep finding the first occurrence.
    if (repeats_ == TIniRepeats::LastWins || !index_.contains(upper)) index_[upper] = sections_.size();
    sections_.push_back(std::move(s));
    return;
  }
  // Key lines before any header have no section to go into and are dropped.
  if (sections_.empty()) return;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  Section& s = sections_.back();
  // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c"; "=x" gives an empty
  // key.
  Entry e{std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1)))};
  const std::string upper = UpperCase(e.Key);
  if (repeats_ == TIniRepeats::LastWins || !s.Index.contains(upper)) s.Index[upper] = s.Entries.size();
  s.Entries.push_back(std::move(e));
}

void TMemIniFile::SetText(std::string_view text, TIniRepeats repeats) {
  Clear(repeats);
  size_t start = 0;
  // The test is <= so that empty text still makes one (empty) AddLine call, and a break at the end
  // yields a final empty line, which AddLine ignores.
  while (start <= text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    AddLine(text.substr(start, end - start));
    if (end >= text.size()) break;
    // CR LF counts as one break; a lone CR or LF each end a line, so "a\r\rb" has an empty line
    // between a and b.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

void TMemIniFile::SetStrings(const std::vector<std::string>& lines, TIniRepeats repeats) {
  Clear(repeats);
  for (const std::string& line : lines) AddLine(line);
}

void TMemIniFile::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  // Reads from position 0 whatever the stream's position was.
  std::string text(static_cast<size_t>(stream.Size()), '\0');
  stream.ReadBuffer(text.data(), text.size());
  SetText(text);
}

void TMemIniFile::LoadFromFile(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {

// The upper case of a name for an index lookup: in a buffer of the caller for
// the usual short names (lookups run for every key of every section), in a
// string for long ones.
class UpperName {
 public:
  // The buffer path converts only ASCII a-z, which is enough for the usual short names.
  explicit UpperName(std::string_view text) {
    // Names up to 64 bytes fit the member buffer; longer ones use a string.
    if (text.size() <= sizeof buffer_) {
      for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        buffer_[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      }
      view_ = std::string_view(buffer_, text.size());
    } else {
      long_ = UpperCase(text);
      view_ = long_;
    }
  }
  // Copying would leave view_ pointing into the other object's buffer, so copies are forbidden.
  UpperName(const UpperName&) = delete;
  UpperName& operator=(const UpperName&) = delete;
  std::string_view View() const { return view_; }

 private:
  char buffer_[64];
  std::string long_;
  std::string_view view_;
};

}  // namespace

const TMemIniFile::Section* TMemIniFile::Find(std::string_view section) const {
  const UpperName upper(section);
  const auto it = index_.find(upper.View());
  // The index holds positions in sections_, which do not move until the next load.
  return it == index_.end() ? nullptr : &sections_[it->second];
}

const TMemIniFile::Entry* TMemIniFile::FindEntry(std::string_view section, std::string_view key) const {
  const Section* s = Find(section);
  if (!s) return nullptr;
  const UpperName upper(key);
  const auto it = s->Index.find(upper.View());
  return it == s->Index.end() ? nullptr : &s->Entries[it->second];
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_) names.push_back(s.Name);
  return names;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section)) {
    keys.reserve(s->Entries.size());
    for (const Entry& e : s->Entries) keys.push_back(e.Key);
  }
  return keys;
}

bool TMemIniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Entry* e = FindEntry(section, key);
  return e ? e->Value : std::string(def);
}

int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
  const Entry* e = FindEntry(section, key);
  int32_t value = 0;
  // Any value that TryStrToInt rejects, as well as a missing key, returns def.
  return e && TryStrToInt(e->Value, value, true) ? value : def;
}

}  // namespace vcl

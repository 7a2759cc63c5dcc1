/*
 * Implements the string lists. TStrings builds its text, comma-text, name=value, search and move
 * operations only from the virtual Count, Get, GetObject, PutObject, Insert, Delete, Clear and
 * Add, so a descendant need only store items. TStringList stores string/object pairs in a vector,
 * range-checks indices and, when sorted, keeps CompareText order by binary search. Its mutations
 * call Changed (Clear only when it removed something). Changed fires OnChange at once, or between
 * BeginUpdate and the matching EndUpdate records the change so that EndUpdate fires it once; bulk
 * operations bracket themselves in an update for that reason.
 */
#include "platform/vcl/Strings.h"

#include <algorithm>

#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Filer.h"

namespace vcl {

// Neither class publishes anything through DescribeClass; a list's lines travel through
// DefineProperties as the Strings property.
VCL_IMPLEMENT_CLASS(TStrings)
VCL_IMPLEMENT_CLASS(TStringList)

void TStrings::DescribeClass(TClassBuilder<TStrings>&) {}
void TStringList::DescribeClass(TClassBuilder<TStringList>&) {}

// Reads the object before Delete and puts it back after Insert, because Insert may start the new
// line with no object (TStringList's does).
void TStrings::Put(int32_t index, const std::string& s) {
  TObject* object = GetObject(index);
  Delete(index);
  Insert(index, s);
  PutObject(index, object);
}

// Appends at Count, so an unsorted list answers the new last index; TStringList overrides Add to
// place items in a sorted list.
int32_t TStrings::Add(const std::string& s) {
  const int32_t index = Count();
  Insert(index, s);
  return index;
}

// Uses the index Add answers, which in a sorted list is where the string landed rather than the
// end.
int32_t TStrings::AddObject(const std::string& s, TObject* object) {
  const int32_t index = Add(s);
  PutObject(index, object);
  return index;
}

int32_t TStrings::IndexOf(std::string_view s) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (SameText(Get(i), s)) return i;
  }
  return -1;
}

// Compares only the text before the first '='; a line without '=' never matches, so "a" finds
// "A=1" but not a bare "a" line.
int32_t TStrings::IndexOfName(std::string_view name) const {
  for (int32_t i = 0; i < Count(); ++i) {
    const std::string& line = Get(i);
    const size_t eq = line.find('=');
    if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name)) return i;
  }
  return -1;
}

int32_t TStrings::IndexOfObject(const TObject* object) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (GetObject(i) == object) return i;
  }
  return -1;
}

// Takes the string and object before Delete shifts the indices; to counts positions after the
// removal, e.g. moving 0 to 2 in [a,b,c] deletes to [b,c] and inserts to give [b,c,a]. The update
// bracket turns the three changes into one notification.
void TStrings::Move(int32_t from, int32_t to) {
  if (from == to) return;
  const std::string s = Get(from);
  TObject* object = GetObject(from);
  BeginUpdate();
  Delete(from);
  Insert(to, s);
  PutObject(to, object);
  EndUpdate();
}

// The object pointers are copied along with the strings, so both lists then refer to the same
// objects.
void TStrings::AddStrings(const TStrings& other) {
  BeginUpdate();
  for (int32_t i = 0; i < other.Count(); ++i) AddObject(other.Get(i), other.GetObject(i));
  EndUpdate();
}

// Every line, the last included, gets CR LF: ["a","b"] gives "a\r\nb\r\n" and an empty list gives
// "".
std::string TStrings::Text() const {
  std::string text;
  for (int32_t i = 0; i < Count(); ++i) text += Get(i) + "\r\n";
  return text;
}

// "a\r\nb\n\nc" yields a, b, "", c; a final terminator adds no empty line, so "a\r\n" yields just
// a.
void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    Add(std::string(text.substr(start, end - start)));
    // Only CR followed by LF is one break; LF CR counts as two, giving an empty line between.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  EndUpdate();
}

std::string TStrings::CommaText() const {
  std::string out;
  for (int32_t i = 0; i < Count(); ++i) {
    const std::string& s = Get(i);
    // An empty string is quoted too, so it survives as "" instead of vanishing; any byte up to
    // space, a comma or a quote forces quoting, e.g. say "hi" becomes "say ""hi""".
    const bool quote = s.empty() || std::any_of(s.begin(), s.end(), [](char c) {
      return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"';
    });
    if (i) out += ',';
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      out += c;
      if (c == '"') out += '"';
    }
    out += '"';
  }
  return out;
}

// An unquoted item ends at a comma or any byte up to space, so "a b,c" yields a, b, c; a quoted
// item runs to its closing quote with "" giving one quote, and an unterminated quote takes the
// rest of the text.
void TStrings::SetCommaText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  };
  skip_blanks();
  while (i < text.size()) {
    std::string item;
    if (text[i] == '"') {
      for (++i; i < text.size(); ++i) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        item += text[i];
      }
    } else {
      while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ' && text[i] != ',') item += text[i++];
    }
    Add(item);
    skip_blanks();
    // Consecutive commas give an empty item, since the next item reads nothing; a comma at the end
    // (blanks aside) adds one more empty item, so "a," yields a and "".
    if (i < text.size() && text[i] == ',') {
      ++i;
      skip_blanks();
      if (i >= text.size()) Add("");
    }
  }
  EndUpdate();
}

// Splits at the first '=', so "a=b=c" has name a and value b=c; a line without '=' has an empty
// name and value.
std::string TStrings::Names(int32_t index) const {
  const std::string& line = Get(index);
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int32_t index) const {
  const std::string& line = Get(index);
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::string TStrings::Values(std::string_view name) const {
  const int32_t index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

// Rewriting goes through Put, which keeps the object attached to that line.
void TStrings::SetValue(std::string_view name, const std::string& value) {
  const int32_t index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  const std::string line = std::string(name) + "=" + value;
  if (index >= 0) {
    Put(index, line);
  } else {
    Add(line);
  }
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(Count()));
  for (int32_t i = 0; i < Count(); ++i) out.push_back(Get(i));
  return out;
}

// Only the outermost EndUpdate notifies, and only if something changed meanwhile; at count zero it
// does nothing. The flag is cleared first so OnChange starts from a clean state.
void TStrings::EndUpdate() {
  if (update_count_ > 0 && --update_count_ == 0 && changed_while_updating_) {
    changed_while_updating_ = false;
    Changed();
  }
}

void TStrings::Changed() {
  if (update_count_ > 0) {
    changed_while_updating_ = true;
    return;
  }
  if (OnChange) OnChange(*this);
}

// Self-assignment returns early because Clear would empty the source before AddStrings copied it.
void TStrings::AssignFrom(const TPersistent& source) {
  const auto* other = dynamic_cast<const TStrings*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  if (other == this) return;
  BeginUpdate();
  Clear();
  AddStrings(*other);
  EndUpdate();
}

// The last argument decides writing: an empty list writes no Strings property; reading replaces
// the contents with one notification.
void TStrings::DefineProperties(TFiler& filer) {
  filer.DefineProperty(
      "Strings",
      [this](TValueReader& r) {
        const std::vector<std::string> lines = r.ReadStrings();
        BeginUpdate();
        Clear();
        for (const std::string& s : lines) Add(s);
        EndUpdate();
      },
      [this](TValueWriter& w) { w.WriteStrings(ToVector()); }, Count() > 0);
}

void TStringList::Check(int32_t index) const {
  if (index < 0 || index >= Count()) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStringList::Get(int32_t index) const {
  Check(index);
  return items_[static_cast<size_t>(index)].String;
}

// Replacing in place keeps the object; a sorted list refuses, since a new string could break the
// order.
void TStringList::Put(int32_t index, const std::string& s) {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  Check(index);
  items_[static_cast<size_t>(index)].String = s;
  Changed();
}

TObject* TStringList::GetObject(int32_t index) const {
  Check(index);
  return items_[static_cast<size_t>(index)].Object;
}

void TStringList::PutObject(int32_t index, TObject* object) {
  Check(index);
  items_[static_cast<size_t>(index)].Object = object;
  Changed();
}

// Index may equal Count, which appends; the new line starts with no object.
void TStringList::Insert(int32_t index, const std::string& s) {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  if (index < 0 || index > Count()) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, Item{s, nullptr});
  Changed();
}

void TStringList::Delete(int32_t index) {
  Check(index);
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

// Find gives the first equal item; with dupAccept the loop moves past all equal ones. E.g. adding
// BEAN to [apple, Bean, bean, cat] goes to index 3; dupIgnore instead answers 1 and inserts
// nothing.
int32_t TStringList::Add(const std::string& s) {
  if (!sorted_) return TStrings::Add(s);
  int32_t index = 0;
  if (Find(s, index)) {
    if (duplicates_ == TDuplicates::dupIgnore) return index;
    if (duplicates_ == TDuplicates::dupError) throw EStringListError("String list does not allow duplicates");
    // After the equal ones, so that equal strings keep the order they came in.
    while (index < Count() && CompareText(items_[static_cast<size_t>(index)].String, s) == 0) ++index;
  }
  items_.insert(items_.begin() + index, Item{s, nullptr});
  Changed();
  return index;
}

// Expects CompareText order. On equality it keeps searching left, so lo ends at the first equal
// item: "b" in [a,b,b,c] checks mid 1 (equal, hi 0), then mid 0 (less, lo 1), giving 1.
bool TStringList::Find(std::string_view s, int32_t& index) const {
  int32_t lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int c = CompareText(items_[static_cast<size_t>(mid)].String, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

int32_t TStringList::IndexOf(std::string_view s) const {
  if (!sorted_) return TStrings::IndexOf(s);
  int32_t index = 0;
  return Find(s, index) ? index : -1;
}

// Stable sort keeps equal strings, letter case ignored, in their prior order.
void TStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return CompareText(a.String, b.String) < 0; });
  Changed();
}

// Sorts before setting the flag, since Add and Find rely on the order; turning sorting off keeps
// the current order.
void TStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  if (sorted) Sort();
  sorted_ = sorted;
}

}  // namespace vcl


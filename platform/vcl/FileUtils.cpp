/*
 * Maps code-page file names to system paths and runs directory searches. FindFirst splits the
 * pattern into a directory and a mask and opens the directory into a shared Search held by the
 * record. FindNext then reads entries from it, filtering by mask and attribute. The directory
 * stays open until the last holder of the Search lets go or FindClose resets it.
 */
#include "platform/vcl/FileUtils.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/vcl/AnsiStrings.h"

namespace vcl {

// Owns the open directory; its destructor closes it.
struct TSearchRec::Search {
  DIR* Dir = nullptr;
  std::string Directory;  // system path with a trailing "/"
  std::string Mask;       // code page
  int32_t Attr = 0;
  ~Search() {
    if (Dir) closedir(Dir);
  }
};

namespace {

size_t LastDelimiter(std::string_view name) {
  for (size_t i = name.size(); i > 0; --i) {
    if (IsPathDelimiter(name[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

bool StatOf(std::string_view name, struct stat& st) {
  return !name.empty() && ::stat(ToSystemPath(name).c_str(), &st) == 0;
}

// "*" any run, "?" one character, letters without regard to case; "*.*"
// matches names without a dot too, as on the original platform.
bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*" || mask == "*") return true;
  // This is a backtracking match. star is the last "*" seen and back is the name position it has
  // absorbed up to; on a mismatch, the "*" takes one more character. Matching "a*c" against "abbc"
  // retries at the first b, then the second b, then matches c.
  size_t n = 0, m = 0, star = std::string_view::npos, back = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || LoCase(mask[m]) == LoCase(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      back = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++back;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Only trailing "*"s may be left over, so "ab*" accepts "ab".
  return m == mask.size();
}

}  // namespace

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

std::string ToSystemPath(std::string_view name) {
  std::string path = AnsiToUtf8(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool FileExists(std::string_view name) {
  struct stat st {};
  return StatOf(name, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view name) {
  struct stat st {};
  return StatOf(name, st) && S_ISDIR(st.st_mode);
}

std::string ExtractFilePath(std::string_view name) {
  const size_t d = LastDelimiter(name);
  return d == std::string_view::npos ? std::string() : std::string(name.substr(0, d + 1));
}

std::string ExtractFileName(std::string_view name) {
  const size_t d = LastDelimiter(name);
  return std::string(d == std::string_view::npos ? name : name.substr(d + 1));
}

std::string ExtractFileExt(std::string_view name) {
  const size_t d = LastDelimiter(name);
  const size_t dot = name.rfind('.');
  // A dot before the last delimiter belongs to a directory: "dir.x\file" has no extension.
  if (dot == std::string_view::npos || (d != std::string_view::npos && dot < d)) return {};
  return std::string(name.substr(dot));
}

std::string ChangeFileExt(std::string_view name, std::string_view ext) {
  const std::string old = ExtractFileExt(name);
  // Replaces the extension or, when there is none, appends ext.
  return std::string(name.substr(0, name.size() - old.size())) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view name) {
  if (!name.empty() && IsPathDelimiter(name.back())) return std::string(name);
  return std::string(name) + "\\";
}

int FindNext(TSearchRec& rec) {
  TSearchRec::Search* s = rec.Handle.get();
  // Also ends a search whose directory could not be opened.
  if (!s || !s->Dir) return 1;
  while (const dirent* e = readdir(s->Dir)) {
    // Skips ".", ".." and every other name starting with a dot.
    if (e->d_name[0] == '.') continue;
    const std::string name = Utf8ToAnsi(e->d_name);
    if (!MatchesMask(name, s->Mask)) continue;
    struct stat st {};
    // The mask is tested on the code-page name, but stat uses the raw system name; entries that
    // cannot be stat'ed are skipped.
    if (::stat((s->Directory + e->d_name).c_str(), &st) != 0) continue;
    const bool dir = S_ISDIR(st.st_mode);
    if (dir && (s->Attr & faDirectory) == 0) continue;
    rec.Name = name;
    rec.Size = dir ? 0 : static_cast<int64_t>(st.st_size);
    rec.Attr = dir ? faDirectory : 0;
    return 0;
  }
  return 1;
}

int FindFirst(std::string_view pattern, int32_t attr, TSearchRec& rec) {
  auto s = std::make_shared<TSearchRec::Search>();
  const std::string dir = ExtractFilePath(pattern);
  // A pattern without a directory searches the current one.
  s->Directory = ToSystemPath(dir.empty() ? "./" : dir);
  s->Mask = ExtractFileName(pattern);
  s->Attr = attr;
  s->Dir = opendir(s->Directory.c_str());
  rec.Handle = std::move(s);
  return FindNext(rec);
}

void FindClose(TSearchRec& rec) { rec.Handle.reset(); }

}  // namespace vcl

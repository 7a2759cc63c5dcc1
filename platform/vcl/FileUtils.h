// File names and directories. Names are code-page strings in which both "\"
// and "/" are path delimiters; they become system (UTF-8, "/") paths only
// when the file system is asked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vcl {

bool IsPathDelimiter(char c);
// The name as the file system takes it: "\" turned into "/", UTF-8.
std::string ToSystemPath(std::string_view name);

bool FileExists(std::string_view name);
bool DirectoryExists(std::string_view name);

// Up to and including the last delimiter ("" when there is none).
std::string ExtractFilePath(std::string_view name);
// After the last delimiter.
std::string ExtractFileName(std::string_view name);
// From the last "." that follows the last delimiter ("" when there is none).
std::string ExtractFileExt(std::string_view name);
std::string ChangeFileExt(std::string_view name, std::string_view ext);
// Adds "\" unless the name already ends with a delimiter.
std::string IncludeTrailingPathDelimiter(std::string_view name);

// Attributes of a found entry.
constexpr int32_t faDirectory = 0x10;
constexpr int32_t faAnyFile = 0x3F;

// One entry found by FindFirst/FindNext. Holds the open search; it closes
// with the record or with FindClose.
struct TSearchRec {
  std::string Name;  // code page
  int64_t Size = 0;
  int32_t Attr = 0;
  struct Search;
  std::shared_ptr<Search> Handle;
};

// Searches pattern ("dir\*.*", "dir/*.vsz": the directory part, then a mask of
// "*" and "?"; "*.*" matches every name) in the file system's order, skipping
// names that begin with ".". Directories are found only when attr includes
// faDirectory. Returns 0 when an entry was found, non-zero otherwise.
int FindFirst(std::string_view pattern, int32_t attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);

}  // namespace vcl

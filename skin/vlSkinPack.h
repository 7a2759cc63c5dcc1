// The skin package archive ("VSzf"): the reader that unpacks an archive into
// memory, OpenPackageFile, and the writer used by the skin tool.
//
// Layout, all integers 32-bit signed little-endian: "VSzf", the member count,
// then per member the name length, the name, the unpacked size and one zlib
// stream. Nothing marks where a stream ends but the stream itself.
//
// Every size in an archive comes from outside: counts, name lengths and sizes
// are checked against the bytes present and against the caps below before
// anything is allocated, and the output of each stream is bounded by its
// declared size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/vcl/Classes.h"

namespace velour {

// The error of a source that is not a package archive.
class EvlNotPackage : public vcl::Exception {
 public:
  EvlNotPackage() : Exception("Loaded data is not packed Velour file") {}
};

// An archive whose members cannot be read: sizes beyond the caps or the data,
// a broken zlib stream, a stream longer than its declared size.
class EvlCorruptPackage : public vcl::Exception {
 public:
  using Exception::Exception;
};

inline constexpr int32_t kMaxMemberNameLength = 1024;
inline constexpr int64_t kMaxMemberSize = int64_t{64} << 20;
inline constexpr int64_t kMaxArchiveUnpackedSize = int64_t{256} << 20;
inline constexpr int64_t kMaxPackageFileSize = int64_t{256} << 20;

struct TvlImageItem {
  std::string MemberName;
  // The name's extension, upper-cased, is ".BMP".
  bool BitmapFlag = false;
  std::unique_ptr<vcl::TMemoryStream> Content;
};
using TvlImageItems = std::vector<TvlImageItem>;

class TvlSkinConvertor {
 public:
  TvlSkinConvertor() = default;
  ~TvlSkinConvertor() { Clear(); }
  TvlSkinConvertor(const TvlSkinConvertor&) = delete;
  TvlSkinConvertor& operator=(const TvlSkinConvertor&) = delete;

  // Reads the archive from Source. Raises EvlNotPackage (after Clear()) for a
  // wrong magic, EvlCorruptPackage for broken members and vcl::EReadError for
  // a stream that yields fewer bytes than declared. Members read before an
  // error stay until Clear().
  void Unpack();
  // Frees the members and the options stream, and Source when owned.
  void Clear();

  // A source the reader owns, or one it only borrows (a stored skin's Data):
  // a borrowed source is never freed by the reader.
  void SetSource(std::unique_ptr<vcl::TStream> source);
  void BorrowSource(vcl::TStream* source);
  void ReleaseSource();
  vcl::TStream* Source() const { return source_; }

  int32_t LastIndex = -1;
  TvlImageItems Members;
  std::unique_ptr<vcl::TMemoryStream> OptionsStream;

 private:
  vcl::TStream* source_ = nullptr;
  std::unique_ptr<vcl::TStream> owned_source_;
};

// Reads a package file into a reader: nothing when the file does not exist;
// else the reader is cleared (or created), loaded from the file and unpacked;
// with `release` the file's bytes are dropped afterwards. On any error the
// reader variable is emptied and the error raised. Only regular files up to
// kMaxPackageFileSize are read (EvlCorruptPackage otherwise).
void OpenPackageFile(const std::string& file_name, std::unique_ptr<TvlSkinConvertor>& reader, bool release);

// One member as stored: its name exactly and its unpacked bytes.
struct TvlPackMember {
  std::string Name;
  std::vector<uint8_t> Content;
};

// Walks the members of an archive in order, with the same checks as Unpack.
// `visit` receives each member's name and bytes.
void ReadPackageMembers(vcl::TStream& source,
                        const std::function<void(std::string name, std::vector<uint8_t> content)>& visit);

// Writes an archive of the members in the given order, each compressed as one
// zlib stream with the default compression.
std::vector<uint8_t> WritePackage(std::span<const TvlPackMember> members);

// True when the name's extension (after the last "." that follows the last
// "/" or "\"), upper-cased, equals `ext` (given in capitals, with its dot).
bool HasExtension(const std::string& name, const char* ext);

}  // namespace velour

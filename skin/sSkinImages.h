// Where a skin's image files come from (archive members or files of the skin
// folder) and how they are decoded into the pixel formats painters read.
//
// Decoding never fails loudly: a file that does not decode is a missing image,
// and missing skin elements are never errors.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "skin/vlSkinPack.h"

namespace velour {

// The largest image file read from a skin folder.
inline constexpr int64_t kMaxSkinFileSize = int64_t{64} << 20;

class TsSkinFiles {
 public:
  using Decoder = std::unique_ptr<vcl::TBitmap> (*)(const std::vector<uint8_t>&);

  virtual ~TsSkinFiles() = default;
  // The bytes of the file named as given, or nothing.
  virtual std::optional<std::vector<uint8_t>> Find(const std::string& name) const = 0;
  // The file named as given, decoded by `decode`, or nothing.
  virtual std::unique_ptr<vcl::TBitmap> Decode(const std::string& name, Decoder decode) const;
  // As Decode, for files that cost more to decode than to copy (PNG, JPEG):
  // skins name one file from several keys (a glow image for every button
  // section), so each file is decoded once and every use gets a copy.
  std::unique_ptr<vcl::TBitmap> Image(const std::string& name, Decoder decode) const;

 private:
  // Null for a file that is missing or does not decode.
  mutable std::map<std::pair<std::string, Decoder>, std::unique_ptr<vcl::TBitmap>> decoded_;
};

// Members of an unpacked archive: the member whose upper-cased name equals
// the name exactly as given.
class TsPackageFiles : public TsSkinFiles {
 public:
  explicit TsPackageFiles(const TvlSkinConvertor& reader) : reader_(reader) {}
  std::optional<std::vector<uint8_t>> Find(const std::string& name) const override;
  // Decodes the member's own bytes, without a copy of them.
  std::unique_ptr<vcl::TBitmap> Decode(const std::string& name, Decoder decode) const override;

 private:
  const TvlImageItem* Member(const std::string& name) const;

  const TvlSkinConvertor& reader_;
};

// Files of a skin folder.
class TsFolderFiles : public TsSkinFiles {
 public:
  explicit TsFolderFiles(std::string folder) : folder_(std::move(folder)) {}
  std::optional<std::vector<uint8_t>> Find(const std::string& name) const override;

 private:
  std::string folder_;
};

// Turns "\" into "/" (both are separators here).
std::string NativePath(std::string path);

// A name looked up inside a skin folder. Skins come from a system whose file
// names ignore letter case, so each part of the name is taken as written when
// such an entry exists, else as the single entry that differs from it only in
// letter case. Two or more such entries and none written exactly: none is
// taken (which one was meant cannot be told) and they are listed.
struct TsFolderMatch {
  std::optional<std::string> Path;
  std::vector<std::string> Ambiguous;
};
// `relative` uses "/" or "\" between its parts; it is not checked for ".."
// (ResolveSkinFile does that).
TsFolderMatch FindInFolder(const std::string& folder, const std::string& relative);
// The file a skin names, or nothing when the name is refused. A name holding
// ":" is a full path; it is used only when it is absolute here, so a drive
// letter path never resolves. Any other name is relative to the folder and
// may not climb out of it (no leading separator, no ".." component); it is
// found as FindInFolder finds it (the name as written when nothing matches).
std::optional<std::string> ResolveSkinFile(const std::string& folder, const std::string& name);
// A regular file's bytes when it is at most `cap` bytes; nothing otherwise.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, int64_t cap);

// Decoders; nothing when the bytes do not decode or the image is empty.
// BMP keeps its format (callers convert); PNG becomes 32-bit with transparent
// white cleared to transparent black; JPEG becomes 24-bit.
std::unique_ptr<vcl::TBitmap> DecodeBmp(const std::vector<uint8_t>& bytes);
std::unique_ptr<vcl::TBitmap> DecodePng(const std::vector<uint8_t>& bytes);
std::unique_ptr<vcl::TBitmap> DecodeJpeg(const std::vector<uint8_t>& bytes);

}  // namespace velour

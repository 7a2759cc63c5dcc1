/*
 * Supplies a skin's image files, either from an unpacked archive or from a folder, and turns their
 * bytes into bitmaps. TsSkinFiles::Image caches one decoded bitmap per name and decoder and hands
 * out copies. On a first request it calls the virtual Decode, which by default decodes what the
 * virtual Find returns. Folder lookups pass through ResolveSkinFile, which refuses names that
 * leave the folder, then FindInFolder, which matches each path part regardless of letter case, and
 * finally ReadRegularFile, which caps the size. The three decoders catch decoding exceptions and
 * return null for bad or empty images.
 */
#include "skin/sSkinImages.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "image/sPixels.h"
#include "image/vlPNG.h"
#include "platform/gfx/ImageFiles.h"
#include "platform/vcl/IniFiles.h"

namespace velour {

std::unique_ptr<vcl::TBitmap> TsSkinFiles::Decode(const std::string& name, Decoder decode) const {
  const std::optional<std::vector<uint8_t>> bytes = Find(name);
  // A missing file yields null without calling the decoder.
  return bytes ? decode(*bytes) : nullptr;
}

std::unique_ptr<vcl::TBitmap> TsSkinFiles::Image(const std::string& name, Decoder decode) const {
  // The key pairs the name with the decoder pointer, so one file asked for as PNG and as BMP gives
  // two entries. A failed decode is cached as null, so later requests neither reread nor decode
  // the file again.
  auto [it, added] = decoded_.try_emplace({name, decode});
  if (added) it->second = Decode(name, decode);
  // Each caller gets a newly constructed bitmap built from the cached one, and the cache keeps
  // ownership of the original.
  return it->second ? std::make_unique<vcl::TBitmap>(*it->second) : nullptr;
}

namespace {

// The member name upper-cased equals `name` as given.
bool IsMemberNamed(const std::string& member, const std::string& name) {
  // Only ASCII a to z are upper-cased, so the given name must already be upper-case to match. For
  // example, member "glow.png" matches "GLOW.PNG" but not "Glow.png".
  if (member.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = member[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != name[i]) return false;
  }
  return true;
}

}  // namespace

const TvlImageItem* TsPackageFiles::Member(const std::string& name) const {
  for (const TvlImageItem& item : reader_.Members) {
    // Members without Content are skipped, and the first match wins when names repeat.
    if (item.Content && IsMemberNamed(item.MemberName, name)) return &item;
  }
  return nullptr;
}

std::optional<std::vector<uint8_t>> TsPackageFiles::Find(const std::string& name) const {
  const TvlImageItem* item = Member(name);
  // Find hands back its own byte vector, while Decode below passes the member's bytes straight to
  // the decoder.
  return item ? std::optional<std::vector<uint8_t>>(item->Content->Bytes()) : std::nullopt;
}

std::unique_ptr<vcl::TBitmap> TsPackageFiles::Decode(const std::string& name, Decoder decode) const {
  const TvlImageItem* item = Member(name);
  return item ? decode(item->Content->Bytes()) : nullptr;
}

std::optional<std::vector<uint8_t>> TsFolderFiles::Find(const std::string& name) const {
  // Without a folder there are no files: nothing is looked up relative to
  // whatever the current directory happens to be.
  if (folder_.empty()) return std::nullopt;
  // Absolute names and names with a ".." part are refused, and a refused name reads as a missing
  // file.
  const std::optional<std::string> path = ResolveSkinFile(folder_, name);
  if (!path) return std::nullopt;
  return ReadRegularFile(*path, kMaxSkinFileSize);
}

std::string NativePath(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

TsFolderMatch FindInFolder(const std::string& folder, const std::string& relative) {
  std::string path = NativePath(folder);
  const std::string native = NativePath(relative);
  size_t start = 0;
  while (start < native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    const std::string part = native.substr(start, end - start);
    start = end + 1;
    // Empty parts from doubled or trailing separators are skipped, so "a//b/" walks "a" and then
    // "b".
    if (part.empty()) continue;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    struct stat st {};
    // A part spelled exactly as written is taken without listing the directory, even when case
    // variants of it also exist.
    if (stat((path + part).c_str(), &st) == 0) {
      path += part;
      continue;
    }
    std::vector<std::string> found;
    // With an empty folder the first part is searched in the current directory.
    if (DIR* d = opendir(path.empty() ? "." : path.c_str())) {
      while (const dirent* e = readdir(d)) {
        if (vcl::SameText(e->d_name, part)) found.emplace_back(e->d_name);
      }
      closedir(d);
    }
    // No match gives no path and an empty list. Two or more give no path and the sorted
    // candidates, for example "GLOW.PNG" and "Glow.png" for the part "glow.png".
    if (found.size() != 1) {
      std::sort(found.begin(), found.end());
      return {std::nullopt, found.size() > 1 ? std::move(found) : std::vector<std::string>{}};
    }
    // The on-disk spelling is appended, so the result carries each entry's real letter case.
    path += found.front();
  }
  return {std::move(path), {}};
}

std::optional<std::string> ResolveSkinFile(const std::string& folder, const std::string& name) {
  const std::string native = NativePath(name);
  // Embedded NULs are refused because the path goes to C calls that would cut it short there.
  if (native.empty() || native.find('\0') != std::string::npos) return std::nullopt;
  // The ':' test looks at the raw name. A full path is returned as it is, without the ".." check
  // or the folder lookup below.
  if (name.find(':') != std::string::npos) {
    if (native.front() != '/') return std::nullopt;
    return native;
  }
  if (native.front() == '/') return std::nullopt;
  size_t start = 0;
  // Using <= also visits the empty part after a final '/'. Each part is compared whole, so "..a"
  // passes while "a/../b" is refused.
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    if (native.compare(start, end - start, "..") == 0 && end - start == 2) return std::nullopt;
    start = end + 1;
  }
  // When a part is missing or ambiguous, the result falls back to the folder joined with the name
  // as written.
  if (std::optional<std::string> found = FindInFolder(folder, native).Path) return found;
  std::string base = NativePath(folder);
  if (!base.empty() && base.back() != '/') base.push_back('/');
  return base + native;
}

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::string& path, int64_t cap) {
  // Opened without blocking, so a FIFO named like an image cannot stall the load.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::vector<uint8_t>> result;
  // Directories, devices and FIFOs are rejected here by file type after the open. The cap is
  // checked against the size reported at this moment.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= cap) {
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // The loop repeats because read may return less than was asked. An error or an early end stops
    // it, and the vector is cut to the bytes that arrived, so a file that shrank in the meantime
    // gives its shorter content.
    while (done < bytes.size()) {
      const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    result = std::move(bytes);
  }
  close(fd);
  return result;
}

namespace {

std::unique_ptr<vcl::TBitmap> NonEmpty(std::unique_ptr<vcl::TBitmap> bmp) {
  if (!bmp || bmp->Width() <= 0 || bmp->Height() <= 0) return nullptr;
  return bmp;
}

// A PNG's colour-key transparency (tRNS of grey and RGB images) becomes alpha
// once the image is 32-bit.
void KeyToAlpha(vcl::TBitmap& bmp, TColor key) {
  // Only the RGB bits are compared. The caller has already made the bitmap 32-bit, so each scan
  // line holds TsPixel values.
  for (int32_t y = 0; y < bmp.Height(); ++y) {
    auto* row = reinterpret_cast<TsPixel*>(bmp.ScanLine(y));
    for (int32_t x = 0; x < bmp.Width(); ++x) {
      if ((ColorOf(row[x]) & 0xFFFFFF) == key) row[x].A = 0;
    }
  }
}

}  // namespace

std::unique_ptr<vcl::TBitmap> DecodeBmp(const std::vector<uint8_t>& bytes) {
  try {
    auto bmp = std::make_unique<vcl::TBitmap>();
    bmp->Image() = gfx::ReadBmp(bytes);
    return NonEmpty(std::move(bmp));
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<vcl::TBitmap> DecodePng(const std::vector<uint8_t>& bytes) {
  try {
    TPNGImage png;
    vcl::TMemoryStream stream(bytes);
    png.LoadFromStream(stream);
    auto bmp = std::make_unique<vcl::TBitmap>();
    bmp->Assign(png);
    // Only images that are not 32-bit can carry a colour key. The key and its flag are read before
    // the conversion and applied after it.
    if (bmp->PixelFormat() != vcl::pf32bit) {
      const bool keyed = bmp->Transparent();
      const TColor key = bmp->TransparentColor() & 0xFFFFFF;
      bmp->SetPixelFormat(vcl::pf32bit);
      if (keyed) KeyToAlpha(*bmp, key);
    }
    ClearTransparentWhite(*bmp);
    return NonEmpty(std::move(bmp));
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<vcl::TBitmap> DecodeJpeg(const std::vector<uint8_t>& bytes) {
  try {
    auto bmp = std::make_unique<vcl::TBitmap>();
    bmp->Image() = gfx::ReadJpeg(bytes);
    // Any other format is converted, so callers always receive 24-bit JPEG bitmaps.
    if (bmp->PixelFormat() != vcl::pf24bit) bmp->SetPixelFormat(vcl::pf24bit);
    return NonEmpty(std::move(bmp));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace velour

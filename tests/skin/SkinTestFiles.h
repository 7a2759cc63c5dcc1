// Small skin files built in the tests: archives (also broken ones), BMP, PNG
// and JPEG images, and skin folders in a temporary directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/Types.h"
#include "skin/vlSkinPack.h"

namespace velour::test {

using Bytes = std::vector<uint8_t>;

// Appends archive fields as written, hostile values included.
class ArchiveBuilder {
 public:
  ArchiveBuilder& Magic(const std::string& magic = "VSzf");
  ArchiveBuilder& Int(int32_t v);
  ArchiveBuilder& Raw(const Bytes& bytes);
  ArchiveBuilder& Text(const std::string& text);
  // name length, name, size, zlib stream of the content.
  ArchiveBuilder& Member(const std::string& name, const Bytes& content);
  Bytes Build() const { return bytes_; }

 private:
  Bytes bytes_;
};

Bytes ToBytes(const std::string& text);
Bytes Zlib(const Bytes& content);
// A whole archive of named members.
Bytes Archive(const std::vector<TvlPackMember>& members);

// A 24-bit BMP of one colour (or a 32-bit one), w x h.
Bytes SolidBmp(int32_t w, int32_t h, gfx::TColor color);
// An RGBA PNG of one colour and alpha.
Bytes SolidPng(int32_t w, int32_t h, gfx::TColor color, uint8_t alpha);
// A baseline JPEG of one colour.
Bytes SolidJpeg(int32_t w, int32_t h, gfx::TColor color);

// A fresh directory under the test output folder, removed on destruction.
class TempDir {
 public:
  explicit TempDir(const std::string& name);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& relative, const Bytes& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace velour::test

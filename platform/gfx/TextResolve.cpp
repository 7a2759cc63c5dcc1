// ResolveFont: the fallback chain of Text.h and the cache of resolved faces.
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/gfx/FontFiles.h"
#include "platform/gfx/FontGlyph.h"
#include "platform/gfx/FontOutline.h"
#include "platform/gfx/FontSymbols.h"
#include "platform/gfx/Text.h"

namespace gfx {

namespace {

struct LogFontHash {
  size_t operator()(const LogFont& f) const {
    size_t h = std::hash<std::string>{}(f.FaceName);
    for (const int64_t v : {int64_t{f.Height}, int64_t{f.Escapement}, int64_t{f.Orientation}, int64_t{f.Weight},
                            int64_t{f.Italic}, int64_t{f.Underline}, int64_t{f.StrikeOut}, int64_t{f.CharSet}}) {
      h = h * 1000003u ^ std::hash<int64_t>{}(v);
    }
    return h;
  }
};

// Logical fonts come from a handful of controls; a program that makes an
// unbounded number of them only costs a cache restart now and then.
constexpr size_t kFaceCacheLimit = 256;

std::shared_ptr<const FontFace> Resolve(const LogFont& font) {
  const bool bold = WantsBold(font);
  const bool italic = font.Italic;
  const std::string name = NormalisedFaceName(font.FaceName);
  if (name == "webdings" || name == "marlett") return MakeSymbolFace(font, SymbolSet::TitleButtons);

  if (const auto pinned = PinnedFontFile(font.FaceName, bold, italic)) {
    if (auto face = OpenOutlineFace(font, *pinned)) return face;
  } else if (const auto family = MatchFontFamily(font.FaceName, bold, italic, true)) {
    if (auto face = OpenOutlineFace(font, *family)) return face;
  }
  if (auto face = OpenOutlineFace(font, DefaultFontFile(bold, italic))) return face;
  for (const char* family : {"DejaVu Sans", "sans-serif"}) {
    if (const auto match = MatchFontFamily(family, bold, italic, false)) {
      if (auto face = OpenOutlineFace(font, *match)) return face;
    }
  }
  return MakeSymbolFace(font, SymbolSet::Blank);
}

}  // namespace

std::shared_ptr<const FontFace> ResolveFont(const LogFont& font) {
  static std::mutex mutex;
  static std::unordered_map<LogFont, std::shared_ptr<const FontFace>, LogFontHash> cache;
  {
    std::lock_guard lock(mutex);
    if (const auto found = cache.find(font); found != cache.end()) return found->second;
  }
  // Opening a face reads a file; other threads need not wait for it.
  auto face = Resolve(font);
  std::lock_guard lock(mutex);
  if (cache.size() >= kFaceCacheLimit) cache.clear();
  return cache.try_emplace(font, std::move(face)).first->second;
}

}  // namespace gfx

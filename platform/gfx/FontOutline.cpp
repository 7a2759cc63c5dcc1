#include "platform/gfx/FontOutline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/gfx/FontGlyph.h"

namespace gfx {

namespace {

// One FreeType library for the process, alive as long as any face made
// from it (faces may outlive a function-local static). FreeType wants face
// creation and destruction serialised on a library; each face has its own
// lock for glyphs.
struct Library {
  std::mutex mutex;
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  ~Library() {
    if (handle != nullptr) FT_Done_FreeType(handle);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

std::shared_ptr<Library> FreeType() {
  static const auto library = std::make_shared<Library>();
  return library;
}

struct FaceDeleter {
  std::shared_ptr<Library> library;
  void operator()(FT_Face face) const {
    std::lock_guard lock(library->mutex);
    FT_Done_Face(face);
  }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// A glyph cache holds at most this many glyphs; past it the cache starts
// over (glyphs in use stay alive through their shared pointers).
constexpr size_t kGlyphCacheLimit = 4096;

int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

class OutlineFace final : public FontFace {
 public:
  OutlineFace(const LogFont& font, std::string path, FacePtr face)
      : logical_(font), path_(std::move(path)), face_(std::move(face)) {}

  // Sets the size and fills the metrics; false when FreeType refuses the size.
  bool Prepare();

  const LogFont& Logical() const override { return logical_; }
  const std::string& FilePath() const override { return path_; }
  const TextMetric& Metrics() const override { return metrics_; }
  const FontDecorations& Decorations() const override { return decorations_; }
  std::shared_ptr<const RasterGlyph> GlyphOf(char32_t code) const override;

 private:
  // The loaded outline, styled; nullptr when the face cannot give it. Call
  // Load and Render with mutex_ held (the slot is the face's own).
  FT_GlyphSlot Load(char32_t code) const;
  static int32_t AdvanceOf(FT_GlyphSlot slot);
  RasterGlyph Render(char32_t code) const;
  static void CopyBitmap(const FT_Bitmap& bitmap, RasterGlyph& glyph);

  LogFont logical_;
  std::string path_;
  FacePtr face_;
  bool synthetic_bold_ = false;
  bool synthetic_italic_ = false;
  TextMetric metrics_;
  FontDecorations decorations_;
  mutable std::mutex mutex_;
  mutable std::unordered_map<char32_t, std::shared_ptr<const RasterGlyph>> glyphs_;
};

bool OutlineFace::Prepare() {
  FT_Face face = face_.get();
  const double upem = face->units_per_EM;
  // The cell is the Windows ascent and descent of the OS/2 table where the
  // file has them, as the classic font mapper measures it.
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double ascent_units = face->ascender;
  double descent_units = -face->descender;
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent_units = os2->usWinAscent;
    descent_units = os2->usWinDescent;
  }
  const double cell_units = ascent_units + descent_units;
  const bool file_bold = os2 != nullptr && os2->usWeightClass != 0 ? os2->usWeightClass >= 600
                                                                    : (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  synthetic_bold_ = WantsBold(logical_) && !file_bold;
  synthetic_italic_ = logical_.Italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
  if (upem <= 0 || cell_units <= 0) return false;

  const RequestedSize size = RequestedSizeOf(logical_);
  const double em = std::clamp(size.IsCellHeight ? size.Pixels * upem / cell_units : size.Pixels, kMinFontPixels,
                               kMaxFontPixels);
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) return false;
  const double scale = em / upem;

  metrics_.tmHeight = std::max(1, Round(cell_units * scale));
  metrics_.tmAscent = std::clamp(Round(ascent_units * scale), 0, metrics_.tmHeight);
  metrics_.tmDescent = metrics_.tmHeight - metrics_.tmAscent;
  metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - Round(em));
  metrics_.tmExternalLeading = std::max(0, Round((face->height - cell_units) * scale));
  metrics_.tmMaxCharWidth = std::max(1, Round(face->max_advance_width * scale));
  metrics_.tmWeight = logical_.Weight == FW_DONTCARE ? FW_NORMAL : logical_.Weight;

  FontDecorations d;
  d.UnderlineThickness = std::max(1, Round(face->underline_thickness * scale));
  // FreeType gives the centre of the line; the top row is where it starts.
  const double underline_top_units = -face->underline_position - face->underline_thickness / 2.0;
  d.UnderlineTop = metrics_.tmAscent + static_cast<int32_t>(std::floor(underline_top_units * scale));
  if (os2 != nullptr && os2->yStrikeoutSize > 0) {
    d.StrikeOutThickness = std::max(1, Round(os2->yStrikeoutSize * scale));
    d.StrikeOutTop = metrics_.tmAscent - Round((os2->yStrikeoutPosition + os2->yStrikeoutSize / 2.0) * scale);
  } else {
    const FontDecorations fallback = DefaultDecorations(metrics_, em);
    d.StrikeOutThickness = fallback.StrikeOutThickness;
    d.StrikeOutTop = fallback.StrikeOutTop;
  }
  decorations_ = KeepInsideCell(d, metrics_);

  // The average width of the 52 Latin letters, as dialog units measure it.
  int64_t letters = 0;
  std::lock_guard lock(mutex_);
  for (char32_t c = U'a'; c <= U'z'; ++c) {
    for (const char32_t letter : {c, char32_t{c - U'a' + U'A'}}) {
      if (FT_GlyphSlot slot = Load(letter)) letters += AdvanceOf(slot);
    }
  }
  metrics_.tmAveCharWidth = std::max<int32_t>(1, static_cast<int32_t>((letters + 26) / 52));
  return true;
}

std::shared_ptr<const RasterGlyph> OutlineFace::GlyphOf(char32_t code) const {
  std::lock_guard lock(mutex_);
  if (const auto found = glyphs_.find(code); found != glyphs_.end()) return found->second;
  if (glyphs_.size() >= kGlyphCacheLimit) glyphs_.clear();
  auto glyph = std::make_shared<const RasterGlyph>(Render(code));
  glyphs_.emplace(code, glyph);
  return glyph;
}

FT_GlyphSlot OutlineFace::Load(char32_t code) const {
  FT_Face face = face_.get();
  const FT_UInt index = FT_Get_Char_Index(face, IsTab(code) ? U' ' : code);
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return nullptr;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  if (synthetic_italic_) FT_GlyphSlot_Oblique(slot);
  if (synthetic_bold_) FT_GlyphSlot_Embolden(slot);
  return slot;
}

int32_t OutlineFace::AdvanceOf(FT_GlyphSlot slot) {
  // The metrics include the synthetic bold's extra width.
  return static_cast<int32_t>((slot->metrics.horiAdvance + 32) >> 6);
}

RasterGlyph OutlineFace::Render(char32_t code) const {
  RasterGlyph glyph;
  if (IsZeroWidthControl(code)) return glyph;
  FT_GlyphSlot slot = Load(code);
  if (slot == nullptr) return glyph;
  glyph.Advance = AdvanceOf(slot);
  if (IsTab(code) || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  glyph.Left = slot->bitmap_left;
  glyph.Top = metrics_.tmAscent - slot->bitmap_top;
  CopyBitmap(slot->bitmap, glyph);
  return glyph;
}

void OutlineFace::CopyBitmap(const FT_Bitmap& bitmap, RasterGlyph& glyph) {
  // FT_RENDER_MODE_NORMAL gives 256 grey levels in top-down rows.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr || bitmap.pitch <= 0 ||
      bitmap.width == 0 || bitmap.rows == 0) {
    return;
  }
  glyph.Width = static_cast<int32_t>(bitmap.width);
  glyph.Height = static_cast<int32_t>(bitmap.rows);
  const auto width = static_cast<size_t>(glyph.Width);
  glyph.Coverage.resize(width * static_cast<size_t>(glyph.Height));
  for (size_t row = 0; row < static_cast<size_t>(glyph.Height); ++row) {
    std::memcpy(glyph.Coverage.data() + row * width, bitmap.buffer + row * static_cast<size_t>(bitmap.pitch), width);
  }
}

}  // namespace

std::shared_ptr<const FontFace> OpenOutlineFace(const LogFont& font, const FontFileChoice& file) {
  const std::shared_ptr<Library> library = FreeType();
  FT_Face raw = nullptr;
  {
    std::lock_guard lock(library->mutex);
    if (library->handle == nullptr ||
        FT_New_Face(library->handle, file.Path.c_str(), static_cast<FT_Long>(file.Index), &raw) != 0) {
      return nullptr;
    }
  }
  FacePtr face(raw, FaceDeleter{library});
  if (!FT_IS_SCALABLE(face.get())) return nullptr;
  FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE);
  auto outline = std::make_shared<OutlineFace>(font, file.Path, std::move(face));
  if (!outline->Prepare()) return nullptr;
  return outline;
}

}  // namespace gfx

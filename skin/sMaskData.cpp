/*
 * Builds the skin's mask list and pattern list from one of two sources: an options INI with its
 * image files, or a stored skin with images and rectangles, plus optional common sections read
 * from the skin files folder. ReadMasks clears the masks, reads the options or the stored list,
 * then the common sections, and finally normalises the master bitmap. ReadPatterns turns JPEG
 * values into patterns, but small JPEGs become texture masks and are appended to MaskArray. Since
 * ReadMasks clears that array, ReadPatterns must run after it. Each addition first checks the skin
 * limits through CheckSkinLimit.
 */
#include "skin/sMaskData.h"

#include "platform/vcl/IniFiles.h"
#include "skin/sMaskValues.h"
#include "skin/sSkinLimits.h"
#include "skin/sSkinLoad.h"
#include "skin/sSkinSections.h"

namespace velour {

using vcl::TMemIniFile;
using vcl::UpperCase;

// Example: SourceRect 90 wide with 3 images gives 30. A count of 0 or below gives 0.
int32_t MaskCellWidth(const TsMaskData& m) {
  return m.ImageCount > 0 ? m.SourceRect.Width() / m.ImageCount : 0;
}

// There are MaskType + 1 rows. Example: height 40 with MaskType 1 gives 20. A negative MaskType
// gives 0.
int32_t MaskCellHeight(const TsMaskData& m) {
  return m.MaskType >= 0 ? m.SourceRect.Height() / (m.MaskType + 1) : 0;
}

namespace {

// A JPEG of more pixels than this stays a pattern; smaller ones become
// texture masks.
constexpr int64_t kPatternMinArea = 89999;

// The substring test is case-sensitive.
bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// A BMP is read about as fast as it is copied, so only the other formats
// are decoded once and copied for each use.
std::unique_ptr<TBitmap> LoadFrom(const TsSkinFiles* files, const std::string& name, TsSkinFiles::Decoder decode) {
  if (!files) return nullptr;
  // Without files, the result is null. BMPs are decoded again on every call; other formats go
  // through files->Image.
  return decode == DecodeBmp ? files->Decode(name, decode) : files->Image(name, decode);
}

// A null bitmap passes through unchanged; any other bitmap is converted in place.
std::unique_ptr<TBitmap> As24Bit(std::unique_ptr<TBitmap> bmp) {
  if (bmp && bmp->PixelFormat() != vcl::pf24bit) bmp->SetPixelFormat(vcl::pf24bit);
  return bmp;
}

TsMaskData NewMask(const TsLoadSettings& settings, std::string section, std::string property) {
  TsMaskData m;
  m.SectionName = std::move(section);
  m.PropertyName = std::move(property);
  m.SkinManager = settings.Manager;
  return m;
}

// Out-of-range kinds are clamped. Example: -1 becomes the first kind and 99 becomes itisaPngGlyph.
TvlImgType KindOf(int32_t kind) {
  return static_cast<TvlImgType>(std::clamp(kind, 0, static_cast<int32_t>(TvlImgType::itisaPngGlyph)));
}

// Called before a mask is added, with the size it would then have.
void RoomForMask(const TsSkinModel& skin) { CheckSkinLimit(skin.MaskArray.size() + 1, kMaxSkinMasks, "masks"); }

// Keeps the low 16 bits as a signed value. Example: 65535 becomes -1, and 70000 becomes 4464.
int16_t Short(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF)); }

void AddImageFileMask(TsSkinModel& skin, const TsSkinFiles* files, const TsLoadSettings& settings,
                      const std::string& section, const std::string& key, const std::string& value) {
  const std::vector<std::string> fields = SplitImageFileValue(value);
  const std::string& file = fields[0];
  const bool bmp = Contains(file, ".BMP");
  // Only BMP and PNG file names are read; any other value adds no mask.
  if (!bmp && !Contains(file, ".PNG")) return;
  std::unique_ptr<TBitmap> image = LoadFrom(files, file, bmp ? DecodeBmp : DecodePng);
  if (!image) return;
  // Fields are numbered from 1. A number beyond the list is read from an empty string.
  const auto field = [&](size_t n) { return vcl::StrToInt(n <= fields.size() ? fields[n - 1] : std::string{}); };
  TsMaskData m = NewMask(settings, section, key);
  m.ImgType = KindOf(field(4));
  // Painters read these images as 24-bit pixels, textures with alpha as 32-bit.
  if (bmp && !(m.ImgType == TvlImgType::itisaTexture && image->PixelFormat() == vcl::pf32bit)) {
    image = As24Bit(std::move(image));
  }
  m.ImageCount = Short(field(2));
  m.MaskType = Short(field(3));
  m.StretchMode = 4;
  m.SourceRect = image->Image().Bounds();
  // With fewer than 5 fields, the border widths come from the cell size instead of the value.
  if (fields.size() < 5) {
    SetWidthsFromCell(m);
  } else {
    m.WL = Short(field(5));
    m.WT = Short(field(6));
    m.WR = Short(field(7));
    m.WB = Short(field(8));
  }
  m.Image = std::move(image);
  skin.MaskArray.push_back(std::move(m));
}

void AddPlainBitmapMask(TsSkinModel& skin, const TsSkinFiles* files, const TsLoadSettings& settings,
                        const std::string& section, const std::string& key, const std::string& value) {
  // The file name is upper-cased before loading; a name that fails to load adds nothing.
  std::unique_ptr<TBitmap> image = As24Bit(LoadFrom(files, UpperCase(value), DecodeBmp));
  if (!image) return;
  TsMaskData m = NewMask(settings, UpperCase(section), UpperCase(key));
  // A fixed layout of three images in MaskType + 1 = 2 rows.
  m.MaskType = 1;
  m.ImageCount = 3;
  m.SourceRect = image->Image().Bounds();
  SetWidthsFromCell(m);
  m.Image = std::move(image);
  skin.MaskArray.push_back(std::move(m));
}

void AddLegacyMask(TsSkinModel& skin, const TsLoadSettings& settings, const std::string& section,
                   const std::string& key, const std::string& value) {
  TsMaskData m = NewMask(settings, UpperCase(section), UpperCase(key));
  ParseLegacyValue(value, m);
  skin.MaskArray.push_back(std::move(m));
}

void ReadOptionMasks(TsSkinModel& skin, const TsSkinSource& source, const TsLoadSettings& settings) {
  const TMemIniFile& ini = *source.Options;
  // The master is loaded first, and its key is skipped in the loop below. If the master fails to
  // load, the empty master set by ReadMasks stays.
  const std::string master = ini.ReadString("GLOBALINFO", "MASTERBITMAP", "");
  if (!master.empty()) {
    if (std::unique_ptr<TBitmap> bmp = LoadFrom(source.Files, master, DecodeBmp)) skin.MasterBitmap = std::move(bmp);
  }
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      if (section == "GLOBALINFO" && key == "MASTERBITMAP") continue;
      const std::string value = ini.ReadString(section, key, "");
      if (value.empty()) continue;
      const TsValueForm form = MaskValueForm(value);
      // Room is checked before any mask-shaped value is parsed or loaded, even when loading later
      // fails and nothing is added.
      if (form != TsValueForm::None) RoomForMask(skin);
      switch (form) {
        case TsValueForm::ImageFile:
          AddImageFileMask(skin, source.Files, settings, section, key, value);
          break;
        case TsValueForm::Glyph:
        case TsValueForm::Border:
        case TsValueForm::Texture: {
          TsMaskData m = NewMask(settings, section, key);
          if (form == TsValueForm::Glyph) ParseGlyphValue(value, m);
          if (form == TsValueForm::Border) ParseBorderValue(value, m);
          if (form == TsValueForm::Texture) ParseTextureValue(value, m);
          skin.MaskArray.push_back(std::move(m));
          break;
        }
        case TsValueForm::PlainBitmap:
          AddPlainBitmapMask(skin, source.Files, settings, section, key, value);
          break;
        case TsValueForm::Legacy:
          AddLegacyMask(skin, settings, section, key, value);
          break;
        case TsValueForm::None:
          break;
      }
    }
  }
}

void ReadStoredMasks(TsSkinModel& skin, const TsStoredSkin& stored, const TsLoadSettings& settings) {
  if (!stored.MasterBitmap.Empty()) {
    skin.MasterBitmap = std::make_unique<TBitmap>();
    skin.MasterBitmap->Assign(stored.MasterBitmap);
  }
  for (int32_t i = 0; i < stored.Images.Count(); ++i) {
    const TsSkinImage& item = stored.Images.Items(i);
    TsMaskData m = NewMask(settings, UpperCase(item.SectionName), UpperCase(item.PropertyName));
    // A named item carries its own image, so its SourceRect covers that whole image. An unnamed
    // item keeps its stored rectangle.
    if (!item.Name.empty()) {
      m.Image = std::make_unique<TBitmap>();
      m.Image->Assign(item.Image);
      m.Image = As24Bit(std::move(m.Image));
      m.SourceRect = m.Image->Image().Bounds();
    } else {
      m.SourceRect = {item.Left, item.Top, item.Right, item.Bottom};
    }
    m.ImageCount = Short(item.ImageCount);
    m.MaskType = Short(item.MaskType);
    m.BorderWidth = Short(item.BorderWidth);
    m.StretchMode = Short(item.StretchMode);
    m.ImgType = item.ImgType;
    m.WL = Short(item.WL);
    m.WT = Short(item.WT);
    m.WR = Short(item.WR);
    m.WB = Short(item.WB);
    // A count of 0 falls back to the three-image, two-row layout before CompleteBorderWidths runs.
    if (m.ImageCount == 0) {
      m.ImageCount = 3;
      m.MaskType = 1;
    }
    CompleteBorderWidths(m);
    skin.MaskArray.push_back(std::move(m));
  }
}

void ReadCommonMasks(TsSkinModel& skin, const TsSkinSource& source, const TsLoadSettings& settings) {
  if (settings.CommonSections.empty()) return;
  const TsCommonSectionsText common = ReadCommonSectionsText(settings.CommonSections);
  const TMemIniFile& ini = common.Ini;
  // Files of common sections come from the skin files folder, not from the source's own files.
  const TsFolderFiles folder(source.SkinFilesPath);
  for (const std::string& section : common.Sections) {
    if (UpperCase(section) == "GLOBALINFO") continue;
    for (const std::string& key : common.Keys(section)) {
      const std::string value = ini.ReadString(section, key, "");
      // A value without '#' must name a BMP, or it is skipped. Such masks carry only the image,
      // with default fields.
      if (value.find('#') == std::string::npos) {
        const std::string upper = UpperCase(value);
        if (!Contains(upper, ".BMP")) continue;
        RoomForMask(skin);
        std::unique_ptr<TBitmap> image = As24Bit(LoadFrom(&folder, upper, DecodeBmp));
        if (!image) continue;
        TsMaskData m = NewMask(settings, UpperCase(section), UpperCase(key));
        m.Image = std::move(image);
        skin.MaskArray.push_back(std::move(m));
      } else if (value != "#") {
        RoomForMask(skin);
        AddLegacyMask(skin, settings, section, key, value);
      }
    }
  }
}

// Before a JPEG is decoded: it becomes a pattern or a texture mask, so one of
// them must have room.
void RoomForJpeg(const TsSkinModel& skin) {
  // While masks still have room, nothing more is checked; only then must the pattern list have
  // room.
  if (skin.MaskArray.size() < kMaxSkinMasks) return;
  CheckSkinLimit(skin.PatternArray.size() + 1, kMaxSkinPatterns, "patterns");
}

void AddJpeg(TsSkinModel& skin, const TsLoadSettings& settings, const std::string& section, const std::string& key,
             std::unique_ptr<TBitmap> jpeg, bool always_pattern) {
  // Computed in 64 bits. Example: 300 x 300 is 90000 and becomes a pattern, while 299 x 300 is
  // 89700 and becomes a one-image texture mask.
  const int64_t area = int64_t{jpeg->Width()} * jpeg->Height();
  if (always_pattern || area > kPatternMinArea) {
    CheckSkinLimit(skin.PatternArray.size() + 1, kMaxSkinPatterns, "patterns");
    skin.PatternArray.push_back({std::move(jpeg), UpperCase(section), UpperCase(key)});
    return;
  }
  RoomForMask(skin);
  TsMaskData m = NewMask(settings, UpperCase(section), UpperCase(key));
  m.ImgType = TvlImgType::itisaTexture;
  m.ImageCount = 1;
  m.Image = std::move(jpeg);
  skin.MaskArray.push_back(std::move(m));
}

}  // namespace

void ReadMasks(TsSkinModel& skin, const TsSkinSource& source, const TsLoadSettings& settings) {
  skin.MaskArray.clear();
  // The master starts empty, so both sources can replace it and the normalisation below always has
  // a bitmap.
  skin.MasterBitmap = std::make_unique<TBitmap>();
  if (source.Options) {
    ReadOptionMasks(skin, source, settings);
  } else if (source.Stored) {
    ReadStoredMasks(skin, *source.Stored, settings);
  }
  // Common-section masks are appended after those of either source.
  ReadCommonMasks(skin, source, settings);
  // The master is always a 24-bit device-independent image keyed on fuchsia,
  // also when the skin names none.
  TBitmap& master = *skin.MasterBitmap;
  if (master.PixelFormat() != vcl::pf24bit) master.SetPixelFormat(vcl::pf24bit);
  master.SetTransparent(true);
  master.SetTransparentColor(gfx::clFuchsia);
  master.SetHandleType(vcl::TBitmapHandleType::bmDIB);
}

void ReadPatterns(TsSkinModel& skin, const TsSkinSource& source, const TsLoadSettings& settings) {
  skin.PatternArray.clear();
  if (source.Options) {
    const TMemIniFile& ini = *source.Options;
    for (const std::string& section : ini.ReadSections()) {
      for (const std::string& key : ini.ReadSection(section)) {
        if (section == "GLOBALINFO" && key == "MASTERBITMAP") continue;
        std::string value = ini.ReadString(section, key, "");
        // Only JPEG values are read; the name is upper-cased before loading.
        if (!IsJpegValue(value)) continue;
        value = UpperCase(value);
        RoomForJpeg(skin);
        if (std::unique_ptr<TBitmap> jpeg = LoadFrom(source.Files, value, DecodeJpeg)) {
          AddJpeg(skin, settings, section, key, std::move(jpeg), false);
        }
      }
    }
  } else if (source.Stored) {
    const TsSkinPatterns& patterns = source.Stored->Patterns;
    for (int32_t i = 0; i < patterns.Count(); ++i) {
      const TsSkinPattern& item = patterns.Items(i);
      // An item without its own image borrows the first image of another item with the same Name.
      // If none has one, an empty pattern is added.
      const TsSkinPattern* image_of = &item;
      for (int32_t j = 0; image_of->Image.Empty() && j < patterns.Count(); ++j) {
        const TsSkinPattern& other = patterns.Items(j);
        if (j != i && other.Name == item.Name && !other.Image.Empty()) image_of = &other;
      }
      auto image = std::make_unique<TBitmap>();
      image->Assign(image_of->Image);
      skin.PatternArray.push_back({std::move(image), UpperCase(item.SectionName), UpperCase(item.PropertyName)});
    }
  }
  // JPEGs from common sections always become patterns, whatever their size.
  if (settings.CommonSections.empty()) return;
  const TsCommonSectionsText common = ReadCommonSectionsText(settings.CommonSections);
  const TsFolderFiles folder(source.SkinFilesPath);
  for (const std::string& section : common.Sections) {
    for (const std::string& key : common.Keys(section)) {
      const std::string value = UpperCase(common.Ini.ReadString(section, key, ""));
      if (!IsJpegValue(value)) continue;
      RoomForJpeg(skin);
      if (std::unique_ptr<TBitmap> jpeg = LoadFrom(&folder, value, DecodeJpeg)) {
        AddJpeg(skin, settings, section, key, std::move(jpeg), true);
      }
    }
  }
}

}  // namespace velour

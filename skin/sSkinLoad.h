// Building a skin model from its source: the mask and pattern readers, the
// section reader, the index resolution, and the whole load in their order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/IniFiles.h"
#include "skin/sSkinImages.h"
#include "skin/sSkinModel.h"
#include "skin/sStoredSkins.h"

namespace velour {

// What a load reads.
struct TsSkinSource {
  // The options text; none for a stored skin without archive data.
  const vcl::TMemIniFile* Options = nullptr;
  // The expanded stored skin read when there is no options text (may be none).
  const TsStoredSkin* Stored = nullptr;
  // The skin's image files (archive members or folder files); may be none.
  const TsSkinFiles* Files = nullptr;
  // Folder prefix of the skin's files; CommonSections files are found here.
  std::string SkinFilesPath;
};

// The manager's settings a load applies.
struct TsLoadSettings {
  TsSkinManager* Manager = nullptr;
  std::vector<std::string> CommonSections;
  int32_t HueOffset = 0;
  int32_t Saturation = 0;
  bool ExtendedBorders = false;
  bool DesktopComposition = false;
  const TBitmap* ActiveShadowTemplate = nullptr;
  const TBitmap* InactiveShadowTemplate = nullptr;
  // The version check, run once the metrics are read.
  std::function<void(const TsSkinData&)> CheckVersion;
};

// Rebuilds MasterBitmap and MaskArray; conversion errors of number fields raise
// vcl::EConvertError.
void ReadMasks(TsSkinModel& skin, const TsSkinSource& source, const TsLoadSettings& settings);
// Rebuilds PatternArray; small JPEGs become texture masks.
void ReadPatterns(TsSkinModel& skin, const TsSkinSource& source, const TsLoadSettings& settings);
// Metrics, version check, section records, CommonSections, mask indexes of the
// records, then the hue and saturation passes.
void ReadSections(TsSkinModel& skin, const TsSkinSource& source, const TsLoadSettings& settings);
// CommonIndexes from the arrays, then the extended-border images.
void ResolveCommonIndexes(TsSkinModel& skin, const TsLoadSettings& settings);
// ExtMargins and the two shadow images (nothing and zero margins unless
// extended borders are on).
void PrepareExtBorderImages(TsSkinModel& skin, const TsLoadSettings& settings);

// The whole load into a new model. `previous` supplies the metrics a source
// does not set (stored skins without archive data).
std::unique_ptr<TsSkinModel> LoadSkinModel(const TsSkinSource& source, const TsLoadSettings& settings,
                                           const TsSkinData& previous);

// The whole load from an unpacked archive: its options member and its image
// members. Without a reader the load sees no options and no files (a stored
// skin then supplies them, or the defaults stand).
std::unique_ptr<TsSkinModel> LoadSkinModelFromArchive(const TvlSkinConvertor* reader, const TsLoadSettings& settings,
                                                      const TsSkinData& previous, std::string skin_files_path = {});

// The largest ExtMargins side accepted from a skin.
inline constexpr int32_t kMaxExtMargin = 256;

}  // namespace velour

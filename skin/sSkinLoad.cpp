/*
 * Builds a fresh skin model in a fixed order: the declared sizes are bounded first, then masks,
 * patterns and section records are read, and the common indexes are resolved last. ReadSections
 * takes its records from the options text or, when there is none, from a stored skin. It then
 * merges the CommonSections, gives each record the indexes of its border and corner masks, and
 * applies hue and saturation. LoadSkinModelFromArchive wraps an unpacked archive's options member
 * and image members as a source for the same load.
 */
#include "skin/sSkinLoad.h"

#include <optional>
#include <utility>

#include "skin/sRecolor.h"
#include "skin/sSkinLimits.h"
#include "skin/sSkinSections.h"

namespace velour {

void CheckSkinLimit(size_t count, size_t limit, const std::string& what) {
  // A count equal to the limit passes; only a count above it raises.
  if (count > limit) throw EvlSkinLimit("The skin declares more than " + std::to_string(limit) + " " + what);
}

namespace {

// Bounds the work of a load before any of it is done.
void CheckDeclaredSizes(const TsSkinSource& source) {
  if (source.Options) {
    const std::vector<std::string> sections = source.Options->ReadSections();
    CheckSkinLimit(sections.size(), kMaxSkinSections, "sections");
    size_t keys = 0;
    for (const std::string& section : sections) {
      keys += source.Options->ReadSection(section).size();
      // The running key total is checked after each section, so an oversized text fails as soon as
      // the sum passes the bound.
      CheckSkinLimit(keys, kMaxSkinKeys, "keys");
    }
  } else if (source.Stored) {
    CheckSkinLimit(static_cast<size_t>(source.Stored->GeneralData.Count()), kMaxSkinSections, "sections");
    CheckSkinLimit(static_cast<size_t>(source.Stored->Images.Count()), kMaxSkinMasks, "masks");
    CheckSkinLimit(static_cast<size_t>(source.Stored->Patterns.Count()), kMaxSkinPatterns, "patterns");
  }
}

}  // namespace

void ReadSections(TsSkinModel& skin, const TsSkinSource& source, const TsLoadSettings& settings) {
  if (source.Options) {
    ReadGlobalMetrics(*source.Options, skin.GlobalMetrics);
    // With options text the check follows the metrics read. A stored skin fills the metrics while
    // its records are read, so its check comes after that.
    if (settings.CheckVersion) settings.CheckVersion(skin.GlobalMetrics);
    skin.SectionArray = ReadSectionRecords(*source.Options);
  } else if (source.Stored) {
    skin.SectionArray = ReadStoredSections(*source.Stored, skin.GlobalMetrics);
    if (settings.CheckVersion) settings.CheckVersion(skin.GlobalMetrics);
  } else {
    // With neither source the model keeps what it already holds, and no merge or colour pass runs.
    return;
  }
  MergeCommonSections(settings.CommonSections, skin.SectionArray);
  // This is checked again because the CommonSections merge can add records.
  CheckSkinLimit(skin.SectionArray.size(), kMaxSkinSections, "sections");
  const int32_t global_info = skin.SectionIndexOf("GLOBALINFO");
  for (size_t i = 0; i < skin.SectionArray.size(); ++i) {
    // The GLOBALINFO record keeps whatever mask indexes it was read with.
    if (static_cast<int32_t>(i) == global_info) continue;
    const auto index = static_cast<int32_t>(i);
    // Copied: the lookups below read the array the record lives in.
    const std::string name = skin.SectionArray[i].SectionName;
    const int32_t borders = skin.MaskIndexOf(index, name, "BORDERSMASK");
    const int32_t top_left = skin.MaskIndexOf(index, name, "IMGTOPLEFT");
    const int32_t top_right = skin.MaskIndexOf(index, name, "IMGTOPRIGHT");
    const int32_t bottom_left = skin.MaskIndexOf(index, name, "IMGBTMLEFT");
    const int32_t bottom_right = skin.MaskIndexOf(index, name, "IMGBTMRIGHT");
    TsGeneralData& d = skin.SectionArray[i];
    d.BordersMask = borders;
    d.CornerTopLeft = top_left;
    d.CornerTopRight = top_right;
    d.CornerBottomLeft = bottom_left;
    d.CornerBottomRight = bottom_right;
  }
  // The colour passes run after every record has its mask indexes.
  ApplyHueOffset(skin, settings.HueOffset);
  ApplySaturation(skin, settings.Saturation);
}

std::unique_ptr<TsSkinModel> LoadSkinModel(const TsSkinSource& source, const TsLoadSettings& settings,
                                           const TsSkinData& previous) {
  auto skin = std::make_unique<TsSkinModel>();
  // The previous metrics are the starting point, so a source that sets none keeps them. Ready
  // stays false until the manager's announce sets it.
  skin->GlobalMetrics = previous;
  skin->GlobalMetrics.Ready = false;
  skin->GlobalMetrics.SkinFilesPath = source.SkinFilesPath;
  // The bounds are checked before any mask, pattern or section is read.
  CheckDeclaredSizes(source);
  ReadMasks(*skin, source, settings);
  ReadPatterns(*skin, source, settings);
  ReadSections(*skin, source, settings);
  ResolveCommonIndexes(*skin, settings);
  return skin;
}

std::unique_ptr<TsSkinModel> LoadSkinModelFromArchive(const TvlSkinConvertor* reader, const TsLoadSettings& settings,
                                                      const TsSkinData& previous, std::string skin_files_path) {
  vcl::TMemIniFile options;
  // Without a reader or an options stream the ini stays empty but still counts as options text, so
  // no stored skin is consulted on this path.
  if (reader && reader->OptionsStream) options.LoadFromStream(*reader->OptionsStream);
  TsSkinSource source;
  source.Options = &options;
  std::optional<TsPackageFiles> files;
  // files lives in this frame, so source.Files stays valid through the whole load.
  if (reader) source.Files = &files.emplace(*reader);
  source.SkinFilesPath = std::move(skin_files_path);
  return LoadSkinModel(source, settings, previous);
}

}  // namespace velour

// The skin reports of the velour tool: the model as JSON and the lint.
#pragma once

#include <cstdint>
#include <string>

namespace velour::tool {

struct DumpOptions {
  std::string Skin;
  std::string SkinDir;
  int32_t Hue = 0;
  int32_t Saturation = 0;
  std::string Section;
};
int RunSkinDump(const DumpOptions& options);
int RunSkinLint(const std::string& skin, const std::string& skin_dir);

}  // namespace velour::tool

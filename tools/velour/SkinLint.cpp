// velour lint: what a skin author needs to know, one line per finding:
// "error: ...", "warning: ..." or "info: ...". Errors are what breaks the load
// or loses an image; the exit code is 1 when there is one.
#include <algorithm>
#include <iostream>
#include <set>
#include <unordered_map>

#include "platform/vcl/IniFiles.h"
#include "skin/sMaskValues.h"
#include "skin/sSkinSections.h"
#include "tools/velour/Commands.h"
#include "tools/velour/SkinOpen.h"
#include "tools/velour/SkinReports.h"

namespace velour::tool {
namespace {

using vcl::UpperCase;

// Sections some part of the engine looks up by name.
constexpr const char* kLookedUpSections[] = {
    "GLOBALINFO",    "FORM",           "DRAGBAR",       "FORMTITLE",     "CAPTION",       "MENULINE",
    "WEBBUTTON",     "MAINMENU",       "MENUITEM",      "ICOLINE",       "EXTRALINE",     "DIVIDERV",
    "TOOLBAR",       "SPEEDBUTTON_SMALL", "BUTTON",     "CHECKBOX",      "RADIOBUTTON",   "EDIT",
    "PANEL",         "PANEL_LOW",      "GROUPBOX",      "COMBOBOX",      "COMBOBTN",      "DIALOG",
    "SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLBTNTOP",  "SCROLLBTNBOTTOM", "SCROLLSLIDERH", "SCROLLSLIDERV",
    "SCROLLBAR1H",   "SCROLLBAR2H",    "SCROLLBAR1V",   "SCROLLBAR2V",   "TABTOP",        "TABBOTTOM",
    "TABLEFT",       "TABRIGHT",       "PAGECONTROL",   "PAGECONTROLBOTTOM", "PAGECONTROLLEFT",
    "PAGECONTROLRIGHT", "TABSHEET",    "UPDOWNBTN",     "TOOLBUTTON",    "SPEEDBUTTON",   "BAR",
    "BARTITLE",      "DIVIDER",        "STATUSBAR",     "COLHEADER",     "MDIAREA",       "SPLITTER",
    "GAUGE",         "TRACKBAR"};

// GLOBALINFO keys whose value must convert as an integer for the skin to load, so a bad value is
// reported as an error.
constexpr const char* kStrictMetrics[] = {"SHADOW1OFFSET",       "SHADOW1BLUR",      "SHADOW1TRANSPARENCY",
                                          "BICONCLOSEGLOW",      "BICONCLOSEGLOWMARGIN", "BICONMAXGLOW",
                                          "BICONMAXGLOWMARGIN",  "BICONMINGLOW",     "BICONMINGLOWMARGIN"};
// GLOBALINFO keys where a value that does not convert is only a warning.
constexpr const char* kLenientMetrics[] = {"BORDERWIDTH", "TITLEHEIGHT", "MAXHEIGHT", "FORMOFFSET",  "CENTEROFFSET",
                                           "BORDERMODE",  "SHADOW1COLOR", "BISPACE",  "BIVALIGN",    "BIRIGHT",
                                           "BILEFT",      "BORDERCOLOR", "BIKEEPHUE"};

// Collects findings over one opened skin. CheckMaster fills master_ for the rectangle checks. Each
// checked value adds the upper-cased files it names to referenced_, which CheckMembers compares
// with the archive's members. errors_ counts error lines for the exit code.
class Linter {
 public:
  // ini_ refers into skin, so the Linter must not outlive the OpenedSkin it was given.
  explicit Linter(const OpenedSkin& skin) : skin_(skin), ini_(skin.Options) {}

  // The order is needed: master_ must be set before keys are checked against it, and CheckMembers
  // must run after every key has added its files to referenced_.
  int Run() {
    CheckLoad();
    CheckMaster();
    const std::vector<std::string> sections = ini_.ReadSections();
    std::unordered_map<std::string, int> seen;
    for (const std::string& s : sections) {
      // Names are counted after upper-casing. The warning fires only at the second occurrence; for
      // example, "Button", "BUTTON", "button" give one warning, and each name's keys are checked
      // once.
      if (++seen[UpperCase(s)] == 2) Report("warning", s, "", "section listed more than once; its masks are made twice");
      if (seen[UpperCase(s)] > 1) continue;
      if (s != UpperCase(s)) Report("warning", s, "", "section name not in capitals; masks are found by exact name");
      CheckParents(s);
      for (const std::string& key : ini_.ReadSection(s)) CheckKey(s, key, ini_.ReadString(s, key, ""));
    }
    CheckParentLoops(sections);
    CheckMembers();
    for (const char* name : kLookedUpSections) {
      if (!ini_.SectionExists(name)) Report("info", name, "", "section looked up by the engine is not in the skin");
    }
    // Only errors change the exit code; warnings and info lines leave it at 0.
    return errors_ > 0 ? kExitBadInput : kExitOk;
  }

 private:
  // Prints, for example, "error: [FORM] BORDERWIDTH: message", "warning: [FORM]: message" without
  // a key, and "warning: message" with neither section nor key.
  void Report(const char* severity, const std::string& section, const std::string& key, const std::string& message) {
    if (std::string(severity) == "error") ++errors_;
    std::cout << severity << ": ";
    if (!section.empty()) std::cout << "[" << section << "]" << (key.empty() ? "" : " ");
    std::cout << key << (section.empty() && key.empty() ? "" : ": ") << message << '\n';
  }

  // A load failure is reported, but the remaining checks still run on the options text, so several
  // problems can show at once. model_ then stays null.
  void CheckLoad() {
    try {
      model_ = LoadModel(skin_, 0, 0);
    } catch (const std::exception& e) {
      Report("error", "", "", std::string("the skin does not load: ") + e.what());
    }
  }

  // Looks the name up in skin_.Files when there is one, then decodes it as PNG or BMP. A null
  // result means no file was found or decoding gave nothing; callers report it through Missing.
  std::unique_ptr<TBitmap> Image(const std::string& name, bool png) {
    const std::optional<std::vector<uint8_t>> bytes = skin_.Files ? skin_.Files->Find(name) : std::nullopt;
    if (!bytes) return nullptr;
    return png ? DecodePng(*bytes) : DecodeBmp(*bytes);
  }

  // Why a file the options name gives no image. In a folder, several files
  // that differ from the name only in letter case are taken as none.
  std::string Missing(const std::string& what, const std::string& name) const {
    // Case ambiguity is looked for only in folders, and only for names without ':'.
    if (!skin_.Package && name.find(':') == std::string::npos) {
      const TsFolderMatch match = FindInFolder(skin_.SkinFilesPath, name);
      if (!match.Ambiguous.empty()) {
        std::string files;
        for (const std::string& f : match.Ambiguous) files += (files.empty() ? "" : ", ") + f;
        return what + " \"" + name + "\" matches several files that differ only in letter case (" + files +
               "); none is taken";
      }
    }
    return what + " \"" + name + "\" is missing or does not decode";
  }

  void CheckMaster() {
    const std::string master = ini_.ReadString("GLOBALINFO", "MASTERBITMAP", "");
    // Without MASTERBITMAP, master_ stays null and CheckMasterRect skips every rectangle.
    if (master.empty()) return;
    // The name is marked as referenced before decoding, so a master that fails to decode is not
    // also reported as an unreferenced member.
    referenced_.insert(UpperCase(master));
    master_ = Image(master, false);
    if (!master_) Report("error", "GLOBALINFO", "MASTERBITMAP", Missing("image", master));
  }

  // A missing parent, or a chain longer than the engine follows; loops are
  // CheckParentLoops' part.
  void CheckParents(const std::string& section) {
    // visited holds upper-cased names. Meeting one again ends the walk quietly, because loops are
    // left to CheckParentLoops.
    std::set<std::string> visited{UpperCase(section)};
    std::string current = section;
    // Follows up to kMaxParentDepth + 1 links. Leaving the loop by the bound means the chain still
    // went on, which is reported as an error.
    for (int depth = 0; depth <= kMaxParentDepth; ++depth) {
      const std::string parent = ini_.ReadString(current, "PARENTCLASS", "?");
      // "?" stands for no PARENTCLASS key; a parent equal to the section's own name exactly also
      // ends the chain.
      if (parent == "?" || parent == current) return;
      if (!ini_.SectionExists(parent)) {
        Report("warning", current, "PARENTCLASS", "parent \"" + parent + "\" is not a section of the skin");
        return;
      }
      if (!visited.insert(UpperCase(parent)).second) return;
      current = parent;
    }
    Report("error", section, "PARENTCLASS", "the PARENTCLASS chain is longer than the engine follows");
  }

  // Every PARENTCLASS loop once, named by its members from the first one met
  // in file order. A section naming itself exactly ends its chain and is no
  // loop; naming itself in another letter case is one.
  void CheckParentLoops(const std::vector<std::string>& sections) {
    // Only the first occurrence of each name counts. Parents that are absent, equal to the section
    // exactly, or not sections are left out, so chains end there.
    std::unordered_map<std::string, std::string> parent_of;  // upper-cased names
    std::unordered_map<std::string, std::string> written;   // upper-cased -> as written
    for (const std::string& s : sections) {
      const std::string upper = UpperCase(s);
      if (written.contains(upper)) continue;
      written[upper] = s;
      const std::string parent = ini_.ReadString(s, "PARENTCLASS", "?");
      if (parent != "?" && parent != s && ini_.SectionExists(parent)) parent_of[upper] = UpperCase(parent);
    }
    // A three-state walk: New is unvisited, OnPath is on the current walk, and Done was finished
    // by an earlier walk.
    enum class State { New, OnPath, Done };
    std::unordered_map<std::string, State> state;
    for (const std::string& s : sections) {
      std::vector<std::string> path;
      std::string node = UpperCase(s);
      // Climbs parents until it meets a node that is not New, or a node without a parent (the
      // break).
      while (state[node] == State::New) {
        state[node] = State::OnPath;
        path.push_back(node);
        const auto next = parent_of.find(node);
        if (next == parent_of.end()) break;
        node = next->second;
      }
      // It is a loop only if the walk stopped on an OnPath node that has a parent. A node that
      // stopped the walk by having no parent is also OnPath but closes nothing.
      if (state[node] == State::OnPath && parent_of.contains(node)) {
        // The loop starts where node first appears in path; entries before it only lead into the
        // loop. For example, A->B, B->C, C->B gives path A,B,C and node B, so "B -> C -> B" is
        // reported under B.
        const auto start = std::find(path.begin(), path.end(), node);
        std::string members;
        for (auto it = start; it != path.end(); ++it) members += written[*it] + " -> ";
        members += written[node];
        Report("error", written[*start], "PARENTCLASS", "the PARENTCLASS chain loops: " + members);
      }
      // Marking the whole path Done makes later walks stop on these nodes, so each loop is
      // reported once.
      for (const std::string& n : path) state[n] = State::Done;
    }
  }

  void CheckInteger(const std::string& s, const std::string& key, const std::string& value, bool strict) {
    int32_t v = 0;
    if (strict && !vcl::TryStrToInt(value, v)) {
      Report("error", s, key, "'" + value + "' is not a valid integer value; the skin does not load");
    } else if (!strict && !vcl::TryStrToInt(value, v, true)) {
      Report("warning", s, key, "'" + value + "' does not convert; the inherited or default value is used");
    }
  }

  // Besides the table fields, the five font-colour keys and the five hot font-colour keys count as
  // section integers.
  bool IsSectionIntegerKey(const std::string& key) const {
    for (const TsIntField& f : kSectionIntFields) {
      if (key == f.Key) return true;
    }
    for (int i = 0; i < 5; ++i) {
      if (key == kFontColorKeys[i] || key == kHotFontColorKeys[i]) return true;
    }
    return false;
  }

  // The width is split into ImageCount columns and the height into MaskType + 1 rows. For example,
  // 60 x 40 with count 3 and type 1 divides evenly (60 % 3 = 0, 40 % 2 = 0); with count 7, 60 % 7
  // = 4 gives the warning.
  void CheckCells(const std::string& s, const std::string& key, const TsMaskData& m) {
    // Returning here keeps the modulo below from dividing by zero.
    if (m.ImageCount <= 0 || m.MaskType < 0) {
      Report("warning", s, key, "image count " + std::to_string(m.ImageCount) + " / mask type " +
                                    std::to_string(m.MaskType) + " give no cells");
      return;
    }
    if (m.SourceRect.Width() % m.ImageCount != 0 || m.SourceRect.Height() % (m.MaskType + 1) != 0) {
      Report("warning", s, key, "the cells do not divide the image (" + std::to_string(m.SourceRect.Width()) + " x " +
                                    std::to_string(m.SourceRect.Height()) + ")");
    }
  }

  void CheckMasterRect(const std::string& s, const std::string& key, const TsMaskData& m) {
    if (!master_) return;
    const gfx::TRect& r = m.SourceRect;
    // The rectangle must be non-empty, with Right up to Width and Bottom up to Height; Right equal
    // to Width is allowed.
    if (r.IsEmpty() || r.Left < 0 || r.Top < 0 || r.Right > master_->Width() || r.Bottom > master_->Height()) {
      Report("warning", s, key, "rectangle lies outside the master bitmap");
    }
  }

  void CheckImageFile(const std::string& s, const std::string& key, const std::string& value) {
    const std::vector<std::string> fields = SplitImageFileValue(value);
    const std::string& file = fields[0];
    // The extension is searched anywhere in the name and with matching letter case only.
    const bool bmp = file.find(".BMP") != std::string::npos;
    if (!bmp && file.find(".PNG") == std::string::npos) {
      Report("warning", s, key, "file name without \".BMP\" or \".PNG\" in capitals creates nothing");
      return;
    }
    // The file is marked as referenced before the field checks, so a malformed value still counts
    // as using the member.
    referenced_.insert(UpperCase(file));
    if (fields.size() != 4 && fields.size() != 8) {
      Report("error", s, key, "an image-file value has 4 or 8 fields, not " + std::to_string(fields.size()));
      return;
    }
    // Field 0 is the file name; every later field must be an integer.
    for (size_t i = 1; i < fields.size(); ++i) {
      int32_t v = 0;
      if (!vcl::TryStrToInt(fields[i], v)) {
        Report("error", s, key, "'" + fields[i] + "' is not a valid integer value; the skin does not load");
        return;
      }
    }
    // PNG unless ".BMP" was found, so "A.BMP.PNG" is decoded as BMP.
    const std::unique_ptr<TBitmap> image = Image(file, !bmp);
    if (!image) {
      Report("error", s, key, Missing("image", file));
      return;
    }
    TsMaskData m;
    // The whole decoded image is taken as the source rectangle for the cell check.
    m.SourceRect = image->Image().Bounds();
    m.ImageCount = static_cast<int16_t>(vcl::StrToInt(fields[1]));
    m.MaskType = static_cast<int16_t>(vcl::StrToInt(fields[2]));
    CheckCells(s, key, m);
    const int32_t kind = vcl::StrToInt(fields[3]);
    if (kind < 0 || kind > 4) Report("warning", s, key, "kind " + std::to_string(kind) + " is not 0 to 4");
  }

  // Checks by key name first (integers, version, gradients), then by the form of the value, then
  // for a JPEG value.
  void CheckKey(const std::string& s, const std::string& key, const std::string& value) {
    const bool global = UpperCase(s) == "GLOBALINFO";
    const std::string ukey = UpperCase(key);
    // MASTERBITMAP was already checked by CheckMaster.
    if (global && ukey == "MASTERBITMAP") return;
    if (global) {
      for (const char* k : kStrictMetrics) {
        if (ukey == k) CheckInteger(s, key, value, true);
      }
      for (const char* k : kLenientMetrics) {
        if (ukey == k) CheckInteger(s, key, value, false);
      }
      if (ukey == "VERSION" && ReadSkinVersion(value) == 0) {
        Report("warning", s, key, "'" + value + "' is not a version number with \".\"; read as 0");
      }
    }
    // "-1" is exempt from the check.
    if (IsSectionIntegerKey(ukey) && value != "-1") CheckInteger(s, key, value, false);
    if (ukey == "GRADIENTDATA" || ukey == "HOTGRADIENTDATA") {
      try {
        TsGradArray steps;
        // The steps are thrown away; parsing is done only to catch the exception.
        ParseGradient(value, steps);
      } catch (const std::exception& e) {
        Report("error", s, key, std::string(e.what()) + "; the skin does not load");
      }
    }
    // Empty values get none of the mask or JPEG checks below.
    if (value.empty()) return;
    const TsValueForm form = MaskValueForm(value);
    // The letter-case warning is given only for forms that make masks, PlainBitmap excepted.
    if (form != TsValueForm::None && form != TsValueForm::PlainBitmap && key != ukey) {
      Report("warning", s, key, "key not in capitals; masks are found by exact name");
    }
    try {
      TsMaskData m;
      switch (form) {
        case TsValueForm::ImageFile: CheckImageFile(s, key, value); break;
        case TsValueForm::Glyph: ParseGlyphValue(value, m); CheckMasterRect(s, key, m); CheckCells(s, key, m); break;
        case TsValueForm::Border: ParseBorderValue(value, m); CheckMasterRect(s, key, m); CheckCells(s, key, m); break;
        case TsValueForm::Texture: ParseTextureValue(value, m); CheckMasterRect(s, key, m); break;
        case TsValueForm::Legacy: ParseLegacyValue(value, m); CheckMasterRect(s, key, m); break;
        case TsValueForm::PlainBitmap: {
          referenced_.insert(UpperCase(value));
          if (!Image(UpperCase(value), false)) Report("error", s, key, Missing("image", UpperCase(value)));
          break;
        }
        case TsValueForm::None: break;
      }
    } catch (const vcl::EConvertError& e) {
      Report("error", s, key, std::string(e.what()) + "; the skin does not load");
    }
    // Checked apart from the form switch, with the name upper-cased both for referenced_ and for
    // the lookup.
    if (IsJpegValue(value)) {
      const std::string upper = UpperCase(value);
      referenced_.insert(upper);
      const std::optional<std::vector<uint8_t>> bytes = skin_.Files ? skin_.Files->Find(upper) : std::nullopt;
      if (!bytes || !DecodeJpeg(*bytes)) Report("error", s, key, Missing("JPEG", upper));
    }
  }

  void CheckMembers() {
    // Options.dat is skipped in any letter case. Every other member is matched by upper-cased name
    // against what the keys referenced.
    for (const SkinFile& f : skin_.Members) {
      if (UpperCase(f.Name) == "OPTIONS.DAT") continue;
      if (!referenced_.contains(UpperCase(f.Name))) Report("warning", "", "", "member \"" + f.Name + "\" is never referenced");
    }
  }

  const OpenedSkin& skin_;
  const vcl::TMemIniFile& ini_;
  std::unique_ptr<TsSkinModel> model_;
  std::unique_ptr<TBitmap> master_;
  std::set<std::string> referenced_;
  int errors_ = 0;
};

}  // namespace

// Only a failure to open aborts. Once the skin is open, a load failure is just one of the
// findings.
int RunSkinLint(const std::string& skin_arg, const std::string& skin_dir) {
  std::unique_ptr<OpenedSkin> skin;
  try {
    skin = OpenSkin(skin_arg, skin_dir);
  } catch (const std::exception& e) {
    return ReportSkinFailure(skin_arg, e.what());
  }
  return Linter(*skin).Run();
}

}  // namespace velour::tool

/*
 * Chooses the font file that draws a face name. A fixed table maps normalised classic desktop
 * names, and the empty name, to one of three DejaVu families in one folder, and the style picks
 * one of each family's four files. Any other name goes to fontconfig, whose configuration is
 * loaded once and used only while one process-wide mutex is held. MatchFontFamily builds a pattern
 * with family, weight, slant and scalability and runs fontconfig's substitutions and match. It
 * accepts the result only if the result is scalable and has a file, and with exact_family only if
 * one of its family names equals the request after normalisation.
 */
#include "platform/gfx/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cctype>
#include <memory>
#include <mutex>

namespace gfx {

namespace {

// The trailing slash matters, because PinnedFile appends bare file names to this folder.
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// The four styles of one pinned family: regular, bold, italic, bold italic.
struct PinnedFamily {
  // Indexed by PinnedFile's style number: bold adds 1, italic adds 2.
  std::array<const char*, 4> files;
};

constexpr PinnedFamily kDejaVuSans{{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                    "DejaVuSans-BoldOblique.ttf"}};
constexpr PinnedFamily kDejaVuSansMono{{"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                        "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"}};
constexpr PinnedFamily kDejaVuSerif{{"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
                                     "DejaVuSerif-BoldItalic.ttf"}};

// Entries must already be trimmed and lower case, because PinnedFontFile compares them with
// NormalisedFaceName's output by plain string equality.
struct PinnedName {
  const char* name;  // normalised
  const PinnedFamily* family;
};

// Names of the classic desktop fonts mapped to files that ship with every
// installation here, so that pictures are the same on every machine.
constexpr PinnedName kPinnedNames[] = {
    {"", &kDejaVuSans},
    {"dejavu sans", &kDejaVuSans},
    {"ms sans serif", &kDejaVuSans},
    {"microsoft sans serif", &kDejaVuSans},
    {"ms shell dlg", &kDejaVuSans},
    {"ms shell dlg 2", &kDejaVuSans},
    {"tahoma", &kDejaVuSans},
    {"segoe ui", &kDejaVuSans},
    {"arial", &kDejaVuSans},
    {"helvetica", &kDejaVuSans},
    {"verdana", &kDejaVuSans},
    {"system", &kDejaVuSans},
    {"dejavu sans mono", &kDejaVuSansMono},
    {"courier new", &kDejaVuSansMono},
    {"courier", &kDejaVuSansMono},
    {"lucida console", &kDejaVuSansMono},
    {"consolas", &kDejaVuSansMono},
    {"fixedsys", &kDejaVuSansMono},
    {"terminal", &kDejaVuSansMono},
    {"dejavu serif", &kDejaVuSerif},
    {"times new roman", &kDejaVuSerif},
    {"times", &kDejaVuSerif},
    {"ms serif", &kDejaVuSerif},
    {"georgia", &kDejaVuSerif},
};

FontFileChoice PinnedFile(const PinnedFamily& family, bool bold, bool italic) {
  // Bold italic gives 1 + 2 = 3, the fourth file. The face index is 0 for every pinned file.
  const size_t style = (bold ? 1 : 0) + (italic ? 2 : 0);
  return {std::string(kDejaVuFolder) + family.files[style], 0};
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// A function-local static, so the mutex is constructed before its first use from any thread.
std::mutex& FontconfigMutex() {
  static std::mutex mutex;
  return mutex;
}

// Loaded once, on the first name that is not pinned. Call with the mutex held.
FcConfig* Fontconfig() {
  // Built on the first call and kept until exit. If loading fails, config stays nullptr and is not
  // retried, so every later MatchFontFamily call returns nullopt.
  static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  return config.get();
}

bool HasFamily(FcPattern* match, std::string_view wanted) {
  FcChar8* value = nullptr;
  // Walks every family name the match carries (index 0, 1, ... until fontconfig reports no more)
  // and compares each one after the same normalisation as the request.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (NormalisedFaceName(reinterpret_cast<const char*>(value)) == wanted) return true;
  }
  return false;
}

}  // namespace

std::string NormalisedFaceName(std::string_view face_name) {
  // Bytes are cast to unsigned char before isspace and tolower, so UTF-8 bytes above 127 give
  // defined results. For example, "  Arial " becomes "arial".
  const auto not_space = [](char c) { return !std::isspace(static_cast<unsigned char>(c)); };
  while (!face_name.empty() && !not_space(face_name.front())) face_name.remove_prefix(1);
  while (!face_name.empty() && !not_space(face_name.back())) face_name.remove_suffix(1);
  std::string out(face_name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<FontFileChoice> PinnedFontFile(std::string_view face_name, bool bold, bool italic) {
  const std::string name = NormalisedFaceName(face_name);
  for (const PinnedName& pinned : kPinnedNames) {
    // The empty name is pinned to DejaVu Sans, and so is a name of only spaces, which normalises
    // to empty.
    if (name == pinned.name) return PinnedFile(*pinned.family, bold, italic);
  }
  return std::nullopt;
}

FontFileChoice DefaultFontFile(bool bold, bool italic) { return PinnedFile(kDejaVuSans, bold, italic); }

std::optional<FontFileChoice> MatchFontFamily(std::string_view family, bool bold, bool italic, bool exact_family) {
  const std::string name(family);
  // The lock covers loading the configuration and the whole match, including the reads from the
  // match pattern.
  std::lock_guard lock(FontconfigMutex());
  FcConfig* config = Fontconfig();
  if (config == nullptr) return std::nullopt;

  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Configuration substitutions come first, and then the defaults fill the fields the pattern
  // still lacks; this is the order FcFontMatch expects.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  const PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  // fontconfig can offer a face from another family as the closest match; with exact_family such a
  // substitute is refused.
  if (exact_family && !HasFamily(match.get(), NormalisedFaceName(family))) return std::nullopt;

  FcBool scalable = FcFalse;
  FcChar8* file = nullptr;
  // A match that is not scalable, or that has no file, is refused even though the pattern asked
  // for scalable faces.
  if (FcPatternGetBool(match.get(), FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  int index = 0;
  // The index stays 0 when the match carries none.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  // The path is copied into a std::string here, before match is destroyed, because file points
  // into the match pattern.
  return FontFileChoice{reinterpret_cast<const char*>(file), index};
}

}  // namespace gfx

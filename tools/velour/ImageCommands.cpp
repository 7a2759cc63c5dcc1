// velour image info FILE       what a file holds, as Velour's readers see it
// velour image convert IN OUT  decode with Velour's readers, write PAM or BMP
//
// The format is told by the file's bytes, never by its name. A file that
// cannot be read or decoded is reported on one line of stderr
// ("velour: FILE: message") with exit code 1.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "image/vlPNG.h"
#include "platform/gfx/ImageFiles.h"
#include "platform/vcl/Classes.h"
#include "tools/velour/Commands.h"
#include "tools/velour/PamFile.h"

namespace velour::tool {
namespace {

struct LoadedImage {
  std::string format;
  gfx::Bitmap bitmap;
};

bool LooksLikePng(std::span<const uint8_t> bytes) {
  static constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

// Raises std::exception subclasses with the reader's message for anything
// that cannot be read or decoded.
LoadedImage LoadImage(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) {
    throw std::runtime_error(std::filesystem::exists(path) ? "not a regular file" : "no such file");
  }
  const std::vector<uint8_t> bytes = vcl::ReadFileBytes(path);
  if (gfx::LooksLikeBmp(bytes)) return {"BMP", gfx::ReadBmp(bytes)};
  if (gfx::LooksLikeJpeg(bytes)) return {"JPEG", gfx::ReadJpeg(bytes)};
  if (LooksLikePng(bytes)) {
    vcl::TMemoryStream stream(bytes);
    TPNGImage png;
    png.LoadFromStream(stream);
    return {"PNG", png.Image()};
  }
  throw std::runtime_error("not a BMP, PNG or JPEG file");
}

int ReportFailure(const std::string& path, std::string message) {
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::cerr << "velour: " << path << ": " << message << '\n';
  return kExitBadInput;
}

// "PNG 32 x 32, 32 bits per pixel (B,G,R,A)", with the palette size of
// paletted images and the transparent colour when the image has one.
std::string Describe(const LoadedImage& image) {
  const gfx::Bitmap& b = image.bitmap;
  std::string text = image.format + " " + std::to_string(b.Width()) + " x " + std::to_string(b.Height()) + ", " +
                     std::to_string(b.BitsPerPixel()) + " bits per pixel";
  if (b.Format() == gfx::PixelFormat::pf24bit) text += " (B,G,R)";
  if (b.Format() == gfx::PixelFormat::pf32bit) text += " (B,G,R,A)";
  if (gfx::IsPaletted(b.Format())) text += ", palette of " + std::to_string(b.Palette().size()) + " entries";
  if (b.Transparent()) {
    const gfx::TColor c = b.TransparentColor();
    text += ", transparent colour RGB(" + std::to_string(gfx::GetRValue(c)) + ", " +
            std::to_string(gfx::GetGValue(c)) + ", " + std::to_string(gfx::GetBValue(c)) + ")";
  }
  return text;
}

int RunInfo(const std::string& path) {
  try {
    std::cout << Describe(LoadImage(path)) << '\n';
    return kExitOk;
  } catch (const std::exception& e) {
    return ReportFailure(path, e.what());
  }
}

enum class OutputKind { Pam, Bmp };

std::optional<OutputKind> OutputKindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (extension == ".pam") return OutputKind::Pam;
  if (extension == ".bmp") return OutputKind::Bmp;
  return std::nullopt;
}

int RunConvert(const std::string& in, const std::string& out) {
  gfx::Bitmap image;
  try {
    image = LoadImage(in).bitmap;
  } catch (const std::exception& e) {
    return ReportFailure(in, e.what());
  }
  const std::vector<uint8_t> bytes =
      OutputKindOf(out) == OutputKind::Pam ? EncodePam(image) : gfx::WriteBmp(image);
  try {
    vcl::TFileStream file(out, vcl::FileMode::Create);
    file.WriteBuffer(bytes.data(), bytes.size());
    return kExitOk;
  } catch (const vcl::Exception& e) {
    return ReportFailure(out, e.what());
  }
}

}  // namespace

void AddImageCommands(CLI::App& app) {
  auto* image = app.add_subcommand("image", "Decode images with Velour's own readers");
  image->require_subcommand(1);

  auto* info = image->add_subcommand("info", "Print the format (told by the bytes), size and pixel format of an image");
  auto info_file = std::make_shared<std::string>();
  info->add_option("FILE", *info_file, "A BMP, PNG or JPEG file")->required();
  info->callback([info_file] { SetExitCode(RunInfo(*info_file)); });

  auto* convert = image->add_subcommand("convert", "Decode an image and write it as PAM (RGBA) or BMP");
  auto in = std::make_shared<std::string>();
  auto out = std::make_shared<std::string>();
  convert->add_option("IN", *in, "A BMP, PNG or JPEG file")->required();
  convert->add_option("OUT", *out, "The file to write: its name ends in .pam or .bmp")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& path) {
            return OutputKindOf(path) ? std::string() : "the output name must end in .pam or .bmp: " + path;
          },
          "OUT.pam|OUT.bmp"));
  convert->callback([in, out] { SetExitCode(RunConvert(*in, *out)); });
}

}  // namespace velour::tool

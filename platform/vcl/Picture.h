// TPicture: a holder of one graphic of any registered format, and the table
// of those formats (file extension, description, how to make one, how to
// know its bytes). BMP and JPEG are registered here; other layers register
// their own formats (the PNG graphic registers "png").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/vcl/Graphics.h"

namespace vcl {

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
// True when the bytes begin like a file of the format.
using TGraphicSignature = std::function<bool(std::span<const uint8_t>)>;

class TPicture : public TPersistent {
  VCL_CLASS(TPicture, TPersistent)
  TPicture() = default;
  ~TPicture() override;

  // The graphic held, nullptr when there is none.
  TGraphic* Graphic() const { return graphic_.get(); }
  // Holds a copy of graphic (nullptr empties the picture).
  void SetGraphic(const TGraphic* graphic);
  // The graphic as a bitmap: a graphic of another class is replaced by an
  // empty bitmap first, as the classic picture does.
  TBitmap& Bitmap();
  int32_t Width() const { return graphic_ ? graphic_->Width() : 0; }
  int32_t Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Loads with the format registered for the file's extension (letter case
  // ignored); raises EInvalidGraphic "Unknown picture file extension (.x)".
  void LoadFromFile(const std::string& path);
  // Loads the rest of the stream with the first registered format whose
  // signature its bytes have; raises EInvalidGraphic "Unknown picture
  // format" when none has.
  void LoadFromStream(TStream& stream);

  // Registers a format for an extension given without the dot; a later
  // registration of the same extension replaces the earlier one.
  static void RegisterFileFormat(std::string_view extension, std::string_view description, TGraphicFactory factory,
                                 TGraphicSignature signature);
  template <class T>
  static void RegisterFileFormat(std::string_view extension, std::string_view description,
                                 TGraphicSignature signature) {
    RegisterFileFormat(extension, description, [] { return std::unique_ptr<TGraphic>(std::make_unique<T>()); },
                       std::move(signature));
  }
  static void UnregisterFileFormat(std::string_view extension);
  // The description registered for an extension, empty when none is.
  static std::string FileFormatDescription(std::string_view extension);

  // Called after the graphic changed or was replaced.
  std::function<void()> OnChange;

 protected:
  void AssignFrom(const TPersistent& source) override;

 private:
  void Adopt(std::unique_ptr<TGraphic> graphic);

  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace vcl

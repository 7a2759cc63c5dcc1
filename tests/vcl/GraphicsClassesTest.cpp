// Graphics classes: persistent fonts, brushes and pens in descriptions, their
// change notices, graphics and pictures with their file formats, JPEG images,
// icons and image lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>

#include "platform/gfx/ImageFiles.h"
#include "platform/gfx/SysColors.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Exceptions.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/ColorNames.h"
#include "platform/vcl/Icon.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/JpegImage.h"
#include "platform/vcl/Picture.h"
#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "tests/imagefiles/JpegFixture.h"
#include "tests/support/TestFiles.h"

namespace vcltest {
namespace {

using gfx::TColor;
using vcl::TBitmap;

// A component that keeps one of each graphics object and a glyph.
class TGfxHolder : public vcl::TComponent {
  VCL_CLASS(TGfxHolder, vcl::TComponent)
  using TComponent::TComponent;
  // The four members are the objects DescribeClass publishes, so descriptions reach them through
  // dotted names such as Font.Color or Pen.Width, and WriteDescription reads them back from here.
  vcl::TFont Font;
  vcl::TBrush Brush;
  vcl::TPen Pen;
  TBitmap Glyph;
};

VCL_IMPLEMENT_CLASS(TGfxHolder)

void TGfxHolder::DescribeClass(vcl::TClassBuilder<TGfxHolder>& b) {
  // Registration order is listing order: after the inherited Name and Tag the properties come as
  // Font, Brush, Pen, Glyph, which the redeclaration test relies on when it expects its own
  // property in Brush's slot.
  b.Object<vcl::TFont>("Font", &TGfxHolder::Font);
  b.Object<vcl::TBrush>("Brush", &TGfxHolder::Brush);
  b.Object<vcl::TPen>("Pen", &TGfxHolder::Pen);
  b.Object<TBitmap>("Glyph", &TGfxHolder::Glyph);
}

// Builds a fresh holder and fills it from the description text, so every property the text leaves
// out keeps its constructed default; the caller owns the result.
std::unique_ptr<TGfxHolder> Read(const std::string& text) {
  auto root = vcl::MakeComponent<TGfxHolder>();
  vcl::ReadDescription(text, "Test", *root);
  return root;
}

TEST(GraphicsObjectsInDescriptions, ReadEveryPublishedProperty) {
  const auto h = Read(R"(object Holder: TGfxHolder
  Font.Charset = ANSI_CHARSET
  Font.Color = clBlue
  Font.Height = -13
  Font.Name = 'Arial'
  Font.Style = [fsBold, fsStrikeOut]
  Brush.Color = clBtnFace
  Brush.Style = bsClear
  Pen.Color = clRed
  Pen.Mode = pmXor
  Pen.Style = psDot
  Pen.Width = 3
end)");
  EXPECT_EQ(h->Font.Charset(), gfx::ANSI_CHARSET);
  EXPECT_EQ(h->Font.Color(), gfx::clBlue);
  EXPECT_EQ(h->Font.Height(), -13);
  EXPECT_EQ(h->Font.Name(), "Arial");
  EXPECT_EQ(h->Font.Style(), (vcl::TFontStyles{vcl::fsBold, vcl::fsStrikeOut}));
  EXPECT_EQ(h->Brush.Color(), gfx::clBtnFace);
  EXPECT_EQ(h->Brush.Style(), vcl::TBrushStyle::bsClear);
  EXPECT_EQ(h->Pen.Color(), gfx::clRed);
  EXPECT_EQ(h->Pen.Mode(), vcl::TPenMode::pmXor);
  EXPECT_EQ(h->Pen.Style(), vcl::TPenStyle::psDot);
  EXPECT_EQ(h->Pen.Width(), 3);
  // The logical font is derived from the properties: fsBold gives the bold weight and fsStrikeOut
  // sets StrikeOut, while Italic stays off because fsItalic is absent from the style set.
  const gfx::LogFont lf = h->Font.Logical();
  EXPECT_EQ(lf.Weight, gfx::FW_BOLD);
  EXPECT_FALSE(lf.Italic);
  EXPECT_TRUE(lf.StrikeOut);
}

TEST(GraphicsObjectsInDescriptions, FontSizeReadsAsHeight) {
  const auto h = Read("object Holder: TGfxHolder\n  Font.Size = 12\nend");
  // 12 is not kept as a size: it is read as a height of -16, the value of -(12 × 96 / 72).
  EXPECT_EQ(h->Font.Height(), -16);
}

TEST(GraphicsObjectsInDescriptions, FontIsWrittenWholeBrushAndPenOnlyWhereChanged) {
  auto h = vcl::MakeComponent<TGfxHolder>();
  h->SetName("Holder");
  h->Font.SetColor(gfx::clBlue);
  h->Pen.SetWidth(2);
  // Only the font colour and the pen width differ from the defaults, yet all five font properties
  // are written, the brush is left out and the pen gets just its width; the text must match
  // exactly, including order and the trailing newline.
  const std::string text = vcl::WriteDescription(*h);
  EXPECT_EQ(text,
            "object Holder: TGfxHolder\n"
            "  Font.Charset = DEFAULT_CHARSET\n"
            "  Font.Color = clBlue\n"
            "  Font.Height = -11\n"
            "  Font.Name = 'MS Sans Serif'\n"
            "  Font.Style = []\n"
            "  Pen.Width = 2\n"
            "end\n");
  // Reading the written text back must restore the changed values, so the format is checked both
  // as output and as input.
  const auto back = Read(text);
  EXPECT_EQ(back->Font.Color(), gfx::clBlue);
  EXPECT_TRUE(back->Font.Style().Empty());
  EXPECT_EQ(back->Pen.Width(), 2);
}

TEST(GraphicsObjectsInDescriptions, EmptyStyleClearsAnEarlierOne) {
  // Properties are applied in the order they appear, so the later empty set replaces the earlier
  // [fsItalic] rather than being skipped.
  const auto h = Read("object Holder: TGfxHolder\n  Font.Style = [fsItalic]\n  Font.Style = []\nend");
  EXPECT_TRUE(h->Font.Style().Empty());
}

TEST(GraphicsObjectsInDescriptions, GlyphDataRoundTrips) {
  auto h = vcl::MakeComponent<TGfxHolder>();
  h->SetName("Holder");
  // A 3 × 2 glyph with one red pixel at (2, 1) and the rest left at the new bitmap's black, so the
  // round trip can check both a set and an untouched pixel.
  h->Glyph.SetSize(3, 2);
  h->Glyph.Image().SetPixelColor(2, 1, gfx::clRed);
  const std::string text = vcl::WriteDescription(*h);
  // The bitmap goes into the text as a binary Data property in braces; the text is printed on
  // failure to show what was written.
  EXPECT_NE(text.find("Glyph.Data = {"), std::string::npos) << text;
  const auto back = Read(text);
  ASSERT_EQ(back->Glyph.Width(), 3);
  ASSERT_EQ(back->Glyph.Height(), 2);
  EXPECT_EQ(back->Glyph.Image().PixelColor(2, 1), static_cast<uint32_t>(gfx::clRed));
  EXPECT_EQ(back->Glyph.Image().PixelColor(0, 0), static_cast<uint32_t>(gfx::clBlack));
}

// A subclass that publishes Pen again with another default (as a panel
// redeclares its bevels): the property is listed once, in its first place.
class TGfxHolderRedeclared : public TGfxHolder {
  // Adds an integer field whose default is 5 and publishes it under the name brush.
  VCL_CLASS(TGfxHolderRedeclared, TGfxHolder)
  using TGfxHolder::TGfxHolder;
  int32_t Width = 5;
};

VCL_IMPLEMENT_CLASS(TGfxHolderRedeclared)

void TGfxHolderRedeclared::DescribeClass(vcl::TClassBuilder<TGfxHolderRedeclared>& b) {
  // The name differs from the inherited Brush only in case, and the property list shows brush in
  // Brush's slot, so a redeclared name is matched without regard to case.
  b.Integer("brush", &TGfxHolderRedeclared::Width, &TGfxHolderRedeclared::Width, 5);
}

TEST(RedeclaredProperties, ReplaceTheInheritedOneInItsPlace) {
  // Name and Tag come from the component base before the holder's own properties.
  const auto props = TGfxHolderRedeclared::StaticClass().Properties();
  std::vector<std::string> names;
  for (const vcl::TPropInfo* p : props) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Font", "brush", "Pen", "Glyph"}));
  auto h = vcl::MakeComponent<TGfxHolderRedeclared>();
  h->SetName("Holder");
  // 7 differs from the declared default of 5, so the property is written with its value.
  h->Width = 7;
  EXPECT_NE(vcl::WriteDescription(*h).find("brush = 7"), std::string::npos);
}

TEST(ColorIdents, SystemAndBasicColoursHaveTheirClassicNames) {
  int32_t value = 0;
  // Lookup by name also accepts a lower-case spelling, as clnone shows; ToIdent goes the other way
  // and is dereferenced, so it must find a name for these colours.
  ASSERT_TRUE(vcl::ColorIdents().ToInt("clWindowText", value));
  EXPECT_EQ(value, gfx::clWindowText);
  ASSERT_TRUE(vcl::ColorIdents().ToInt("clnone", value));
  EXPECT_EQ(value, gfx::clNone);
  EXPECT_EQ(*vcl::ColorIdents().ToIdent(gfx::clSilver), "clSilver");
  EXPECT_EQ(*vcl::ColorIdents().ToIdent(gfx::clBtnFace), "clBtnFace");
}

// Each change gives one OnChange; BeforeHandleChange comes only when a
// graphics-layer object exists that the change replaces.
TEST(GraphicsObjectsChangeNotices, OneNoticePerChangeAndNoneForTheSameValue) {
  vcl::TFont font;
  int changes = 0;
  int before = 0;
  font.OnChange = [&] { ++changes; };
  font.BeforeHandleChange = [&] { ++before; };
  // Setting the same colour twice gives one notice, as a setter that finds the value unchanged
  // stays silent; no graphics-layer font exists yet, so BeforeHandleChange does not fire.
  font.SetColor(gfx::clRed);
  font.SetColor(gfx::clRed);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(before, 0);
  // Asking for Handle creates the graphics-layer font; from here a change that alters that font
  // fires BeforeHandleChange before OnChange.
  font.Handle();
  font.SetColor(gfx::clBlue);  // the font object does not depend on the colour
  EXPECT_EQ(before, 0);
  // A style change does alter the font object, so before becomes 1; changes counts red, blue and
  // the style, giving 3.
  font.SetStyle({vcl::fsUnderline});
  EXPECT_EQ(before, 1);
  EXPECT_EQ(changes, 3);
  vcl::TFont other;
  other.SetName("Arial");
  // The cast selects the Assign that takes any persistent object; copying a font with another name
  // is a change and gives the fourth notice.
  font.Assign(static_cast<const vcl::TPersistent&>(other));
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(font.Name(), "Arial");
}

TEST(GraphicsObjectsChangeNotices, BrushAndPenNotify) {
  vcl::TBrush brush;
  vcl::TPen pen;
  int changes = 0;
  brush.OnChange = [&] { ++changes; };
  pen.OnChange = [&] { ++changes; };
  // Four setters yield three notices in all; the total depends on which of the calls actually
  // change a value.
  brush.SetStyle(vcl::TBrushStyle::bsClear);
  brush.SetColor(gfx::clWhite);  // a colour makes a clear brush solid again
  EXPECT_EQ(brush.Style(), vcl::TBrushStyle::bsSolid);
  pen.SetMode(vcl::TPenMode::pmNot);
  pen.SetWidth(1);
  EXPECT_EQ(changes, 3);
}

TEST(GraphicsObjectsChangeNotices, AssigningAFontToABrushRaises) {
  vcl::TBrush brush;
  vcl::TFont font;
  // A brush cannot take its values from a font, and the mismatch is reported as EConvertError.
  EXPECT_THROW(brush.Assign(static_cast<const vcl::TPersistent&>(font)), vcl::EConvertError);
}

// A canvas whose font changes while its objects are selected keeps drawing
// with the new font.
TEST(GraphicsObjectsChangeNotices, CanvasFollowsAFontChangeWhileSelected) {
  // The bitmap's canvas holds its own font; raising its height to 30 pixels must reach the text
  // measurement even while that font is in use on the canvas.
  TBitmap bmp(40, 40, vcl::pf24bit);
  const int32_t small = bmp.Canvas().TextHeight("X");
  bmp.Canvas().Font().SetHeight(-30);
  EXPECT_GT(bmp.Canvas().TextHeight("X"), small);
}

// Encodes a width × height JPEG whose callback gives pure red for every pixel; JPEG is lossy, so
// the decoded colours are compared with IsNear.
std::vector<uint8_t> RedJpeg(int width, int height) {
  return gfx::test::Encode(width, height, [](int, int) { return gfx::test::Rgb{255, 0, 0}; });
}

// True when each of the red, green and blue channels lies within 4 of the expected one; for
// example, a decoded (252, 3, 0) counts as clRed, while (250, 0, 0) does not.
bool IsNear(uint32_t c, TColor expected) {
  const auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  return d(gfx::GetRValue(static_cast<TColor>(c)), gfx::GetRValue(expected)) <= 4 &&
         d(gfx::GetGValue(static_cast<TColor>(c)), gfx::GetGValue(expected)) <= 4 &&
         d(gfx::GetBValue(static_cast<TColor>(c)), gfx::GetBValue(expected)) <= 4;
}

TEST(JpegImage, LoadsSizeAndPixelsAndDrawsOntoABitmap) {
  vcl::TMemoryStream stream(RedJpeg(8, 5));
  vcl::TJPEGImage jpeg;
  int changes = 0;
  jpeg.OnChange = [&] { ++changes; };
  // One load gives exactly one change notice.
  jpeg.LoadFromStream(stream);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(jpeg.Width(), 8);
  EXPECT_EQ(jpeg.Height(), 5);
  TBitmap target(10, 10, vcl::pf24bit);
  // Drawing at (1, 1) covers x from 1 to 8 and y from 1 to 5, so (8, 5) is the image's last pixel
  // and (9, 1) lies just right of it, still the black of the new bitmap.
  target.Canvas().Draw(1, 1, jpeg);
  EXPECT_TRUE(IsNear(target.Image().PixelColor(1, 1), gfx::clRed));
  EXPECT_TRUE(IsNear(target.Image().PixelColor(8, 5), gfx::clRed));
  EXPECT_EQ(target.Image().PixelColor(9, 1), static_cast<uint32_t>(gfx::clBlack));
  TBitmap assigned;
  // Assigning a JPEG to a bitmap decodes it into pixels of the same size; (7, 4) is its
  // bottom-right pixel.
  assigned.Assign(static_cast<const vcl::TPersistent&>(jpeg));
  EXPECT_EQ(assigned.Width(), 8);
  EXPECT_TRUE(IsNear(assigned.Image().PixelColor(7, 4), gfx::clRed));
}

TEST(JpegImage, BadDataRaisesAndKeepsThePicture) {
  vcl::TMemoryStream good(RedJpeg(4, 4));
  vcl::TJPEGImage jpeg;
  jpeg.LoadFromStream(good);
  // Four bytes that cannot decode to a full image: the load must throw EInvalidGraphic and leave
  // the 4 × 4 picture as it was.
  vcl::TMemoryStream bad(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0x00});
  EXPECT_THROW(jpeg.LoadFromStream(bad), vcl::EInvalidGraphic);
  EXPECT_EQ(jpeg.Width(), 4);
}

std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  // Writes the bytes under the test output directory and returns the full path for LoadFromFile.
  const std::string path = velour::test::OutputFile("vcl/" + name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

TEST(Picture, LoadFromFileChoosesTheFormatByExtension) {
  TBitmap bmp(3, 2, vcl::pf24bit);
  const std::vector<uint8_t> bmp_bytes = gfx::WriteBmp(bmp.Image());
  vcl::TPicture picture;
  int changes = 0;
  picture.OnChange = [&] { ++changes; };
  // The upper-case .BMP still selects the bitmap class, so the extension is matched without regard
  // to case; each successful load gives one change notice, two in all.
  picture.LoadFromFile(WriteFile("picture.BMP", bmp_bytes));
  EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 3);
  picture.LoadFromFile(WriteFile("picture.jpeg", RedJpeg(6, 7)));
  EXPECT_NE(dynamic_cast<vcl::TJPEGImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Height(), 7);
  EXPECT_EQ(changes, 2);
  // The bytes do not decide for a file: a JPEG named .bmp is a bad bitmap.
  EXPECT_THROW(picture.LoadFromFile(WriteFile("jpeg.bmp", RedJpeg(2, 2))), vcl::EInvalidGraphic);
  try {
    // An extension with no registered format fails even though the bytes are a valid bitmap, and
    // the message names the extension with its dot.
    picture.LoadFromFile(WriteFile("picture.xyz", bmp_bytes));
    FAIL();
  } catch (const vcl::EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Unknown picture file extension (.xyz)");
  }
}

TEST(Picture, LoadFromStreamChoosesTheFormatByTheBytes) {
  vcl::TPicture picture;
  vcl::TMemoryStream jpeg(RedJpeg(5, 3));
  // A stream has no name, so the format is found from its leading bytes: the JPEG, then a bitmap,
  // while four text bytes match no format and raise EInvalidGraphic.
  picture.LoadFromStream(jpeg);
  EXPECT_NE(dynamic_cast<vcl::TJPEGImage*>(picture.Graphic()), nullptr);
  vcl::TMemoryStream bmp(gfx::WriteBmp(TBitmap(2, 9, vcl::pf24bit).Image()));
  picture.LoadFromStream(bmp);
  EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Height(), 9);
  vcl::TMemoryStream text(std::vector<uint8_t>{'t', 'e', 'x', 't'});
  EXPECT_THROW(picture.LoadFromStream(text), vcl::EInvalidGraphic);
}

// A format of a test: any bytes starting with "TINY" make a 1 x 1 bitmap.
class TTinyGraphic : public TBitmap {
 public:
  // Ignores the content: moving the position to the end consumes the stream, and every load gives
  // a 1 × 1 bitmap.
  void LoadFromStream(vcl::TStream& stream) override {
    stream.SetPosition(stream.Size());
    SetSize(1, 1);
  }
};

TEST(Picture, RegisteredFormatsAreUsedUntilUnregistered) {
  // Registers the class for the extension with a description and a test on the first bytes; the
  // description lookup with TINY, without the dot and in upper case, still finds it.
  vcl::TPicture::RegisterFileFormat<TTinyGraphic>(".tiny", "Tiny test pictures", [](std::span<const uint8_t> b) {
    return b.size() >= 4 && b[0] == 'T' && b[1] == 'I' && b[2] == 'N' && b[3] == 'Y';
  });
  EXPECT_EQ(vcl::TPicture::FileFormatDescription("TINY"), "Tiny test pictures");
  vcl::TPicture picture;
  // The file holds only 'x', so its format can come from the extension alone.
  picture.LoadFromFile(WriteFile("a.tiny", {'x'}));
  EXPECT_NE(dynamic_cast<TTinyGraphic*>(picture.Graphic()), nullptr);
  vcl::TMemoryStream bytes(std::vector<uint8_t>{'T', 'I', 'N', 'Y', 0});
  // Clearing the graphic first means the width of 1 below can only come from the stream load,
  // which picks the format from the TINY prefix.
  picture.SetGraphic(nullptr);
  picture.LoadFromStream(bytes);
  EXPECT_EQ(picture.Width(), 1);
  // Unregistering by the bare lower-case name removes both ways in: the description becomes empty
  // and file and stream loads throw.
  vcl::TPicture::UnregisterFileFormat("tiny");
  EXPECT_EQ(vcl::TPicture::FileFormatDescription("tiny"), "");
  EXPECT_THROW(picture.LoadFromFile(WriteFile("b.tiny", {'x'})), vcl::EInvalidGraphic);
  // The earlier load left the stream at its end; rewinding lets the bytes be examined again, so
  // the failure comes from the missing format.
  bytes.SetPosition(0);
  EXPECT_THROW(picture.LoadFromStream(bytes), vcl::EInvalidGraphic);
}

TEST(Picture, BitmapReplacesAnotherGraphicAndGraphicChangesReachThePicture) {
  vcl::TPicture picture;
  vcl::TMemoryStream jpeg(RedJpeg(5, 3));
  picture.LoadFromStream(jpeg);
  int changes = 0;
  picture.OnChange = [&] { ++changes; };
  // Asking for Bitmap replaces the JPEG with an empty bitmap and gives one notice; the picture
  // keeps that bitmap, and the same one is returned while it is the graphic.
  TBitmap& bitmap = picture.Bitmap();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(bitmap.Empty());
  // A change made on the graphic itself is passed on to the picture as a second notice.
  bitmap.SetSize(4, 4);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(&picture.Bitmap(), &bitmap);
  vcl::TPicture copy;
  // Assign gives the copy its own graphic object, different from the source's, holding the same 4
  // × 4 image.
  copy.Assign(picture);
  ASSERT_NE(copy.Graphic(), nullptr);
  EXPECT_NE(copy.Graphic(), picture.Graphic());
  EXPECT_EQ(copy.Width(), 4);
}

TEST(Graphic, BitmapTransparentAndResizeNotify) {
  TBitmap bmp;
  int changes = 0;
  bmp.OnChange = [&] { ++changes; };
  // Transparent set twice gives one notice, SetSize to 2 × 2 another, and SetWidth(2) keeps the
  // size it already has, so the total is 2.
  bmp.SetTransparent(true);
  bmp.SetTransparent(true);
  bmp.SetSize(2, 2);
  bmp.SetWidth(2);
  vcl::TGraphic& graphic = bmp;
  EXPECT_TRUE(graphic.Transparent());
  EXPECT_EQ(changes, 2);
}

TEST(Icon, EmptyUntilItHasAHandleThenDrawsTheApplicationIcon) {
  vcl::TIcon icon;
  EXPECT_TRUE(icon.Empty());
  EXPECT_EQ(icon.Width(), 0);
  // Once it holds a handle the icon is no longer empty and reports 32 pixels wide; Handle gives
  // back the identifier it was loaded with.
  icon.SetHandle(win::LoadIcon(0, win::IDI_APPLICATION));
  EXPECT_FALSE(icon.Empty());
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(icon.Handle().value, win::IDI_APPLICATION);
  TBitmap target(32, 32, vcl::pf24bit);
  target.Canvas().Brush().SetColor(gfx::clGreen);
  target.Canvas().FillRect({0, 0, 32, 32});
  // The green fill shows where the icon leaves pixels untouched: the corner stays green while (15,
  // 20) takes the icon's white.
  target.Canvas().Draw(0, 0, icon);
  EXPECT_EQ(target.Image().PixelColor(0, 0), static_cast<uint32_t>(gfx::clGreen));  // transparent corner
  EXPECT_EQ(target.Image().PixelColor(15, 20), static_cast<uint32_t>(gfx::clWhite));
  vcl::TIcon copy;
  // Assign shares the handle value with the copy.
  copy.Assign(static_cast<const vcl::TPersistent&>(icon));
  EXPECT_EQ(copy.Handle(), icon.Handle());
}

// A 2-cell strip of 2 x 2 images: cell 0 red with a fuchsia corner, cell 1
// blue with a white corner.
TBitmap Strip() {
  // Columns 0 and 1 form cell 0, columns 2 and 3 cell 1; each cell's top-left pixel is then
  // overwritten.
  TBitmap strip(4, 2, vcl::pf24bit);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) strip.Image().SetPixelColor(x, y, x < 2 ? gfx::clRed : gfx::clBlue);
  }
  strip.Image().SetPixelColor(0, 0, gfx::clFuchsia);
  strip.Image().SetPixelColor(2, 0, gfx::clWhite);
  return strip;
}

// A list with 2 × 2 cells, so a 4-pixel-wide strip splits into two images.
std::unique_ptr<vcl::TImageList> List() {
  auto list = vcl::MakeComponent<vcl::TImageList>();
  list->SetWidth(2);
  list->SetHeight(2);
  return list;
}

TEST(ImageList, AddMaskedCutsCellsAndDrawsWithoutTheMaskedPixels) {
  auto list = List();
  EXPECT_FALSE(list->HandleAllocated());
  // AddMasked returns the index of the first image it adds and cuts the strip into two; the list's
  // handle is made only on this first add.
  EXPECT_EQ(list->AddMasked(Strip(), gfx::clFuchsia), 0);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_TRUE(list->HandleAllocated());
  TBitmap target(4, 4, vcl::pf24bit);
  target.Canvas().Brush().SetColor(gfx::clGreen);
  target.Canvas().FillRect({0, 0, 4, 4});
  // Image 0 drawn at (1, 1): its masked fuchsia corner lands on (1, 1) and leaves the green, while
  // (2, 1) and (2, 2) take its red pixels (1, 0) and (1, 1).
  list->Draw(target.Canvas(), 1, 1, 0, true);
  EXPECT_EQ(target.Image().PixelColor(1, 1), static_cast<uint32_t>(gfx::clGreen));
  EXPECT_EQ(target.Image().PixelColor(2, 1), static_cast<uint32_t>(gfx::clRed));
  EXPECT_EQ(target.Image().PixelColor(2, 2), static_cast<uint32_t>(gfx::clRed));
  // Index 5 is past the two images, so the call draws nothing and does not fail.
  list->Draw(target.Canvas(), 0, 0, 5, true);  // out of range: nothing
  EXPECT_EQ(target.Image().PixelColor(0, 0), static_cast<uint32_t>(gfx::clGreen));
}

TEST(ImageList, GetBitmapPutsTheKeyOrTheBackgroundColourIntoMaskedPixels) {
  struct Case {
    TColor bk;
    uint32_t expected;
  };
  // Each case builds its own list; the background colour decides what GetBitmap puts in masked
  // pixels: with clNone the value is 0xFF00FF, with clBtnFace that system colour's RGB.
  for (const Case& c : {Case{gfx::clNone, 0xFF00FF}, Case{gfx::clBtnFace, static_cast<uint32_t>(gfx::ColorToRGB(gfx::clBtnFace))}}) {
    auto list = List();
    list->SetBkColor(c.bk);
    list->AddMasked(Strip(), gfx::clFuchsia);
    TBitmap bmp;
    list->GetBitmap(0, bmp);
    ASSERT_EQ(bmp.Width(), 2);
    EXPECT_EQ(bmp.Image().PixelColor(0, 0), c.expected);
    // Unmasked pixels are copied as they are.
    EXPECT_EQ(bmp.Image().PixelColor(1, 1), static_cast<uint32_t>(gfx::clRed));
  }
}

TEST(ImageList, AddWithAMaskBitmapAndWithout) {
  auto list = List();
  TBitmap mask(4, 2, vcl::pf24bit);
  // In the mask, white marks pixels to leave out; only (3, 1) is white, which is pixel (1, 1) of
  // the second cell.
  mask.Image().SetPixelColor(3, 1, gfx::clWhite);
  // Add returns the index of the first new image: the first strip gives images 0 and 1, the second
  // 2 and 3.
  EXPECT_EQ(list->Add(Strip(), &mask), 0);
  EXPECT_EQ(list->Add(Strip(), nullptr), 2);
  TBitmap bmp;
  list->GetBitmap(1, bmp);
  // The masked pixel of image 1 reads 0xFF00FF, while its white top-left corner, not masked, keeps
  // its white.
  EXPECT_EQ(bmp.Image().PixelColor(1, 1), 0xFF00FFu);
  EXPECT_EQ(bmp.Image().PixelColor(0, 0), static_cast<uint32_t>(gfx::clWhite));
  list->GetBitmap(2, bmp);
  EXPECT_EQ(bmp.Image().PixelColor(0, 0), static_cast<uint32_t>(gfx::clFuchsia));  // no mask: opaque
  // Changing the cell width drops every image in the list.
  list->SetWidth(3);
  EXPECT_EQ(list->Count(), 0);
}

TEST(ImageList, DisabledDrawingEmbossesTheInk) {
  auto list = List();
  list->AddMasked(Strip(), gfx::clFuchsia);
  TBitmap target(4, 4, vcl::pf24bit);
  target.Canvas().Brush().SetColor(gfx::clGreen);
  target.Canvas().FillRect({0, 0, 4, 4});
  // Image 1 drawn disabled at (0, 0): blue pixels become ink in the shadow colour, white ones give
  // none, and a light copy of the ink is offset one pixel down and right.
  list->Draw(target.Canvas(), 0, 0, 1, false);
  const auto shadow = static_cast<uint32_t>(gfx::ColorToRGB(gfx::clBtnShadow));
  const auto light = static_cast<uint32_t>(gfx::ColorToRGB(gfx::clBtnHighlight));
  EXPECT_EQ(target.Image().PixelColor(0, 0), static_cast<uint32_t>(gfx::clGreen));  // white: no ink
  EXPECT_EQ(target.Image().PixelColor(1, 0), shadow);
  EXPECT_EQ(target.Image().PixelColor(1, 1), shadow);
  EXPECT_EQ(target.Image().PixelColor(2, 2), light);  // the offset light copy
  // (3, 3) lies beyond both the shadow and the light copy, so the fill shows.
  EXPECT_EQ(target.Image().PixelColor(3, 3), static_cast<uint32_t>(gfx::clGreen));
}

}  // namespace
}  // namespace vcltest

/*
 * Defines the global Form1 pointer and registers TForm1's published fields and its click handler
 * by name with the class builder, so that the stored form description can bind its components and
 * its event to them.
 */
#include "app/Unit1.h"

namespace velour {

TForm1* Form1 = nullptr;

VCL_IMPLEMENT_CLASS(TForm1)

void TForm1::DescribeClass(vcl::TClassBuilder<TForm1>& b) {
  // Each name here must equal a component name in the description for its field to be bound.
  b.Field("sPanel1", &TForm1::sPanel1);
  b.Field("sButton1", &TForm1::sButton1);
  b.Field("sBitBtn1", &TForm1::sBitBtn1);
  b.Field("sSkinManager1", &TForm1::sSkinManager1);
  b.Field("sWebLabel1", &TForm1::sWebLabel1);
  b.Field("sBitBtn2", &TForm1::sBitBtn2);
  b.Field("sCheckBox1", &TForm1::sCheckBox1);
  b.Field("sEdit1", &TForm1::sEdit1);
  b.Field("sSkinProvider1", &TForm1::sSkinProvider1);
  b.Field("MainMenu1", &TForm1::MainMenu1);
  b.Field("sadsad1", &TForm1::sadsad1);
  b.Field("sdsd1", &TForm1::sdsd1);
  b.Field("sdsad1", &TForm1::sdsad1);
  b.Method("sBitBtn1Click", &TForm1::sBitBtn1Click);
}

void TForm1::sBitBtn1Click(vcl::TObject*) {}

}  // namespace velour

#include "controls/sFadeStep.h"

namespace velour {

namespace {

static_assert(int32_t{aeMouseEnter} == kFadeMouseEnter && int32_t{aeMouseLeave} == kFadeMouseLeave &&
              int32_t{aeMouseDown} == kFadeMouseDown && int32_t{aeMouseUp} == kFadeMouseUp &&
              int32_t{aeGlobalDef} == kFadeGlobalDef);

// Holds the skin data by reference: the control frees its fade timer (and
// with it this view) before it frees its skin data, and a timer dies with
// the control that owns it.
class TsCommonDataFadeOwner final : public TsFadeOwner {
 public:
  explicit TsCommonDataFadeOwner(TsCommonData& data) : data_(data) {}
  vcl::TControl* Control() const override { return data_.OwnerControl; }
  TsSkinManager* Manager() const override { return data_.SkinManager(); }
  int32_t SkinIndex() const override { return data_.SkinIndex; }
  bool ReadyToPaint() const override { return data_.Skinned(false); }
  TBitmap* CacheBitmap() const override { return data_.CacheBitmap.get(); }
  bool BGChanged() const override { return data_.BGChanged; }
  void SetBGChanged(bool value) override { data_.BGChanged = value; }
  void ShowGlow(bool clicked) override { data_.ShowGlow(clicked, {}); }
  void InvalidateOwner() override { data_.InvalidateOwner(); }

 private:
  TsCommonData& data_;
};

}  // namespace

std::shared_ptr<TsFadeOwner> FadeOwnerOf(TsCommonData& data) {
  return std::make_shared<TsCommonDataFadeOwner>(data);
}

bool AnimEventEnabled(TvlAnimatEvent event, TvlAnimatEvents events, TsSkinManager* manager) {
  return AnimEventEnabled(static_cast<int32_t>(event), events.Bits(), manager);
}

void ChangeStateFaded(TsFadeTimer*& timer, TsCommonData& data, bool click, bool animate) {
  ChangeStateFaded(timer, FadeOwnerOf(data), click, animate);
}

void StartFade(TsFadeTimer*& timer, TsCommonData& data, bool click) { StartFade(timer, FadeOwnerOf(data), click); }

}  // namespace velour

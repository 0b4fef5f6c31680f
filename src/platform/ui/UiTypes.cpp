// Scene-data names of the screen elements: their fields and operations.
#include "platform/data/Registry.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sd {

// The quoted strings are the data's spelling and are separate from the enumerators: renaming an
// enumerator leaves scene data valid, while changing a string breaks the data that uses it.
SD_REGISTER_ENUM(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                 {"Radial360", FillMethod::Radial360});
SD_REGISTER_ENUM(TextAlign, {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right});
// These two are lower case, unlike the names of the enums above.
SD_REGISTER_ENUM(ScrollAxis, {"x", ScrollAxis::x}, {"y", ScrollAxis::y});

// Image and Text take these fields in through Base<Graphic>(), so a field added here reaches both
// of them.
SD_REGISTER(Graphic) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget).Field("sortingOrder", &Graphic::sortingOrder);
}

SD_REGISTER(Image) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("cropToContent", &Image::cropToContent)
      .Field("maxScale", &Image::maxScale)
      .Op("SetFillAmount", &Image::SetFillAmount);
}

// The text field is bound to the member itself and not to SetText, so it leaves the label's
// verbatim mark unset and the text is looked up in the current language when shown. fontSize is
// the size before the interface's text scale: 48 at a scale of 1.5 is drawn at up to 72, or less
// where the rectangle is too small.
SD_REGISTER(Text) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("font", &Text::font)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold);
}

SD_REGISTER(CanvasGroup) { t.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts); }

// A label reads this from its own object when it draws, and multiplies the effect colour's alpha
// by the text's: 0.5 under a text at 0.8 gives 0.4.
SD_REGISTER(Outline) { t.Field("effectColor", &Outline::effectColor).Field("effectDistance", &Outline::effectDistance); }

SD_REGISTER(Button) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("disabledTint", &Button::disabledTint)
      .Op("Click", &Button::Click);
}

// The two event fields drop the "Calls" suffix of the members they are bound to, so the data name
// and the C++ name differ.
SD_REGISTER(InputField) {
  t.Field("text", &InputField::text)
      .Field("placeholder", &InputField::placeholder)
      .Field("textComponent", &InputField::textComponent)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("interactable", &InputField::interactable)
      .Field("onValueChanged", &InputField::onValueChangedCalls)
      .Field("onEndEdit", &InputField::onEndEditCalls)
      .Op("SetText", &InputField::SetText)
      .Op("Submit", &InputField::Submit);
}

// Setting the value field writes the member directly, with no clamping and no report; the SetValue
// operation clamps, lays out and reports a change. The data's onValueChanged is bound to
// onValueChangedCalls, not to the C++ event of the same name, which takes listeners added in code.
SD_REGISTER(Slider) {
  t.Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChangedCalls)
      .Op("SetValue", &Slider::SetValue);
}

// content has to be a direct child of the container, or Start logs a warning and it does not
// scroll. padding counts only while fitContent is on. SetNormalizedPosition clamps its argument to
// 0..1, so 1.5 goes to the end.
SD_REGISTER(ScrollContainer) {
  t.Field("axis", &ScrollContainer::axis)
      .Field("content", &ScrollContainer::content)
      .Field("fitContent", &ScrollContainer::fitContent)
      .Field("padding", &ScrollContainer::padding)
      .Op("SetNormalizedPosition", &ScrollContainer::SetNormalizedPosition);
}

// Only the settings are fields. The running state (playing, elapsed time, burst number) is private
// to the component, so data changes it through Play and Stop and can ask for it with isPlaying.
SD_REGISTER(ParticleEffect) {
  t.Field("sprite", &ParticleEffect::sprite)
      .Field("color", &ParticleEffect::color)
      .Field("count", &ParticleEffect::count)
      .Field("duration", &ParticleEffect::duration)
      .Field("speed", &ParticleEffect::speed)
      .Field("spread", &ParticleEffect::spread)
      .Field("direction", &ParticleEffect::direction)
      .Field("size", &ParticleEffect::size)
      .Field("gravity", &ParticleEffect::gravity)
      .Field("playOnAwake", &ParticleEffect::playOnAwake)
      .Field("loop", &ParticleEffect::loop)
      .Field("sortingOrder", &ParticleEffect::sortingOrder)
      .Op("Play", &ParticleEffect::Play)
      .Op("Stop", &ParticleEffect::Stop)
      .Op("isPlaying", &ParticleEffect::isPlaying);
}

SD_REGISTER(AnimationEvent) { t.Field("op", &AnimationEvent::op).Field("args", &AnimationEvent::args); }

SD_REGISTER(AnimationKey) {
  t.Field("time", &AnimationKey::time)
      .Field("scale", &AnimationKey::scale)
      .Field("position", &AnimationKey::position)
      .Field("rotation", &AnimationKey::rotation)
      .Field("alpha", &AnimationKey::alpha)
      .Field("sprite", &AnimationKey::sprite)
      .Field("event", &AnimationKey::event);
}

// The operations have the same names as ParticleEffect's, so scene data starts, stops and queries
// both kinds in the same way.
SD_REGISTER(Animation) {
  t.Field("keys", &Animation::keys)
      .Field("loop", &Animation::loop)
      .Field("playOnAwake", &Animation::playOnAwake)
      .Field("unscaledTime", &Animation::unscaledTime)
      .Op("Play", &Animation::Play)
      .Op("Stop", &Animation::Stop)
      .Op("isPlaying", &Animation::isPlaying);
}

SD_REGISTER(Collider2D) {
  t.Field("size", &Collider2D::size).Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

}  // namespace sd

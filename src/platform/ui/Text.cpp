#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Language.h"
#include "platform/ui/UiSettings.h"

namespace sd {

namespace {
// Devanagari (U+0900..U+097F, UTF-8 E0 A4 80 .. E0 A5 BF) needs a face that has it and the script's shaping.
bool HasDevanagari(std::string_view s) {
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) == 0xE0 &&
        (static_cast<unsigned char>(s[i + 1]) == 0xA4 || static_cast<unsigned char>(s[i + 1]) == 0xA5))
      return true;
  return false;
}
}  // namespace

const std::string& Text::Shown() {
  if (verbatim_) return text;
  const void* language = &Language::Current();
  if (translated_.language != language || translated_.text != text)
    translated_ = {text, Language::Shown(text), language};
  return translated_.shown;
}

TextStyle Text::StyleFor(const std::string& shown, int32_t size) const {
  TextStyle style;
  style.font = font;
  style.sizePx = size;
  style.align = alignment;
  style.bold = bold;
  if (HasDevanagari(shown)) {
    // Its vowel signs above and below the headline make the face's lines taller than the rounded face's at one
    // size: drawn a fifth smaller, a label keeps its line height (and looks as large).
    style.font = "devanagari";
    style.script = "Deva";
    style.sizePx = std::max(1, int(std::lround(float(size) * 0.8f)));
  }
  return style;
}

float Text::Margin(const Rect& r) { return std::min(std::max(4.0f, r.h * 0.1f), r.w / 4); }

namespace {
// Where a label's text goes: its rectangle less the margin at each side across.
Rect TextArea(const Rect& rc) {
  const float m = Text::Margin(rc);
  return {rc.x + m, rc.y, rc.w - 2 * m, rc.h};
}
}  // namespace

void Text::Draw(Renderer& r) {
  const GameObject* go = gameObject();
  if (!go || text.empty()) return;
  const Color c = DrawColor();
  if (c.a <= 0) return;
  const std::string& shown = Shown();
  const TextStyle style = StyleFor(shown, DrawnSize(r));
  const Affine m = go->WorldMatrix();
  const Rect rc = TextArea(LocalRect(go));
  // The outline goes to the renderer in one call, so it can draw text and outline as one picture.
  const Outline* o = go->GetComponent<Outline>();
  if (o && o->enabled()) {
    Color oc = o->effectColor;
    oc.a *= c.a;
    r.DrawTextOutlined(shown, style, m, rc, c, oc, o->effectDistance);
    return;
  }
  r.DrawText(shown, style, m, rc, c);
}

int32_t Text::DrawnSize(Renderer& r) {
  const float scale = UiSettings::TextScale();
  if (scale <= 1.0f || fontSize <= 0) return fontSize;
  const GameObject* go = gameObject();
  const Rect rc = TextArea(go ? LocalRect(go) : Rect{});
  const std::string shown = Shown();
  if (fitted_.text == shown && fitted_.fontSize == fontSize && fitted_.scale == scale && fitted_.w == rc.w &&
      fitted_.h == rc.h)
    return fitted_.size;
  TextStyle style = StyleFor(shown, fontSize);
  // A label may already spill out of its rectangle at its own size; growing must not make that worse.
  const Vec2 base = r.MeasureText(shown, style, rc.w);
  const float maxW = std::max(rc.w, base.x), maxH = std::max(rc.h, base.y);
  // The largest size from fontSize up to the scaled size that fits, found by halving the range between a
  // size that fits (fontSize, or the renderer cannot tell) and one that does not.
  auto fits = [&](int32_t size) {
    style = StyleFor(shown, size);
    const Vec2 m = r.MeasureText(shown, style, rc.w);
    return (m.x <= 0 && m.y <= 0) || (m.x <= maxW + 0.5f && m.y <= maxH + 0.5f);
  };
  int32_t size = int32_t(std::lround(float(fontSize) * scale));
  if (!fits(size)) {
    int32_t lo = fontSize, hi = size;
    while (hi - lo > 1) {
      const int32_t mid = lo + (hi - lo) / 2;
      (fits(mid) ? lo : hi) = mid;
    }
    size = lo;
  }
  fitted_ = {shown, fontSize, scale, rc.w, rc.h, size};
  return size;
}

}  // namespace sd

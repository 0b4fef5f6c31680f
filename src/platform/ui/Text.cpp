#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiSettings.h"

namespace sd {

void Text::Draw(Renderer& r) {
  const GameObject* go = gameObject();
  if (!go || text.empty()) return;
  const Color c = DrawColor();
  if (c.a <= 0) return;
  TextStyle style;
  style.font = font;
  style.sizePx = DrawnSize(r);
  style.align = alignment;
  style.bold = bold;
  const Affine m = go->WorldMatrix();
  const Rect rc = LocalRect(go);
  // The outline goes to the renderer in one call, so it can draw text and outline as one picture.
  const Outline* o = go->GetComponent<Outline>();
  if (o && o->enabled()) {
    Color oc = o->effectColor;
    oc.a *= c.a;
    r.DrawTextOutlined(text, style, m, rc, c, oc, o->effectDistance);
    return;
  }
  r.DrawText(text, style, m, rc, c);
}

int32_t Text::DrawnSize(Renderer& r) {
  const float scale = UiSettings::TextScale();
  if (scale <= 1.0f || fontSize <= 0) return fontSize;
  const GameObject* go = gameObject();
  const Rect rc = go ? LocalRect(go) : Rect{};
  if (fitted_.text == text && fitted_.fontSize == fontSize && fitted_.scale == scale && fitted_.w == rc.w &&
      fitted_.h == rc.h)
    return fitted_.size;
  TextStyle style;
  style.font = font;
  style.align = alignment;
  style.bold = bold;
  style.sizePx = fontSize;
  // A label may already spill out of its rectangle at its own size; growing must not make that worse.
  const Vec2 base = r.MeasureText(text, style, rc.w);
  const float maxW = std::max(rc.w, base.x), maxH = std::max(rc.h, base.y);
  int32_t size = int32_t(std::lround(float(fontSize) * scale));
  for (; size > fontSize; size = std::max(fontSize, int32_t(std::floor(float(size) * 0.94f)))) {
    style.sizePx = size;
    const Vec2 m = r.MeasureText(text, style, rc.w);
    if (m.x <= 0 && m.y <= 0) break;  // the renderer cannot tell: keep the scaled size
    if (m.x <= maxW + 0.5f && m.y <= maxH + 0.5f) break;
  }
  fitted_ = {text, fontSize, scale, rc.w, rc.h, size};
  return size;
}

}  // namespace sd

#include "platform/ui/Text.h"

namespace sd {

void Text::Draw(Renderer& r) {
  const GameObject* go = gameObject();
  if (!go || text.empty()) return;
  const Color c = DrawColor();
  if (c.a <= 0) return;
  TextStyle style;
  style.font = font;
  style.sizePx = fontSize;
  style.align = alignment;
  style.bold = bold;
  const Affine m = go->WorldMatrix();
  const Rect rc = LocalRect(go);
  DrawOutlineOf(*this, [&](Vec2 off, Color oc) { r.DrawText(text, style, Translated(m, off), rc, oc); });
  r.DrawText(text, style, m, rc, c);
}

}  // namespace sd

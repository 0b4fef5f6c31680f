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

}  // namespace sd

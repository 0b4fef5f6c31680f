#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/data/AssetCatalog.h"

namespace sd {

namespace {
// `size` scaled to fit `rc` with its aspect kept (no larger than `maxScale` times itself when that is set),
// centred in it.
Rect FitInto(const Rect& rc, Vec2 size, float maxScale) {
  float k = std::min(rc.w / size.x, rc.h / size.y);
  if (maxScale > 0) k = std::min(k, maxScale);
  Rect fit{0, 0, size.x * k, size.y * k};
  fit.x = rc.x + (rc.w - fit.w) / 2;
  fit.y = rc.y + (rc.h - fit.h) / 2;
  return fit;
}
}  // namespace

void Image::Draw(Renderer& r) {
  const GameObject* go = gameObject();
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (!go || fill <= 0) return;
  const Color c = DrawColor();
  if (c.a <= 0) return;
  const Affine m = go->WorldMatrix();
  Rect rc = LocalRect(go);
  FillShape shape{fillMethod, fill, fillOrigin};
  const FillShape* fs = fill < 1 ? &shape : nullptr;
  // The content box, fitted into the rectangle (fills draw the whole picture).
  const AssetCatalog::Picture* pic =
      cropToContent && !sprite.empty() && !fs ? AssetCatalog::Global().FindPicture(sprite.id) : nullptr;
  if (pic && !pic->HasBox()) pic = nullptr;
  // A content box keeps its own aspect below; fitting the whole picture first would shrink it for nothing.
  if (preserveAspect && !sprite.empty() && !pic) {
    // The catalogue knows the size without loading the picture (a card may only ever draw a part of it).
    const AssetCatalog::Picture* known = AssetCatalog::Global().FindPicture(sprite.id);
    Vec2 native =
        known && known->w > 0 && known->h > 0 ? Vec2(float(known->w), float(known->h)) : r.PictureSize(sprite.id);
    if (native.x > 0 && native.y > 0 && rc.w > 0 && rc.h > 0) rc = FitInto(rc, native, maxScale);
  }
  Rect box{};
  if (pic && rc.w > 0 && rc.h > 0) {
    box = Rect{float(pic->bx), float(pic->by), float(pic->bw), float(pic->bh)};
    rc = FitInto(rc, {box.w, box.h}, maxScale);
  }
  auto drawAt = [&](const Affine& mm, Color col) {
    if (!sprite.empty() && box.w > 0) {
      r.DrawPictureRegion(sprite.id, mm, rc, box, col);
      return;
    }
    if (!sprite.empty()) {
      r.DrawPicture(sprite.id, mm, rc, col, fs);
      return;
    }
    Rect part = rc;  // a plain rectangle fills by shrinking (radial fills need a picture)
    if (fs && fillMethod == FillMethod::Horizontal) {
      part.w = rc.w * fill;
      if (fillOrigin == 1) part.x = rc.x + rc.w - part.w;
    } else if (fs && fillMethod == FillMethod::Vertical) {
      part.h = rc.h * fill;
      if (fillOrigin == 1) part.y = rc.y + rc.h - part.h;
    }
    r.DrawSolid(mm, part, col);
  };
  DrawOutlineOf(*this, [&](Vec2 off, Color oc) { drawAt(Translated(m, off), oc); });
  drawAt(m, c);
}

}  // namespace sd

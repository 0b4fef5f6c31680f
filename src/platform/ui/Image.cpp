#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/data/AssetCatalog.h"

namespace sd {

void Image::Draw(Renderer& r) {
  const GameObject* go = gameObject();
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (!go || fill <= 0) return;
  const Color c = DrawColor();
  if (c.a <= 0) return;
  const Affine m = go->WorldMatrix();
  Rect rc = LocalRect(go);
  if (preserveAspect && !sprite.empty()) {
    // The catalogue knows the size without loading the picture (a card may only ever draw a part of it).
    const AssetCatalog::Picture* known = AssetCatalog::Global().FindPicture(sprite.id);
    Vec2 native =
        known && known->w > 0 && known->h > 0 ? Vec2(float(known->w), float(known->h)) : r.PictureSize(sprite.id);
    if (native.x > 0 && native.y > 0 && rc.w > 0 && rc.h > 0) {
      float k = std::min(rc.w / native.x, rc.h / native.y);
      Rect fit{0, 0, native.x * k, native.y * k};
      fit.x = rc.x + (rc.w - fit.w) / 2;
      fit.y = rc.y + (rc.h - fit.h) / 2;
      rc = fit;
    }
  }
  FillSpec spec{fillMethod, fill, fillOrigin};
  const FillSpec* fs = fill < 1 ? &spec : nullptr;
  // The content box, fitted into the rectangle (fills draw the whole picture).
  const AssetCatalog::Picture* pic =
      cropToContent && !sprite.empty() && !fs ? AssetCatalog::Global().FindPicture(sprite.id) : nullptr;
  Rect box{};
  if (pic && pic->HasBox() && rc.w > 0 && rc.h > 0) {
    box = Rect{float(pic->bx), float(pic->by), float(pic->bw), float(pic->bh)};
    float k = std::min(rc.w / box.w, rc.h / box.h);
    Rect fit{0, 0, box.w * k, box.h * k};
    fit.x = rc.x + (rc.w - fit.w) / 2;
    fit.y = rc.y + (rc.h - fit.h) / 2;
    rc = fit;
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

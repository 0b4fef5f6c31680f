// A picture (or a plain colour rectangle when no picture is set) filling the object's rectangle, with an
// optional partial fill (loading bars, radial timers).
#pragma once

#include "platform/ui/Graphic.h"

namespace sd {

class Image : public Graphic {
 public:
  Sprite sprite;
  float fillAmount = 1;  // 0..1; below 1 draws that part of the picture
  FillMethod fillMethod = FillMethod::Horizontal;
  int32_t fillOrigin = 0;
  bool preserveAspect = false;
  // Shows only the picture's content box (from the asset catalogue), fitted into the rectangle with its
  // aspect kept: small items drawn on a large layer canvas still fill a card. With preserveAspect too, a
  // picture without a content box keeps its aspect, one with a box fills the rectangle by its box.
  bool cropToContent = false;
  // With either fit: never drawn larger than this many times the picture's (or its box's) own pixels, so a
  // small picture grows no blockier than that; 0 = no limit.
  float maxScale = 0;

  void Draw(Renderer& r) override;

  void SetSprite(const Sprite& s) { sprite = s; }
  void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

}  // namespace sd

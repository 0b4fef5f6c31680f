// Whether every label a frame draws shows its whole text: measured by the renderer that draws it, in the
// size and face it is drawn in, each label's text must fit between its box's margins (no line wider, no
// lines taller than the box), keep every word on one line, have a glyph for every character and, outside a
// scrolling list (whose items may lie half out by design), lie whole on the screen and on the picture it sits
// on, clear of the opaque pictures its panel draws over it and of the texts beside it. A label behind a panel's
// backdrop (a picture over most of the screen drawn after it) is measured, but not held to what lies around it.
#pragma once

#include <string>
#include <vector>

namespace sd {

class Renderer;
class Scene;

struct LabelFault {
  std::string path;  // the label's object
  std::string text;  // the text it shows
  std::string why;   // what is wrong, with the sizes
};

struct LabelCheckResult {
  int checked = 0;  // labels drawn with a text
  std::vector<LabelFault> faults;
};

// The labels of the active and the persistent scene that the next frame draws (live, enabled, not fully
// faded, not clipped away).
LabelCheckResult CheckLabels(Renderer& r, const Scene* active, const Scene* persistent);

}  // namespace sd

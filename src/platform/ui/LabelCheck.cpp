#include "platform/ui/LabelCheck.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/DrawList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sd {

namespace {

std::string Px(float v) { return std::to_string(int(std::lround(v))); }
std::string Size(Vec2 v) { return Px(v.x) + "x" + Px(v.y); }

// A word of the text that is wider than `room` on its own: drawn wrapped, it breaks inside.
bool BrokenWord(Renderer& r, const std::string& text, const TextStyle& style, float room, std::string& word,
                float& width) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      const std::string w = text.substr(start, end - start);
      const float x = r.MeasureText(w, style, 0).x;
      if (x > room + 0.5f) {
        word = w, width = x;
        return true;
      }
    }
    start = end + 1;
  }
  return false;
}

// The object's ancestor just below its scene root: the panel or bar it belongs to.
const GameObject* PanelOf(const GameObject* o) {
  while (o && o->Parent() && o->Parent()->Parent()) o = o->Parent();
  return o;
}

bool Below(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// Whether a picture over most of the screen drawn after the label covers its text: the backdrop of a panel
// opened over it, which hides the label and everything drawn on it.
bool Hidden(const std::vector<detail::DrawItem>& items, size_t label, const Rect& text) {
  for (size_t j = label + 1; j < items.size(); ++j) {
    const auto* img = dynamic_cast<const Image*>(items[j].component);
    if (!img || img->sprite.empty() || img->DrawColor().a < 0.99f) continue;
    const Rect b = detail::ScreenBounds(img->gameObject());
    if (b.w >= kScreenWidth * 0.9f && b.h >= kScreenHeight * 0.5f && b.x <= text.x && b.y <= text.y &&
        b.x + b.w >= text.x + text.w && b.y + b.h >= text.y + text.h)
      return true;
  }
  return false;
}

// A picture drawn after the label, opaque and of the same panel, whose inscribed ellipse (its inner nine tenths)
// the text runs into: a round icon's or a plate's transparent corners do not count. Left out: what the label
// holds itself (a particle flying to a total) and a picture over most of the screen (a backdrop, which hides
// the label).
const GameObject* CoveredBy(const std::vector<detail::DrawItem>& items, size_t label, const Rect& text) {
  const GameObject* self = items[label].component->gameObject();
  const GameObject* panel = PanelOf(self);
  for (size_t j = label + 1; j < items.size(); ++j) {
    const auto* img = dynamic_cast<const Image*>(items[j].component);
    if (!img || img->sprite.empty() || img->DrawColor().a < 0.99f || items[j].clipped) continue;
    const GameObject* o = img->gameObject();
    if (PanelOf(o) != panel || Below(o, self)) continue;
    const Rect b = detail::ScreenBounds(o);
    if (b.w <= 0 || b.h <= 0) continue;
    if (b.w >= kScreenWidth * 0.9f && b.h >= kScreenHeight * 0.5f) continue;  // a backdrop: see Hidden
    // The point of the text nearest the ellipse's centre, in the ellipse's own units.
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    const float nx = (std::clamp(cx, text.x, text.x + text.w) - cx) / (b.w / 2);
    const float ny = (std::clamp(cy, text.y, text.y + text.h) - cy) / (b.h / 2);
    if (nx * nx + ny * ny < 0.81f) return o;
  }
  return nullptr;
}

// The picture the label sits on (its parent's, when the middle of the label lies on it), where the text runs
// past that picture's edge.
const GameObject* SpillsOff(const GameObject* label, const Rect& text) {
  const GameObject* parent = label->Parent();
  const Image* img = parent ? parent->GetComponent<Image>() : nullptr;
  if (!img || img->sprite.empty() || !img->enabled()) return nullptr;
  const Rect b = detail::ScreenBounds(parent);
  const Rect own = detail::ScreenBounds(label);
  const float mx = own.x + own.w / 2, my = own.y + own.h / 2;
  if (mx < b.x || mx > b.x + b.w || my < b.y || my > b.y + b.h) return nullptr;
  const bool inside = text.x >= b.x - 0.5f && text.x + text.w <= b.x + b.w + 0.5f && text.y >= b.y - 0.5f &&
                      text.y + text.h <= b.y + b.h + 0.5f;
  return inside ? nullptr : parent;
}

}  // namespace

LabelCheckResult CheckLabels(Renderer& r, const Scene* active, const Scene* persistent) {
  LabelCheckResult out;
  std::vector<detail::DrawItem> items;
  detail::CollectDrawList(active, persistent, items);
  // The texts laid out so far outside scrolling lists, on screen.
  struct Placed {
    const GameObject* label;
    const GameObject* panel;
    Rect rect;
  };
  std::vector<Placed> placed;
  for (size_t i = 0; i < items.size(); ++i) {
    const detail::DrawItem& item = items[i];
    auto* t = dynamic_cast<Text*>(item.component);
    if (!t || t->fontSize <= 0 || t->DrawColor().a <= 0) continue;
    if (item.clipped && (item.clip.w <= 0 || item.clip.h <= 0)) continue;
    const std::string shown = t->Shown();
    if (shown.empty()) continue;
    ++out.checked;
    const GameObject* go = t->gameObject();
    const Rect box = Graphic::LocalRect(go);
    const float margin = Text::Margin(box);
    const float room = box.w - 2 * margin;
    const TextStyle style = t->DrawnStyle(r);
    const auto fault = [&](std::string why) { out.faults.push_back({go->Path(), shown, std::move(why)}); };

    if (const int missing = r.MissingGlyphs(shown, style); missing > 0)
      fault(std::to_string(missing) + " characters have no glyph in the face '" + style.font + "'");
    const Vec2 m = r.MeasureText(shown, style, room);
    if (m.x <= 0 && m.y <= 0) continue;  // the renderer cannot measure
    std::string word;
    float wordWidth = 0;
    if (m.x > room + 0.5f || m.y > box.h + 0.5f)
      fault("overflows: " + Size(m) + " at " + std::to_string(style.sizePx) + " px in " + Px(room) + "x" + Px(box.h) +
            " (the box " + Size({box.w, box.h}) + " less its margins)");
    else if (BrokenWord(r, shown, style, room, word, wordWidth))
      fault("breaks the word \"" + word + "\" (" + Px(wordWidth) + " wide in " + Px(room) + ")");

    // The laid-out text on screen, as the renderer places it (centred up and down, aligned across).
    if (item.clipped) continue;
    const float x = t->alignment == TextAlign::Left    ? box.x + margin
                    : t->alignment == TextAlign::Right ? box.x + box.w - margin - m.x
                                                       : box.x + (box.w - m.x) / 2;
    const float y = box.y + (box.h - m.y) / 2;
    const Affine world = go->WorldMatrix();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (Vec2 c : {Vec2{x, y}, Vec2{x + m.x, y}, Vec2{x, y + m.y}, Vec2{x + m.x, y + m.y}}) {
      const Vec2 p = world.Apply(c);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    constexpr float kHalfW = kScreenWidth / 2.0f, kHalfH = kScreenHeight / 2.0f;
    if (x0 < -kHalfW - 0.5f || x1 > kHalfW + 0.5f || y0 < -kHalfH - 0.5f || y1 > kHalfH + 0.5f)
      fault("off the screen: x " + Px(x0) + ".." + Px(x1) + ", y " + Px(y0) + ".." + Px(y1));
    else if (Hidden(items, i, {x0, y0, x1 - x0, y1 - y0}))
      continue;
    else if (const GameObject* plate = SpillsOff(go, {x0, y0, x1 - x0, y1 - y0}))
      fault("spills off " + plate->Path() + ": x " + Px(x0) + ".." + Px(x1) + ", y " + Px(y0) + ".." + Px(y1));
    else if (const GameObject* over = CoveredBy(items, i, {x0, y0, x1 - x0, y1 - y0}))
      fault("runs under " + over->Path());
    // Two texts of one panel side by side on a line, closer than a few pixels, read as one (texts above one
    // another may share their lines' leading).
    constexpr float kGap = 3;
    const Rect laid{x0, y0, x1 - x0, y1 - y0};
    for (const Placed& p : placed) {
      const float across = std::min(laid.y + laid.h, p.rect.y + p.rect.h) - std::max(laid.y, p.rect.y);
      if (p.panel == PanelOf(go) && across > std::min(laid.h, p.rect.h) / 2 && laid.x < p.rect.x + p.rect.w + kGap &&
          p.rect.x < laid.x + laid.w + kGap)
        fault("runs into the text of " + p.label->Path());
    }
    placed.push_back({go, PanelOf(go), laid});
  }
  return out;
}

}  // namespace sd

// Nothing the game draws over the character covers her face, in any view of any outfit mode and at every text
// size: the wardrobe's views of each category, the preview, the judging (where the score plates must also
// keep off both figures, hat and umbrella included) and the result (where nothing may cover her figure at
// all). The spa's step banner and bar keep off the face it treats. The boxes come from the character's own
// layers as they are placed on screen at that moment: the face is every shown layer that lies between her
// brows and her chin (eyes, brows, lips, make-up, earrings), the figure every shown layer. Every control shown
// over them lies whole on the screen as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/data/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSettings.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

constexpr float kTextScales[] = {1.0f, 1.25f, 1.5f};

// An axis-aligned box on screen (centre origin, y up).
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const Box& o) const {
    return !Empty() && !o.Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  void Add(const Box& o) {
    if (o.Empty()) return;
    if (Empty()) {
      *this = o;
      return;
    }
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
  }
};

std::string ToString(const Box& b) {
  return "[" + std::to_string(int(b.x0)) + ".." + std::to_string(int(b.x1)) + " x " + std::to_string(int(b.y0)) + ".." +
         std::to_string(int(b.y1)) + "]";
}

// A rectangle of the object's local space, on screen.
Box OnScreen(const GameObject* o, Rect r) {
  const Affine m = o->WorldMatrix();
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y + r.h})};
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& p : c)
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  return b;
}

bool Shown(const Graphic* g) {
  return g && g->enabled() && g->gameObject()->activeInHierarchy() && g->DrawColor().a > 0.01f;
}

struct Figure {
  Box face, whole;
};

// Every layer of a character is drawn on one canvas, the face between the brows (y 150) and the chin (y 320),
// the earrings within x 180..420. The face is the union of the shown layers lying there, the figure of all
// shown layers; each is placed where the layer is on screen now.
constexpr float kFaceTop = 150, kChin = 320, kFaceLeft = 180, kFaceRight = 420;

std::optional<Figure> FigureOf(const GameObject* character) {
  if (!character || !character->activeInHierarchy()) return std::nullopt;
  Figure f;
  for (const auto& child : character->Children()) {
    const Image* img = child->GetComponent<Image>();
    if (!Shown(img) || img->sprite.empty()) continue;
    const AssetCatalog::Picture* p = AssetCatalog::Global().FindPicture(img->sprite.id);
    if (!p || !p->HasBox() || p->w <= 0 || p->h <= 0) continue;
    const Rect rc = Graphic::LocalRect(child.get());
    const float sx = rc.w / float(p->w), sy = rc.h / float(p->h);
    const Box b = OnScreen(child.get(), {rc.x + float(p->bx) * sx, rc.y + rc.h - float(p->by + p->bh) * sy,
                                         float(p->bw) * sx, float(p->bh) * sy});
    f.whole.Add(b);
    const float u0 = float(p->bx) * 600.0f / float(p->w), u1 = float(p->bx + p->bw) * 600.0f / float(p->w);
    const float v0 = float(p->by) * 1200.0f / float(p->h), v1 = float(p->by + p->bh) * 1200.0f / float(p->h);
    if (u0 >= kFaceLeft && u1 <= kFaceRight && v0 >= kFaceTop && v1 <= kChin) f.face.Add(b);
  }
  if (f.face.Empty()) return std::nullopt;
  return f;
}

// Something drawn over the characters: a control, a label, a plate, a banner, a picture. Whole-screen layers
// (dims, the panels' full-screen roots) and the flying sparks of the scoring are not counted.
struct Drawn {
  std::string path;
  Box box;
  bool control = false;  // a button a player can reach, not inside a scrolling list (which clips what it holds)
};

bool WholeScreen(const Box& b) { return b.x1 - b.x0 >= kScreenWidth - 1 && b.y1 - b.y0 >= kScreenHeight - 1; }

// The box of a label's text as drawn at the present text scale (the text itself, not its rectangle).
Box TextBox(Text& t, Renderer& r) {
  const GameObject* o = t.gameObject();
  const Rect rc = Graphic::LocalRect(o);
  TextStyle style;
  style.font = t.font;
  style.bold = t.bold;
  style.align = t.alignment;
  style.sizePx = t.DrawnSize(r);
  const Vec2 m = r.MeasureText(t.text, style, rc.w);
  const float x = t.alignment == TextAlign::Left    ? rc.x
                  : t.alignment == TextAlign::Right ? rc.x + rc.w - m.x
                                                    : rc.x + (rc.w - m.x) / 2;
  return OnScreen(o, {x, rc.y + (rc.h - m.y) / 2, m.x, m.y});
}

void CollectDrawn(GameObject* o, Renderer& r, std::vector<Drawn>& out, bool inList = false) {
  if (!o->activeInHierarchy() || o->GetComponent<ParticleEffect>()) return;
  const Box rect = OnScreen(o, Graphic::LocalRect(o));
  const Button* button = o->GetComponent<Button>();
  if (!WholeScreen(rect)) {
    Text* text = o->GetComponent<Text>();
    const Image* img = o->GetComponent<Image>();
    if (text && Shown(text) && !text->text.empty())
      out.push_back({o->Path(), TextBox(*text, r), !inList && button && button->enabled()});
    else if ((img && Shown(img) && !img->sprite.empty()) || (button && button->enabled()))
      out.push_back({o->Path(), rect, !inList && button && button->enabled()});
  }
  inList = inList || o->GetComponent<ScrollContainer>();
  for (const auto& ch : o->Children()) CollectDrawn(ch.get(), r, out, inList);
}

// Everything drawn after (over) the object at `stagePath` among its siblings.
std::vector<Drawn> DrawnOver(Scene& scene, const std::string& stagePath, Renderer& r) {
  std::vector<Drawn> out;
  const GameObject* stage = scene.Find(stagePath);
  if (!stage || !stage->Parent()) return out;
  bool after = false;
  for (const auto& sibling : stage->Parent()->Children()) {
    if (after) CollectDrawn(sibling.get(), r, out);
    after = after || sibling.get() == stage;
  }
  return out;
}

// The faults found at one moment of the game, at every text scale.
struct Check {
  std::string moment;
  std::vector<std::string> faults;

  void NoneOver(const std::vector<Drawn>& drawn, const Box& area, const std::string& what,
                const std::string& only = {}) {
    for (const Drawn& d : drawn)
      if ((only.empty() || d.path.rfind(only, 0) == 0) && d.box.Overlaps(area))
        faults.push_back(moment + ": " + d.path + " " + ToString(d.box) + " over " + what + " " + ToString(area));
  }
  void ControlsOnScreen(const std::vector<Drawn>& drawn) {
    const Box screen{-kScreenWidth / 2.0f - 0.5f, -kScreenHeight / 2.0f - 0.5f, kScreenWidth / 2.0f + 0.5f,
                     kScreenHeight / 2.0f + 0.5f};
    for (const Drawn& d : drawn)
      if (d.control && (d.box.x0 < screen.x0 || d.box.x1 > screen.x1 || d.box.y0 < screen.y0 || d.box.y1 > screen.y1))
        faults.push_back(moment + ": " + d.path + " " + ToString(d.box) + " sticks out past the screen");
  }
};

enum class Rule { Faces, FacesAndPlatesOffFigures, Figures };

void CheckContest(const std::string& moment, Rule rule, std::vector<std::string>& faults) {
  Engine& engine = Engine::Get();
  Scene* scene = engine.scenes().ActiveScene();
  Renderer* r = engine.backend().renderer();
  ASSERT_TRUE(scene && r);
  const std::optional<Figure> player = FigureOf(scene->Find("/Canvas/Stage/Character"));
  const std::optional<Figure> rival = FigureOf(scene->Find("/Canvas/Stage/Opponent"));
  if (!player) faults.push_back(moment + ": her face is not on screen");
  const float before = UiSettings::TextScale();
  for (float scale : kTextScales) {
    UiSettings::SetTextScale(scale);
    Check c{moment + " at " + std::to_string(int(scale * 100)) + " %", {}};
    const std::vector<Drawn> drawn = DrawnOver(*scene, "/Canvas/Stage", *r);
    c.ControlsOnScreen(drawn);
    for (const auto& [who, f, isPlayer] : {std::tuple{"her", player, true}, std::tuple{"the rival's", rival, false}}) {
      if (!f) continue;
      c.NoneOver(drawn, f->face, std::string(who) + " face");
      if (rule == Rule::FacesAndPlatesOffFigures)
        c.NoneOver(drawn, f->whole, std::string(who) + " figure", "/Canvas/JudgementPanel/");
      if (rule == Rule::Figures && isPlayer) c.NoneOver(drawn, f->whole, std::string(who) + " figure");
    }
    faults.insert(faults.end(), c.faults.begin(), c.faults.end());
  }
  UiSettings::SetTextScale(before);
}

class NothingOverHer : public ::testing::TestWithParam<ContestModeCase>, protected ModeScript {
 protected:
  NothingOverHer() : ModeScript(GetParam().table()) {}
  // A mark line the check runs after, with the rule of that moment.
  void At(const std::string& moment, Rule rule) {
    Do("mark check" + std::to_string(marks_.size()));
    marks_.push_back({Lines(), moment, rule});
  }
  int Lines() const { return int(std::count(script.begin(), script.end(), '\n')); }
  struct Mark {
    int line;
    std::string moment;
    Rule rule;
  };
  std::vector<Mark> marks_;
};

TEST_P(NothingOverHer, InAnyViewTheJudgingOrTheResult) {
  Do(std::string("load ") + table().scene);
  Do("wait 3");
  Do("set ContestExtras.surpriseSeed 7");
  Do("call ContestExtras.SurpriseMe()");
  Do("wait 1");
  At("the dress-up half", Rule::Faces);
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryBinding& b = table().categories[size_t(c)];
    Do(std::string("tap /Canvas/GamePlayPanel/AllScrollers/") +
       (b.view == View::MakeUp ? "MakeUpButton" : "DressUpButton"));
    Do("tap " + Field("categories[" + std::to_string(c) + "]"));
    Do("wait 1.2");
    At(std::string("the ") + b.name + " tab", Rule::Faces);
  }
  Do("until active " + Field("oppElements.previewButton") + " 5");
  Do("call " + Field("Preview()"));
  Do("wait 3.5");
  At("the preview", Rule::Faces);
  Do("call " + Field("Submit()"));
  Do("wait 1.5");
  At("the judging's start", Rule::FacesAndPlatesOffFigures);
  Do("wait 3.5");
  At("her scoring", Rule::FacesAndPlatesOffFigures);
  Do("wait 5.5");
  At("the rival's scoring", Rule::FacesAndPlatesOffFigures);
  Do("set " + Field("playerTotal") + " 100000000");  // a win, with its ribbon and three stars
  Do("until active " + Field("uIElements.levelComplete") + " 30");
  Do("wait 5.5");  // the coins counted, the stars lit
  At("the result", Rule::Figures);

  std::vector<std::string> faults;
  size_t next = 0;
  sim::Options o;
  o.seed = 5;
  o.afterLine = [&](int line) {
    if (next < marks_.size() && line == marks_[next].line) {
      CheckContest(marks_[next].moment, marks_[next].rule, faults);
      ++next;
    }
  };
  const sim::Result res = sim::Run(script, o);
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(next, marks_.size()) << "the run stopped before every moment was checked";
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

INSTANTIATE_TEST_SUITE_P(, NothingOverHer, ::testing::ValuesIn(ContestModes()), ModeName);

// The spa: at each step (its tool resting in the tray) and once all is done, nothing but the arrow that
// shows where to drag the tool lies over the face's treatment layers.
TEST(NothingOverHerInTheSpa, AtEachStepAndWhenAllIsDone) {
  const char* tools[] = {"GreenPuff", "shower", "towel", "BlueCreem", "showerTwo", "towelTwo"};
  std::string script = "set GameManager.modeName CasualMode\nload FacialSpa\n";
  std::vector<std::pair<int, std::string>> moments;
  auto at = [&](const std::string& moment) {
    script += "mark check" + std::to_string(moments.size()) + "\n";
    moments.push_back({int(std::count(script.begin(), script.end(), '\n')), moment});
  };
  for (int i = 0; i < 6; ++i) {
    script += std::string("until active FacialScript.") + tools[i] + " 4\nwait 1.2\n";
    at("step " + std::to_string(i + 1));
    script += std::string("drag FacialScript.") + tools[i];
    for (int k = 0; k < 13; ++k) script += " 540 800 540 1260";
    script += "\n";
  }
  script += "wait 1.5\n";
  at("all done");

  std::vector<std::string> faults;
  size_t next = 0;
  sim::Options o;
  o.seed = 5;
  o.afterLine = [&](int line) {
    if (next >= moments.size() || line != moments[next].first) return;
    const std::string& moment = moments[next++].second;
    Engine& engine = Engine::Get();
    Scene* scene = engine.scenes().ActiveScene();
    Renderer* r = engine.backend().renderer();
    const GameObject* face = scene ? scene->Find("/Canvas/Face") : nullptr;
    ASSERT_TRUE(face && r);
    Box skin;
    for (const auto& layer : face->Children()) skin.Add(OnScreen(layer.get(), Graphic::LocalRect(layer.get())));
    const float before = UiSettings::TextScale();
    for (float scale : kTextScales) {
      UiSettings::SetTextScale(scale);
      std::vector<Drawn> drawn = DrawnOver(*scene, "/Canvas/Face", *r);
      std::erase_if(drawn, [](const Drawn& d) { return d.path.rfind("/Canvas/Guide/DragHint", 0) == 0; });
      Check c{moment + " at " + std::to_string(int(scale * 100)) + " %", {}};
      c.NoneOver(drawn, skin, "her face");
      faults.insert(faults.end(), c.faults.begin(), c.faults.end());
    }
    UiSettings::SetTextScale(before);
  };
  const sim::Result res = sim::Run(script, o);
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(next, moments.size()) << "the run stopped before every moment was checked";
  std::string all;
  for (const auto& f : faults) all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

}  // namespace
}  // namespace sd::test

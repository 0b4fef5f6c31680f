// The layout of every screen as its data places it: every label grows with the player's text size and still
// fits its box with a margin, every control lies whole on screen, and every wardrobe tab stands whole on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "contest/ItemInfo.h"
#include "platform/data/SceneLoader.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Language.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSettings.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

constexpr float kTextScales[] = {1.0f, 1.25f, 1.5f};
// How much of the asked growth a label must at least get: at 150 % it is drawn at least 1.2 times its size.
constexpr float kGrowth = 0.4f;

// The languages the labels are measured in. Each maps a label's own text to the text shown; the game's own
// words are the first. Another language is one more entry here.

// Labels the game fills while playing, empty or a placeholder in the data: the longest text the game writes
// there, by the label's path (the end of it).
const std::pair<const char*, const char*> kPlayedTexts[] = {
    {"/StepPanel/Plate/Hint", "Rinse the cream off with the shower"},  // the spa's longest step hint
    {"/StarsRule/Label", "2 stars at {0} points \u00b7 3 at {1}"},     // what earns the stars
    {"/PlayerName", "Anastasia Lu"},  // a name, at its longest (the name field takes twelve characters)
    {"/OppoName", "Jackline"},        // the longest rival name
    {"/Name", "Anastasia Lu"},        //
};

// Labels that show an amount, by the end of their path, and how many digits it has at most.
const std::pair<const char*, int> kAmounts[] = {
    {"/Score", 5},          // a card's score (a special item's has five digits)
    {"/Total", 6},          // the totals of the judging and the result
    {"/PlayerTotal", 6},    //
    {"/OppoTotal", 6},      //
    {"/Coins", 5},          // the coin balance (fifty wins)
    {"/Balance", 5},        //
    {"/CoinBar/Value", 5},  //
    {"/Price/Value", 4},    // a style's price
    {"/Panel/Price", 4},    // the price on the unlock panel
};

bool EndsWith(const std::string& path, std::string_view suffix) {
  return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The most digits the label at `path` shows an amount with, or 0 for a label of no amount.
int AmountDigits(const std::string& path) {
  for (const auto& [suffix, digits] : kAmounts)
    if (EndsWith(path, suffix)) return digits;
  return 0;
}

// `amount` as the current language writes it, and grouped from four digits on as all but one of the languages
// do (once where the two are the same).
std::vector<std::string> Written(int64_t amount) {
  Language::Info grouped = Language::Current();
  grouped.minGroupingDigits = 1;
  std::vector<std::string> out{Language::Number(amount)};
  if (std::string g = Language::Number(amount, grouped); g != out[0]) out.push_back(g);
  return out;
}

// The texts an amount label must hold in the current language: a four- and a five-digit amount of the digit
// the label's face draws widest (`widest`), five where the label shows that many, and an amount of its most
// digits.
std::vector<std::string> AmountTexts(int digits, char widest) {
  std::vector<int64_t> amounts;
  for (int n = 4; n <= std::min(digits, 5); ++n) amounts.push_back(std::stoll(std::string(size_t(n), widest)));
  if (digits > 5) amounts.push_back(std::stoll(std::string(size_t(digits), '9')));
  std::vector<std::string> out;
  for (int64_t amount : amounts)
    for (std::string& text : Written(amount)) out.push_back(std::move(text));
  return out;
}

// The price on an item card's coin badge: the card's own (the special items open with a video only, and their
// cards never show one).
const CardInfo* PricedCard(const GameObject* label) {
  if (!EndsWith(label->Path(), "/Coin/Price") || label->Path().find("/Content/") == std::string::npos) return nullptr;
  const GameObject* badge = label->Parent();
  const GameObject* card = badge ? badge->Parent() : nullptr;
  return card ? card->GetComponent<CardInfo>() : nullptr;
}

// In the current language: a played text in its catalogue wording, else the scene's own text as the label
// shows it.
std::string PlayedText(const std::string& path, const std::string& sceneText) {
  for (const auto& [suffix, longest] : kPlayedTexts) {
    if (!EndsWith(path, suffix)) continue;
    if (path.find("Name") != std::string::npos) return longest;
    return Language::Format(longest, {Language::Number(70000), Language::Number(90000)});
  }
  return Language::Shown(sceneText);
}

// Pictures a label sits on that leave it only a part of their width: the ribbon of a panel's title (its band
// between the folded tails, less its round ends), the price badge and the coin bar (right of the coin drawn on
// them, and left of the bar's plus). Shares of the picture's width.
struct Face {
  const char* picture;
  float x0, x1;
};
const Face kFaces[] = {{"ui/panel_header", 84 / 700.0f, 616 / 700.0f},
                       {"ui/price_badge", 58 / 160.0f, 152 / 160.0f},
                       {"ui/coin_bar", 92 / 400.0f, 334 / 400.0f}};

// Where a label's text may go across, in its own space: its rectangle, within the face of the picture it sits
// on.
void Room(const GameObject* o, float& x0, float& x1) {
  const Rect r = Graphic::LocalRect(o);
  x0 = r.x, x1 = r.x + r.w;
  const GameObject* parent = o->Parent();
  const Image* under = parent ? parent->GetComponent<Image>() : nullptr;
  for (const Face& f : kFaces) {
    if (!under || under->sprite.id != f.picture) continue;
    const Rect p = Graphic::LocalRect(parent);
    const Affine toLabel = o->WorldMatrix().Inverse() * parent->WorldMatrix();
    x0 = std::max(x0, toLabel.Apply({p.x + p.w * f.x0, 0}).x);
    x1 = std::min(x1, toLabel.Apply({p.x + p.w * f.x1, 0}).x);
  }
}

void Labels(GameObject* o, std::vector<Text*>& out) {
  if (Text* t = o->GetComponent<Text>()) out.push_back(t);
  for (const auto& ch : o->Children()) Labels(ch.get(), out);
}

class Layout : public test::EngineFixture {
 protected:
  void SetUp() override {
    std::string error;
    renderer = SdlRenderer::Offscreen({}, error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(loader.ReadBuildList(list, error)) << error;
    Language::Init(std::string(STYLEDUEL_GEN_ASSETS) + "/locale", "styleduel");
  }
  void TearDown() override {
    UiSettings::SetTextScale(1.0f);
    renderer.reset();
    EngineFixture::TearDown();
  }
  std::unique_ptr<Scene> Load(size_t i) {
    std::vector<std::string> errors;
    return loader.Load(list.scenes[i], int(i), errors);
  }
  // The digit the label's face draws widest.
  char WidestDigit(Text& t) {
    t.SetText("0");
    const TextStyle style = t.DrawnStyle(*renderer);
    char widest = '0';
    float most = 0;
    for (char d = '0'; d <= '9'; ++d)
      if (const float w = renderer->MeasureText(std::string(1, d), style, 0).x; w > most) most = w, widest = d;
    return widest;
  }
  std::unique_ptr<SdlRenderer> renderer;
  SceneLoader loader;
  BuildList list;
};

TEST_F(Layout, EveryLabelGrowsWithTheTextSizeAndFitsItsBoxWithAMargin) {
  for (size_t i = 0; i < list.scenes.size(); ++i) {
    std::unique_ptr<Scene> scene = Load(i);
    ASSERT_TRUE(scene) << list.scenes[i];
    std::vector<Text*> labels;
    for (const auto& root : scene->Roots()) Labels(root.get(), labels);
    std::vector<std::string> faults;
    std::vector<std::string> sceneTexts;
    for (Text* t : labels) sceneTexts.push_back(t->text);
    for (const Language::Info& language : Language::All()) {
      Language::Set(language.tag);
      for (size_t k = 0; k < labels.size(); ++k) {
        Text* t = labels[k];
        const std::string path = t->gameObject()->Path();
        if (t->fontSize <= 0) continue;
        const int digits = AmountDigits(path);
        const CardInfo* priced = PricedCard(t->gameObject());
        const std::vector<std::string> texts = priced   ? Written(priced->requiredCoins)
                                               : digits ? AmountTexts(digits, WidestDigit(*t))
                                                        : std::vector{PlayedText(path, sceneTexts[k])};
        const Rect box = Graphic::LocalRect(t->gameObject());
        const float margin = Text::Margin(box);
        float room0 = 0, room1 = 0;
        Room(t->gameObject(), room0, room1);
        for (const std::string& text : texts) {
          t->SetText(text);
          if (t->text.empty()) continue;
          for (float scale : kTextScales) {
            UiSettings::SetTextScale(scale);
            // The label's size, and the style it is drawn in (a face of another script may draw it smaller).
            const int drawn = t->DrawnSize(*renderer);
            TextStyle style = t->DrawnStyle(*renderer);
            const Vec2 m = renderer->MeasureText(t->text, style, box.w - 2 * margin);
            // The text as laid out between the margins of its rectangle.
            const float x0 = t->alignment == TextAlign::Left    ? box.x + margin
                             : t->alignment == TextAlign::Right ? box.x + box.w - margin - m.x
                                                                : box.x + (box.w - m.x) / 2;
            const int wanted = int(std::floor(float(t->fontSize) * (1 + (scale - 1) * kGrowth)));
            std::string why;
            if (drawn < wanted) {
              TextStyle w = style;
              w.sizePx = int(std::lround(float(wanted) * float(style.sizePx) / float(std::max(1, drawn))));
              const Vec2 need = renderer->MeasureText(t->text, w, 0);
              why = "does not grow: " + std::to_string(drawn) + " px, " + std::to_string(wanted) +
                    " wanted, which needs " + std::to_string(int(need.x + 2 * margin)) + "x" +
                    std::to_string(int(need.y)) + " (box " + std::to_string(int(box.w)) + "x" +
                    std::to_string(int(box.h)) + ")";
            } else if (x0 < room0 + margin - 0.5f || x0 + m.x > room1 - margin + 0.5f || m.y > box.h)
              why = "overflows: " + std::to_string(int(m.x)) + "x" + std::to_string(int(m.y)) + " at x " +
                    std::to_string(int(x0)) + " in " + std::to_string(int(room0)) + ".." + std::to_string(int(room1)) +
                    " x " + std::to_string(int(box.h)) + " with a margin of " + std::to_string(int(margin));
            if (!why.empty())
              faults.push_back(std::string(language.tag) + " at " + std::to_string(int(scale * 100)) + " %: " + path +
                               " \"" + t->text + "\" " + why);
          }
        }
      }
      // Every text the screen shows has its entry in this language.
      for (const std::string& missing : Language::Misses())
        faults.push_back(std::string(language.tag) + ": \"" + missing + "\" is not in the catalogue");
    }
    Language::Set("en");
    UiSettings::SetTextScale(1.0f);
    // Copies of one template (the cards of a strip) are told once.
    std::vector<std::string> told, keys;
    for (const std::string& f : faults) {
      std::string key = f.substr(0, f.find('"'));
      key.erase(std::remove_if(key.begin(), key.end(), [](char ch) { return ch >= '0' && ch <= '9'; }), key.end());
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
      keys.push_back(key);
      told.push_back(f);
    }
    std::string all;
    for (const auto& f : told) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << list.scenes[i] << ": " << faults.size() << " labels:" << all;
  }
}

// The object's rectangle on screen (centre origin).
Rect OnScreen(const GameObject* o) {
  Vec2 c[4];
  o->WorldCorners(c);
  Rect r{c[0].x, c[0].y, 0, 0};
  float x1 = c[0].x, y1 = c[0].y;
  for (const Vec2& p : c)
    r.x = std::min(r.x, p.x), r.y = std::min(r.y, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  r.w = x1 - r.x, r.h = y1 - r.y;
  return r;
}

bool Inside(const Rect& r) {
  return r.x >= -kScreenWidth / 2.0f - 0.5f && r.x + r.w <= kScreenWidth / 2.0f + 0.5f &&
         r.y >= -kScreenHeight / 2.0f - 0.5f && r.y + r.h <= kScreenHeight / 2.0f + 0.5f;
}

// The controls under `o` that stick out past an edge of the screen. What a scrolling list holds is drawn
// clipped to the list and may lie anywhere along it; the list itself is held to the screen.
void ControlsOffScreen(const GameObject* o, std::vector<std::string>& out) {
  const bool control = o->GetComponent<Button>() || o->GetComponent<Slider>() || o->GetComponent<InputField>() ||
                       o->GetComponent<ScrollContainer>();
  if (control && !Inside(OnScreen(o))) {
    const Rect r = OnScreen(o);
    out.push_back(o->Path() + " spans x " + std::to_string(int(r.x)) + ".." + std::to_string(int(r.x + r.w)) + ", y " +
                  std::to_string(int(r.y)) + ".." + std::to_string(int(r.y + r.h)));
  }
  if (o->GetComponent<ScrollContainer>()) return;
  for (const auto& ch : o->Children()) ControlsOffScreen(ch.get(), out);
}

// Every button, slider, input field and list of every screen lies whole on the screen where the data places
// it, shown or not (a panel that opens later is held to it too). Where the game moves them while playing, in
// every mode and at every text size, the contest's scenario check holds them to the screen.
TEST_F(Layout, EveryControlLiesWholeOnScreen) {
  for (size_t i = 0; i < list.scenes.size(); ++i) {
    std::unique_ptr<Scene> scene = Load(i);
    ASSERT_TRUE(scene) << list.scenes[i];
    std::vector<std::string> off;
    for (const auto& root : scene->Roots()) ControlsOffScreen(root.get(), off);
    std::string all;
    for (const auto& s : off) all += "\n  " + s;
    EXPECT_TRUE(off.empty()) << list.scenes[i] << ":" << all;
  }
}

// Every tab of both wardrobe halves, with its highlight and its tick, lies whole on the screen, and no tab's
// icon overlaps another's.
TEST_F(Layout, EveryTabStandsWholeOnScreen) {
  int strips = 0;
  for (size_t i = 0; i < list.scenes.size(); ++i) {
    std::unique_ptr<Scene> scene = Load(i);
    ASSERT_TRUE(scene) << list.scenes[i];
    for (const char* half : {"MakeUpHalf", "DressUpHalf"}) {
      const GameObject* tabs = scene->Find(std::string("/Canvas/GamePlayPanel/AllScrollers/") + half + "/Tabs");
      if (!tabs) continue;
      ++strips;
      std::vector<Rect> icons;
      for (const auto& tab : tabs->Children()) {
        const std::string name = list.scenes[i] + " " + half + " " + tab->name;
        std::vector<const GameObject*> parts{tab.get()};
        for (const auto& ch : tab->Children()) parts.push_back(ch.get());
        for (const GameObject* part : parts) {
          const Rect r = OnScreen(part);
          EXPECT_TRUE(r.x >= -kScreenWidth / 2.0f && r.x + r.w <= kScreenWidth / 2.0f)
              << name << ": " << part->name << " spans x " << r.x << ".." << r.x + r.w;
        }
        if (const GameObject* icon = tab->Find("Icon")) {
          const Rect r = OnScreen(icon);
          for (const Rect& o : icons)
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w) << name << ": its icon overlaps another";
          icons.push_back(r);
        }
      }
    }
  }
  EXPECT_EQ(strips, 10);  // the two halves of the five outfit modes
}

}  // namespace
}  // namespace sd

// Larger text: every label grows by the text scale and shrinks back only as far as its rectangle needs,
// measured by the renderer that draws the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/UiSettings.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

// Measures like a font whose every glyph is half as wide as the size and whose lines are 1.2 sizes tall,
// wrapping at spaces; and writes down the size each text is drawn at.
class MeasuringRenderer : public test::RecordingRenderer {
 public:
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override {
    const float glyph = float(style.sizePx) * 0.5f;
    float widest = 0, line = 0;
    int lines = 1;
    size_t start = 0;
    while (start <= text.size()) {
      const size_t end = std::min(text.find(' ', start), text.size());
      const float word = float(end - start) * glyph;
      const float with = line > 0 ? line + glyph + word : word;
      if (line > 0 && wrapWidth > 0 && with > wrapWidth) {
        widest = std::max(widest, line);
        line = word;
        ++lines;
      } else {
        line = with;
      }
      start = end + 1;
    }
    widest = std::max(widest, line);
    return {widest, float(lines) * float(style.sizePx) * 1.2f};
  }
  void DrawText(std::string_view text, const TextStyle& style, const Affine& m, Rect r, Color c) override {
    drawnSize = style.sizePx;
    RecordingRenderer::DrawText(text, style, m, r, c);
  }
  int32_t drawnSize = 0;
};

class TextScaleTest : public uitest::UiTest {
 protected:
  void TearDown() override { UiSettings::SetTextScale(1); }
  int32_t DrawnAt(float scale, const std::string& words, Vec2 box, int32_t size) {
    UiSettings::SetTextScale(scale);
    GameObject* label = Box("Label" + std::to_string(n++), {0, 0}, box);
    auto* text = label->AddComponent<Text>();
    text->text = words;
    text->fontSize = size;
    r.BeginFrame({0, 0, 0, 1});
    engine->DrawScene(r);
    r.EndFrame();
    label->SetActive(false);
    return r.drawnSize;
  }
  MeasuringRenderer r;
  int n = 0;
};

TEST_F(TextScaleTest, GrowsByTheScaleAndShrinksOnlyAsFarAsTheBoxNeeds) {
  struct Case {
    const char* what;
    float scale;
    const char* words;
    Vec2 box;
    int32_t size, drawn;
  } cases[] = {
      {"own size without a scale", 1.0f, "Reduced motion", {480, 110}, 44, 44},
      {"room to grow", 1.5f, "Faster", {480, 110}, 44, 66},
      {"halfway", 1.25f, "Faster", {480, 110}, 44, 55},
      // 14 glyphs at 66 are 462 wide: they wrap in the 402 left inside the margins of 420, and two lines are
      // too tall for 90; at 57 they are one line of 399.
      {"shrinks back to one line within its margins", 1.5f, "Reduced motion", {420, 90}, 44, 57},
      // Too wide even at its own size: it keeps its size, never smaller.
      {"already spilling", 1.5f, "A label far too long for its box", {100, 60}, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t drawn = DrawnAt(c.scale, c.words, c.box, c.size);
    EXPECT_EQ(drawn, c.drawn);
    if (drawn > c.size) {
      TextStyle s;
      s.sizePx = drawn;
      const float inside = c.box.x - 2 * Text::Margin({0, 0, c.box.x, c.box.y});
      const Vec2 m = r.MeasureText(c.words, s, inside);
      EXPECT_LE(m.x, inside);
      EXPECT_LE(m.y, c.box.y);
    }
  }
}

}  // namespace
}  // namespace sd

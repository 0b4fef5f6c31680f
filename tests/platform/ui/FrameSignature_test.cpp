// The signature a frame's drawing hands the renderer: the same for a frame that draws the same, different
// when anything drawn changes; a renderer that keeps the frame gets no draws.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

// Stands in for a renderer that can reuse its last frame: it notes each signature offered and
// answers with the plan the test has chosen.
class SignatureRenderer : public test::RecordingRenderer {
 public:
  FramePlan PlanFrame(uint64_t signature, uint64_t, const std::vector<PixelRect>*) override {
    signatures.push_back(signature);
    return keep ? FramePlan::Keep : FramePlan::Full;
  }
  std::vector<uint64_t> signatures;
  bool keep = false;
};

class FrameSignatureTest : public uitest::UiTest {
 protected:
  // Draws one frame and returns its signature. DrawScene has to call PlanFrame on the way, since
  // back() on an empty vector is undefined.
  uint64_t Draw() {
    r.BeginFrame({0, 0, 0, 1});
    engine->DrawScene(r);
    r.EndFrame();
    return r.signatures.back();
  }
  SignatureRenderer r;
};

TEST_F(FrameSignatureTest, ChangesWithWhatIsDrawnOnly) {
  GameObject* panel = Box("Panel", {0, 0}, {400, 400});
  auto* img = panel->AddComponent<Image>();
  img->sprite = {"ui/panel"};
  GameObject* label = Box("Label", {0, 50}, {300, 80}, panel);
  auto* text = label->AddComponent<Text>();
  text->text = "Hello";
  label->AddComponent<Outline>();
  const uint64_t base = Draw();
  EXPECT_EQ(Draw(), base) << "nothing changed";
  ASSERT_FALSE(r.calls.empty());

  // Each case changes one thing and its undo restores the exact earlier value, so every case
  // starts from the same base frame. The text case swaps one letter and keeps the length, so a
  // signature made from the length alone would fail.
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"colour", [&] { img->color.a = 0.5f; }, [&] { img->color.a = 1; }},
      {"position", [&] { label->localPosition.x = 1; }, [&] { label->localPosition.x = 0; }},
      {"picture", [&] { img->sprite = {"ui/other"}; }, [&] { img->sprite = {"ui/panel"}; }},
      {"text", [&] { text->text = "Hellp"; }, [&] { text->text = "Hello"; }},
      {"fill", [&] { img->fillAmount = 0.5f; }, [&] { img->fillAmount = 1; }},
      {"active", [&] { label->SetActive(false); }, [&] { label->SetActive(true); }},
      {"outline", [&] { label->GetComponent<Outline>()->effectDistance = {2, -2}; },
       [&] { label->GetComponent<Outline>()->effectDistance = {1, -1}; }},
  };
  // Going back to the base value after the undo shows that the signature depends on what is drawn
  // now and not on how many changes went before.
  for (const auto& c : cases) {
    c.change();
    EXPECT_NE(Draw(), base) << c.what;
    c.undo();
    EXPECT_EQ(Draw(), base) << c.what << " undone";
  }

  // The scene is still full of things to draw, so an empty call list can only come from the Keep
  // answer.
  r.keep = true;
  Draw();
  EXPECT_TRUE(r.calls.empty()) << "a kept frame is not drawn";
}

}  // namespace
}  // namespace sd

// Drawing of Image, Text, Outline, CanvasGroup and ParticleEffect through the recording renderer.
#include "platform/data/AssetCatalog.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

using Kind = test::RecordingRenderer::Call::Kind;

// Turns drawing on, so that each step also draws a frame into the backend's recorder, which holds
// the calls of the latest frame.
class GraphicsTest : public uitest::UiTest {
 protected:
  void SetUp() override { backend.drawEnabled = true; }
  std::vector<test::RecordingRenderer::Call> Frame() {
    Step();
    return backend.recorder.calls;
  }
  // Keeps the calls in drawing order, which lets tests tell what lies underneath from what lies on
  // top.
  static std::vector<test::RecordingRenderer::Call> Only(const std::vector<test::RecordingRenderer::Call>& calls,
                                                         Kind kind) {
    std::vector<test::RecordingRenderer::Call> out;
    for (auto& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};

TEST_F(GraphicsTest, ImageDrawsItsRectWithGroupAlphaAndOutlineUnderneath) {
  GameObject* panel = Add("Panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  GameObject* obj = Box("Icon", {10, 20}, {200, 100}, panel);
  // With the pivot in the corner the local rectangle starts at 0 and the object's position alone
  // gives the screen offset of 10.
  obj->pivot = {0, 0};
  auto* img = obj->AddComponent<Image>();
  img->sprite = {"ui/icon"};
  img->color = {1, 0, 0, 0.8f};
  auto* outline = obj->AddComponent<Outline>();
  outline->effectColor = {0, 0, 1, 1};
  outline->effectDistance = {3, -3};

  auto pics = Only(Frame(), Kind::Picture);
  // Four offset copies for the outline, then the image itself last, on top of them.
  ASSERT_EQ(pics.size(), 5u);
  // The outline's own alpha of 1 is multiplied by the image's 0.8 and the group's 0.5, giving 0.4,
  // the same as the image.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pics[i].color, (Color{0, 0, 1, 0.4f})) << i;
  EXPECT_EQ(pics[4].color, (Color{1, 0, 0, 0.4f}));
  EXPECT_EQ(pics[4].localRect.x, 0);
  EXPECT_EQ(pics[4].localRect.w, 200);
  EXPECT_EQ(pics[4].localToScreen.tx, 10);
  // The first copy is moved by the effect distance: 10 + 3 = 13.
  EXPECT_EQ(pics[0].localToScreen.tx, 13);

  // Without the outline, one call less or more can only come from the image. A fill of 0 draws
  // nothing at all.
  outline->SetEnabled(false);
  img->fillAmount = 0;
  EXPECT_TRUE(Only(Frame(), Kind::Picture).empty());
  img->fillAmount = 1;
  img->sprite = {};
  EXPECT_EQ(Only(Frame(), Kind::Solid).size(), 1u) << "no picture: a plain rectangle";
}

TEST_F(GraphicsTest, PreserveAspectFitsThePictureInsideTheRect) {
  auto* img = Box("Photo", {0, 0}, {400, 400})->AddComponent<Image>();
  img->sprite = {"wide"};
  img->preserveAspect = true;
  // The scale is the smaller of 400 / 200 = 2 and 400 / 100 = 4, so the picture is drawn 400×200.
  // Centred on the pivot, it starts at -100.
  backend.recorder.pictureSizes["wide"] = {200, 100};
  auto pics = Only(Frame(), Kind::Picture);
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_FLOAT_EQ(pics[0].localRect.w, 400);
  EXPECT_FLOAT_EQ(pics[0].localRect.h, 200);
  EXPECT_FLOAT_EQ(pics[0].localRect.y, -100);
}

// A ring drawn small on the large layer canvas fills its card when the card crops to the content box.
TEST_F(GraphicsTest, CropToContentDrawsOnlyTheContentBoxFittedIntoTheRect) {
  AssetCatalog::Global().AddPicture("test/ring", 600, 1200);
  // The box is x, y, width and height in the picture's own pixels: 100×50 of content on a 600×1200
  // canvas.
  AssetCatalog::Global().SetPictureBox("test/ring", 250, 100, 100, 50);
  AssetCatalog::Global().AddPicture("test/nobox", 600, 1200);
  auto* ring = Box("Ring", {0, 0}, {160, 160})->AddComponent<Image>();
  ring->sprite = {"test/ring"};
  ring->cropToContent = true;
  auto* plain = Box("Plain", {0, 0}, {160, 160})->AddComponent<Image>();
  plain->sprite = {"test/nobox"};
  plain->cropToContent = true;
  auto calls = Frame();
  auto regions = Only(calls, Kind::PictureRegion);
  // Both images ask for the crop, but only the ring has a box to crop to.
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(regions[0].what, "test/ring");
  EXPECT_FLOAT_EQ(regions[0].source.x, 250);
  EXPECT_FLOAT_EQ(regions[0].source.w, 100);
  EXPECT_FLOAT_EQ(regions[0].localRect.w, 160);  // 100×50 scaled by 1.6, centred
  EXPECT_FLOAT_EQ(regions[0].localRect.h, 80);
  EXPECT_FLOAT_EQ(regions[0].localRect.y, -40);
  // Without a known box, or while filling, the whole picture is drawn.
  ring->fillAmount = 0.5f;
  // The half-filled ring now counts as a whole picture too, next to the plain one, which makes
  // two.
  auto pics = Only(Frame(), Kind::Picture);
  EXPECT_EQ(pics.size(), 2u);
  // A box outside the picture is refused.
  AssetCatalog::Global().SetPictureBox("test/nobox", 550, 0, 100, 100);
  // 550 + 100 = 650 runs past the picture's width of 600.
  EXPECT_FALSE(AssetCatalog::Global().FindPicture("test/nobox")->HasBox());
}

// The unlock panel keeps a picture's aspect and crops to its content: the content box fills the rectangle
// (once the whole 600×1200 canvas was fitted first, and a lipstick on it came out a dot), up to maxScale.
TEST_F(GraphicsTest, AspectAndCropTogetherFillTheRectByTheContentUpToMaxScale) {
  AssetCatalog::Global().AddPicture("test/lips", 600, 1200);
  AssetCatalog::Global().SetPictureBox("test/lips", 276, 260, 48, 28);
  AssetCatalog::Global().AddPicture("test/square", 100, 100);
  auto* icon = Box("Icon", {0, 0}, {560, 360})->AddComponent<Image>();
  icon->sprite = {"test/lips"};
  // The two flags work together: the crop picks the box, and the box's aspect, not the canvas's,
  // is what gets kept.
  icon->preserveAspect = icon->cropToContent = true;
  struct Case {
    const char* picture;
    float maxScale, w, h;
  };
  // The lips' box of 48×28 could grow by 560 / 48 = 11.67 or 360 / 28 = 12.86; the smaller gives
  // 560 by about 326.67. A maxScale of 6 stops it at 288×168, and 0 sets no limit. The square
  // grows by 3.6 to 360, or by 2 to 200.
  for (const Case& c : {Case{"test/lips", 0, 560, 560.0f * 28 / 48}, Case{"test/lips", 6, 288, 168},
                        Case{"test/square", 0, 360, 360}, Case{"test/square", 2, 200, 200}}) {
    SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.maxScale));
    icon->sprite = {c.picture};
    icon->maxScale = c.maxScale;
    auto calls = Frame();
    auto drawn = Only(calls, Kind::PictureRegion);
    // The square has no content box, so it is drawn as a whole picture and not as a region.
    if (drawn.empty()) drawn = Only(calls, Kind::Picture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].localRect.w, c.w, 0.01);
    EXPECT_NEAR(drawn[0].localRect.h, c.h, 0.01);
    EXPECT_NEAR(drawn[0].localRect.x + drawn[0].localRect.w / 2, 0, 0.01) << "centred";
  }
}

TEST_F(GraphicsTest, TextIsNotARaycastTargetByDefaultAndSkipsEmptyText) {
  auto* text = Box("Label", {0, 0}, {300, 80})->AddComponent<Text>();
  EXPECT_FALSE(text->IsRaycastTarget());
  // An empty text makes no call at all, not a call with nothing in it.
  EXPECT_TRUE(Only(Frame(), Kind::Text).empty());
  text->text = "2000";
  auto texts = Only(Frame(), Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].what, "2000");
}

TEST_F(GraphicsTest, ParticlesBurstDeterministicallyAndEnd) {
  auto* fx = Add("Sparkle")->AddComponent<ParticleEffect>();
  fx->count = 12;
  fx->duration = 0.5f;
  // Adding the effect does not start it; only Play() does.
  EXPECT_TRUE(Only(Frame(), Kind::Solid).empty());
  fx->Play();
  // Gives the particles a few frames to leave their common start before the spread is measured.
  Step(5);
  auto first = Only(Frame(), Kind::Solid);
  ASSERT_EQ(first.size(), 12u);
  float spreadX = 0;
  // Absolute values, so that particles going left and right do not cancel out. The sum must exceed
  // 60, an average of more than 5 for each of the 12.
  for (auto& c : first) spreadX += std::abs(c.localRect.x);
  EXPECT_GT(spreadX, 12 * 5.0f) << "particles fly apart";

  // With the frames already run, this passes the duration of 0.5 s, so a burst that does not loop
  // is over.
  RunFor(0.6);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(Only(Frame(), Kind::Solid).empty());
  fx->loop = true;
  fx->Play();
  // Longer than two rounds of 0.5 s, so it would have ended by now without the loop.
  RunFor(1.2);
  EXPECT_TRUE(fx->isPlaying());
}

}  // namespace
}  // namespace sd

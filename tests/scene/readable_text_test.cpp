// The window's smallest size keeps every label readable: the smallest text any screen draws, as it is drawn
// (its font size times the scale of what holds it), is the size the window's minimum was chosen for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/data/SceneLoader.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

void Collect(const GameObject* o, std::vector<std::string>& small) {
  if (const Text* t = o->GetComponent<Text>()) {
    const float drawn = float(t->fontSize) * std::abs(o->lossyScale().y);
    if (!t->text.empty() && drawn < SdlBackend::kSmallestReadableTextPx - 0.5f)
      small.push_back(o->Path() + " (" + std::to_string(drawn) + " px)");
  }
  for (const auto& ch : o->Children()) Collect(ch.get(), small);
}

class ReadableText : public test::EngineFixture {};

TEST_F(ReadableText, TheSmallestWindowShowsEveryLabelAtAReadableSize) {
  const SDL_Point smallest = SdlBackend::MinimumWindowSize();
  // Whichever side limits the letterboxed canvas, it shows at the minimum scale at least.
  EXPECT_GE(float(smallest.x) / kScreenWidth, SdlBackend::kMinimumScale - 1e-3f);
  EXPECT_GE(float(smallest.y) / kScreenHeight, SdlBackend::kMinimumScale - 1e-3f);
  EXPECT_GE(SdlBackend::kSmallestReadableTextPx * SdlBackend::kMinimumScale, SdlBackend::kReadableWindowPx - 1e-3f);

  SceneLoader loader;
  BuildList list;
  std::string error;
  ASSERT_TRUE(loader.ReadBuildList(list, error)) << error;
  for (size_t i = 0; i < list.scenes.size(); ++i) {
    std::vector<std::string> errors;
    std::unique_ptr<Scene> scene = loader.Load(list.scenes[i], int(i), errors);
    ASSERT_TRUE(scene) << list.scenes[i];
    std::vector<std::string> small;
    for (const auto& root : scene->Roots()) Collect(root.get(), small);
    std::string all;
    for (const auto& s : small) all += "\n  " + s;
    EXPECT_TRUE(small.empty()) << list.scenes[i] << ": labels too small for the smallest window:" << all;
  }
}

}  // namespace
}  // namespace sd

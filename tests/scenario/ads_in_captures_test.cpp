// The test ads are drawn above the game, as a phone draws native ad views over an app: a picture of the
// game's screen (the runner's capture, a shared picture, a gallery photo) never holds a pixel of them. A
// picture taken with the banner up equals the same frame of a run without ads; one taken behind a full-screen
// ad equals the frame before it opened (the game stands still behind it).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "platform/engine/Renderer.h"
#include "platform/services/Files.h"
#include "platform/services/Png.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"

namespace sd {
namespace {

std::optional<RgbaImage> LoadPng(const std::filesystem::path& file) {
  auto bytes = Files::ReadWhole(file);
  if (!bytes) return std::nullopt;
  return Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

struct Pictures {
  sim::Result result;
  std::optional<RgbaImage> dressing, shared, beforeAd, behindAd;
};

// The dressing screen with its banner: a capture and a shared picture; then a capture just before an
// interstitial opens and one while it covers the game. Without ads the banner is never served.
Pictures Play(bool ads, const test::TempDir& dir) {
  sim::Options opt;
  opt.seed = 5;
  opt.home = dir.path() / "home";
  const auto file = [&](const char* name) { return (dir.path() / name).string(); };
  const auto capture = [&](const char* name) { return "capture " + file(name) + "\n"; };
  std::string script = ads ? "" : "ads admob banner nofill\nads admob interstitial nofill\n";
  script += "load CasualMode\nset MyAdsManager.interstitialAdSequence Admob\nwait 4\n";
  script += "print MyAdsManager.isAdmobBannerLoaded\n" + capture("dressing.png");
  script += "call CasualMode.Sharing()\nwait 0.1\n" + capture("before.png");
  script += "call MyAdsManager.ShowInterstitialAds()\n" + capture("behind.png");
  Pictures p{sim::Run(script, opt)};
  p.dressing = LoadPng(file("dressing.png"));
  p.shared = LoadPng(opt.home / "cache" / "sharedImage.png");
  p.beforeAd = LoadPng(file("before.png"));
  p.behindAd = LoadPng(file("behind.png"));
  return p;
}

TEST(AdsInCaptures, PicturesOfTheGameHoldNoPixelOfAnyAd) {
  test::TempDir withDir, withoutDir;
  Pictures with = Play(true, withDir), without = Play(false, withoutDir);
  ASSERT_TRUE(with.result.ok) << with.result.error;
  ASSERT_TRUE(without.result.ok) << without.result.error;
  const auto& p = with.result.report["prints"];
  ASSERT_EQ(p[0]["value"], true) << "the banner is up in the run with ads";
  ASSERT_EQ(without.result.report["prints"][0]["value"], false);
  bool shown = false;  // the interstitial opened before the capture behind it
  for (const auto& e : with.result.report["ads"]) shown = shown || e.value("call", "") == "Interstitial.Show";
  ASSERT_TRUE(shown);

  for (auto [name, a, b] : {std::tuple{"capture", &with.dressing, &without.dressing},
                            std::tuple{"shared picture", &with.shared, &without.shared},
                            std::tuple{"capture behind the interstitial", &with.behindAd, &with.beforeAd}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(*a && *b);
    ASSERT_EQ((*a)->width, kScreenWidth);
    ASSERT_EQ((*a)->pixels.size(), (*b)->pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < (*a)->pixels.size(); ++i) differing += (*a)->pixels[i] != (*b)->pixels[i];
    EXPECT_EQ(differing, 0u);
  }
}

}  // namespace
}  // namespace sd

#include "platform/services/AssetFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/data/AssetCatalog.h"
#include "platform/data/SceneLoader.h"
#include "platform/sdl/SdlRenderer.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

TEST(AssetFiles, TheVariableWinsElseBesideTheExecutableThenTheInstallPrefix) {
  EXPECT_EQ(AssetFiles::Candidates("/opt/sd/bin", "/elsewhere"), std::vector<fs::path>{"/elsewhere"});
  EXPECT_EQ(AssetFiles::Candidates("/opt/sd/bin", ""),
            (std::vector<fs::path>{"/opt/sd/bin/assets", "/opt/sd/share/styleduel"}));
  // The build folder is laid out like the first candidate: the tests find it with nothing compiled in.
  if (std::getenv("STYLEDUEL_ASSETS")) GTEST_SKIP() << "STYLEDUEL_ASSETS points elsewhere";
  const fs::path root = AssetFiles::Root();
  EXPECT_EQ(root, AssetFiles::ExecutableDir() / "assets");
  for (const char* f : {"build.json", "catalog.json", "fonts/ui.ttf", "fonts/title.otf"})
    EXPECT_TRUE(fs::exists(root / f)) << f;
}

// A player whose assets are missing is told every place the game looks, whether or not the variable is set.
TEST(AssetFiles, TheMissingAssetsErrorNamesEveryPlaceTheGameLooks) {
  const struct {
    const char* env;
    std::vector<std::string> named;
  } cases[] = {
      {"", {"STYLEDUEL_ASSETS (not set)", "/opt/sd/bin/assets", "/opt/sd/share/styleduel"}},
      {"/elsewhere",
       {"/elsewhere", "STYLEDUEL_ASSETS", "nowhere else", "/opt/sd/bin/assets", "/opt/sd/share/styleduel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env);
    const std::string error = AssetFiles::MissingError("/opt/sd/bin", c.env);
    for (const auto& n : c.named) EXPECT_NE(error.find(n), std::string::npos) << n << " in: " << error;
  }
}

// Every reader of assets goes through the installed reader (a phone installs SDL's packaged-asset reading).
TEST(AssetFiles, CatalogueSceneLoaderRendererAndFontsReadThroughTheInstalledReader) {
  std::vector<std::string> read;
  bool refuse = false;
  AssetCatalog::Global();  // the process-wide catalogue is read once, whichever test comes first
  AssetFiles::SetReader([&](const fs::path& p, size_t max, std::string& out, std::string& error) {
    read.push_back(p.lexically_relative(AssetFiles::Root()).generic_string());
    if (refuse) {
      error = "refused";
      return false;
    }
    return AssetFiles::ReadFromDisk(p, max, out, error);
  });
  AssetCatalog catalog;
  std::string error;
  ASSERT_TRUE(catalog.LoadFile(AssetFiles::PathOf("catalog.json"), error)) << error;
  BuildList build;
  ASSERT_TRUE(SceneLoader(AssetFiles::Root(), &catalog).ReadBuildList(build, error)) << error;
  auto r = SdlRenderer::Offscreen([&](std::string_view id) { return catalog.PicturePath(id); }, error);
  ASSERT_TRUE(r) << error;
  r->BeginFrame({0, 0, 0, 1});
  r->DrawPicture("ui/button_pink", Affine{}, {-100, -50, 200, 100}, {1, 1, 1, 1});
  r->DrawText("Play", TextStyle{}, Affine{}, {-200, -50, 400, 100}, {1, 1, 1, 1});
  r->EndFrame();
  EXPECT_EQ(read,
            (std::vector<std::string>{"catalog.json", "build.json", "pictures/ui/button_pink.webp", "fonts/ui.ttf"}));

  // A reader that fails leaves a logged gap, never a crash.
  refuse = true;
  r->BeginFrame({0, 0, 0, 1});
  r->DrawPicture("ui/close", Affine{}, {-100, -50, 200, 100}, {1, 1, 1, 1});
  r->DrawText("Play", TextStyle{"title"}, Affine{}, {-200, -50, 400, 100}, {1, 1, 1, 1});
  r->EndFrame();
  EXPECT_EQ(read.size(), 6u);
  AssetFiles::SetReader({});
}

}  // namespace
}  // namespace sd

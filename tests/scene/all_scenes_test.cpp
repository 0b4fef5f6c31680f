// Every scene of the build list loads without a single error: a typo in a field name, a path that does not
// resolve or a picture id that artgen does not draw fails here, never in a player's game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/SceneLoader.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

class AllScenes : public test::EngineFixture {};

TEST_F(AllScenes, EveryBuildSceneLoadsCleanly) {
  SceneLoader loader;
  BuildList list;
  std::string error;
  ASSERT_TRUE(loader.ReadBuildList(list, error)) << error;
  ASSERT_FALSE(list.scenes.empty());
  EXPECT_NE(std::find(list.scenes.begin(), list.scenes.end(), list.first), list.scenes.end())
      << "the first scene '" << list.first << "' is in the build list";
  std::vector<std::string> errors = loader.LoadAll();
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  EXPECT_TRUE(errors.empty()) << all;
}

}  // namespace
}  // namespace sd

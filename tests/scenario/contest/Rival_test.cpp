// The rival on the stage looks like her avatar in every outfit mode: her skin (body and face layers) and, once
// she is dressed for the judging, her own hairstyle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

class RivalLooksLikeHerAvatar : public ::testing::TestWithParam<ContestModeCase>, protected ModeScript {
 protected:
  // GetParam() is static in GoogleTest, so the mode's table can already be handed to ModeScript
  // here, before the test body runs.
  RivalLooksLikeHerAvatar() : ModeScript(GetParam().table()) {}
};

// The script is written in full first; the rival's sprites are then read from the live scene while
// it runs, and compared once the run has succeeded.
TEST_P(RivalLooksLikeHerAvatar, SkinAndHairAreHerAvatars) {
  for (int avatar : {0, 5, 11}) {
    SCOPED_TRACE(avatar);
    // The fixture's script is shared by the three rounds, so without this the line counts below
    // would include the previous avatar's commands.
    script.clear();
    Do("set SaveData.OpponentIndex " + std::to_string(avatar));
    Do(std::string("load ") + table().scene);
    Do("wait 2");
    // The newlines so far give the number of the wait just added, which the afterLine hook
    // matches.
    const int atStart = int(std::count(script.begin(), script.end(), '\n'));
    Do("set ContestExtras.surpriseSeed 3");
    Do("call ContestExtras.SurpriseMe()");
    Do("until active " + Field("oppElements.previewButton") + " 5");
    Do("call " + Field("Preview()"));
    Do("wait 3.5");
    Do("call " + Field("Submit()"));
    Do("wait 2");
    const int dressed = int(std::count(script.begin(), script.end(), '\n'));
    std::string body, face, hair;
    // A missing object or image gives an empty id, which fails the comparisons below instead of
    // crashing.
    auto sprite = [](const GameObject* o) {
      const Image* img = o ? o->GetComponent<Image>() : nullptr;
      return img ? img->sprite.id : std::string();
    };
    sim::Options o;
    o.seed = 9;
    o.afterLine = [&](int line) {
      if (line != atStart && line != dressed) return;
      const GameObject* rival = Engine::Get().scenes().ActiveScene()->Find("/Canvas/Stage/Opponent");
      // A failure here leaves only the lambda, and the run goes on.
      ASSERT_TRUE(rival);
      body = sprite(rival->Find("Body")), face = sprite(rival->Find("Face"));
      // Hair is read only after Submit, from an active child whose sprite id starts with the hair
      // folder.
      if (line == dressed)
        for (const auto& layer : rival->Children())
          if (layer->activeSelf() && sprite(layer.get()).rfind("char/rival_hair/", 0) == 0) hair = sprite(layer.get());
    };
    const sim::Result res = sim::Run(script, o);
    ASSERT_TRUE(res.ok) << res.error;
    // Sprite names carry two digits: 5 becomes "05", 11 stays "11".
    const std::string n = (avatar < 10 ? "0" : "") + std::to_string(avatar);
    EXPECT_EQ(body, "char/rival_body/" + n);
    EXPECT_EQ(face, "char/rival_face/" + n);
    EXPECT_EQ(hair, "char/rival_hair/" + n);
  }
}

INSTANTIATE_TEST_SUITE_P(, RivalLooksLikeHerAvatar, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test

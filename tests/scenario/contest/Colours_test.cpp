// Colours through the headless runner, in every outfit mode: a recoloured look through undo, the lookbook, a
// restart and a shared picture; the judging scoring the card as itself and dressing the rival as designed;
// and pictures carrying a look of the first text form (made before colours) still offering it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "contest/ContestServices.h"
#include "contest/Look.h"
#include "contest/ModeTable.h"
#include "platform/services/PngText.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

using Json = sim::Json;

constexpr int kRuby = 3;  // the dress's third swatch

// Each test first builds one text script: Do adds a command, and Print adds a print and hands back
// its place in the report. Nothing runs until RunIn, so checks come after it and read values
// through Printed with the kept index. What a test carries from one game to the next lives in the
// home folder, not in this class.
class ColoursInEveryMode : public ::testing::TestWithParam<ContestModeCase>, protected ModeScript {
 protected:
  ColoursInEveryMode() : ModeScript(GetParam().table()) {}

  // The prelude goes ahead of the scene load, so its commands take effect before the contest
  // opens. The seed is fixed, which lets two runs be compared value for value. The script is left
  // as it was, and a second call with the same home plays as a restart of the game on that
  // player's files.
  sim::Result RunIn(const std::filesystem::path& home, const std::string& prelude = "") const {
    sim::Options o;
    o.home = home;
    o.seed = 21;
    return sim::Run(
        prelude + "load " + table().scene + "\nset MyAdsManager.rewardedAdSequence Admob_Applovin\nwait 5\n" + script,
        o);
  }
  // Gives the path of a field, not its value: the category's name becomes an index into the mode's
  // table, which holds the image's field name for this mode. Pass the result to Print to see the
  // image.
  std::string Worn(const char* category) const {
    return Field("uIElements." + std::string(table().categories[size_t(Value(category))].wornImage));
  }
  std::string Rival(const char* category) const {
    return Field("oppElements." + std::string(table().categories[size_t(Value(category))].oppoImage));
  }
  // Both are reset together because a print's index counts from the start of the script. Indexes
  // taken before this call still fit the earlier Result, but not the next one.
  void Again() {
    script.clear();
    prints = 0;
  }
};

// Returns a reference into the report, so the Result has to outlive it. An index belongs to the
// script it was taken from: use it only with that script's Result.
const Json& Printed(const sim::Result& r, size_t i) { return r.report["prints"][i]["value"]; }
// A prefix test: rfind with position 0 can match only at the very start of the picture's name.
bool Recoloured(const Json& image) { return image["picture"].get<std::string>().rfind("colour/", 0) == 0; }

TEST_P(ColoursInEveryMode, ARecolouredLookSurvivesUndoTheLookbookARestartAndAPicture) {
  test::TempDir home;
  Wear("Dress", 0);
  const size_t score = Print(Field("dressValue"));
  const size_t offered = Print("ColourSwatches.swatches");
  Do("call ColourSwatches.Pick(" + std::to_string(kRuby) + ")");
  const size_t look = Print("ContestExtras.wornLook");
  const size_t scoreInRuby = Print(Field("dressValue"));
  const size_t image = Print(Worn("Dress"));
  // Wearing the card and picking its colour are separate steps, so this takes back the colour
  // alone: the look returns to Dress=0 rather than to nothing worn.
  Do("call ContestExtras.Undo()");
  const size_t undone = Print("ContestExtras.wornLook");
  const size_t imageUndone = Print(Worn("Dress"));
  Do("call ContestExtras.Redo()");
  const size_t redone = Print("ContestExtras.wornLook");
  // Redo has put ruby back on by now, so both the lookbook and the shared picture are made from
  // the coloured look. The second run finds them in the same home.
  Do("call ContestExtras.KeepLook()");
  Do("wait 0.2");
  Do("call " + Field("Sharing()"));
  Do("wait 0.2");
  const sim::Result first = RunIn(home.path());
  ASSERT_TRUE(first.ok) << first.error;
  // A look with a colour is written in form 2, with "c" and the swatch after the card: card 0 in
  // swatch 3 reads Dress=0c3. Without a colour the same look is written in form 1 as Dress=0.
  const std::string ruby = std::string("styleduel-look/2;") + table().controller + ";Dress=0c" + std::to_string(kRuby);
  EXPECT_EQ(Printed(first, look), ruby);
  EXPECT_GE(Printed(first, offered).size(), 4u);
  EXPECT_LE(Printed(first, offered).size(), 8u);
  EXPECT_EQ(Printed(first, scoreInRuby), Printed(first, score)) << "a card scores as itself in any colour";
  EXPECT_TRUE(Recoloured(Printed(first, image))) << Printed(first, image);
  EXPECT_EQ(Printed(first, undone), std::string("styleduel-look/1;") + table().controller + ";Dress=0");
  EXPECT_FALSE(Recoloured(Printed(first, imageUndone)));
  EXPECT_EQ(Printed(first, redone), ruby);

  // A restart: the kept look goes back on in its colour, and the shared picture offers it whole.
  Again();
  Do("call ContestExtras.WearLook(0)");
  const size_t fromBook = Print("ContestExtras.wornLook");
  const size_t imageFromBook = Print(Worn("Dress"));
  // Takes the lookbook's look off again. Otherwise the last check would find ruby worn even if the
  // picture had put nothing on.
  Do("call ContestExtras.Undo()");
  Do("open cache/sharedImage.png");
  Do("wait 0.1");
  const size_t fromPicture = Print("ContestExtras.offeredLook");
  Do("call ContestExtras.WearOfferedLook()");
  const size_t wornFromPicture = Print("ContestExtras.wornLook");
  const sim::Result again = RunIn(home.path());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(Printed(again, fromBook), ruby);
  EXPECT_TRUE(Recoloured(Printed(again, imageFromBook)));
  EXPECT_EQ(Printed(again, fromPicture), ruby);
  EXPECT_EQ(Printed(again, wornFromPicture), ruby);
  // Colours live beside the save file, in the lookbook's looks, never in it.
  const std::string saved = [&] {
    std::ifstream f(home.path() / "data" / "SavedGame.json");
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  // Both text forms begin with this prefix, so the check covers looks with and without a colour.
  EXPECT_EQ(saved.find("styleduel-look"), std::string::npos);
}

TEST_P(ColoursInEveryMode, ACardTappedGoesOnInTheColourItWasLastGivenAfterARestartToo) {
  test::TempDir home;
  Wear("Dress", 0);
  Do("call ColourSwatches.Pick(" + std::to_string(kRuby) + ")");
  // Card 1 was never given a colour, so it must go on plain: ruby belongs to card 0, not to the
  // strip. Tapping card 0 next must bring ruby back without another Pick.
  Do("tap " + Field("dressList[1]"));
  const size_t other = Print("ContestExtras.wornLook");
  Do("tap " + Field("dressList[0]"));
  const size_t back = Print("ContestExtras.wornLook");
  const size_t steps = Print("ContestExtras.undoSteps");
  const sim::Result first = RunIn(home.path());
  ASSERT_TRUE(first.ok) << first.error;
  const std::string ruby = std::string("styleduel-look/2;") + table().controller + ";Dress=0c" + std::to_string(kRuby);
  EXPECT_EQ(Printed(first, other), std::string("styleduel-look/1;") + table().controller + ";Dress=1");
  EXPECT_EQ(Printed(first, back), ruby);
  // Wear, Pick, the tap on card 1 and the tap on card 0 make 4. Were the remembered colour a step
  // of its own, the count would be 5.
  EXPECT_EQ(Printed(first, steps), 4) << "the tap and its colour are one step";
  ASSERT_TRUE(std::filesystem::exists(home.path() / "data" / "Colours.json"));

  // The new script has no Pick, so ruby can only come from what the first run left in the home.
  Again();
  Wear("Dress", 0);
  const size_t afterRestart = Print("ContestExtras.wornLook");
  const size_t image = Print(Worn("Dress"));
  const sim::Result again = RunIn(home.path());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(Printed(again, afterRestart), ruby);
  EXPECT_TRUE(Recoloured(Printed(again, image)));
  // The save file holds no colour: the same as a game that never chose one.
  test::TempDir plain;
  script.clear();
  prints = 0;
  Wear("Dress", 0);
  const sim::Result none = RunIn(plain.path());
  ASSERT_TRUE(none.ok) << none.error;
  auto read = [](const std::filesystem::path& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  // The whole files are compared. One home has seen two games, taps on two cards and a colour, the
  // other a single wear, and still the bytes must match.
  EXPECT_EQ(read(home.path() / "data" / "SavedGame.json"), read(plain.path() / "data" / "SavedGame.json"));
}

TEST_P(ColoursInEveryMode, ALockedCardOfAPictureGoesOnInTheLooksColourOnceUnlocked) {
  // Shared by a player who bought the dress strip's fifth card and wore it in ruby.
  constexpr int kCoinCard = 4;
  test::TempDir sharer, home;
  Wear("Dress", kCoinCard);
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  Do("call ColourSwatches.Pick(" + std::to_string(kRuby) + ")");
  Do("call " + Field("Sharing()"));
  Do("wait 0.2");
  const size_t look = Print("ContestExtras.wornLook");
  const sim::Result shared = RunIn(sharer.path());
  ASSERT_TRUE(shared.ok) << shared.error;
  std::filesystem::create_directories(home.path() / "cache");
  // Only the picture crosses over. The sharer's save and colours stay behind, so in this home the
  // dress is still locked and ruby can come only from the look inside the picture.
  std::filesystem::copy_file(sharer.path() / "cache" / "sharedImage.png", home.path() / "cache" / "sharedImage.png");

  Again();
  Do("open cache/sharedImage.png");
  Do("wait 0.1");
  Do("tap /Canvas/LookOfferPanel/Panel/Wear");
  // Wear comes first and puts on what the player owns; Unlock then leads to the purchase of the
  // card left off. The dress goes on only with the Buy below, and must still take the look's
  // colour then.
  Do("tap /Canvas/LookOfferPanel/Panel/Unlock");
  Do("wait 0.5");
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  const size_t worn = Print("ContestExtras.wornLook");
  const size_t offer = Print("/Canvas/LookOfferPanel");
  const sim::Result r = RunIn(home.path());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(shared, look), std::string("styleduel-look/2;") + table().controller +
                                       ";Dress=" + std::to_string(kCoinCard) + "c" + std::to_string(kRuby));
  EXPECT_EQ(Printed(r, worn), Printed(shared, look));
  EXPECT_EQ(Printed(r, offer)["active"], false) << "nothing is left to unlock";
}

TEST_P(ColoursInEveryMode, AWonSpecialItemTakesColoursTooAndScoresAsItself) {
  // The special hairstyle (special card 3) won in an earlier game: the contest set its locks up, then one opened.
  constexpr int kSpecialHair = 3;
  test::TempDir home;
  ASSERT_TRUE(RunIn(home.path()).ok);
  const std::string prelude = std::string("set SaveData.") + GetParam().props + ".specialItemLocked[" +
                              std::to_string(kSpecialHair) + "] false\n";
  Do("call " + Field("SpecialItemSelect(" + std::to_string(kSpecialHair) + ")"));
  // Pick names no category, so the hair category is opened before a colour is chosen.
  Do("call " + Field("SelectedCatagory(" + std::to_string(Value("Hair")) + ")"));
  const size_t score = Print(Field("hairValue"));
  Do("call ColourSwatches.Pick(2)");
  const size_t look = Print("ContestExtras.wornLook");
  // A special item is drawn in an image field of its own, so Worn, which names the ordinary one,
  // does not serve here.
  const size_t image =
      Print(Field("uIElements." + std::string(table().categories[size_t(Value("Hair"))].specialImage)));
  const size_t scoreInColour = Print(Field("hairValue"));
  Do("call ContestExtras.Undo()");
  const size_t undone = Print("ContestExtras.wornLook");
  const sim::Result r = RunIn(home.path(), prelude);
  ASSERT_TRUE(r.ok) << r.error;
  // "S" marks a special card: special hair 3 reads Hair=S3, and Hair=S3c2 once swatch 2 is picked.
  const std::string special = std::string(";Hair=S") + std::to_string(kSpecialHair);
  EXPECT_EQ(Printed(r, look), std::string("styleduel-look/2;") + table().controller + special + "c2");
  EXPECT_TRUE(Recoloured(Printed(r, image))) << Printed(r, image);
  EXPECT_EQ(Printed(r, scoreInColour), Printed(r, score));
  // Guards the check above: two scores of 0 would also be equal if the hair had never gone on.
  EXPECT_GT(Printed(r, score).get<int>(), 0);
  EXPECT_EQ(Printed(r, undone), std::string("styleduel-look/1;") + table().controller + special);
}

TEST_P(ColoursInEveryMode, TheJudgingScoresTheCardAndDressesTheRivalAsDesigned) {
  test::TempDir plain, coloured;
  // With no interstitial to fill on either network, no full-screen ad comes between the preview
  // and the judging in either run.
  const std::string prelude = "ads admob interstitial nofill\nads max interstitial nofill\n";
  // These four categories have to be dressed before the preview button shows.
  for (const char* name : {"Dress", "Hair", "LipStick", "NeckLace"}) Wear(name, 0);
  Do("wait 2");
  const std::string judging = "tap " + Field("oppElements.previewButton") +
                              "\nwait 3.5\ntap /Canvas/PreviewPanel/Submit\nuntil active " +
                              Field("uIElements.levelComplete") + " 40\nwait 6\n";
  const std::string before = script;
  Do(judging);
  const size_t total = Print(Field("playerTotal"));
  const sim::Result asDesigned = RunIn(plain.path(), prelude);

  Again();
  // The copy was taken before the first Print, so it holds no prints and the count that Again set
  // to 0 is still right. The two games then differ only in the strip reopened and the colour
  // picked.
  script = before;
  // Back to the dress strip, and the dress in ruby.
  Do("call " + Field("SelectedCatagory(" + std::to_string(Value("Dress")) + ")"));
  Do("call ColourSwatches.Pick(" + std::to_string(kRuby) + ")");
  Do(judging);
  const size_t totalInColour = Print(Field("playerTotal"));
  const size_t rival = Print(Rival("Dress"));
  const size_t card = Print("ContestExtras.scoreCard");
  const sim::Result inColour = RunIn(coloured.path(), prelude);
  ASSERT_TRUE(asDesigned.ok) << asDesigned.error;
  ASSERT_TRUE(inColour.ok) << inColour.error;
  // Both runs use the same seed and start from empty homes, so a difference in the totals would
  // come from the colour.
  EXPECT_EQ(Printed(inColour, totalInColour), Printed(asDesigned, total));
  EXPECT_FALSE(Recoloured(Printed(inColour, rival))) << Printed(inColour, rival);
  // Stays false when the card has no Dress row, so a missing row fails the test as well as a
  // missing colour name.
  bool named = false;
  for (const Json& row : Printed(inColour, card)["rows"])
    if (row["category"] == "Dress") named = row["label"].get<std::string>().find(" · ") != std::string::npos;
  EXPECT_TRUE(named) << "the score card names the colour worn";
}

TEST_P(ColoursInEveryMode, APictureOfTheFirstLookFormStillOffersItsLook) {
  test::TempDir home;
  const std::filesystem::path fixture =
      std::filesystem::path(STYLEDUEL_TEST_DATA) / "looks" / "v1" / (std::string(table().scene) + ".png");
  ASSERT_TRUE(std::filesystem::exists(fixture)) << fixture;
  std::ifstream f(fixture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), {});
  // The text is read straight from the file's bytes, so the expected look comes from the picture
  // itself and not from the game's own reading of it. The span only points into bytes, which must
  // stay alive during the call.
  const auto chunk = PngText::Find(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                                   contest::kLookKeyword, kMaxLookText);
  ASSERT_EQ(chunk.status, PngText::Status::Found);
  // Makes sure the fixture really is of the first form; one made again with a colour would no
  // longer test old pictures.
  ASSERT_EQ(chunk.text.rfind("styleduel-look/1;", 0), 0u) << chunk.text;
  std::filesystem::create_directories(home.path() / "cache");
  std::filesystem::copy_file(fixture, home.path() / "cache" / "old.png");
  Do("open cache/old.png");
  Do("wait 0.1");
  const size_t offered = Print("ContestExtras.offeredLook");
  const size_t locked = Print("ContestExtras.offeredLocked");
  Do("call ContestExtras.WearOfferedLook()");
  const size_t worn = Print("ContestExtras.wornLook");
  const sim::Result r = RunIn(home.path());
  ASSERT_TRUE(r.ok) << r.error;
  // The text must come back unchanged, since a look without colours is still written in form 1.
  EXPECT_EQ(Printed(r, offered), chunk.text);
  // A new player already owns every card in the fixture's look, which is why the whole look can go
  // on below without a purchase.
  EXPECT_TRUE(Printed(r, locked).empty());
  EXPECT_EQ(Printed(r, worn), chunk.text);
}

// The empty first argument leaves the suite without a name prefix. Each test above runs once for
// every case ContestModes returns, and ModeName supplies the ending of its name.
INSTANTIATE_TEST_SUITE_P(, ColoursInEveryMode, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test

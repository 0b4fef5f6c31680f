// The coin counter: how a reward splits into steps, real-time pacing, the balance and the one save.
#include "shell/CoinsAdder.h"
#include "shell/SaveData.h"

#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/Language.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/ShellTestHome.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

using Json = nlohmann::ordered_json;

// The label's amount, read past its grouping ("12,400").
int Amount(std::string text) {
  std::erase(text, ',');
  return std::stoi(text);
}

int SavedCoins(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in)["Coins"].get<int>();
}

TEST(CoinsAdderSplitTest, SplitsAsTheCountShowsIt) {
  struct Case {
    int32_t amount, iterations;
    CoinsAdder::Split expected;
  };
  for (auto c : std::vector<Case>{{2000, 10, {200, 0, 10}},
                                  {25, 10, {2, 5, 10}},
                                  {7, 10, {1, 0, 7}},
                                  {0, 10, {1, 0, 0}},
                                  {2000, 0, {1, 0, 2000}},
                                  {2000, -3, {1, 0, 2000}}}) {
    auto s = CoinsAdder::SplitAmount(c.amount, c.iterations);
    EXPECT_EQ(s.perStep, c.expected.perStep) << c.amount << "/" << c.iterations;
    EXPECT_EQ(s.remainder, c.expected.remainder) << c.amount << "/" << c.iterations;
    EXPECT_EQ(s.steps, c.expected.steps) << c.amount << "/" << c.iterations;
    EXPECT_EQ(int64_t{s.perStep} * s.steps + s.remainder, c.amount) << c.amount << "/" << c.iterations;
  }
}

TEST(CoinsAdderSplitTest, BalanceNearTheLimitDoesNotWrap) {
  EXPECT_EQ(SaturatingAdd(2147483000, 2000), 2147483647);
  EXPECT_EQ(SaturatingAdd(-2147483000, -2000), -2147483647 - 1);
  EXPECT_EQ(SaturatingAdd(5, -7), -2);
}

class CoinsAdderTest : public test::EngineFixture {
 protected:
  testing::ShellTestHome home;
  Text* label = nullptr;
  AudioSource* coinSfx = nullptr;

  CoinsAdder* Make() {
    auto* holder = AddWith<AudioManager>("Audio");
    coinSfx = Add("CoinSfx", holder->gameObject())->AddComponent<AudioSource>();
    coinSfx->clip = AudioClip{"sfx/coinsfx"};
    holder->CoinSfx = coinSfx;
    GameObject* obj = Add("Coins");
    label = obj->AddComponent<Text>();
    auto* adder = obj->AddComponent<CoinsAdder>();
    adder->coins = label;
    adder->coinsAnim = Add("CoinsAnim", nullptr, false);
    return adder;
  }
  // Label texts as they change, with the real time of each change since `from`.
  struct Change {
    std::string text;
    double at;
  };
  std::vector<Change> RunWatching(double seconds) {
    std::vector<Change> out;
    const double from = engine->clock().realtimeSinceStartup();
    std::string last = label->text;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      Step();
      if (label->text != last) {
        last = label->text;
        out.push_back({last, engine->clock().realtimeSinceStartup() - from});
      }
    }
    return out;
  }
};

TEST_F(CoinsAdderTest, StartLoadsTheSaveAndShowsTheBalance) {
  std::filesystem::create_directories(home.data());
  std::ofstream(home.saveFile()) << R"({"Coins": 345})";
  Make();
  Step();
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(label->text, "345");
}

TEST_F(CoinsAdderTest, CountsEachRewardInStepsWithTheWholeAwardSavedFromTheStart) {
  struct Case {
    int32_t amount;
    std::vector<int> shown;  // label values after each step (and the remainder), from a balance of 2000
  };
  const std::vector<Case> cases = {
      {2000, {2200, 2400, 2600, 2800, 3000, 3200, 3400, 3600, 3800, 4000}},
      {25, {2002, 2004, 2006, 2008, 2010, 2012, 2014, 2016, 2018, 2020, 2025}},
      {7, {2001, 2002, 2003, 2004, 2005, 2006, 2007}},
      {0, {}},
  };
  CoinsAdder* adder = Make();
  Step();  // Start: load guard creates the file with 2000
  for (const auto& c : cases) {
    SaveData::Instance().Coins = 2000;
    Vorn_SaveLoad::SaveProgress();
    label->SetText("2,000");
    backend.audio().ClearRecords();
    adder->addCoins = c.amount;
    adder->addNow = true;

    // The balance steps with the label, while any save on the way (a suspend, a closed window) writes the
    // whole award.
    std::vector<Change> changes;
    for (size_t k = 0; k + 1 < c.shown.size(); ++k) {
      auto more = RunWatching(0.1);
      changes.insert(changes.end(), more.begin(), more.end());
      ASSERT_FALSE(changes.empty()) << c.amount;
      EXPECT_EQ(SaveData::Instance().Coins, Amount(changes.back().text)) << c.amount << " step " << k;
      EXPECT_EQ(SavedCoins(home.saveFile()), 2000 + c.amount) << c.amount << " step " << k;
      Vorn_SaveLoad::SaveProgress();
      EXPECT_EQ(SavedCoins(home.saveFile()), 2000 + c.amount) << c.amount << " step " << k;
    }
    auto rest = RunWatching(1.5);
    changes.insert(changes.end(), rest.begin(), rest.end());

    std::vector<int> shown;
    for (auto& ch : changes) shown.push_back(Amount(ch.text));
    EXPECT_EQ(shown, c.shown) << c.amount;
    EXPECT_EQ(SaveData::Instance().Coins, 2000 + c.amount) << c.amount;
    EXPECT_EQ(SavedCoins(home.saveFile()), 2000 + c.amount) << c.amount;
    EXPECT_FALSE(adder->coinsAnim->activeSelf()) << c.amount;

    // The coin sound starts with the count and stops at its end (also for an empty count).
    std::vector<std::string> kinds;
    for (auto& r : backend.audio().records())
      if (r.slot == "CoinSfx") kinds.push_back(SoundRecordKindName(r.kind));
    EXPECT_EQ(kinds, (std::vector<std::string>{"play", "stop"})) << c.amount;
  }
}

// A coins video watched while a win is being counted pays straight into the balance and onto the label; the
// count's later steps must not put the label back to a total that lacks it (the save would then hold 2000
// more than the screen showed).
TEST_F(CoinsAdderTest, CoinsPaidDuringTheCountStayOnTheLabel) {
  CoinsAdder* adder = Make();
  Step();
  adder->addCoins = 2000;
  adder->addNow = true;
  RunFor(0.25);  // a few steps in
  SaveData::Instance().Coins = SaturatingAdd(SaveData::Instance().Coins, 2000);
  label->SetText(Language::Number(SaveData::Instance().Coins));
  RunFor(0.1);
  EXPECT_GT(Amount(label->text), 4000);
  RunFor(1.5);
  EXPECT_EQ(SaveData::Instance().Coins, 6000);
  EXPECT_EQ(label->text, "6,000");
  EXPECT_EQ(SavedCoins(home.saveFile()), 6000);
}

// Awarded ahead of its count (the win's panel shows before the count starts), or left mid-count with the
// scene: nothing of the award is lost, and the balance holds it once.
TEST_F(CoinsAdderTest, AnAwardIsKeptWhetherTheCountRunsOrNot) {
  CoinsAdder* adder = Make();
  Step();
  adder->Award(2000);
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
  EXPECT_EQ(SavedCoins(home.saveFile()), 4000);
  adder->addCoins = 2000;
  adder->addNow = true;
  RunFor(0.35);
  EXPECT_GT(SaveData::Instance().Coins, 2000);
  EXPECT_LT(SaveData::Instance().Coins, 4000);
  EXPECT_EQ(SavedCoins(home.saveFile()), 4000);
  GameObject::Destroy(adder->gameObject());
  Step();
  EXPECT_EQ(SaveData::Instance().Coins, 4000);
  EXPECT_EQ(Vorn_SaveLoad::CoinsOnTheWay(), 0);
  Vorn_SaveLoad::SaveProgress();
  EXPECT_EQ(SavedCoins(home.saveFile()), 4000);
}

TEST_F(CoinsAdderTest, StepsAreATenthOfARealSecondApartWhateverTheTimeScale) {
  CoinsAdder* adder = Make();
  Step();
  Time::SetTimeScale(0);  // a paused game still counts
  adder->addCoins = 2000;
  adder->addNow = true;
  auto changes = RunWatching(2);
  Time::SetTimeScale(1);
  ASSERT_EQ(changes.size(), 10u);
  for (size_t i = 1; i < changes.size(); ++i)
    EXPECT_NEAR(changes[i].at - changes[i - 1].at, 0.1, 1.0 / 60 + 1e-9) << i;
}

TEST_F(CoinsAdderTest, CoinAnimationShowsWhileCountingAndResetClearsTheCounters) {
  CoinsAdder* adder = Make();
  Step();
  adder->addCoins = 50;
  adder->addNow = true;
  Step();
  EXPECT_TRUE(adder->coinsAnim->activeSelf());
  EXPECT_EQ(adder->totalCoins, 2005);  // taken from the balance, first step already made
  adder->resetNow = true;
  Step();
  EXPECT_EQ(adder->addCoins, 0);
  EXPECT_FALSE(adder->resetNow);
  RunFor(2);
  // The running count goes on from the cleared total; the balance still gets the whole reward.
  EXPECT_EQ(SaveData::Instance().Coins, 2050);
}

}  // namespace
}  // namespace sd

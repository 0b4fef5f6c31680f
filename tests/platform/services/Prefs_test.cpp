/*
 * Exercises a key-value store kept in a JSON file, using real files in a folder of its own for
 * each test. The usual path is to build a Prefs on File(), change it, save, then read through a
 * second Prefs on the same path, so a value found there must have come from disk. Bad files are
 * planted before the store is built, because the constructor does the loading. Log capture is
 * process-wide state, which the fixture clears before and after each test.
 */
#include "platform/services/Prefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"
#include "platform/services/TempDir.h"

namespace sd {
namespace {

using test::TempDir;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capture has to be on before a test builds its first store, since loading is one of the
    // things that logs.
    Log::SetCapture(true);
    Log::ClearCapture();
  }
  void TearDown() override { Log::ClearCapture(); }
  std::filesystem::path File() const { return dir.path() / "config" / "prefs.json"; }
  // Copies of the file kept aside ("prefs.json.corrupt-...").
  std::vector<std::filesystem::path> Kept() const {
    // The iterator throws if the config folder does not exist, so a test must have created it
    // first. Entries come in no fixed order, which is why tests index [0] only after checking that
    // there is exactly one.
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(File().parent_path()))
      if (e.path().filename().string().starts_with("prefs.json.corrupt-")) out.push_back(e.path());
    return out;
  }
  // Outlives the stores, which are locals of the test bodies. Its destructor removes whatever
  // files a test left.
  TempDir dir;
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
  {
    Prefs p(File());
    EXPECT_FALSE(p.HasKey("IsFirstTime"));
    p.SetInt("IsFirstTime", 1);
    // The smallest int, written as a subtraction because 2147483648 does not fit in an int before
    // the minus sign is applied.
    p.SetInt("TotalCoins", -2147483647 - 1);
    // Quotes must be escaped in JSON and the other characters take several UTF-8 bytes, so both
    // kinds have to come back byte for byte.
    p.SetString("MyName", "Zoë \"Z\" 💄");
    p.SetString("Empty", "");
    p.SetInt("Gone", 5);
    p.DeleteKey("Gone");
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(p.Dirty());
  }
  Prefs q(File());
  EXPECT_EQ(q.GetInt("IsFirstTime"), 1);
  EXPECT_EQ(q.GetInt("TotalCoins"), -2147483647 - 1);
  EXPECT_EQ(q.GetString("MyName"), "Zoë \"Z\" 💄");
  // An empty text is still a stored value, unlike the deleted key below.
  EXPECT_TRUE(q.HasKey("Empty"));
  EXPECT_FALSE(q.HasKey("Gone"));
  // Only the file itself is in the folder: the atomic write cleaned up after itself.
  EXPECT_EQ(dir.CountEntries(File().parent_path()), 1);
}

TEST_F(PrefsTest, UnsavedChangesAreNotOnDiskAndReloadDropsThem) {
  Prefs p(File());
  p.SetInt("MyAvatar", 3);
  EXPECT_TRUE(p.Dirty());
  // Neither building the store nor setting a value creates the file; that waits for Save().
  EXPECT_FALSE(std::filesystem::exists(File()));
  // With no file to read, going back to what is on disk means an empty store.
  p.Reload();
  EXPECT_FALSE(p.HasKey("MyAvatar"));
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndTheOtherTypeReadsAsDefault) {
  Prefs p(File());
  p.SetString("MyAvatar", "3");
  // The text "3" is not converted to a number: the caller's default comes back. Setting an int
  // then replaces the text, so GetString falls to its default in turn.
  EXPECT_EQ(p.GetInt("MyAvatar", -1), -1);
  p.SetInt("MyAvatar", 4);
  EXPECT_EQ(p.GetInt("MyAvatar", -1), 4);
  EXPECT_EQ(p.GetString("MyAvatar", "none"), "none");
  EXPECT_EQ(p.GetInt("Missing", 7), 7);
}

TEST_F(PrefsTest, BadFilesGiveAnEmptyStoreAndALogLine) {
  struct Case {
    const char* name;
    // A std::string and not a char pointer, because the binary case starts with a zero byte that
    // would end a C string at once.
    std::string content;
  };
  const Case cases[] = {
      {"garbage", "not json at all"},
      {"truncated", "{\"MyName\": \"Ann"},
      {"array", "[1, 2, 3]"},
      {"too deep", std::string(50, '[') + std::string(50, ']')},
      {"binary", std::string("\0\1\2\xff", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::ClearCapture();
    // On the first round the config folder does not exist yet, so the write creates it. Later
    // rounds overwrite the good file saved by the round before.
    ASSERT_TRUE(Files::WriteAtomic(File(), c.content));
    Prefs p(File());
    EXPECT_FALSE(p.HasKey("MyName"));
    EXPECT_TRUE(Log::AnyContains("Prefs:"));
    // The bad file is kept aside as it was.
    auto kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Files::ReadWhole(kept[0]), c.content);
    // Without this the next round would count two copies.
    std::filesystem::remove(kept[0]);
    // The store still works and replaces the bad file on save.
    p.SetString("MyName", "Ann");
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Prefs(File()).GetString("MyName"), "Ann");
  }
}

TEST_F(PrefsTest, ValuesOfTheWrongKindAreSkippedOneByOne) {
  // 3000000000 is above the int maximum of 2147483647 and -3000000000 is below the minimum. Such
  // numbers are dropped, not clamped, and 1.5 is not rounded.
  ASSERT_TRUE(Files::WriteAtomic(
      File(), R"({"TotalCoins": 2000, "Big": 3000000000, "Neg": -3000000000, "F": 1.5, "B": true,
                 "N": null, "O": {}, "MyName": "Ann"})"));
  Prefs p(File());
  EXPECT_EQ(p.GetInt("TotalCoins"), 2000);
  EXPECT_EQ(p.GetString("MyName"), "Ann");
  for (const char* key : {"Big", "Neg", "F", "B", "N", "O"}) EXPECT_FALSE(p.HasKey(key)) << key;
  EXPECT_TRUE(Log::AnyContains("'Big'"));
  // The next save would lose them: the file as it was is copied aside first, and stays where it is.
  auto kept = Kept();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Files::ReadWhole(kept[0]), Files::ReadWhole(File()));
}

// Load and save share the limits: a file of 66 000 keys keeps the first kMaxKeys (the file copied aside
// first), and whatever the store then writes, even with every character escaped, reads back whole.
TEST_F(PrefsTest, TheStoreIsHeldToLimitsSharedByLoadAndSave) {
  // Builds keys k100000 to k165999, all distinct, with a comma before each one but the first.
  std::string many = "{";
  for (int i = 0; i < 66000; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(100000 + i) + "\": 1";
  many += "}";
  ASSERT_TRUE(Files::WriteAtomic(File(), many));
  Prefs p(File());
  EXPECT_EQ(p.All().size(), Prefs::kMaxKeys);
  EXPECT_TRUE(Log::AnyContains("the store is full"));
  ASSERT_EQ(Kept().size(), 1u);
  EXPECT_EQ(Files::ReadWhole(Kept()[0]), many);

  // Past the limits on set: not stored, logged, and the store stays as it was.
  p.DeleteAll();
  const std::string escaped(Prefs::kMaxTextBytes, '\x01');
  // The filler is five bytes short of the limit and 10000 + i adds five digits, so each key is
  // exactly as long as allowed.
  for (size_t i = 0; i < Prefs::kMaxKeys; ++i)
    p.SetString(std::string(Prefs::kMaxKeyBytes - 5, '\x02') + std::to_string(10000 + i), escaped);
  // The load above already logged that the store is full; that line must not satisfy the checks
  // below.
  Log::ClearCapture();
  p.SetInt("one more", 1);
  p.SetString(std::string(Prefs::kMaxKeyBytes + 1, 'k'), "v");
  // This key exists already, so the full store is no obstacle. Only the text, one byte over the
  // limit, gets it refused, and the old value stays.
  p.SetString(std::string(Prefs::kMaxKeyBytes - 5, '\x02') + "10000", escaped + "x");
  EXPECT_FALSE(p.HasKey("one more"));
  EXPECT_EQ(p.All().size(), Prefs::kMaxKeys);
  EXPECT_EQ(p.GetString(std::string(Prefs::kMaxKeyBytes - 5, '\x02') + "10000"), escaped);
  for (const char* why : {"the store is full", "its key is too long", "its text is too long"})
    EXPECT_TRUE(Log::AnyContains(why)) << why;
  ASSERT_TRUE(p.Save());
  EXPECT_LT(std::filesystem::file_size(File()), Prefs::kMaxFileBytes);
  // With the copies from the first load gone, an empty Kept() after the next load shows that it
  // had nothing to drop.
  for (const auto& k : Kept()) std::filesystem::remove(k);
  Prefs back(File());
  EXPECT_EQ(back.All(), p.All());
  EXPECT_TRUE(Kept().empty());
}

TEST_F(PrefsTest, AFifoInPlaceOfTheFileNeitherBlocksNorStays) {
  std::filesystem::create_directories(File().parent_path());
  ASSERT_EQ(mkfifo(File().c_str(), 0644), 0);
  // SIGALRM ends the process by default, so a hang becomes a failure after 20 seconds.
  alarm(20);  // a blocked open would hang the test for ever
  Prefs p(File());
  // Cancels the timer, which would otherwise kill a later test.
  alarm(0);
  EXPECT_TRUE(p.All().empty());
  ASSERT_EQ(Kept().size(), 1u);
  p.SetInt("IsFirstTime", 1);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(Prefs(File()).GetInt("IsFirstTime"), 1);
}

TEST_F(PrefsTest, TempFilesOfAnInterruptedSaveAreRemovedAtLoad) {
  Prefs first(File());
  first.SetInt("IsFirstTime", 1);
  ASSERT_TRUE(first.Save());
  // The name must follow the store's temp file pattern for the load to pick it up. The content is
  // cut short, and must not replace the good file.
  const auto stale = File().parent_path() / ".prefs.json.tmp-Ab12Cd";
  ASSERT_TRUE(Files::WriteAtomic(stale, "{\"IsFirst"));
  Prefs p(File());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_EQ(p.GetInt("IsFirstTime"), 1);
}

TEST_F(PrefsTest, AFailedSaveKeepsValuesAndTriesAgain) {
  // A folder where the file should go makes the save fail.
  Prefs p(File());
  // Made after the store has loaded, so the save is the first to meet it. The inner folder keeps
  // it from being empty, so it cannot be removed or replaced like an empty one.
  std::filesystem::create_directories(File() / "blocker");
  p.SetInt("TotalCoins", 10);
  EXPECT_FALSE(p.Save());
  EXPECT_TRUE(p.Dirty());
  EXPECT_EQ(p.GetInt("TotalCoins"), 10);
  EXPECT_TRUE(Log::AnyContains("Prefs: cannot save"));
  std::filesystem::remove_all(File());
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(Prefs(File()).GetInt("TotalCoins"), 10);
}

TEST_F(PrefsTest, SavedFileIsAPlainJsonObject) {
  Prefs p(File());
  p.SetInt("IsFirstTime", 1);
  p.SetString("MyName", "Ann");
  ASSERT_TRUE(p.Save());
  auto text = Files::ReadWhole(File());
  ASSERT_TRUE(text);
  // Comparing parsed values leaves the spacing in the file free.
  auto doc = JsonIO::Parse(*text);
  ASSERT_TRUE(doc);
  EXPECT_EQ(*doc.value, OrderedJson::parse(R"({"IsFirstTime": 1, "MyName": "Ann"})"));
}

TEST_F(PrefsTest, ProcessWideStoreFallsBackToMemory) {
  Prefs installed(File());
  Prefs::SetInstance(&installed);
  Prefs::Get().SetInt("IsFirstTime", 1);
  EXPECT_EQ(installed.GetInt("IsFirstTime"), 1);
  // The installed store is a local, so the global pointer must let go of it before the test
  // returns.
  Prefs::SetInstance(nullptr);
  EXPECT_NE(&Prefs::Get(), &installed);
  EXPECT_TRUE(Prefs::Get().Save());
}

}  // namespace
}  // namespace sd

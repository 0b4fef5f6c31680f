// The lookbook's file: what it writes reads back, a damaged file is kept aside before anything is dropped,
// picture names never collide, and what killed writes leave is cleaned at load.
#include "contest/Lookbook.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/TempDir.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

// The styles that Load is told exist. There are two so that a look of one valid style can be filed
// under the other.
bool IsMode(std::string_view mode) { return mode == "CasualMode" || mode == "SareeMode"; }

// LookOf(3) gives "styleduel-look/1;CasualMode;Dress=3". Different dress numbers are the easy way
// to get looks that do not count as duplicates.
std::string LookOf(int dress, const char* mode = "CasualMode") {
  return std::string("styleduel-look/1;") + mode + ";Dress=" + std::to_string(dress);
}

// Each test gets its own temp directory as the data directory, and the log is captured because
// several rules show only in what Load reports.
class LookbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::ClearCapture();
  }
  void TearDown() override { Log::ClearCapture(); }
  fs::path Data() const { return dir.path(); }
  // Creates the parent first, since lookbook/ does not exist in a new directory. The stream is a
  // temporary that closes at the end of the statement, so the file is complete when this returns.
  void Write(const fs::path& rel, const std::string& text) const {
    fs::create_directories((Data() / rel).parent_path());
    std::ofstream(Data() / rel, std::ios::binary) << text;
  }
  std::string Read(const fs::path& file) const {
    std::ifstream f(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // Matches by prefix, so the tests do not depend on how the rest of the name is made.
  std::vector<fs::path> Asides() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(Data()))
      if (e.path().filename().string().starts_with("Lookbook.json.corrupt-")) out.push_back(e.path());
    return out;
  }
  // Reads the disk into a new book each time. Load also cleans up and may rewrite or move files,
  // so calling this changes the directory even when the result is dropped.
  Lookbook Loaded() const {
    Lookbook book;
    book.Load(files, IsMode);
    return book;
  }
  // Must stay above files, which is initialised from its path.
  test::TempDir dir;
  Files files{dir.path()};
};

TEST_F(LookbookTest, WhatIsWrittenReadsBackAndStaysUnderTheReadLimitAtEveryLimit) {
  Lookbook book;
  // Every mode full of the longest look texts: all eighteen categories at two-digit cards.
  std::string longest = "styleduel-look/1;CasualMode";
  for (const char* c : {"LipStick", "Eye", "EyeBrow", "EyeShade", "Highlighter", "Blush", "Dress", "Hair", "NeckLace",
                        "Purse", "Shoes", "BG", "Muffler", "Rings", "Watches", "Hat", "Glasses", "Flower"})
    longest += std::string(";") + c + "=14";
  // The extra Z entry makes each text differ, as a repeated look would be answered with
  // AlreadyKept. The picture files are written too, because Load blanks the name of a picture that
  // is gone and logs it, which would break the comparison below.
  for (size_t i = 0; i < Lookbook::kMaxPerMode; ++i) {
    Write("lookbook/" + std::to_string(i + 1) + ".png", "png");
    ASSERT_EQ(book.Add("CasualMode", {longest + ";Z" + std::to_string(i) + "=1", book.NewPictureName()}),
              Lookbook::AddResult::Added);
  }
  // The casual mode is now full, so these answers also show the order of the checks: a look
  // already kept and a look of another mode get their own answers, and only a new, valid look gets
  // Full. SareeMode is still empty, so its refusals can come only from the text or the picture
  // name.
  EXPECT_EQ(book.Add("CasualMode", {LookOf(1), ""}), Lookbook::AddResult::Full);
  EXPECT_EQ(book.Add("CasualMode", {longest + ";Z0=1", ""}), Lookbook::AddResult::AlreadyKept);
  EXPECT_EQ(book.Add("CasualMode", {LookOf(1, "SareeMode"), ""}), Lookbook::AddResult::Refused);  // not this mode's
  EXPECT_EQ(book.Add("SareeMode", {"not a look", ""}), Lookbook::AddResult::Refused);
  EXPECT_EQ(book.Add("SareeMode", {LookOf(1, "SareeMode"), "../SavedGame.json"}), Lookbook::AddResult::Refused);
  // One full mode times the greatest number of modes must fit, or the game could save a book that
  // it would then refuse to load. Raising a limit has to keep this true.
  EXPECT_LT(book.ToText().size() * Lookbook::kMaxModes, Lookbook::kMaxFileBytes);
  ASSERT_TRUE(book.Save(files));

  Lookbook back = Loaded();
  EXPECT_EQ(back.ToText(), book.ToText());
  EXPECT_TRUE(Asides().empty());
  // Load reports every repair with this prefix, so its absence means that nothing was changed.
  EXPECT_FALSE(Log::AnyContains("lookbook:"));
}

TEST_F(LookbookTest, AFileThatCannotBeParsedIsKeptAsideAndTheBookStartsEmpty) {
  Lookbook book;
  ASSERT_EQ(book.Add("CasualMode", {LookOf(3), ""}), Lookbook::AddResult::Added);
  const std::string whole = book.ToText();
  // Three kinds of damage: JSON cut off before its end, valid JSON that is not an object, and an
  // empty file.
  for (const std::string& damaged : {whole.substr(0, whole.size() - 3), std::string("[1, 2]"), std::string("")}) {
    SCOPED_TRACE(damaged);
    Write("Lookbook.json", damaged);
    Lookbook loaded = Loaded();
    EXPECT_TRUE(loaded.Looks("CasualMode").empty());
    const auto asides = Asides();
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(Read(asides[0]), damaged);
    // Here the file is moved, not copied: the original is gone and the aside holds its exact
    // bytes. The aside is then removed so that the next round again finds just one.
    EXPECT_FALSE(fs::exists(Data() / "Lookbook.json"));
    fs::remove(asides[0]);
  }
}

TEST_F(LookbookTest, EntriesDroppedOnLoadAreLoggedOneByOneAfterTheFileIsCopiedAside) {
  // Only this picture exists, so lookbook/9.png in the text below counts as gone.
  Write("lookbook/4.png", "png");
  const std::string file = R"({"version": 1, "extra": 1, "modes": {
      "NoSuchMode": [{"look": "styleduel-look/1;NoSuchMode", "picture": ""}],
      "SareeMode": "not a list",
      "CasualMode": [
        {"look": "styleduel-look/1;CasualMode;Dress=1", "picture": "lookbook/4.png"},
        7,
        {"look": 12},
        {"look": "styleduel-look/1;CasualMode;Dress=2", "picture": "lookbook/4.png"},
        {"look": "styleduel-look/1;CasualMode;Dress=1"},
        {"look": "styleduel-look/1;SareeMode;Dress=3"},
        {"look": "styleduel-look/1;CasualMode;Dress=5", "picture": "lookbook/9.png"},
        {"look": "styleduel-look/1;CasualMode;Dress=6", "picture": "../SavedGame.json"}
      ]}})";
  Write("Lookbook.json", file);
  Lookbook book = Loaded();
  // Of the eight entries, numbers 0, 3, 6 and 7 stay, which are dresses 1, 2, 5 and 6. The number,
  // the look that is not text, the repeated dress 1 and the saree look are dropped.
  ASSERT_EQ(book.Looks("CasualMode").size(), 4u);
  EXPECT_EQ(book.Looks("CasualMode")[0].picture, "lookbook/4.png");
  // A bad picture costs only the picture, not the look: one was already taken by dress 1, one is
  // gone and one has a name the game does not make.
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(book.Looks("CasualMode")[i].picture, "") << i;
  EXPECT_TRUE(book.Looks("NoSuchMode").empty());
  const auto asides = Asides();
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(Read(asides[0]), file);
  // The repaired book is saved at once, so the copy is made once.
  EXPECT_EQ(Read(Data() / "Lookbook.json"), book.ToText());
  // Looks are numbered from 0 by their place in the file, so the bare 7 is look 1 and the repeated
  // dress is look 4.
  for (const char* line : {"'extra' is not one this game keeps", "mode 'NoSuchMode' is not a style",
                           "looks of 'SareeMode' are not a list", "look 1 of 'CasualMode' holds no look text",
                           "look 2 of 'CasualMode' holds no look text", "its picture belongs to another look",
                           "look 4 of 'CasualMode' is kept twice", "look 5 of 'CasualMode' is not a look of this style",
                           "its picture lookbook/9.png is gone", "its picture name is not one this game makes"})
    EXPECT_TRUE(Log::AnyContains(line)) << line;
  Log::ClearCapture();
  // The second load reads the repaired book, so it makes no further copy and logs nothing.
  Loaded();
  EXPECT_EQ(Asides().size(), 1u);
  EXPECT_FALSE(Log::AnyContains("lookbook:"));
}

// Thousands of unknown mode keys: held to the modes that exist, the next save stays small and reads back.
TEST_F(LookbookTest, ABookOfUnknownModesShrinksToTheModesThatExist) {
  std::string file = R"({"modes": {)";
  // Every entry ends in a comma, which is valid only because the CasualMode entry follows.
  for (int i = 0; i < 5200; ++i) file += "\"Mode" + std::to_string(i) + R"(": [{"look": "x"}],)";
  file += R"("CasualMode": [{"look": "styleduel-look/1;CasualMode;Dress=1"}]}})";
  Write("Lookbook.json", file);
  Lookbook book = Loaded();
  ASSERT_EQ(book.Looks("CasualMode").size(), 1u);
  EXPECT_EQ(book.Add("CasualMode", {LookOf(2), book.NewPictureName()}), Lookbook::AddResult::Added);
  ASSERT_TRUE(book.Save(files));
  // The 5200 unknown modes would take far more than this, so the limit shows that none of them was
  // carried into the save.
  EXPECT_LT(fs::file_size(Data() / "Lookbook.json"), 1000u);
  EXPECT_EQ(Loaded().Looks("CasualMode").size(), 2u);
  // With this many entries the log sums up the rest in one line.
  EXPECT_TRUE(Log::AnyContains("more entries dropped or repaired"));
}

TEST_F(LookbookTest, NewPictureNamesComeFromThePicturesInUseWhateverTheFileSays) {
  struct Case {
    // Kept as text and pasted into the JSON without quotes, so it is read as a number there.
    const char* nextPicture;  // as the file says it
    std::vector<const char*> inUse;
    const char* expected;
  };
  // The new number is one above the highest in use, whatever nextPicture says: 7 in use gives 8
  // despite -5, and no pictures gives 1. In the last case the huge number is passed over and 1
  // gives 2.
  const std::vector<Case> cases = {
      {"1", {"lookbook/1.png", "lookbook/2.png"}, "lookbook/3.png"},
      {"-5", {"lookbook/7.png"}, "lookbook/8.png"},
      {"9223372036854775807", {"lookbook/3.png"}, "lookbook/4.png"},
      {"1000000000000000000", {}, "lookbook/1.png"},
      {"2", {"lookbook/999999999999999999.png", "lookbook/1.png"}, "lookbook/2.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nextPicture);
    // Pictures and the book of the previous case would otherwise still be there and change the
    // result.
    fs::remove_all(Data());
    fs::create_directories(Data());
    std::string looks;
    int dress = 0;
    for (const char* pic : c.inUse) {
      // The file has to exist, or Load would drop the name and the number would no longer count as
      // in use. The dress number rises with each look so that none is dropped as a duplicate.
      Write(pic, "png");
      looks += std::string(looks.empty() ? "" : ",") + R"({"look": ")" + LookOf(dress++) + R"(", "picture": ")" + pic +
               "\"}";
    }
    Write("Lookbook.json", std::string(R"({"version": 1, "nextPicture": )") + c.nextPicture +
                               R"(, "modes": {"CasualMode": [)" + looks + "]}}");
    Lookbook book = Loaded();
    const std::string name = book.NewPictureName();
    EXPECT_EQ(name, c.expected);
    EXPECT_TRUE(Lookbook::IsPictureName(name));
  }
}

// Temp files are planted both beside the book and among the pictures, which makes the 2 in the
// log. The one picture removed is 2.png, which no look names, while a file that is not a picture
// stays.
TEST_F(LookbookTest, LoadRemovesTempFilesAndPicturesNoLookNames) {
  Write("lookbook/1.png", "png");
  Write("lookbook/2.png", "orphan");
  Write("lookbook/notes.txt", "the player's own");
  Write("lookbook/.3.png.tmp-AbC123", "half");
  Write(".Lookbook.json.tmp-XyZ789", "half");
  Write("Lookbook.json",
        R"({"modes": {"CasualMode": [{"look": ")" + LookOf(1) + R"(", "picture": "lookbook/1.png"}]}})");
  Lookbook book = Loaded();
  EXPECT_EQ(book.Looks("CasualMode").size(), 1u);
  EXPECT_TRUE(fs::exists(Data() / "lookbook/1.png"));
  EXPECT_FALSE(fs::exists(Data() / "lookbook/2.png"));
  EXPECT_TRUE(fs::exists(Data() / "lookbook/notes.txt"));
  EXPECT_FALSE(fs::exists(Data() / "lookbook/.3.png.tmp-AbC123"));
  EXPECT_FALSE(fs::exists(Data() / ".Lookbook.json.tmp-XyZ789"));
  EXPECT_TRUE(Log::AnyContains("removed 2 unfinished temp file(s)"));
  EXPECT_TRUE(Log::AnyContains("removed 1 picture(s) no kept look names"));
}

}  // namespace
}  // namespace sd

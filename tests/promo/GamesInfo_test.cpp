/*
 * Feeds JSON text to GamesInfo::Overwrite and checks what is stored, what is logged and whether
 * the document is accepted. There are two levels of failure: a document that is unreadable, not an
 * object, too deep or too large is refused whole and changes nothing, while a bad value inside a
 * readable one is logged and dropped and Overwrite still returns true. Keys that are absent leave
 * earlier values alone, so tests either build on one object or take a fresh one for each case.
 */
#include "promo/GamesInfo.h"

#include <gtest/gtest.h>

#include "platform/services/Log.h"

namespace sd {
namespace {

// Log settings are shared by the process, so TearDown undoes both switches. The info member is new
// for each test, because the framework builds a fixture object per test.
class GamesInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::ClearCapture();
    Log::SetStderr(false);
  }
  void TearDown() override {
    Log::SetStderr(true);
    Log::SetCapture(false);
  }
  GamesInfo info;
};

TEST_F(GamesInfoTest, ReadsTheListInOrder) {
  // The second entry has no appVersion and carries an unknown key, and the document has an unknown
  // top-level key; none of these stops the reading.
  ASSERT_TRUE(info.Overwrite(R"({
    "gamesData": [
      {"appVersion": "1.2", "appName": "Bridal Salon", "appLink": "https://play.example.com/bridal"},
      {"appName": "Nail Art", "appLink": "market://details?id=com.example.nails", "extra": 5}
    ],
    "adsData": [{"canShowCP": true}, {"canShowCP": false}],
    "somethingNew": {"x": 1}
  })"));
  ASSERT_EQ(info.gamesData.size(), 2u);
  EXPECT_EQ(info.gamesData[0].appVersion, "1.2");
  EXPECT_EQ(info.gamesData[0].appName, "Bridal Salon");
  EXPECT_EQ(info.gamesData[0].appLink, "https://play.example.com/bridal");
  EXPECT_EQ(info.gamesData[1].appLink, "market://details?id=com.example.nails");  // a store link stays
  EXPECT_FALSE(info.gamesData[0].HasIcon());
  EXPECT_TRUE(info.CanShowCP());  // only the first switch entry counts
}

TEST_F(GamesInfoTest, KeysTheDocumentLacksKeepTheirValues) {
  ASSERT_TRUE(info.Overwrite(R"({"gamesData": [{"appName": "A", "appLink": "https://a.example.com"}],
                                 "adsData": [{"canShowCP": true}]})"));
  // This document has no gamesData, so the entry read before survives while the switch changes to
  // false.
  ASSERT_TRUE(info.Overwrite(R"({"adsData": [{"canShowCP": false}]})"));
  ASSERT_EQ(info.gamesData.size(), 1u);
  EXPECT_EQ(info.gamesData[0].appName, "A");
  EXPECT_FALSE(info.CanShowCP());
}

// Field by field: a value of the wrong kind is logged and leaves its default, the rest of the entry is read.
TEST_F(GamesInfoTest, WrongTypesAndForeignLinksAreLoggedAndDropped) {
  struct Case {
    const char* doc;
    size_t games;
    // Null when the case leaves no entry to compare.
    const char* firstName;
    const char* firstLink;
    bool canShow;
    const char* logged;
  };
  // A malformed entry still takes its place: the string "A" becomes an empty first entry and B
  // stays second. The switch accepts only a real boolean, so "true" and 1 leave it off. One
  // literal uses the delimiter j because its text contains a parenthesis followed by a quote,
  // which would end a plain raw string.
  const Case cases[] = {
      {R"({"gamesData":[{"appName":7,"appLink":"https://x.example.com"}],"adsData":[{"canShowCP":true}]})", 1, "",
       "https://x.example.com", true, "appName is number"},
      {R"({"gamesData":[{"appName":"A","appLink":["https://x"]}],"adsData":[{"canShowCP":true}]})", 1, "A", "", true,
       "appLink is array"},
      {R"j({"gamesData":[{"appName":"A","appLink":"javascript:alert(1)"}],"adsData":[{"canShowCP":true}]})j", 1, "A",
       "", true, "not a web or store link"},
      {R"({"gamesData":[{"appName":"A","appLink":"file:///etc/passwd"}],"adsData":[{"canShowCP":true}]})", 1, "A", "",
       true, "not a web or store link"},
      {R"({"gamesData":["A",{"appName":"B","appLink":"https://b.example.com"}],"adsData":[{"canShowCP":true}]})", 2,
       "", "", true, "gamesData[0] is string"},
      {R"({"gamesData":{"appName":"A"},"adsData":[{"canShowCP":true}]})", 0, nullptr, nullptr, true,
       "gamesData is object"},
      {R"({"gamesData":[],"adsData":[{"canShowCP":"true"}]})", 0, nullptr, nullptr, false, "canShowCP is string"},
      {R"({"gamesData":[],"adsData":[{"canShowCP":1}]})", 0, nullptr, nullptr, false, "canShowCP is number"},
      {R"({"gamesData":[],"adsData":[]})", 0, nullptr, nullptr, false, "no adsData entry"},
      {R"({"gamesData":[],"adsData":[null]})", 0, nullptr, nullptr, false, "adsData[0] is null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    // Since absent keys keep their values, a shared object could carry one case's results into the
    // next.
    GamesInfo fresh;
    Log::ClearCapture();
    EXPECT_TRUE(fresh.Overwrite(c.doc));
    ASSERT_EQ(fresh.gamesData.size(), c.games);
    if (c.firstName) {
      EXPECT_EQ(fresh.gamesData[0].appName, c.firstName);
      EXPECT_EQ(fresh.gamesData[0].appLink, c.firstLink);
    }
    EXPECT_EQ(fresh.CanShowCP(), c.canShow);
    EXPECT_TRUE(Log::AnyContains(c.logged));
  }
}

TEST_F(GamesInfoTest, ManyBadEntriesCostAFewLogLines) {
  GamesInfo fresh;
  std::string fits = R"({"gamesData":[)";
  for (int i = 0; i < 7000; ++i) fits += R"({"appName":1,"appLink":"ftp://x"},)";
  fits += R"({"appName":"Last","appLink":"https://l.example.com"}],"adsData":[{"canShowCP":true}]})";
  // The roughly 238,000 bytes must stay under the limit, or the document would be refused for its
  // size and no entry would be read.
  ASSERT_LT(fits.size(), GamesInfo::kMaxDocumentBytes);
  Log::ClearCapture();
  EXPECT_TRUE(fresh.Overwrite(fits));
  ASSERT_EQ(fresh.gamesData.size(), 7001u);
  EXPECT_EQ(fresh.gamesData.back().appName, "Last");
  const auto lines = Log::Captured();
  // Each of the 7000 entries has two problems, a numeric name and an ftp link, 14000 in all. Five
  // get their own line and the sixth line sums up the other 13995.
  EXPECT_LE(lines.size(), 6u);
  EXPECT_TRUE(Log::AnyContains("13995 more problems"));
}

TEST_F(GamesInfoTest, UnreadableDocumentsChangeNothing) {
  ASSERT_TRUE(info.Overwrite(R"({"gamesData":[{"appName":"Keep","appLink":"https://k.example.com"}],
                                 "adsData":[{"canShowCP":true}]})"));
  // Twenty nested arrays are well-formed JSON, so this document is refused for its depth.
  std::string deep = R"({"gamesData":)";
  for (int i = 0; i < 20; ++i) deep += "[";
  for (int i = 0; i < 20; ++i) deep += "]";
  deep += "}";
  // The padding alone is as long as the limit, so the keys and quotes around it push the document
  // over.
  const std::string huge = R"({"gamesData":[],"pad":")" + std::string(GamesInfo::kMaxDocumentBytes, 'x') + "\"}";
  const std::string cases[] = {"", "not json", R"({"gamesData":[)", "[1,2]", "\"text\"", deep, huge};
  for (const std::string& doc : cases) {
    SCOPED_TRACE(doc.substr(0, 40));
    Log::ClearCapture();
    EXPECT_FALSE(info.Overwrite(doc));
    EXPECT_TRUE(Log::AnyContains("CrossPromotion: the promotion list"));
    // The same object goes through all the cases, so a refused document that had cleared or
    // half-filled the list would show here.
    ASSERT_EQ(info.gamesData.size(), 1u);
    EXPECT_EQ(info.gamesData[0].appName, "Keep");
    EXPECT_TRUE(info.CanShowCP());
  }
}

}  // namespace
}  // namespace sd

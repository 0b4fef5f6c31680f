/*
 * Runs the cross promotion manager against a local HTTP server or a scripted client, from its
 * first frame to the icons it shows. A typical test routes the list and icon responses, adds a
 * manager, steps once so that it starts and asks for the list, lets the transfers finish, then
 * checks requests, log lines, the games list and the icon objects. The load-once state, the games
 * list, the load event and the current HTTP client outlive a single manager, so tests that loop
 * over cases reset the process state and tests that swap the client put the fixture's back.
 */
#include "promo/CrossPromotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/Log.h"
#include "promo/PromoFixture.h"

namespace sd {
namespace {

using test::Game;
using test::ListJson;
using test::PngBytes;
using Response = test::LoopbackHttpServer::Response;

const std::vector<Game> kFiveGames = {
    {"Bridal", "https://play.example.com/bridal"}, {"Nails", "https://play.example.com/nails"},
    {"Cakes", "https://play.example.com/cakes"},   {"Pets", "https://play.example.com/pets"},
    {"Spa", "https://play.example.com/spa"}};

class CrossPromotionManagerTest : public test::PromoFixture {
 protected:
  // Serves the same small picture at each address the manager builds from a game's name. These
  // names hold no character that needs escaping, so they can be joined into the path as they are.
  void RouteIcons(const std::vector<Game>& games) {
    for (const Game& g : games) server.Route("/promo/icons/" + g.name + ".png", {200, PngBytes()});
  }
  // Counts exact path matches, so a second request for the same address shows up as 2.
  int CountRequests(const std::string& path) const {
    auto r = Requests();
    return static_cast<int>(std::count(r.begin(), r.end(), path));
  }
};

TEST_F(CrossPromotionManagerTest, DownloadsTheListAndTheLeadingIconsThenShowsTheirObjects) {
  const std::string list = ListJson(kFiveGames, true);
  server.Route("/promo/list.json", {200, list});
  RouteIcons(kFiveGames);
  // Both objects start inactive, so finding them active at the end means the manager switched them
  // on.
  GameObject* icon0 = Add("Icon0", nullptr, false);
  GameObject* icon1 = Add("Icon1", nullptr, false);
  auto* m = AddManager({icon0, icon1}, 2);
  std::vector<int32_t> fired;
  EXPECT_EQ(CrossPromotionManager::Instance(), m);
  EXPECT_TRUE(m->gameObject()->persistent());

  Step();  // Start: the list is asked for and EnableCP subscribed
  EXPECT_TRUE(CrossPromotionManager::onCpLoadedEvent.Has(m));
  Settle();

  // One summary line, never the body: the server decides how long the body is.
  EXPECT_FALSE(Log::AnyContains("Bridal"));
  EXPECT_TRUE(Log::HasLine("CrossPromotion: promotion list of " + std::to_string(list.size()) +
                           " bytes, 5 games, cross promotion on"));
  auto& games = GamesInfo::Instance().gamesData;
  ASSERT_EQ(games.size(), 5u);
  EXPECT_TRUE(games[0].HasIcon());
  EXPECT_TRUE(games[1].HasIcon());
  EXPECT_EQ(games[0].appIcon.id, CrossPromotionManager::IconPictureId(0));
  EXPECT_EQ(games[1].appIconPixels.width, 4);
  for (size_t i = 2; i < 5; ++i) EXPECT_FALSE(games[i].HasIcon()) << i;
  auto requests = Requests();
  // The list stays first and out of the sort: the icon addresses are built from its names, so no
  // icon can be asked for before it.
  std::sort(requests.begin() + 1, requests.end());  // the icons arrive in any order
  EXPECT_EQ(requests, (std::vector<std::string>{"/promo/list.json", "/promo/icons/Bridal.png",
                                                "/promo/icons/Nails.png"}));
  EXPECT_TRUE(icon0->activeSelf());
  EXPECT_TRUE(icon1->activeSelf());
}

TEST_F(CrossPromotionManagerTest, TheListIsFetchedOncePerProcess) {
  server.Route("/promo/list.json", {200, ListJson(kFiveGames, true)});
  RouteIcons(kFiveGames);
  auto* first = AddManager();
  SetSceneContent("Other", [this](Scene& s) {
    auto* m = s.CreateRoot("CrossPromotionManager")->AddComponent<CrossPromotionManager>();
    // The second manager gets a working address too, so the single list request counted below is
    // not explained by a missing address.
    m->listUrl = server.Url("/promo/list.json");
  });
  Step();
  Settle();
  LoadAndStep("Other");  // the scene's own copy destroys its object; the first one lives on
  Settle();
  EXPECT_EQ(CrossPromotionManager::Instance(), first);
  EXPECT_FALSE(first->gameObject()->IsDestroyed());

  // Even a manager that starts after the first one has gone does not ask again.
  GameObject::Destroy(first->gameObject());
  Step();
  EXPECT_EQ(CrossPromotionManager::Instance(), nullptr);
  EXPECT_TRUE(CrossPromotionManager::onCpLoadedEvent.Empty());
  auto* late = AddManager();
  Step();
  Settle();
  EXPECT_EQ(CrossPromotionManager::Instance(), late);
  // Three managers have existed by now, and the list and the first icon have each been requested
  // once.
  EXPECT_EQ(CountRequests("/promo/list.json"), 1);
  EXPECT_EQ(CountRequests("/promo/icons/Bridal.png"), 1);
}

// The false passed to ListJson turns the promotion switch off. The five entries are still stored,
// but the icon routes stay unused and the object stays hidden.
TEST_F(CrossPromotionManagerTest, SwitchedOffListIsKeptButNoIconIsFetched) {
  server.Route("/promo/list.json", {200, ListJson(kFiveGames, false)});
  RouteIcons(kFiveGames);
  GameObject* icon0 = Add("Icon0", nullptr, false);
  AddManager({icon0});
  Step();
  Settle();
  EXPECT_EQ(GamesInfo::Instance().gamesData.size(), 5u);
  EXPECT_EQ(Requests(), std::vector<std::string>{"/promo/list.json"});
  EXPECT_FALSE(icon0->activeSelf());
}

// A list that fails in any way leaves the list empty and asks for no icon.
TEST_F(CrossPromotionManagerTest, FailedListDownloads) {
  struct Case {
    const char* what;
    Response response;
    const char* logged;
  };
  // Valid JSON of a little over 300 KiB. It fits under the 512 KiB client cap set below, so the
  // refusal has to come from the list's own limit.
  const std::string oversized = R"({"gamesData":[],"pad":")" + std::string(300 * 1024, 'x') + "\"}";
  // Sent 20 times over, these 64 KiB make 1280 KiB, well past the client's 512 KiB. A chunked
  // response announces no total length, so the client has to notice while the body arrives.
  const std::string overCap = std::string(64 * 1024, ' ');
  const Case cases[] = {
      {"404", {404, "gone"}, "the promotion list did not download: HTTP/1.1 404 Not Found"},
      {"500", {500, ""}, "the promotion list did not download: HTTP/1.1 500 Internal Server Error"},
      {"time-out", {.status = 200, .body = ListJson(kFiveGames, true), .delayMs = 3000},
       "the promotion list did not download: "},
      {"bad JSON", {200, R"({"gamesData":[{"appName":)"}, "the promotion list is not readable JSON"},
      {"wrong types", {200, R"({"gamesData":"Bridal","adsData":{"canShowCP":true}})"}, "gamesData is string"},
      {"not an object", {200, R"([{"canShowCP":true}])"}, "the promotion list is array, not an object"},
      {"over the list limit", {200, oversized}, "over the limit of"},
      {"over the client's cap (chunked)", {.status = 200, .body = overCap, .chunked = true, .repeatBody = 20},
       "the promotion list did not download: body larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this reset the list would count as already fetched after the first case, and later
    // cases would send no request at all.
    CrossPromotionManager::ResetProcessStateForTests();
    Log::ClearCapture();
    // A server for each case starts with an empty request log, so the check below sees this case's
    // requests alone.
    test::LoopbackHttpServer own;
    ASSERT_TRUE(own.ok());
    own.Route("/promo/list.json", c.response);
    HttpOptions o = Options();
    o.maxTextBytes = 512 * 1024;
    CurlHttp client(o);
    Http::SetInstance(&client);
    auto* m = AddWith<CrossPromotionManager>("Manager");
    m->listUrl = own.Url("/promo/list.json");
    m->iconBaseUrl = own.Url("/promo/icons/");
    Step();
    // The Step above has started the request. Each round waits briefly, polls for finished
    // transfers and runs a frame; the bound of 2000 rounds keeps a stuck transfer from hanging the
    // test.
    for (int i = 0; i < 2000 && client.Pending(); ++i) {
      client.Wait(5);
      client.Poll();
      Step();
    }
    Step(3);
    EXPECT_TRUE(Log::AnyContains(c.logged));
    EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
    EXPECT_EQ(own.Requests(), std::vector<std::string>{"/promo/list.json"});
    // The manager goes first and the fixture's client is put back before the local client and
    // server are destroyed at the end of this pass. Otherwise Http would be left pointing at a
    // dead object.
    GameObject::Destroy(m->gameObject());
    Step();
    Http::SetInstance(&http);
  }
}

// A failed icon leaves its entry without a picture and its object hidden; the other icon still arrives.
TEST_F(CrossPromotionManagerTest, FailedIconDownloads) {
  struct Case {
    const char* what;
    Response response;
    const char* logged;
  };
  std::string corrupt = PngBytes();
  // Half the file still begins with the PNG signature, so it gets past the check that stops the
  // HTML body and fails later, as a broken picture.
  corrupt.resize(corrupt.size() / 2);
  const Case cases[] = {
      {"404", {404, "no"}, "icon 0 did not download: HTTP/1.1 404 Not Found"},
      {"time-out", {.status = 200, .body = PngBytes(), .delayMs = 3000}, "icon 0 did not download: "},
      {"not a PNG", {200, "<html>hello</html>"}, "icon 0 is not a usable picture: the body is not a PNG file"},
      {"broken PNG", {200, corrupt}, "icon 0 is not a usable picture: "},
      {"too many pixels", {200, PngBytes(2048, 1024)}, "icon 0 is not a usable picture: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrossPromotionManager::ResetProcessStateForTests();
    Log::ClearCapture();
    server.Route("/promo/list.json", {200, ListJson(kFiveGames, true)});
    // Only the first icon's response varies. The second stays good in each case, which shows that
    // one failure does not hold up the other download.
    server.Route("/promo/icons/Bridal.png", c.response);
    server.Route("/promo/icons/Nails.png", {200, PngBytes()});
    GameObject* icon0 = Add("Icon0", nullptr, false);
    GameObject* icon1 = Add("Icon1", nullptr, false);
    auto* m = AddManager({icon0, icon1});
    Step();
    Settle();
    EXPECT_TRUE(Log::AnyContains(c.logged));
    auto& games = GamesInfo::Instance().gamesData;
    ASSERT_EQ(games.size(), 5u);
    EXPECT_FALSE(games[0].HasIcon());
    EXPECT_TRUE(games[1].HasIcon());
    EXPECT_FALSE(icon0->activeSelf());
    EXPECT_TRUE(icon1->activeSelf());
    // The next case adds its own manager and objects under the same names, so this case's set is
    // removed first.
    GameObject::Destroy(m->gameObject());
    GameObject::Destroy(icon0);
    GameObject::Destroy(icon1);
    Step();
  }
}

// The name is joined unchanged; only spaces, which the HTTP client refuses, are sent as %20.
TEST_F(CrossPromotionManagerTest, IconAddressesEscapeTheNameAsOnePathSegment) {
  // The scripted client records the addresses it is asked for, so the exact escaped text can be
  // compared. Only the list needs an answer; the icons' outcome does not matter here.
  ScriptedHttp scripted;
  Http::SetInstance(&scripted);
  scripted.Script("https://promo.example.com/list.json",
                  {200, ListJson({{"Bridal Salon 2", "https://a.example.com"},
                                  {"../../../../etc/passwd", "https://b.example.com"},
                                  {"x\\y?z#w%41", "https://c.example.com"}},
                                 true), ""});
  auto* m = AddWith<CrossPromotionManager>("Manager");
  m->listUrl = "https://promo.example.com/list.json";
  m->iconBaseUrl = "https://promo.example.com/icons/";
  // One load for each of the three names, so that all of them produce a request.
  m->maxLoads = 3;
  engine->AddFrameHook([&] { scripted.Poll(); });
  Step(6);
  // Slashes, backslashes, question marks, hashes and percent signs are escaped as well as spaces.
  // A raw slash would split the name into several segments, and a raw ? or # would end the path
  // early. The percent sign itself becomes %25, so w%41 is sent as w%2541 and decodes to the
  // original name, not to wA.
  EXPECT_EQ(scripted.requested,
            (std::vector<std::string>{"https://promo.example.com/list.json",
                                      "https://promo.example.com/icons/Bridal%20Salon%202.png",
                                      "https://promo.example.com/icons/..%2F..%2F..%2F..%2Fetc%2Fpasswd.png",
                                      "https://promo.example.com/icons/x%5Cy%3Fz%23w%2541.png"}));
  // The manager is destroyed before the scripted client, a local of this test, stops being the
  // current one.
  GameObject::Destroy(m->gameObject());
  Step();
  Http::SetInstance(&http);
}

TEST_F(CrossPromotionManagerTest, EnableCPSkipsMissingAndGoneObjects) {
  // cpIcons may name objects of the first scene, which go when it unloads while the manager lives on.
  GameObject* inScene = Add("Icon0", nullptr, false);
  auto* m = AddManager({inScene, nullptr});
  Step();
  LoadAndStep("Other");
  ASSERT_EQ(CrossPromotionManager::Instance(), m);
  EXPECT_EQ(m->cpIcons[0], nullptr);
  // Clears what the scene load logged. Of the indexes tried next, 0 is the object that went with
  // its scene, 1 is the null entry, 2 is one past the end and -1 is before the start.
  Log::ClearCapture();
  // Quietly: with an empty or short list (the first scene's own) this is every normal launch.
  for (int32_t index : {0, 1, 2, -1}) m->EnableCP(index);
  EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(CrossPromotionManagerTest, WithoutAListAddressNothingIsFetched) {
  // Added directly and given no listUrl. The manager still subscribes to the load event, but sends
  // nothing.
  auto* m = AddWith<CrossPromotionManager>("Manager");
  Step(3);
  EXPECT_TRUE(Log::AnyContains("no list address set"));
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(CrossPromotionManager::onCpLoadedEvent.Has(m));
}

// The event holds one subscriber, known by its owner's address; a and b serve only as such
// addresses. Adding b displaces a, so 3 reaches b alone. Removing a then does nothing, which means
// an owner that leaves late cannot unsubscribe its successor, and 4 still arrives. After b is
// removed, 5 reaches nobody.
TEST(CpLoadedEvent, AddReplacesTheListAndRemoveOnlyDropsItsOwner) {
  CpLoadedEvent e;
  std::vector<std::string> calls;
  int a = 0, b = 0;
  e.Add(&a, [&](int32_t i) { calls.push_back("a" + std::to_string(i)); });
  e.Add(&b, [&](int32_t i) { calls.push_back("b" + std::to_string(i)); });
  e.Invoke(3);
  EXPECT_EQ(calls, std::vector<std::string>{"b3"});
  e.Remove(&a);  // not the subscriber: nothing changes
  e.Invoke(4);
  e.Remove(&b);
  e.Invoke(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"b3", "b4"}));
  EXPECT_TRUE(e.Empty());
}

}  // namespace
}  // namespace sd

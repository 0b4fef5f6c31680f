// A running engine with the real HTTP client pointed at a loopback server, a link recorder, and fresh
// cross-promotion process state for every test.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/services/Http.h"
#include "platform/services/JsonIO.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Png.h"
#include "promo/CrossPromotionManager.h"
#include "promo/GamesInfo.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace sd::test {

inline std::string PngBytes(int w = 4, int h = 4) {
  RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 200)};
  auto bytes = Png::Encode(img);
  return std::string(bytes.begin(), bytes.end());
}

struct Game {
  std::string name;
  std::string link;
};

inline std::string ListJson(const std::vector<Game>& games, bool canShow) {
  OrderedJson doc;
  doc["gamesData"] = OrderedJson::array();
  for (const Game& g : games) doc["gamesData"].push_back({{"appVersion", "1.0"}, {"appName", g.name}, {"appLink", g.link}});
  doc["adsData"] = OrderedJson::array({{{"canShowCP", canShow}}});
  return doc.dump();
}

class PromoFixture : public EngineFixture {
 protected:
  static HttpOptions Options() {
    HttpOptions o;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 400;  // the time-out cases wait this long
    return o;
  }

  void SetUp() override {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    ASSERT_TRUE(server.ok());
    CrossPromotionManager::ResetProcessStateForTests();
    Http::SetInstance(&http);
    LinkOpener::SetInstance(&links);
    // The game polls HTTP once per frame; here a frame also waits briefly for loopback news so a
    // transfer finishes within the frames a test runs.
    engine->AddFrameHook([this] {
      if (http.Pending()) http.Wait(5);
      http.Poll();
    });
  }

  void TearDown() override {
    EngineFixture::TearDown();
    http.CancelAll();
    Http::SetInstance(nullptr);
    LinkOpener::SetInstance(nullptr);
    CrossPromotionManager::ResetProcessStateForTests();
  }

  // A manager on a root object of the active scene, with the loopback addresses.
  CrossPromotionManager* AddManager(std::vector<GameObject*> icons = {}, int maxLoads = 2) {
    auto* m = AddWith<CrossPromotionManager>("CrossPromotionManager");
    m->listUrl = server.Url("/promo/list.json");
    m->iconBaseUrl = server.Url("/promo/icons/");
    m->maxLoads = maxLoads;
    m->cpIcons = std::move(icons);
    return m;
  }

  // Runs frames until no transfer is left, including those that answers start (the icons after the list).
  // A routine sees an answer in the frame after the poll that delivered it, so two quiet frames in a row
  // mean every answer has been handled.
  void Settle() {
    int quiet = 0;
    for (int frame = 0; frame < 20000 && quiet < 2; ++frame) {
      Step();
      quiet = http.Pending() == 0 ? quiet + 1 : 0;
    }
  }

  std::vector<std::string> Requests() const { return server.Requests(); }

  LoopbackHttpServer server;
  CurlHttp http{Options()};
  RecordingLinkOpener links;
};

}  // namespace sd::test

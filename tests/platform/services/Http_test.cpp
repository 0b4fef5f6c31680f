/*
 * Runs CurlHttp against a small server on the loopback address, and ScriptedHttp against canned
 * answers. A request only queues work; its callback runs from a later Poll, so the tests loop over
 * Wait and Poll until an answer is stored. Transport failures, refused addresses and exceeded
 * limits arrive through the same callback as successes, told apart by ok(), status and error.
 */
#include "platform/services/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "support/LoopbackHttpServer.h"

namespace sd {
namespace {

using test::LoopbackHttpServer;

// Polls like the main loop until the callback ran. The bound only guards against a hang; it is not a timing test.
std::optional<HttpResponse> Fetch(CurlHttp& http, const std::string& url, bool bytes = false) {
  // Stays empty until the callback stores a copy of the response, so an empty return means that no
  // answer came within the bound.
  std::optional<HttpResponse> got;
  auto cb = [&](const HttpResponse& r) { got = r; };
  if (bytes) http.GetBytes(url, cb);
  else http.GetText(url, cb);
  EXPECT_FALSE(got) << "callbacks run from Poll, never inside the request";
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!got && std::chrono::steady_clock::now() < giveUp) {
    http.Wait(20);
    http.Poll();
  }
  EXPECT_EQ(http.Pending(), 0u);
  return got;
}

// GoogleTest builds a new fixture for each test, so every test has its own server and no routes
// carry over.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A proxy set for the machine must not take loopback requests.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // Both spellings are set because curl reads either one.
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // server.
    ASSERT_TRUE(server.ok());
  }
  LoopbackHttpServer server;
};

TEST_F(HttpTest, TextAndBytesArrive) {
  server.Route("/games.json", {200, R"({"games":[]})"});
  // The length of 7 is needed because the text holds a zero byte; without it the string would end
  // after PNG, at 4 bytes.
  std::string binary("\x89PNG\0\1\2", 7);
  server.Route("/icon.png", {200, binary});
  // The body is sent three times in chunks, so the client has to join the pieces into abcabcabc.
  server.Route("/chunked", {.status = 200, .body = "abc", .chunked = true, .repeatBody = 3});
  CurlHttp http;
  auto text = Fetch(http, server.Url("/games.json"));
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->ok()) << text->error;
  EXPECT_EQ(text->status, 200);
  EXPECT_EQ(text->body, R"({"games":[]})");
  auto icon = Fetch(http, server.Url("/icon.png"), true);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->body, binary);
  auto chunked = Fetch(http, server.Url("/chunked"));
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->body, "abcabcabc");
}

TEST_F(HttpTest, ErrorStatusIsNotSuccess) {
  CurlHttp http;
  for (int status : {404, 500}) {
    server.Route("/s", {status, "nope"});
    auto r = Fetch(http, server.Url("/s"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, status);
    // The exchange itself worked, so error stays empty; ok() must therefore judge the status too.
    EXPECT_TRUE(r->error.empty());
    EXPECT_FALSE(r->ok());
  }
}

TEST_F(HttpTest, SlowServerTimesOut) {
  server.Route("/slow", {.status = 200, .body = "late", .delayMs = 5000});
  HttpOptions options;
  // Far below the server's delay of 5000 ms, so the timeout has to end the request before the body
  // is sent.
  options.totalTimeoutMs = 300;
  CurlHttp http(options);
  auto r = Fetch(http, server.Url("/slow"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok());
  EXPECT_FALSE(r->error.empty());
  EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpTest, OversizedBodiesAreCutOffWithOrWithoutALength) {
  HttpOptions options;
  // The 1024 bytes of kb lie between the two caps: too large as text, small enough as bytes.
  options.maxTextBytes = 1000;
  options.maxBytesBytes = 2000;
  CurlHttp http(options);
  const std::string kb(1024, 'x');
  server.Route("/chunked", {.status = 200, .body = kb, .chunked = true, .repeatBody = 4096});  // 4 MiB, no length
  // Three copies make 3072 bytes, also over the text cap.
  server.Route("/sized", {.status = 200, .body = kb, .repeatBody = 3});
  server.Route("/fits", {.status = 200, .body = kb});
  for (const char* path : {"/chunked", "/sized"}) {
    SCOPED_TRACE(path);
    auto r = Fetch(http, server.Url(path));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error.find("larger than 1000"), std::string::npos) << r->error;
    // What arrived before the cut is dropped, so a caller cannot take a partial body for a whole
    // one.
    EXPECT_TRUE(r->body.empty());
  }
  // The byte cap is separate from the text cap.
  auto icon = Fetch(http, server.Url("/fits"), true);
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->ok()) << icon->error;
}

TEST_F(HttpTest, RedirectsAreFollowedAFewTimesAndOnlyToTheWeb) {
  server.Route("/hop0", {.status = 200, .body = "landed"});
  // Each hop points to the one below it, so /hop3 needs three redirects to land and /hop4 needs
  // four, which is one too many.
  for (int i = 1; i <= 4; ++i)
    server.Route("/hop" + std::to_string(i),
                 {.status = 302, .headers = {{"Location", server.Url("/hop" + std::to_string(i - 1))}}});
  // The first address is a valid web one, so the scheme must be checked again on the redirect
  // target.
  server.Route("/tofile", {.status = 302, .headers = {{"Location", "file:///etc/passwd"}}});
  CurlHttp http;
  auto three = Fetch(http, server.Url("/hop3"));
  ASSERT_TRUE(three);
  EXPECT_EQ(three->body, "landed");
  auto four = Fetch(http, server.Url("/hop4"));
  ASSERT_TRUE(four);
  EXPECT_FALSE(four->ok());
  EXPECT_FALSE(four->error.empty());
  auto file = Fetch(http, server.Url("/tofile"));
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->ok());
  // The local password file normally has a line starting with root:, so finding it would mean the
  // file was read.
  EXPECT_EQ(file->body.find("root:"), std::string::npos);
}

TEST_F(HttpTest, NonWebUrlsAreRefusedOnTheNextPoll) {
  CurlHttp http;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "gopher://x"}) {
    SCOPED_TRACE(url);
    // Fetch also checks that a refusal is not delivered inside the request call, so callers see
    // one order of events for good and bad addresses.
    auto r = Fetch(http, url);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok());
    // Zero stands for no HTTP answer at all.
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->error.empty());
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, CancelAllDropsCallbacksAndCallbacksMayStartRequests) {
  server.Route("/a", {200, "a"});
  server.Route("/b", {200, "b"});
  CurlHttp http;
  bool called = false;
  http.GetText(server.Url("/a"), [&](const HttpResponse&) { called = true; });
  // Cancelling before the first Poll means the request is forgotten without telling its callback.
  http.CancelAll();
  EXPECT_EQ(http.Pending(), 0u);
  http.Poll();
  EXPECT_FALSE(called);

  std::string second;
  // The second request starts while Poll is still running this callback, so Poll must cope with
  // new requests being added under it.
  http.GetText(server.Url("/a"), [&](const HttpResponse&) {
    http.GetText(server.Url("/b"), [&](const HttpResponse& r) { second = r.body; });
  });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (second.empty() && std::chrono::steady_clock::now() < giveUp) {
    http.Wait(20);
    http.Poll();
  }
  EXPECT_EQ(second, "b");
}

TEST(ScriptedHttp, AnswersFromTheScriptOnPoll) {
  ScriptedHttp http;
  http.Script("https://example.com/list.json", {200, "[]", ""});
  std::vector<HttpResponse> got;
  http.GetText("https://example.com/list.json", [&](const HttpResponse& r) { got.push_back(r); });
  // This address has no script, so it is answered with 404; one Poll delivers both answers in
  // request order.
  http.GetBytes("https://example.com/other.png", [&](const HttpResponse& r) { got.push_back(r); });
  EXPECT_TRUE(got.empty());
  http.Poll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].body, "[]");
  EXPECT_EQ(got[1].status, 404);
  EXPECT_EQ(http.requested.size(), 2u);
}

}  // namespace
}  // namespace sd

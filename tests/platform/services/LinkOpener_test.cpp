/*
 * Checks which links may leave the program and how they are handed on. Normalise either returns
 * the link to open, with store links mapped to web addresses, or nothing; Open logs a refusal and
 * passes an accepted link to a recorder or to a desktop program. The desktop test uses a script as
 * that program and reads back its arguments.
 */
#include "platform/services/LinkOpener.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/TempDir.h"

namespace sd {
namespace {

TEST(LinkOpener, OnlyWebAndStoreLinksAreAccepted) {
  struct Case {
    const char* url;
    const char* opened;  // nullptr: refused
  };
  const Case cases[] = {
      {"https://example.com/privacy", "https://example.com/privacy"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://Example.com/Path?q=1#x", "HTTPS://Example.com/Path?q=1#x"},
      {"https://user@example.com:8443/a", "https://user@example.com:8443/a"},
      {"market://details?id=com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
      {"market://dev?id=123", "https://play.google.com/store/apps/dev?id=123"},
      {"market://search?q=pub:Maker", "https://play.google.com/store/search?q=pub:Maker"},
      {"market://launch?id=x", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"ftp://example.com/x", nullptr},
      {"/usr/bin/xterm", nullptr},
      {"--help", nullptr},
      {"https://", nullptr},
      {"https:///path", nullptr},
      {"https://user@/x", nullptr},
      {"https://:80/x", nullptr},
      {"https://exa mple.com", nullptr},
      {"https://example.com/\nsecond", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto n = LinkOpener::Normalise(c.url);
    // value_or turns an unexpected refusal into a readable mismatch instead of reading an empty
    // optional.
    if (c.opened) EXPECT_EQ(n.value_or("<refused>"), c.opened);
    else EXPECT_FALSE(n) << *n;
  }
  // Each character is acceptable here, so the length of 5020 is what gets it refused.
  EXPECT_FALSE(LinkOpener::Normalise("https://example.com/" + std::string(5000, 'a')));
}

TEST(LinkOpener, RecorderGetsTheMappedLinkAndRefusalsAreLogged) {
  Log::SetCapture(true);
  // Lines captured by earlier tests could otherwise satisfy the log check below.
  Log::ClearCapture();
  RecordingLinkOpener links;
  EXPECT_TRUE(links.Open("market://details?id=com.example.game"));
  EXPECT_FALSE(links.Open("file:///etc/passwd"));
  EXPECT_FALSE(links.Open("sms:123"));
  ASSERT_EQ(links.opened.size(), 1u);
  EXPECT_EQ(links.opened[0], "https://play.google.com/store/apps/details?id=com.example.game");
  EXPECT_TRUE(Log::AnyContains("refused to open 'file:///etc/passwd'"));
  Log::ClearCapture();
}

TEST(LinkOpener, DesktopOpenerPassesTheLinkAsOneArgumentWithoutAShell) {
  test::TempDir dir;
  // A stand-in for xdg-open that writes down the arguments it got.
  const auto script = dir.path() / "fake-open";
  const auto out = dir.path() / "args.txt";
  // Writes the argument count and then each argument on its own line, so both splitting and
  // expansion would show.
  ASSERT_TRUE(Files::WriteAtomic(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + out.string() + "\"\n"));
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);

  DesktopLinkOpener links(script.string());
  // The link is full of shell syntax: command substitution, backticks, separators and quotes.
  // ${IFS} takes the place of a blank, since a real one would make the link refused. If a shell
  // ever ran it, the file pwned would appear.
  const std::string url = "https://example.com/a?x=$(touch${IFS}" + (dir.path() / "pwned").string() +
                          ")&y=`id`;echo|cat&z='\"";
  EXPECT_EQ(links.ArgvFor(url), (std::vector<std::string>{script.string(), url}));
  ASSERT_TRUE(links.Open(url));
  // The script must have ended before its output is read.
  links.WaitAll();
  EXPECT_EQ(Files::ReadWhole(out).value_or("<none>"), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(LinkOpener, MissingProgramIsReportedNotThrown) {
  Log::SetCapture(true);
  Log::ClearCapture();
  DesktopLinkOpener links("/nonexistent/opener");
  // The failed start has to be known by the time Open returns, not just inside the child process.
  EXPECT_FALSE(links.Open("https://example.com"));
  EXPECT_TRUE(Log::AnyContains("LinkOpener: cannot start"));
  Log::ClearCapture();
}

}  // namespace
}  // namespace sd

// The headless runner on its fixture scene (tests/data/scenes/runner): in-process through sim::Run, which
// adds the fixture to the build and opens it first; and the built binary on the game itself.
// The demo: a label "/Canvas/Label" counting taps of "/Canvas/TapButton" (DemoController.taps), a hint
// "/Canvas/Hint" that a delayed call shows 1 s after start, a floating star (tween), a pulsing heart
// (routine) and a name field "/Canvas/NameField" whose entry the label greets.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Png.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"

// Drives the headless runner with short command scripts and checks what comes back. RunScript
// returns a result whose report holds one entry per print command, in script order, so the tests
// pair print lines with prints[0], prints[1] and so on. A script stops at its first failing
// command, and the error then begins with that command's line. The tests of the built binary write
// their scripts to a temporary folder, start the program with Spawn, which waits for it to end,
// and only then load the report file with ReadReport. The variable below hands this process's
// environment to that child.
extern char** environ;

namespace sd {
namespace {

// Scripts start in the Demo scene, so they need no load command of their own. A test passes a home
// only when it wants to look at the folders afterwards.
sim::Result RunScript(const std::string& script, const std::filesystem::path& home = {}) {
  sim::Options opt;
  opt.home = home;
  opt.firstScene = "Demo";
  opt.extraScenes = std::filesystem::path(STYLEDUEL_TEST_DATA) / "scenes" / "runner";
  return sim::Run(script, opt);
}

// The button is tapped once by scene path and once through the controller's field. Both taps reach
// the same counter, so the label goes from "Taps: 0" to "Taps: 2" and the field prints 2.
TEST(SimDemo, TapChangesTheLabelAndPrintShowsIt) {
  test::TempDir dir;
  auto png = dir.path() / "shot.png";
  auto res = RunScript(
      "# a comment line\n"
      "print /Canvas/Label\n"
      "tap /Canvas/TapButton   # trailing comment\n"
      "tap DemoController.button\n"
      "print /Canvas/Label\n"
      "print DemoController.taps\n"
      "capture " +
      png.string() + "\n");
  ASSERT_TRUE(res.ok) << res.error;
  const auto& r = res.report;
  // Presence is tested with contains because reading a missing key through operator[] on a const
  // JSON object is undefined. EXPECT lets one run list every key that is absent.
  for (const char* key :
       {"ok", "error", "scene", "time", "prints", "save", "prefs", "log", "analytics", "ads", "sounds", "files"})
    EXPECT_TRUE(r.contains(key)) << key;
  EXPECT_EQ(r["scene"], "Demo");
  EXPECT_TRUE(r["error"].is_null());
  // The size is asserted first because the indexing below must not run past the end.
  ASSERT_EQ(r["prints"].size(), 3u);
  EXPECT_EQ(r["prints"][0]["line"], 2);
  EXPECT_EQ(r["prints"][0]["target"], "/Canvas/Label");
  EXPECT_EQ(r["prints"][0]["value"]["text"], "Taps: 0");
  EXPECT_EQ(r["prints"][0]["value"]["active"], true);
  EXPECT_EQ(r["prints"][1]["value"]["text"], "Taps: 2");
  EXPECT_EQ(r["prints"][2]["value"], 2);
  // The script has no wait, yet game time has moved on, so the commands themselves run frames.
  EXPECT_GT(r["time"].get<double>(), 0.0);

  std::string error;
  auto bytes = Files::ReadWhole(png, &error);
  ASSERT_TRUE(bytes) << error;
  // The span only views the buffer held by bytes, so bytes must stay alive until the decode
  // returns.
  auto img = Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), &error);
  ASSERT_TRUE(img) << error;
  EXPECT_EQ(img->width, 1080);
  EXPECT_EQ(img->height, 1920);
}

// Three taps are sent but only the last finds the button both active and uncovered, so the counter
// ends at 1. The two earlier ones must leave the script running.
TEST(SimDemo, HiddenOrCoveredTargetsTakeNoTap) {
  auto res = RunScript(
      "set /Canvas/TapButton false\n"
      "tap /Canvas/TapButton\n"  // hidden: nothing happens, and it is no error
      "set /Canvas/TapButton true\n"
      "print /Canvas/Cover\n"
      "set /Canvas/Cover true\n"  // a full-screen panel on top takes the finger
      "print /Canvas/Cover\n"
      "tap /Canvas/TapButton\n"
      "set /Canvas/Cover false\n"
      "tap /Canvas/TapButton\n"
      "print DemoController.taps\n");
  ASSERT_TRUE(res.ok) << res.error;
  const auto& p = res.report["prints"];
  EXPECT_EQ(p[0]["value"]["visible"], false);
  EXPECT_TRUE(p[0]["value"]["picture"].is_null());  // a plain colour panel
  EXPECT_EQ(p[1]["value"]["visible"], true);
  EXPECT_EQ(p[2]["value"], 1);
}

// SetCount(41) overwrites the count left by the first OnTap, and the second OnTap raises it to 42.
// The prefix is changed before that last tap, so the label shows both new values.
TEST(SimDemo, CallSetAndPrefs) {
  auto res = RunScript(
      "call DemoController.OnTap()\n"
      "call DemoController.SetCount(41)\n"
      "set DemoController.labelPrefix \"Count: \"\n"
      "call DemoController.OnTap()\n"
      "set prefs:MyName Anna\n"
      "set prefs:MyAvatar 3\n"
      "print /Canvas/Label\n"
      "print DemoController.labelPrefix\n"
      "print prefs:MyName\n"
      "print prefs:MyAvatar\n"
      "print prefs:Missing\n");
  ASSERT_TRUE(res.ok) << res.error;
  const auto& p = res.report["prints"];
  EXPECT_EQ(p[0]["value"]["text"], "Count: 42");
  // The quotes in the script keep the trailing space as part of the value.
  EXPECT_EQ(p[1]["value"], "Count: ");
  EXPECT_EQ(p[2]["value"], "Anna");
  // The unquoted 3 is stored as a number and comes back as one, while Anna stays a string. A key
  // that was never set prints null and does not fail the script.
  EXPECT_EQ(p[3]["value"], 3);
  EXPECT_TRUE(p[4]["value"].is_null());
  // The report's own prefs section must agree with what the print commands saw.
  EXPECT_EQ(res.report["prefs"]["MyName"], "Anna");
  EXPECT_EQ(res.report["prefs"]["MyAvatar"], 3);
}

TEST(SimDemo, WaitAndUntilRunGameTime) {
  auto res = RunScript(
      "print /Canvas/Hint\n"
      "until active /Canvas/Hint 5\n"
      "print /Canvas/Hint\n"
      "wait 0.5\n");
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.report["prints"][0]["value"]["active"], false);
  EXPECT_EQ(res.report["prints"][1]["value"]["active"], true);
  // The hint appears at about 1 s and the wait adds 0.5 s, which gives 1.5 s. The upper bound
  // leaves 0.1 s for whole frames and shows that until returns once its condition holds, well
  // before its 5 s limit.
  double t = res.report["time"].get<double>();
  EXPECT_GE(t, 1.5);
  EXPECT_LT(t, 1.6);

  // The limit of 0.5 s runs out before the hint's 1 s, so the command fails, and the clock stands
  // near 0.5 s.
  auto late = RunScript("until active /Canvas/Hint 0.5\n");
  EXPECT_FALSE(late.ok);
  EXPECT_NE(late.error.find("line 1"), std::string::npos) << late.error;
  EXPECT_NE(late.error.find("timed out"), std::string::npos) << late.error;
  EXPECT_NEAR(late.report["time"].get<double>(), 0.5, 0.05);

  auto scene = RunScript("until scene Demo\nuntil scene Elsewhere 0.2\n");
  EXPECT_FALSE(scene.ok);
  EXPECT_NE(scene.error.find("line 2"), std::string::npos) << scene.error;
}

TEST(SimDemo, FailingCommandsNameTheirLine) {
  struct Case {
    const char* script;
    const char* fragment;  // expected in the error, besides "line 2"
  };
  const Case cases[] = {
      {"tap /Canvas/Nope", "no scene object"},
      {"print NoSuchController.field", "NoSuchController"},
      {"print DemoController.nope", "no member nope"},
      {"print DemoController.button[3]", "DemoController.button"},
      {"call DemoController.Nope()", "Nope"},
      {"call DemoController.SetCount(1, 2)", ""},
      {"call DemoController", "usage"},
      {"set DemoController.taps \"many\"", "cannot set"},
      {"wait -1", "out of range"},
      // Numbers beyond what the clock, a step count or an int can hold are errors, never wrapped round.
      {"wait 1e300", "out of range"},
      {"until active /Canvas/Hint 1e300", "out of range"},
      {"drag /Canvas/TapButton 1e300 5", "out of range"},
      {"print DemoController.button[1e300]", "bad index"},
      {"set prefs:TotalCoins 2147483648", "preference int"},
      {"set prefs:TotalCoins -2147483649", "preference int"},
      {"drag /Canvas/TapButton 10", "usage"},
      {"until sometimes /Canvas/Hint", "usage"},
      {"load Nowhere", "build list"},
      {"dance", "unknown command"},
      {"type /Canvas/Label hello", "input field"},
      {"tap \"/Canvas/Label", "quote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto res = RunScript(std::string("print DemoController.taps\n") + c.script + "\nprint DemoController.taps\n");
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.exitCode(), 1);
    EXPECT_EQ(res.report["ok"], false);
    EXPECT_EQ(res.report["error"], res.error);
    EXPECT_EQ(res.error.rfind("line 2: ", 0), 0u) << res.error;
    EXPECT_NE(res.error.find(c.fragment), std::string::npos) << res.error;
    EXPECT_EQ(res.report["prints"].size(), 1u);  // the script stopped at the failure
  }
}

// The text to type is the rest of the line, spaces included, so "Anna Maria" needs no quotes. The
// label already greets the name on the next print, so the command also completes the entry.
TEST(SimDemo, TypeEntersTextInAField) {
  auto res = RunScript(
      "type /Canvas/NameField Anna Maria\n"
      "print DemoController.nameField.text\n"
      "print /Canvas/Label\n"
      "type /Canvas/NameField Ben\n"  // a fresh focus selects what is there: typing replaces it
      "print DemoController.nameField.text\n"
      "set DemoController.nameField.text \"\"\n"
      "type DemoController.nameField \"A name far longer than twenty characters\"\n"
      "print DemoController.nameField.text\n");
  ASSERT_TRUE(res.ok) << res.error;
  const auto& p = res.report["prints"];
  EXPECT_EQ(p[0]["value"], "Anna Maria");
  EXPECT_EQ(p[1]["value"]["text"], "Hello, Anna Maria");
  EXPECT_EQ(p[2]["value"], "Ben");
  // The field keeps 20 characters, spaces counted, and drops the rest of the typed text.
  EXPECT_EQ(p[3]["value"], "A name far longer th");  // the field's character limit
}

TEST(SimDemo, DragMovesThroughPointsAndLoadReopens) {
  auto res = RunScript(
      "tap /Canvas/TapButton\n"
      "drag /Canvas/TapButton 540 1200 600 1300\n"  // a drag is no click
      "load Demo\n"                                 // a fresh copy of the scene
      "print DemoController.taps\n");
  ASSERT_TRUE(res.ok) << res.error;
  // The tap had raised the counter, so 0 shows that the print after load reads the new controller.
  EXPECT_EQ(res.report["prints"][0]["value"], 0);
}

TEST(SimDemo, HomeKeepsTheGamesFolders) {
  test::TempDir dir;
  // The test never creates the home folder itself, so the runner has to make it along with its
  // subfolders.
  auto res = RunScript("wait 0.1\n", dir.path() / "home");
  ASSERT_TRUE(res.ok) << res.error;
  for (const char* sub : {"data", "cache", "config", "pictures"})
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "home" / sub)) << sub;
  // So short a run may end without a save, so null is accepted as well as an object.
  EXPECT_TRUE(res.report["save"].is_null() || res.report["save"].is_object());
}

TEST(SimArgs, CommandLine) {
  sim::Options o;
  std::string error;
  const char* good[] = {"sim", "--seed", "7", "--home", "/tmp/h", "--report", "r.json", "s.txt"};
  ASSERT_TRUE(sim::ParseArgs(8, good, o, error)) << error;
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.home, "/tmp/h");
  EXPECT_EQ(o.report, "r.json");
  EXPECT_EQ(o.script, "s.txt");
  // In order: no script, an option without its value, a seed that is no number, a negative seed,
  // an unknown option, and two scripts. The arrays have no closing null pointer, so the parser
  // must go by the count alone.
  const std::vector<std::vector<const char*>> bad = {{"sim"},
                                                     {"sim", "--seed"},
                                                     {"sim", "--seed", "x", "s"},
                                                     {"sim", "--seed", "-1", "s"},
                                                     {"sim", "--bogus", "s"},
                                                     {"sim", "a", "b"}};
  for (auto& argv : bad) {
    EXPECT_FALSE(sim::ParseArgs(static_cast<int>(argv.size()), argv.data(), o, error));
    EXPECT_NE(error.find("usage"), std::string::npos);
  }
}

// ---- the built binary ----

int Spawn(const std::vector<std::string>& args) {
  // The pointers refer to the strings in args, which outlive the call. The cast only satisfies the
  // signature of posix_spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The argument list must end in a null pointer, since no count is passed.
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);  // the binary repeats failures on stderr
  // This variant does not search PATH, so the first argument must be a path to the program. Errors
  // come back as the return value.
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  // Waiting here guarantees that the child has finished writing its report before the caller reads
  // it.
  waitpid(pid, &status, 0);
  // A child killed by a signal gives -1, which no normal exit status can equal, so a crash is
  // never taken for an expected code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing or unparsable file gives a null value instead of an exception, so callers assert
// is_object before they index.
Json ReadReport(const std::filesystem::path& file) {
  auto text = Files::ReadWhole(file);
  if (!text) return nullptr;
  auto parsed = JsonIO::Parse(*text);
  return parsed ? *parsed.value : Json();
}

TEST(SimBinary, ExitCodesAndReportFile) {
  test::TempDir dir;
  auto script = dir.path() / "ok.sim";
  // The stream is a temporary that closes at the end of the statement, so the script is on disk
  // before the binary starts.
  std::ofstream(script) << "tap /Canvas/Dialog/Panel/Yes\nprint prefs:IsFirstTime\ncapture "
                        << (dir.path() / "shot.png").string() << "\n";
  auto report = dir.path() / "report.json";
  auto home = dir.path() / "home";
  int rc =
      Spawn({STYLEDUEL_SIM_BIN, "--seed", "5", "--home", home.string(), "--report", report.string(), script.string()});
  EXPECT_EQ(rc, 0);
  Json r = ReadReport(report);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["ok"], true);
  EXPECT_EQ(r["prints"][0]["value"], 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png"));

  auto bad = dir.path() / "bad.sim";
  std::ofstream(bad) << "wait 0.1\ntap /Canvas/Missing\n";
  // The report path is the same as before, so reading ok as false also shows that the earlier
  // report was replaced.
  rc = Spawn({STYLEDUEL_SIM_BIN, "--home", home.string(), "--report", report.string(), bad.string()});
  EXPECT_EQ(rc, 1);
  r = ReadReport(report);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["ok"], false);
  EXPECT_NE(r["error"].get<std::string>().find("line 2"), std::string::npos);

  // Exit code 2 means the run was refused before any script, while 1 means a script failed.
  EXPECT_EQ(Spawn({STYLEDUEL_SIM_BIN, "--nonsense"}), 2);
  // A home where no save could ever be written: refused before the game starts.
  std::ofstream(dir.path() / "a-file") << "not a folder";
  EXPECT_EQ(Spawn({STYLEDUEL_SIM_BIN, "--home", (dir.path() / "a-file").string(), script.string()}), 2);
  // This folder cannot be created because its parent is a regular file.
  EXPECT_EQ(Spawn({STYLEDUEL_SIM_BIN, "--home", (dir.path() / "a-file" / "below").string(), script.string()}), 2);
}

}  // namespace
}  // namespace sd

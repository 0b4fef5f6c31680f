// The performance table: every figure the game is held to, each beside a bare limit measured in the same run.
//
//   build-bench/perf_table            prints the table (Markdown) to stdout, progress to stderr
//
// Frames are timed on the software renderer (no GPU) at 1080×1920, one core, every frame drawn, while the
// headless runner plays a contest from the consent dialog to the result screen; memory, cold start and the
// idle menu are measured in child processes of this program (SDL's dummy video and audio drivers), so each
// figure starts from a fresh process. See bench/README.md for what each row means.
//
// Sections: helpers · the contest script · frames · children (memory, start, idle) · save · package · main.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "platform/data/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "shell/SaveData.h"
#include "shell/ShellNames.h"
#include "shell/Vorn_SaveLoad.h"
#include "sim/Runner.h"

#include "ContestScript.h"

extern char** environ;

namespace sd {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---- helpers ----

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}
double Median(std::vector<double> v) { return Percentile(std::move(v), 0.5); }

fs::path TempFolder(const char* what) {
  std::string tmpl = (fs::temp_directory_path() / (std::string("styleduel-") + what + "-XXXXXX")).string();
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

// Peak resident memory of this process (VmHWM), in megabytes.
double PeakRssMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

double FolderBytes(const fs::path& dir) {
  double total = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) total += static_cast<double>(it->file_size(ec));
  return total;
}

// Runs a program with extra environment variables, its output to `out` (or nowhere); returns the exit status
// and the wall time.
int Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, std::string* out,
          double* wallMs = nullptr) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    const std::string key = kv.substr(0, kv.find('='));
    if (!env.count(key)) envText.push_back(kv);
  }
  for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  int pipeFd[2] = {-1, -1};
  if (pipe(pipeFd) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFd[1]);
  std::string text;
  char buf[4096];
  ssize_t n = 0;
  while (rc == 0 && (n = read(pipeFd[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = -1;
  if (rc == 0) waitpid(pid, &status, 0);
  if (wallMs) *wallMs = MsSince(t0);
  if (out) *out = text;
  return rc == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// SDL without a display or a sound card: a window of the dummy driver, drawn in software.
const std::map<std::string, std::string> kDummySdl = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

// ---- the contest script ----
// ContestScript and ScriptUpTo: bench/ContestScript.h (frame_bench plays the same contest).

// ---- frames ----

struct Stretch {
  std::string name;
  std::vector<double> ms;
};

// Plays the script (every frame drawn when `draw`); the frame times of each marked stretch, and the whole
// run's game seconds and wall seconds.
bool TimeScript(const std::string& script, bool draw, std::vector<Stretch>& out, double& gameSeconds,
                double& wallSeconds, std::string& error) {
  std::vector<double> frameMs;
  auto last = Clock::now();
  sim::Options opt;
  opt.seed = 3;
  opt.drawEveryFrame = draw;
  opt.afterFrame = [&] {
    const auto now = Clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  };
  const auto t0 = Clock::now();
  sim::Result res = sim::Run(script, opt);
  wallSeconds = MsSince(t0) / 1000;
  if (!res.ok) {
    error = res.error;
    return false;
  }
  gameSeconds = res.report["time"].get<double>();
  std::map<std::string, int64_t> marks;
  for (const auto& m : res.report["marks"]) marks[m["name"].get<std::string>()] = m["frame"].get<int64_t>();
  for (const char* name : {"consent", "menu", "modes", "matchup", "spa", "dressing", "judging", "result"}) {
    const std::string key = name;
    if (!marks.count(key) || !marks.count(key + "_end")) continue;
    Stretch s{key, {}};
    for (int64_t f = marks[key]; f < marks[key + "_end"] && f < static_cast<int64_t>(frameMs.size()); ++f)
      s.ms.push_back(frameMs[static_cast<size_t>(f)]);
    out.push_back(std::move(s));
  }
  return true;
}

// A bare full-screen opaque copy on the same renderer, then the flush: the yardstick of a frame.
double BareCopyMs() {
  std::string error;
  auto r = SdlRenderer::Offscreen(app::PictureFiles(), error);
  if (!r) return 0;
  const Rect full{-kScreenWidth / 2.0f, -kScreenHeight / 2.0f, float(kScreenWidth), float(kScreenHeight)};
  std::vector<double> ms;
  for (int i = 0; i < 130; ++i) {
    const auto t0 = Clock::now();
    r->BeginFrame({0, 0, 0, 1});
    r->DrawPicture("casual/bg/00", {}, full, {1, 1, 1, 1});
    r->EndFrame();
    if (i >= 10) ms.push_back(MsSince(t0));
  }
  return Median(ms);
}

// ---- children ----

// Child: the contest up to a mark, every frame drawn; prints the peak memory.
int ChildMemory(const std::string& mark) {
  sim::Options opt;
  opt.seed = 3;
  opt.drawEveryFrame = true;
  sim::Result res = sim::Run(ScriptUpTo(mark + "_end"), opt);
  if (!res.ok) return 1;
  std::printf("%.1f\n", PeakRssMb());
  return 0;
}

// Child: a trivial SDL window drawing the game's canvas size, a few frames; prints the peak memory. With
// `once`, one frame and out (the cold start's yardstick). The window is the game's size on this display and
// its pixels are its own, not a GL texture behind them (SDL's default, which on a display without a GPU is a
// GL that draws on the processor, 0.1 s to start), as the game's software window is: the least such a window
// costs.
int ChildTrivialWindow(bool once) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Rect usable{0, 0, 1080 / 2, 1920 / 2};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  const SDL_Point size = SdlBackend::PortraitWindowSize(usable.w, usable.h);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* w = SDL_CreateWindow("trivial", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  SDL_Texture* canvas =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight) : nullptr;
  if (!canvas) return 1;
  for (int i = 0; i < (once ? 1 : 30); ++i) {
    SDL_SetRenderTarget(r, canvas);
    SDL_SetRenderDrawColor(r, 200, 120, 160, 255);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, canvas, nullptr, nullptr);
    SDL_RenderPresent(r);
  }
  if (!once) std::printf("%.1f\n", PeakRssMb());
  SDL_DestroyTexture(canvas);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

// Child: the real window loop (dummy driver, software) on the main menu, left alone; prints the share of one
// core it takes over three seconds. A returning player (`returning`) has a save whose profile is made, so the
// menu shows with its Play button pulsing; on the first start the profile panel opens over it.
int ChildIdleMenu(bool returning) {
  const fs::path home = TempFolder("idle");
  auto services = Services::ForTests(home);
  services->Install();
  Log::SetStderr(false);
  Prefs::Get().SetInt(PrefKeys::kIsFirstTime, 1);  // consent given earlier
  Vorn_SaveLoad::filePath.clear();
  if (returning) {
    SaveData::Instance().ProfileCreated = true;
    Vorn_SaveLoad::SaveProgress();
  }
  std::string error;
  SdlBackend::Options o;
  o.software = true;
  o.pictures = app::PictureFiles();
  o.sounds = app::SoundFiles();
  auto backend = SdlBackend::Create(std::move(o), error);
  if (!backend) return 1;
  app::BootOptions boot;
  boot.beforeFirstScene = [] { sim::RunBootHooks(); };
  auto game = app::Game::Boot(*backend, boot, error);
  if (!game) return 1;
  const auto t0 = Clock::now();
  while (game->engine().scenes().ActiveSceneName() != "MyMainMenu" && MsSince(t0) < 20000) game->RunFrame();
  const auto settle = Clock::now();
  while (MsSince(settle) < 2000) game->RunFrame();
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = Clock::now();
  while (MsSince(start) < 3000) game->RunFrame();
  getrusage(RUSAGE_SELF, &after);
  auto cpu = [](const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
  };
  std::printf("%.4f\n", (cpu(after) - cpu(before)) / MsSince(start));
  game.reset();
  backend.reset();
  services->Uninstall();
  std::error_code ec;
  fs::remove_all(home, ec);
  return 0;
}

double ChildNumber(const std::vector<std::string>& args) {
  std::string out;
  if (Spawn(args, kDummySdl, &out) != 0) return -1;
  return std::atof(out.c_str());
}

// A display server of this run's own for the cold start in a real window: Xvfb on a free display number, as a
// player's desktop has one. None when Xvfb is not installed or does not come up.
class XDisplay {
 public:
  static std::optional<XDisplay> Start() {
    const char* path = std::getenv("PATH");
    std::string xvfb;
    std::stringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':') && xvfb.empty();)
      if (access((dir + "/Xvfb").c_str(), X_OK) == 0) xvfb = dir + "/Xvfb";
    if (xvfb.empty()) return std::nullopt;
    for (int n = 170; n < 200; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      const std::string name = ":" + std::to_string(n);
      std::vector<std::string> args = {xvfb, name, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"};
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
      posix_spawn_file_actions_destroy(&actions);
      if (rc != 0) return std::nullopt;
      XDisplay d(name, pid);
      for (int wait = 0; wait < 100 && !fs::exists(socket); ++wait) usleep(50000);
      if (fs::exists(socket)) return d;
      return std::nullopt;  // it did not come up: stopped on the way out
    }
    return std::nullopt;
  }
  XDisplay(XDisplay&& o) noexcept : name_(std::move(o.name_)), pid_(o.pid_) { o.pid_ = 0; }
  XDisplay(const XDisplay&) = delete;
  ~XDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& name() const { return name_; }

 private:
  XDisplay(std::string name, pid_t pid) : name_(std::move(name)), pid_(pid) {}
  std::string name_;
  pid_t pid_ = 0;
};

// Cold start: from starting the process to its exit after one drawn frame, for the game and the trivial window
// in turn (so both see the same machine), the median of seven after one warm-up each. In a window of `display`,
// or on SDL's dummy driver without one.
std::pair<double, double> ColdStartMs(const std::vector<std::string>& game, const std::vector<std::string>& trivial,
                                      const fs::path& home, const std::string& display) {
  std::map<std::string, std::string> env = kDummySdl;
  if (!display.empty()) env["SDL_VIDEODRIVER"] = "x11", env["DISPLAY"] = display;
  env["HOME"] = home.string();
  env["XDG_DATA_HOME"] = (home / "data").string();
  env["XDG_CONFIG_HOME"] = (home / "config").string();
  env["XDG_CACHE_HOME"] = (home / "cache").string();
  // Downloads go to a proxy on loopback that refuses: nothing leaves the machine.
  for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy"}) env[proxy] = "http://127.0.0.1:9";
  std::vector<double> gameMs, trivialMs;
  for (int i = 0; i < 8; ++i) {
    double a = 0, b = 0;
    if (Spawn(game, env, nullptr, &a) != 0 || Spawn(trivial, env, nullptr, &b) != 0) return {-1, -1};
    if (i > 0) gameMs.push_back(a), trivialMs.push_back(b);  // the first warms the file cache
  }
  return {Median(gameMs), Median(trivialMs)};
}

// ---- save ----

void TimeSave(double& saveMs, double& bareMs) {
  const fs::path home = TempFolder("save");
  auto services = Services::ForTests(home);
  services->Install();
  Log::SetStderr(false);
  Vorn_SaveLoad::filePath.clear();
  std::vector<double> save, bare;
  const std::string text = Vorn_SaveLoad::ToText(SaveData::Instance());
  const fs::path target = home / "bare.json", tmp = home / "bare.json.tmp";
  for (int i = 0; i < 60; ++i) {
    ++SaveData::Instance().Coins;  // a save with something to write (one with nothing new leaves the file be)
    auto t0 = Clock::now();
    Vorn_SaveLoad::SaveProgress();
    save.push_back(MsSince(t0));
    t0 = Clock::now();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
      ::fsync(fd);
      ::close(fd);
      std::rename(tmp.c_str(), target.c_str());
    }
    bare.push_back(MsSince(t0));
  }
  saveMs = Median(save);
  bareMs = Median(bare);
  services->Uninstall();
  std::error_code ec;
  fs::remove_all(home, ec);
}

// ---- main ----

std::string Fmt(double v, int decimals = 1) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// With `framesOnly`, the frame rows alone (a quick look while working on the drawing).
int Parent(const std::string& self, bool framesOnly) {
  Log::SetStderr(false);
  const fs::path exeDir = AssetFiles::ExecutableDir();
  std::vector<std::string> rows;
  auto row = [&](const std::string& figure, const std::string& measured, const std::string& bare,
                 const std::string& ratio, const std::string& goal, bool met) {
    rows.push_back("| " + figure + " | " + measured + " | " + bare + " | " + ratio + " | " + goal + " | " +
                   (goal.empty() ? ""
                    : met        ? "yes"
                                 : "**no**") +
                   " |");
  };

  std::cerr << "perf_table: frames of a contest on the software renderer...\n";
  const double copyMs = BareCopyMs();
  std::vector<Stretch> stretches;
  double gameS = 0, wallS = 0;
  std::string error;
  if (!TimeScript(ContestScript(), true, stretches, gameS, wallS, error)) {
    std::cerr << "perf_table: the contest did not play: " << error << "\n";
    return 1;
  }
  {
    // The spa, from the match-up's other way on; its stretch goes after the match-up's.
    std::vector<Stretch> spa;
    double g = 0, w = 0;
    if (!TimeScript(SpaScript(), true, spa, g, w, error)) {
      std::cerr << "perf_table: the spa did not play: " << error << "\n";
      return 1;
    }
    auto at = std::find_if(stretches.begin(), stretches.end(), [](const Stretch& s) { return s.name == "dressing"; });
    for (Stretch& s : spa)
      if (s.name == "spa") stretches.insert(at, std::move(s));
  }
  const std::map<std::string, std::string> screenNames = {{"consent", "consent dialog (first start)"},
                                                          {"menu", "main menu"},
                                                          {"modes", "mode selection"},
                                                          {"matchup", "match-up"},
                                                          {"spa", "spa, a tool scrubbed over the face"},
                                                          {"dressing", "dressing, 18 items worn"},
                                                          {"judging", "judging (live)"},
                                                          {"result", "result screen"}};
  const char* spikes = std::getenv("STYLEDUEL_BENCH_SPIKES");
  for (const Stretch& s : stretches) {
    const double med = Median(s.ms), p99 = Percentile(s.ms, 0.99);
    if (spikes && *spikes && *spikes != '0')
      for (size_t i = 0; i < s.ms.size(); ++i)
        if (s.ms[i] > 16.7) std::cerr << "  " << s.name << " frame " << i << ": " << Fmt(s.ms[i], 2) << " ms\n";
    row("frame: " + screenNames.at(s.name) + ", median / p99 (ms)", Fmt(med, 2) + " / " + Fmt(p99, 2),
        "full-screen copy " + Fmt(copyMs, 2), Fmt(med / copyMs) + "x / " + Fmt(p99 / copyMs) + "x", "≤ 8 / ≤ 16.7",
        med <= 8 && p99 <= 16.7);
  }
  auto printTable = [&] {
    std::cout << "| figure | measured | bare limit (same run) | ratio | goal | met |\n|---|---|---|---|---|---|\n";
    for (const auto& r : rows) std::cout << r << "\n";
  };
  if (framesOnly) {
    printTable();
    return 0;
  }

  std::cerr << "perf_table: a whole contest in the runner, undrawn...\n";
  std::vector<Stretch> unused;
  double simGame = 0, simWall = 0;
  if (TimeScript(ContestScript(), false, unused, simGame, simWall, error))
    row("whole contest in the runner: game s per wall s", Fmt(simGame / simWall, 0),
        Fmt(simGame, 0) + " game s in " + Fmt(simWall, 2) + " wall s", "", "", true);

  std::cerr << "perf_table: idle menu...\n";
  const double idle = ChildNumber({self, "--child", "idle"});
  row("main menu, idle (returning player): share of one core", Fmt(idle * 100) + " %", "", "", "< 5 %",
      idle >= 0 && idle < 0.05);
  const double idleFirst = ChildNumber({self, "--child", "idle-first"});
  row("main menu, idle (first start, profile panel open): share of one core", Fmt(idleFirst * 100) + " %", "", "",
      "< 5 %", idleFirst >= 0 && idleFirst < 0.05);

  std::cerr << "perf_table: memory...\n";
  const double trivialMb = ChildNumber({self, "--child", "trivial"});
  for (const char* mark : {"menu", "dressing", "judging", "result"}) {
    const double mb = ChildNumber({self, "--child", "memory", mark});
    row(std::string("peak RSS up to the ") + screenNames.at(mark) + " (MB)", Fmt(mb, 0),
        "trivial SDL window " + Fmt(trivialMb, 0), Fmt(mb / trivialMb) + "x", "≤ 150", mb > 0 && mb <= 150);
  }

  std::cerr << "perf_table: cold start...\n";
  const fs::path startHome = TempFolder("start");
  const std::vector<std::string> gameArgs = {(exeDir / "styleduel").string(), "--frames", "1"};
  const std::vector<std::string> trivialArgs = {self, "--child", "trivial-once"};
  {
    // In a window on a display server, as a player starts it; without Xvfb, on the dummy driver instead.
    std::optional<XDisplay> x = XDisplay::Start();
    const auto [gameStart, trivialStart] = ColdStartMs(gameArgs, trivialArgs, startHome, x ? x->name() : "");
    row(std::string("cold start to the first drawn frame, and out (s), ") +
            (x ? "in a window (Xvfb)" : "dummy video driver (no Xvfb here)"),
        Fmt(gameStart / 1000, 3), "trivial SDL window " + Fmt(trivialStart / 1000, 3),
        Fmt(gameStart / trivialStart, 2) + "x", "≤ 0.25 and ≤ 1.5x",
        gameStart > 0 && gameStart <= 250 && gameStart <= 1.5 * trivialStart);
    if (x) {
      // The same without a display server: only the game's own work beside the libraries' and SDL's.
      const auto [bareGame, bareTrivial] = ColdStartMs(gameArgs, trivialArgs, startHome, "");
      row("cold start without a display server (dummy video driver) (s)", Fmt(bareGame / 1000, 3),
          "trivial SDL window " + Fmt(bareTrivial / 1000, 3), Fmt(bareGame / bareTrivial, 2) + "x", "", true);
    }
  }
  std::error_code ec;
  fs::remove_all(startHome, ec);

  std::cerr << "perf_table: saving...\n";
  double saveMs = 0, bareMs = 0;
  TimeSave(saveMs, bareMs);
  row("a save (ms)", Fmt(saveMs, 3), "write + fsync + rename " + Fmt(bareMs, 3), Fmt(saveMs / bareMs, 2) + "x",
      "≤ 1.5x", saveMs <= 1.5 * bareMs);

  std::cerr << "perf_table: the installed tree...\n";
  const fs::path prefix = TempFolder("install");
  const std::string install =
      "cmake --install '" + exeDir.string() + "' --prefix '" + prefix.string() + "' --strip >/dev/null 2>&1";
  if (std::system(install.c_str()) == 0) {
    const double total = FolderBytes(prefix) / 1e6;
    const fs::path share = prefix / "share" / "styleduel";
    row("installed tree: game, pictures, sounds, fonts (MB)", Fmt(total), "", "", "≤ 25", total <= 25);
    row("of which pictures (MB)", Fmt(FolderBytes(share / "pictures") / 1e6), "", "", "", true);
    row("of which sounds (MB)", Fmt(FolderBytes(share / "sounds") / 1e6), "", "", "", true);
  }
  fs::remove_all(prefix, ec);

  printTable();
  return 0;
}

}  // namespace
}  // namespace sd

int main(int argc, char** argv) {
  const std::string self = (sd::AssetFiles::ExecutableDir() / "perf_table").string();
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    sd::Log::SetStderr(false);
    const std::string what = argv[2];
    if (what == "memory" && argc >= 4) return sd::ChildMemory(argv[3]);
    if (what == "trivial") return sd::ChildTrivialWindow(false);
    if (what == "trivial-once") return sd::ChildTrivialWindow(true);
    if (what == "idle") return sd::ChildIdleMenu(true);
    if (what == "idle-first") return sd::ChildIdleMenu(false);
    if (what == "save") {  // the save row alone: its milliseconds and the bare write's
      double saveMs = 0, bareMs = 0;
      sd::TimeSave(saveMs, bareMs);
      std::printf("%.3f %.3f\n", saveMs, bareMs);
      return 0;
    }
    return 2;
  }
  return sd::Parent(self, argc >= 2 && std::strcmp(argv[1], "--frames") == 0);
}

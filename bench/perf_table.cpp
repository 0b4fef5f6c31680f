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
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Boot.h"
#include "platform/data/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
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

std::string Fmt(double v, int decimals = 1) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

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

// ---- the game in a real window ----

// The runner's game drawn and shown by the game's own desktop backend in a real window (the window's surface,
// the scaling into it, the overlays, the loop's own pacing and idle waits, real time), the runner's input and
// reports kept. Times each frame's own work: from its start to its end, less what it spent waiting by choice
// (the pacing after a present, an idle wait).
class WindowedBackend : public Backend {
 public:
  WindowedBackend(HeadlessBackend& headless, std::unique_ptr<SdlBackend> window)
      : headless_(headless), window_(std::move(window)) {}

  int64_t FrameRealTicks() override {
    frameStart_ = Clock::now();
    waitedMs_ = 0;
    return window_->FrameRealTicks();
  }
  bool Poll(std::vector<PointerEvent>& out) override {
    std::vector<PointerEvent> nobody;  // no one moves the window's own pointer
    const bool open = window_->Poll(nobody);
    return headless_.Poll(out) && open;
  }
  bool WantsDraw() override { return true; }
  Renderer* renderer() override { return window_->renderer(); }
  void Present() override {
    window_->Present();
    waitedMs_ += window_->pacedMs();  // the loop's pacing after the present is a wait, not work
  }
  AudioDevice& audio() override { return window_->audio(); }
  void SetKeepScreenAwake(bool on) override { window_->SetKeepScreenAwake(on); }
  bool keepScreenAwake() const override { return window_->keepScreenAwake(); }
  std::vector<AppEvent> TakeAppEvents() override { return headless_.TakeAppEvents(); }
  bool TakeExposed() override { return window_->TakeExposed(); }
  void WaitForEvents() override { window_->WaitForEvents(); }
  void Idle(int64_t realTicks) override {
    const auto t0 = Clock::now();
    window_->Idle(realTicks);
    waitedMs_ += MsSince(t0);
  }
  void Wake() override { window_->Wake(); }
  void ReleasePictures() override { window_->ReleasePictures(); }

  double FrameWorkMs() const { return MsSince(frameStart_) - waitedMs_; }

 private:
  HeadlessBackend& headless_;
  std::unique_ptr<SdlBackend> window_;
  Clock::time_point frameStart_ = Clock::now();
  double waitedMs_ = 0;
};

// CPU time (user + system) of a process from /proc, ms; -1 when it cannot be read.
double ProcessCpuMs(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  double utime = 0, stime = 0;
  for (int i = 3; fields >> f; ++i) {  // field 3 is the state; 14 and 15 the user and system ticks
    if (i == 14) utime = std::atof(f.c_str());
    if (i == 15) {
      stime = std::atof(f.c_str());
      break;
    }
  }
  return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}
double SelfCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

// The scripts played in the window: the whole contest, and the two idle screens held untouched for a minute
// (the main menu of a returning player, the spa's first step with its looping hint).
std::string WindowScript(const std::string& name) {
  if (name == "contest") return ContestScript();
  const std::string idle = "wait 1\nmark idle\nwait 60\nmark idle_end\n";
  if (name == "idle-menu") return ScriptUpTo("menu") + idle;
  if (name == "idle-spa") {
    const std::string spa = SpaScript();
    return spa.substr(0, spa.find("mark spa\n")) + idle;
  }
  return {};
}

// Child: a script played in a real window (the display in DISPLAY); prints a line for each frame ("f MS SCENE",
// its own work) and one for each mark ("m NAME FRAMES WALL_MS CPU_MS XCPU_MS PEAK_MB": the frames so far, this
// process's and the X server's CPU time so far, STYLEDUEL_BENCH_XPID naming the server, and the peak memory so
// far).
int ChildWindow(const std::string& name) {
  const std::string script = WindowScript(name);
  if (script.empty()) return 2;
  std::vector<std::string> lines;
  {
    std::istringstream in(script);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  const char* xpid = std::getenv("STYLEDUEL_BENCH_XPID");
  WindowedBackend* windowed = nullptr;
  std::string out;
  out.reserve(1 << 20);
  int64_t frames = 0;
  const auto t0 = Clock::now();
  sim::Options opt;
  opt.seed = 3;
  opt.wrapBackend = [&](HeadlessBackend& headless) -> std::unique_ptr<Backend> {
    std::string error;
    SdlBackend::Options o;
    o.pictures = app::PictureFiles();
    o.sounds = app::SoundFiles();
    auto window = SdlBackend::Create(std::move(o), error);
    if (!window) {
      std::cerr << "perf_table: no window: " << error << "\n";
      std::exit(1);
    }
    auto b = std::make_unique<WindowedBackend>(headless, std::move(window));
    windowed = b.get();
    return b;
  };
  opt.afterFrame = [&] {
    char buf[128];
    ++frames;
    std::snprintf(buf, sizeof buf, "f %.3f %s\n", windowed->FrameWorkMs(),
                  Engine::Get().scenes().ActiveSceneName().c_str());
    out += buf;
  };
  opt.afterLine = [&](int lineNo) {
    const std::string& l = lines[static_cast<size_t>(lineNo - 1)];
    if (l.rfind("mark ", 0) != 0) return;
    char buf[256];
    std::snprintf(buf, sizeof buf, "m %s %lld %.1f %.1f %.1f %.1f\n", l.substr(5).c_str(),
                  static_cast<long long>(frames), MsSince(t0), SelfCpuMs(), xpid ? ProcessCpuMs(xpid) : -1.0,
                  PeakRssMb());
    out += buf;
  };
  sim::Result res = sim::Run(script, opt);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (!res.ok) std::cerr << "perf_table: the script did not play: " << res.error << "\n";
  std::fflush(stdout);
  std::_Exit(res.ok ? 0 : 1);  // as the game ends: the window and the pictures go with the process
}

// What a window child printed.
struct WindowRun {
  struct Frame {
    double ms;
    std::string scene;
  };
  struct Mark {
    int64_t frame = 0;
    double wallMs = 0, cpuMs = 0, xCpuMs = -1, peakMb = 0;
  };
  std::vector<Frame> frames;
  std::map<std::string, Mark> marks;
  bool ok = false;
};
WindowRun ParseWindowRun(const std::string& text, bool ok) {
  WindowRun run;
  run.ok = ok;
  std::istringstream in(text);
  for (std::string kind; in >> kind;) {
    if (kind == "f") {
      WindowRun::Frame f;
      in >> f.ms >> f.scene;
      run.frames.push_back(f);
    } else if (kind == "m") {
      std::string name;
      WindowRun::Mark m;
      in >> name >> m.frame >> m.wallMs >> m.cpuMs >> m.xCpuMs >> m.peakMb;
      run.marks[name] = m;
    } else {
      std::string rest;
      std::getline(in, rest);
    }
  }
  return run;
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
  std::string pid() const { return std::to_string(pid_); }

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

// ---- the window rows ----

// The rows measured in a real window on an X display of the run's own: the frames of a whole contest, the peak
// memory at each stage, the idle menu and spa with the X server's share, each beside its plain SDL yardstick.
void WindowRows(const std::string& self, const fs::path& exeDir, const std::string& xName, const std::string& xPid,
                const std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                                         const std::string&, bool)>& row) {
  std::map<std::string, std::string> env = kDummySdl;
  env["SDL_VIDEODRIVER"] = "x11", env["DISPLAY"] = xName, env["STYLEDUEL_BENCH_XPID"] = xPid;
  const SDL_Point size = SdlBackend::PortraitWindowSize(kScreenWidth, kScreenHeight);  // the display's size
  const std::string yardstick = (exeDir / "yardstick_window").string();
  const std::vector<std::string> plain = {yardstick, std::to_string(size.x), std::to_string(size.y)};
  auto run = [&](const std::string& name) {
    std::cerr << "perf_table: in the window: " << name << "...\n";
    std::string out;
    const bool ok = Spawn({self, "--child", "window", name}, env, &out) == 0;
    return ParseWindowRun(out, ok);
  };

  // From the consent dialog's first settled frame on: what comes before is the cold start (its own row).
  const WindowRun contest = run("contest");
  const auto first = contest.marks.find("consent");
  std::vector<double> ms, loading;
  std::vector<std::string> over;
  for (size_t i = first == contest.marks.end() ? 0 : static_cast<size_t>(first->second.frame);
       i < contest.frames.size(); ++i) {
    const WindowRun::Frame& f = contest.frames[i];
    (f.scene == "Splash" ? loading : ms).push_back(f.ms);
    if (f.ms > 16.7 && f.scene != "Splash")
      over.push_back(f.scene + " frame " + std::to_string(i) + ": " + Fmt(f.ms, 1));
  }
  for (const std::string& o : over) std::cerr << "  over 16.7 ms: " << o << "\n";
  const double worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  row("whole contest in the window: frames over 16.7 ms (outside the loading bar), of all",
      std::to_string(over.size()) + " of " + std::to_string(ms.size()), "", "", "0",
      contest.ok && !ms.empty() && over.empty());
  row("whole contest in the window: frame median / p99 / worst (ms)",
      Fmt(Median(ms), 2) + " / " + Fmt(Percentile(ms, 0.99), 2) + " / " + Fmt(worst, 1), "", "", "", true);
  const auto longLoading = std::count_if(loading.begin(), loading.end(), [](double v) { return v > 16.7; });
  row("loading bar in the window: frames over 16.7 ms, of all",
      std::to_string(longLoading) + " of " + std::to_string(loading.size()), "", "", "", true);

  std::string trivialOut;
  Spawn({plain[0], plain[1], plain[2], "memory"}, env, &trivialOut);
  const double trivialMb = std::atof(trivialOut.c_str());
  for (const char* stage : {"menu", "dressing", "judging", "result"}) {
    auto it = contest.marks.find(std::string(stage) + "_end");
    const double mb = it == contest.marks.end() ? -1 : it->second.peakMb;
    row(std::string("peak RSS in the window up to the ") + stage + " (MB)", Fmt(mb, 0),
        "plain SDL window " + Fmt(trivialMb, 0), Fmt(mb / trivialMb) + "x", "≤ 120", mb > 0 && mb <= 120);
  }

  // The yardstick of the idle rows: a plain window redrawing and sending a button-sized rectangle every frame.
  const double x0 = ProcessCpuMs(xPid);
  const auto t0 = Clock::now();
  std::string pulseOut;
  Spawn({plain[0], plain[1], plain[2], "pulse", "60"}, env, &pulseOut);
  const double pulseShare = std::atof(pulseOut.c_str()), pulseX = (ProcessCpuMs(xPid) - x0) / MsSince(t0);
  const std::string bare =
      "plain window pulsing a button " + Fmt(pulseShare * 100) + " % + X " + Fmt(pulseX * 100) + " %";
  for (const auto& [name, label] : {std::pair{"idle-menu", "main menu, idle 60 s (returning player)"},
                                    std::pair{"idle-spa", "spa, idle 60 s (its looping hint)"}}) {
    const WindowRun idle = run(name);
    auto a = idle.marks.find("idle"), b = idle.marks.find("idle_end");
    if (!idle.ok || a == idle.marks.end() || b == idle.marks.end()) {
      row(std::string(label) + ": share of one core, game + X server", "did not run", bare, "", "≤ 2 %", false);
      continue;
    }
    const double wall = b->second.wallMs - a->second.wallMs;
    const double game = (b->second.cpuMs - a->second.cpuMs) / wall, x = (b->second.xCpuMs - a->second.xCpuMs) / wall;
    row(std::string(label) + ": share of one core, game + X server",
        Fmt(game * 100) + " % + " + Fmt(x * 100) + " % = " + Fmt((game + x) * 100) + " %", bare,
        Fmt((game + x) / (pulseShare + pulseX)) + "x", "≤ 2 %", game + x <= 0.02);
  }
}

// ---- save ----

// Every lock list of the save record made as long as the save allows (its largest file), through the save's own
// reading, so the fill follows the record whatever lists it holds.
void FillSaveToLimits() {
  nlohmann::json j = nlohmann::json::parse(Vorn_SaveLoad::ToText(SaveData::Instance()), nullptr, false);
  std::function<void(nlohmann::json&)> fill = [&](nlohmann::json& v) {
    if (v.is_array()) {
      v = nlohmann::json::array();
      for (size_t i = 0; i < Vorn_SaveLoad::kMaxLockEntries; ++i) v.push_back(i % 3 == 0);
    } else if (v.is_object()) {
      for (auto& [key, inner] : v.items()) fill(inner);
    }
  };
  fill(j);
  Vorn_SaveLoad::LoadNotes notes;
  Vorn_SaveLoad::ReadText(j.dump(), SaveData::Instance(), notes);
}

// A save at the limits, beside the bare write of the same bytes to a temp file, its fsync and rename; each the
// median of 60.
void TimeSave(double& saveMs, double& bareMs, double& fileMb) {
  const fs::path home = TempFolder("save");
  auto services = Services::ForTests(home);
  services->Install();
  Log::SetStderr(false);
  Vorn_SaveLoad::filePath.clear();
  FillSaveToLimits();
  Vorn_SaveLoad::SaveProgress();
  std::vector<double> save, bare;
  const fs::path target = home / "bare.json", tmp = home / "bare.json.tmp";
  for (int i = 0; i < 60; ++i) {
    ++SaveData::Instance().Coins;  // a save with something to write (one with nothing new leaves the file be)
    auto t0 = Clock::now();
    Vorn_SaveLoad::SaveProgress();
    save.push_back(MsSince(t0));
    const std::string text = Vorn_SaveLoad::ToText(SaveData::Instance());  // the bytes the save wrote
    fileMb = static_cast<double>(text.size()) / 1e6;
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

// With `framesOnly`, the headless frame rows alone (a quick look while working on the drawing); with
// `windowOnly`, the window rows alone.
int Parent(const std::string& self, bool framesOnly, bool windowOnly) {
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

  // How busy the machine was: timings move with its load.
  auto loadAverage = [] {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one.empty() ? std::string("?") : one;
  };
  const std::string loadAtStart = loadAverage();
  auto printTable = [&] {
    std::cout << "| figure | measured | bare limit (same run) | ratio | goal | met |\n|---|---|---|---|---|---|\n";
    for (const auto& r : rows) std::cout << r << "\n";
    std::cout << "\nLoad average (1 min) at the start and the end of the run: " << loadAtStart << ", " << loadAverage()
              << " on " << std::thread::hardware_concurrency() << " cores.\n";
  };
  // A display server of the run's own: the window rows and the cold start in a window.
  std::optional<XDisplay> x = framesOnly ? std::nullopt : XDisplay::Start();
  if (!framesOnly) {
    if (x)
      WindowRows(self, exeDir, x->name(), x->pid(), row);
    else
      std::cerr << "perf_table: no Xvfb here: the window rows are left out\n";
  }
  if (windowOnly) {
    printTable();
    return 0;
  }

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
    row("headless frame: " + screenNames.at(s.name) + ", median / p99 (ms)", Fmt(med, 2) + " / " + Fmt(p99, 2),
        "full-screen copy " + Fmt(copyMs, 2), Fmt(med / copyMs) + "x / " + Fmt(p99 / copyMs) + "x", "≤ 8 / ≤ 16.7",
        med <= 8 && p99 <= 16.7);
  }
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

  std::cerr << "perf_table: idle menu, headless...\n";
  const double idle = ChildNumber({self, "--child", "idle"});
  row("headless main menu, idle 3 s (returning player, dummy video driver): share of one core", Fmt(idle * 100) + " %",
      "", "", "", true);
  const double idleFirst = ChildNumber({self, "--child", "idle-first"});
  row("headless main menu, idle 3 s (first start, profile panel open): share of one core", Fmt(idleFirst * 100) + " %",
      "", "", "", true);

  std::cerr << "perf_table: memory, headless...\n";
  for (const char* mark : {"menu", "result"}) {
    const double mb = ChildNumber({self, "--child", "memory", mark});
    row(std::string("headless peak RSS up to the ") + screenNames.at(mark) + " (MB)", Fmt(mb, 0), "", "", "", true);
  }

  std::cerr << "perf_table: cold start...\n";
  const fs::path startHome = TempFolder("start");
  const std::vector<std::string> gameArgs = {(exeDir / "styleduel").string(), "--frames", "1"};
  const SDL_Point size = SdlBackend::PortraitWindowSize(kScreenWidth, kScreenHeight);
  const std::vector<std::string> trivialArgs = {(exeDir / "yardstick_window").string(), std::to_string(size.x),
                                                std::to_string(size.y), "once"};
  {
    // In a window on a display server, as a player starts it; without Xvfb, on the dummy driver instead.
    const auto [gameStart, trivialStart] = ColdStartMs(gameArgs, trivialArgs, startHome, x ? x->name() : "");
    row(std::string("cold start to the first drawn frame, and out (s), ") +
            (x ? "in a window (Xvfb)" : "dummy video driver (no Xvfb here)"),
        Fmt(gameStart / 1000, 3), "plain SDL window " + Fmt(trivialStart / 1000, 3),
        Fmt(gameStart / trivialStart, 2) + "x", "≤ 0.25 and ≤ 1.5x",
        gameStart > 0 && gameStart <= 250 && gameStart <= 1.5 * trivialStart);
    if (x) {
      // The same without a display server: only the game's own work beside the libraries' and SDL's.
      const auto [bareGame, bareTrivial] = ColdStartMs(gameArgs, trivialArgs, startHome, "");
      row("cold start without a display server (dummy video driver) (s)", Fmt(bareGame / 1000, 3),
          "plain SDL window " + Fmt(bareTrivial / 1000, 3), Fmt(bareGame / bareTrivial, 2) + "x", "", true);
    }
  }
  std::error_code ec;
  fs::remove_all(startHome, ec);

  std::cerr << "perf_table: saving...\n";
  double saveMs = 0, bareMs = 0, fileMb = 0;
  TimeSave(saveMs, bareMs, fileMb);
  row("a save at the limits (" + std::to_string(Vorn_SaveLoad::kMaxLockEntries) + " entries a list, " + Fmt(fileMb, 2) +
          " MB) (ms)",
      Fmt(saveMs, 3), "write + fsync + rename " + Fmt(bareMs, 3), Fmt(saveMs / bareMs, 2) + "x", "≤ 1.5x",
      saveMs <= 1.5 * bareMs);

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
    sd::Log::SetStderr(std::getenv("STYLEDUEL_BENCH_VERBOSE") != nullptr);
    const std::string what = argv[2];
    if (what == "memory" && argc >= 4) return sd::ChildMemory(argv[3]);
    if (what == "window" && argc >= 4) return sd::ChildWindow(argv[3]);
    if (what == "idle") return sd::ChildIdleMenu(true);
    if (what == "idle-first") return sd::ChildIdleMenu(false);
    if (what == "save") {  // the save row alone: its milliseconds and the bare write's
      double saveMs = 0, bareMs = 0, fileMb = 0;
      sd::TimeSave(saveMs, bareMs, fileMb);
      std::printf("%.3f %.3f\n", saveMs, bareMs);
      return 0;
    }
    return 2;
  }
  return sd::Parent(self, argc >= 2 && std::strcmp(argv[1], "--frames") == 0,
                    argc >= 2 && std::strcmp(argv[1], "--window") == 0);
}

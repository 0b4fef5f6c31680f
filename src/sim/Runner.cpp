// The headless runner (see Runner.h).
//
// Sections: hooks · script text (lines, tokens, loose values) · targets · describing values ·
// the session (boot, frames, commands) · the report · Run and Main.
#include "sim/Runner.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "app/Boot.h"
#include "platform/data/AssetCatalog.h"
#include "platform/engine/AppEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LabelCheck.h"
#include "platform/ui/Text.h"
#include "sim/Script.h"

namespace sd::sim {

// ---- hooks ----

namespace {
// The hook lives in a function-local static, so it is built on first use. That matters because
// AdsHooks.cpp registers its command from a namespace-scope initialiser, which may run before this
// file's own globals are constructed.
AdsCommand& AdsHook() {
  static AdsCommand hook;
  return hook;
}
}  // namespace

// A later call replaces the earlier command. Until one has been set, the `ads` script command
// fails with "ads layer not available" instead of calling an empty hook.
void SetAdsCommand(AdsCommand fn) { AdsHook() = std::move(fn); }

namespace {

using script::Token;
using script::Trim;
using script::StripComment;

// ---- targets ----

struct Target {
  // Resolve fills one form at a time. A preference sets pref and isPref, a scene path sets object
  // and isPath, and a field path sets value, plus object when the field leads to one. Code that
  // reads value must first rule out the other two forms, which leave it invalid.
  GameObject* object = nullptr;  // a scene path, or the object a field refers to
  ValueRef value;                // a field path
  std::string pref;              // prefs:KEY
  bool isPref = false;
  bool isPath = false;
};

// The active scene is searched first, so when both scenes hold the same path its object wins over
// the persistent one. Either scene may be null and is then skipped. The result is null when
// neither has the path.
GameObject* FindPath(std::string_view path) {
  SceneManager& sm = Engine::Get().scenes();
  for (Scene* s : {sm.ActiveScene(), sm.PersistentScene()})
    if (s)
      if (GameObject* o = s->Find(path)) return o;
  return nullptr;
}

// Depth-first search: the object's own components come before those of its children, and the first
// exact match of the registered type name wins. A destroyed object is skipped together with its
// whole subtree, and components without type information cannot match.
Component* FindComponentIn(const GameObject* o, std::string_view type) {
  if (o->IsDestroyed()) return nullptr;
  for (auto& c : o->Components())
    if (c->typeInfo() && c->typeInfo()->name() == type) return c.get();
  for (auto& ch : o->Children())
    if (Component* c = FindComponentIn(ch.get(), type)) return c;
  return nullptr;
}

// The first component of a registered type, in the active scene and then the persistent one, hidden objects
// included (a controller may sit on an object that starts inactive).
Component* FindComponent(std::string_view type) {
  SceneManager& sm = Engine::Get().scenes();
  for (Scene* s : {sm.ActiveScene(), sm.PersistentScene()})
    if (s)
      for (auto& r : s->Roots())
        if (Component* c = FindComponentIn(r.get(), type)) return c;
  return nullptr;
}

// A null component becomes an invalid ValueRef, so callers can test valid() without a separate
// null check.
ValueRef RefOf(Component* c) { return c ? ValueRef::OfComponent(c) : ValueRef(); }

// Turns a script's target text into a Target, choosing the form by its prefix: "prefs:" for a
// preference, "/" for a scene path, and otherwise a root name followed by members and indexes. On
// failure it returns false with a reason, and out may be partly filled, so it must not be used
// then.
bool Resolve(const std::string& text, Target& out, std::string& error) {
  out = {};
  if (text.empty()) {
    error = "no target";
    return false;
  }
  // With a start position of 0, rfind matches only at the very beginning, so this is a prefix
  // test. The key is what follows those six characters: "prefs:coins" gives "coins". Whether the
  // key is stored is not checked here, since `set` may create it and `print` shows a missing one
  // as null.
  if (text.rfind("prefs:", 0) == 0) {
    out.isPref = true;
    out.pref = text.substr(6);
    if (out.pref.empty()) {
      error = "no preference key in '" + text + "'";
      return false;
    }
    return true;
  }
  if (text[0] == '/') {
    out.isPath = true;
    out.object = FindPath(text);
    if (!out.object) {
      error = "no scene object at " + text;
      return false;
    }
    return true;
  }
  // Root.member[index].member...
  size_t i = 0;
  while (i < text.size() && text[i] != '.' && text[i] != '[') ++i;
  // The root ends at the first dot or bracket. "Shop.items[2].price" gives root "Shop", and the
  // loop below then takes ".items", "[2]" and ".price" in turn, each one applied to the value
  // reached so far.
  std::string root = text.substr(0, i);
  ValueRef v;
  // Registered records are looked up before components, so a record hides a component type of the
  // same name. The stored function is called at each resolve, which gives the record as it is now,
  // and it may answer with an invalid reference when there is none yet.
  if (auto it = debug::Records().find(root); it != debug::Records().end()) {
    v = it->second();
    if (!v.valid()) {
      error = "record " + root + " is not available";
      return false;
    }
  } else {
    Component* c = FindComponent(root);
    if (!c) {
      error = "no component " + root + " in scene " + Engine::Get().scenes().ActiveSceneName() +
              " or among the persistent objects";
      return false;
    }
    v = RefOf(c);
  }
  // The part of the path that resolved so far, kept for error messages. If "Shop.items[9]" fails
  // on the index, the message starts with "Shop.items" and the size of that list, not merely the
  // full target.
  std::string walked = root;
  while (i < text.size()) {
    if (text[i] == '.') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != '.' && text[j] != '[') ++j;
      std::string name = text.substr(i + 1, j - i - 1);
      if (name.empty()) {
        error = "empty member name in " + text;
        return false;
      }
      ValueRef next = v.Member(name);
      if (!next.valid()) {
        error = walked + " has no member " + name;
        return false;
      }
      v = next;
      walked += "." + name;
      i = j;
    } else {  // '['
      // A missing closing bracket is caught before ParseIndex runs, because the length passed to
      // substr would make no sense without it. In that case why stays empty and the message
      // carries no detail in parentheses.
      size_t close = text.find(']', i);
      size_t index = 0;
      std::string why;
      if (close == std::string::npos || !script::ParseIndex(text.substr(i + 1, close - i - 1), index, why)) {
        error = "bad index in " + text + (why.empty() ? "" : " (" + why + ")");
        return false;
      }
      ValueRef next = v.Index(index);
      if (!next.valid()) {
        error = walked + "[" + std::to_string(index) + "] is out of range (size " + std::to_string(v.Size()) + ")";
        return false;
      }
      v = next;
      walked += "[" + std::to_string(index) + "]";
      i = close + 1;
    }
  }
  out.value = v;
  // Set for field paths too, so that a field holding an object or component can be tapped, awaited
  // or described like a scene path. It is null for plain values such as numbers, and callers have
  // to check for that.
  out.object = v.Object();
  return true;
}

// ---- describing values ----

Json Vec3Json(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// What `print` records for a scene object: its state, and what its label says or its image shows.
Json DescribeObject(GameObject* o) {
  Json j;
  j["path"] = o->Path();
  j["active"] = o->activeInHierarchy();
  j["activeSelf"] = o->activeSelf();
  j["position"] = Vec3Json(o->position());
  j["localPosition"] = Vec3Json(o->localPosition);
  j["scale"] = Vec3Json(o->localScale);
  if (Text* text = o->GetComponent<Text>()) j["text"] = text->text;
  if (Image* img = o->GetComponent<Image>()) {
    // An image without a sprite reports null rather than an empty string, so a script's reader can
    // tell "no picture" from a picture with an odd id.
    j["picture"] = img->sprite.empty() ? Json() : Json(img->sprite.id);
    // Drawn at all: shown, enabled, and not faded out (its own colour and any enclosing group).
    j["visible"] = o->activeInHierarchy() && img->enabled() && img->DrawColor().a > 0;
  }
  return j;
}

// Gives the JSON that `print` stores. The order of the tests matters: preferences have neither
// object nor value, and a field that leads to an object is described as that object before the
// plain value is considered.
Json Describe(const Target& t) {
  if (t.isPref) {
    const auto& all = Prefs::Get().All();
    auto it = all.find(t.pref);
    // A preference that was never stored prints as null and is not an error. Stored ones print as
    // a number or a string, according to the type held in the variant.
    if (it == all.end()) return nullptr;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return std::get<std::string>(it->second);
  }
  if (t.isPath) return DescribeObject(t.object);
  if (t.object) {
    // A field that holds (or is) an object or a component: describe the object it points at.
    return DescribeObject(t.object);
  }
  return t.value.Get();
}

// ---- the session ----

class Session {
 public:
  // Copies the options, so the session does not depend on the caller's object staying alive.
  // Nothing is started until Boot is called.
  explicit Session(const Options& opt) : opt_(opt) {}
  ~Session();

  bool Boot(std::string& error);
  // Runs one script line; false and `error` when the command failed.
  bool Execute(int lineNo, const std::string& line, std::string& error);
  // May be called after a failed Boot or a failed command, and gives what is available then. It
  // must run before the session is destroyed, because the destructor deletes a temporary home, and
  // the save file with it.
  Json Report(bool ok, const std::string& error);

 private:
  bool Frame(std::string& error);
  bool Frames(int n, std::string& error);
  bool RunGameSeconds(double seconds, std::string& error);
  bool Tap(const std::vector<Token>& args, std::string& error);
  bool Wheel(const std::vector<Token>& args, std::string& error);
  bool Drag(const std::vector<Token>& args, std::string& error);
  bool Type(const std::vector<Token>& args, std::string& error);
  bool Call(const std::string& rest, std::string& error);
  bool Load(const std::vector<Token>& args, std::string& error);
  bool Until(const std::vector<Token>& args, std::string& error);
  bool Print(int lineNo, const std::vector<Token>& args, std::string& error);
  bool Set(const std::vector<Token>& args, const std::string& rest, std::string& error);
  bool Ads(const std::vector<Token>& args, std::string& error);
  bool Capture(const std::vector<Token>& args, std::string& error);
  bool Labels(int lineNo, const std::vector<Token>& args, std::string& error);
  bool Open(const std::vector<Token>& args, std::string& error);
  bool App(const std::vector<Token>& args, std::string& error);
  // The object a command presses: resolves and requires a scene object.
  bool PressTarget(const std::string& text, GameObject*& out, std::string& error);
  // Hands one pointer event to the engine. Callers follow it with Frame, so that the press, move
  // and release each get a frame of their own.
  void Inject(PointerEvent::Kind kind, Vec2 point) { Engine::Get().InjectPointer({kind, point}); }

  Options opt_;
  std::filesystem::path home_;
  // True only for a temporary folder made by Boot. It is what allows the destructor to delete
  // home_, so it must stay false for a folder named in the options.
  bool ownHome_ = false;
  std::unique_ptr<Services> services_;
  // Owned here even when a wrapper is in use: captures, label checks, app events and the sound
  // record go straight to this backend and not through wrapped_.
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Backend> wrapped_;  // Options::wrapBackend's, around backend_
  std::unique_ptr<app::Game> game_;
  // The three arrays below grow as `print`, `mark` and `labels` run, and Report copies them.
  // Entries made before a failing line therefore still appear in the report.
  Json prints_ = Json::array();
  Json marks_ = Json::array();
  Json labels_ = Json::array();
  int64_t frames_ = 0;  // frames run since the boot
};

// The home must be a folder the game can write in: otherwise every save would fail, quietly, for the whole run.
bool UsableHome(const std::filesystem::path& home, std::string& error) {
  // One error code carries the result through the three tests, and each test runs only while it is
  // still clear, so the message names the first obstacle. An existing folder passes the first step
  // without an error.
  std::error_code ec;
  std::filesystem::create_directories(home, ec);
  if (!ec && !std::filesystem::is_directory(home, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  // Creating files in a folder takes both write and search permission, hence the two flags. access
  // reports through errno, which is read at once, before another call can change it.
  if (!ec && ::access(home.c_str(), W_OK | X_OK) != 0) ec = std::error_code(errno, std::generic_category());
  if (!ec) return true;
  error = "the home folder " + home.string() + " cannot be used: " + ec.message();
  return false;
}

// Text of the tokens from `from` on, joined by single blanks (an unquoted target with blanks in it).
std::string Join(const std::vector<Token>& t, size_t from, size_t to) {
  // The range is from `from` up to but not including `to`, and it is cut off at the end of the
  // list. For tokens "/Menu/Play", "Button" the result is "/Menu/Play Button". Runs of several
  // blanks between unquoted tokens are not kept.
  std::string s;
  for (size_t i = from; i < to && i < t.size(); ++i) s += (s.empty() ? "" : " ") + t[i].text;
  return s;
}

// Teardown runs against the order of Boot. The game goes first because it uses the backend, the
// wrapper goes before the backend it was built around, and the services stay installed until both
// are gone. The temporary home is removed last, once nothing here can still write to it.
Session::~Session() {
  game_.reset();
  wrapped_.reset();
  backend_.reset();
  if (services_) services_->Uninstall();
  services_.reset();
  if (ownHome_) {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
}

// Prepares one run: home folder, services, random seed, backend, then the game itself. On failure
// it returns false and leaves the parts built so far to the destructor, and Report can still be
// called.
bool Session::Boot(std::string& error) {
  home_ = opt_.home;
  if (home_.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "styleduel-sim-XXXXXX").string();
    // mkdtemp replaces the trailing X's inside tmpl itself, so the string holds the real folder
    // name afterwards. ownHome_ is set only once the folder exists.
    if (!mkdtemp(tmpl.data())) {
      error = "cannot make a temporary home folder";
      return false;
    }
    home_ = tmpl;
    ownHome_ = true;
  }
  if (!UsableHome(home_, error)) return false;
  services_ = Services::ForTests(home_);
  // The report names the gallery's pictures: write them, so a script can open what it lists.
  if (auto* gallery = dynamic_cast<RecordingGallery*>(services_->gallery.get())) gallery->writeFiles = true;
  services_->Install();
  Log::ClearCapture();
  // Files opened by an earlier run in this process are not this run's.
  AppEvents::ClearOpenFiles();
  // Seeded before the game boots, so random draws made during boot also follow from the seed.
  // Without a seed the generator is left as it is.
  if (opt_.seed) Random::Get().Seed(*opt_.seed);
  backend_ = std::make_unique<HeadlessBackend>(app::PictureFiles(), app::SoundFiles());
  backend_->SetAlwaysDraw(opt_.drawEveryFrame);
  if (opt_.wrapBackend) wrapped_ = opt_.wrapBackend(*backend_);
  // The boot hooks are passed on to run before the first scene. The simulated ad networks are
  // installed by such a hook, so a scene that asks for ads as it starts finds them in place.
  app::BootOptions boot;
  boot.firstScene = opt_.firstScene;
  boot.extraScenes = opt_.extraScenes;
  boot.beforeFirstScene = [] { debug::RunBootHooks(); };
  game_ = app::Game::Boot(wrapped_ ? *wrapped_ : static_cast<Backend&>(*backend_), boot, error);
  if (!game_) return false;
  // One frame, so the first scene has started (its Start ran) before the script looks at it.
  return Frame(error);
}

// The session's frames pass through here, so the count and the afterFrame callback stay in step. A
// frame on which the game quits is not counted and skips the callback, and the running command
// fails with it.
bool Session::Frame(std::string& error) {
  if (!Engine::Get().RunFrame()) {
    error = "the game quit";
    return false;
  }
  ++frames_;
  if (opt_.afterFrame) opt_.afterFrame();
  return true;
}

// Stops at the first frame that fails. With n at 0 it succeeds without running a frame.
bool Session::Frames(int n, std::string& error) {
  for (int i = 0; i < n; ++i)
    if (!Frame(error)) return false;
  return true;
}

// Game time can stand still (time scale 0 under a full-screen ad): real time bounds every wait.
constexpr double kRealSlackSeconds = 600;

// Runs frames until the game clock has advanced by the given seconds. The time scale therefore
// decides how many frames that takes, and a wait of 0 runs none. While the game is suspended,
// frames are counted at 60 a second instead, so 2 s become 120 frames.
bool Session::RunGameSeconds(double seconds, std::string& error) {
  // A suspended game's clocks stand still: wait as many frames as the time would take.
  if (Engine::Get().suspended()) return Frames(static_cast<int>(std::lround(seconds * 60)), error);
  Clock& clock = Engine::Get().clock();
  const int64_t target = clock.gameTicks() + SecondsToTicks(seconds);
  // The limit on real time is the wait plus the slack: a wait of 2 s fails after 602 s of real
  // clock time if game time has not got there. Without it, a time scale stuck at 0 would keep the
  // loop going forever.
  const int64_t realLimit = clock.realTicks() + SecondsToTicks(seconds + kRealSlackSeconds);
  while (clock.gameTicks() < target) {
    if (clock.realTicks() >= realLimit) {
      error = "game time stood still (time scale " + std::to_string(clock.timeScale()) + ")";
      return false;
    }
    if (!Frame(error)) return false;
  }
  return true;
}

// An inactive object is accepted here. Whether it can be touched is left to the caller, which
// tests activeInHierarchy itself.
bool Session::PressTarget(const std::string& text, GameObject*& out, std::string& error) {
  Target t;
  if (!Resolve(text, t, error)) return false;
  if (!t.object) {
    error = t.isPref ? text + " is a preference, not a scene object" : text + " does not refer to a scene object";
    return false;
  }
  out = t.object;
  return true;
}

// The average of the four corners is the middle of the rectangle even when it is rotated, and it
// does not depend on where the pivot sits. Corners (0,0), (0,10), (20,10) and (20,0) give (10,5),
// which is then converted to a screen point.
Vec2 CentreOf(const GameObject* o) {
  Vec2 c[4];
  o->WorldCorners(c);
  return WorldToScreenPoint({(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].y + c[1].y + c[2].y + c[3].y) / 4});
}

// A tap takes two frames: the press is seen in the first and the release in the second. Both would
// otherwise fall into the same frame, and time-dependent code would see no press held between
// them.
bool Session::Tap(const std::vector<Token>& args, std::string& error) {
  if (args.empty()) {
    error = "usage: tap TARGET";
    return false;
  }
  GameObject* o = nullptr;
  if (!PressTarget(Join(args, 0, args.size()), o, error)) return false;
  // A hidden object cannot be touched: the tap changes nothing, but time runs as for any tap.
  bool hidden = !o->activeInHierarchy();
  // Worked out once, before the first frame. The release lands where the press did even if the
  // object moves meanwhile, and the object is not touched again after a frame that might have
  // destroyed it.
  Vec2 p = CentreOf(o);
  if (!hidden) Inject(PointerEvent::Kind::Down, p);
  if (!Frame(error)) return false;
  if (!hidden) Inject(PointerEvent::Kind::Up, p);
  return Frame(error);
}

bool Session::Wheel(const std::vector<Token>& args, std::string& error) {
  double notches = 0;
  // The last token is the number and what comes before it is the target, so a target with blanks
  // needs no quotes: "/Shop/Item List -3" turns the wheel by -3 over "/Shop/Item List". For a
  // hidden object no event is sent, but the frame still runs.
  if (args.size() < 2 || !script::ParseNumber(args.back().text, notches) || std::abs(notches) > 1000) {
    error = "usage: wheel TARGET NOTCHES (-1000 to 1000; negative turns it down)";
    return false;
  }
  GameObject* o = nullptr;
  if (!PressTarget(Join(args, 0, args.size() - 1), o, error)) return false;
  if (o->activeInHierarchy())
    Engine::Get().InjectPointer({PointerEvent::Kind::Wheel, CentreOf(o), {0, static_cast<float>(notches)}});
  return Frame(error);
}

// Presses at the object's centre, moves through the given points in order and releases at the last
// one. The points are used as absolute positions, not as offsets from the object.
bool Session::Drag(const std::vector<Token>& args, std::string& error) {
  script::DragArgs drag;
  if (!script::ParseDrag(args, drag, error)) return false;
  GameObject* o = nullptr;
  if (!PressTarget(Join(args, 0, drag.targetTokens), o, error)) return false;
  std::vector<Vec2> points;
  for (auto [x, y] : drag.points) points.push_back({static_cast<float>(x), static_cast<float>(y)});
  // A hidden object gets no events, but time still passes: one frame for the press, one for each
  // point and one for the release. Three points make five frames.
  if (!o->activeInHierarchy()) return Frames(static_cast<int>(points.size()) + 2, error);
  Vec2 at = CentreOf(o);
  Inject(PointerEvent::Kind::Down, at);
  if (!Frame(error)) return false;
  // A finger moves a little every frame: long moves are cut into steps of at most 40 points.
  for (Vec2 p : points) {
    float dx = p.x - at.x, dy = p.y - at.y;
    // A move of 100 points gives 100 / 40 = 2.5, rounded up to 3 steps of about 33 points. The
    // lower bound of 1 covers a point equal to the current position, which would otherwise give no
    // step and no frame.
    int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy) / 40.0f)));
    for (int s = 1; s <= steps; ++s) {
      Inject(PointerEvent::Kind::Move, {at.x + dx * s / steps, at.y + dy * s / steps});
      if (!Frame(error)) return false;
    }
    // The next stretch starts from the exact point, so rounding in the interpolated steps does not
    // build up along the path.
    at = p;
  }
  Inject(PointerEvent::Kind::Up, at);
  return Frame(error);
}

// Here only the first token is the target, because the rest is the text to type. A target with
// blanks must be quoted, and unquoted text has its words joined by single blanks.
bool Session::Type(const std::vector<Token>& args, std::string& error) {
  if (args.size() < 2) {
    error = "usage: type TARGET TEXT";
    return false;
  }
  GameObject* o = nullptr;
  if (!PressTarget(args[0].text, o, error)) return false;
  InputField* field = o->GetComponent<InputField>();
  if (!field) {
    error = args[0].text + " has no input field";
    return false;
  }
  std::string text = Join(args, 1, args.size());
  if (!field->TypeText(text, error)) return false;
  return Frame(error);
}

// Works on the untouched rest of the line and not on tokens, since the arguments may contain
// blanks and quotes that splitting would change. One frame runs after the operation, so its
// effects show to the next command.
bool Session::Call(const std::string& rest, std::string& error) {
  std::string s = Trim(rest);
  size_t open = s.find('(');
  // The closing parenthesis must be the last character. Testing for the opening one first also
  // keeps back() from being called on an empty string.
  if (open == std::string::npos || s.back() != ')') {
    error = "usage: call Class.Operation(args)";
    return false;
  }
  std::string head = Trim(s.substr(0, open));
  // The last dot splits target from operation, so the target may itself be a path:
  // "Shop.cart.Add(2)" calls Add on "Shop.cart". A dot at either end of the head is refused, as
  // one of the two names would be empty.
  size_t dot = head.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == head.size()) {
    error = "usage: call Class.Operation(args)";
    return false;
  }
  std::string targetText = head.substr(0, dot), op = head.substr(dot + 1);
  Json args;
  // The length leaves out both parentheses. In "Shop.Buy(3)" the text is 11 long and the opening
  // one is at 8, so 11 - 8 - 2 = 1 character is taken: "3". The arguments are parsed before the
  // target is resolved, so a syntax error is reported first.
  if (!script::ParseCallArgs(s.substr(open + 1, s.size() - open - 2), args, error)) return false;
  Target t;
  if (!Resolve(targetText, t, error)) return false;
  // Preferences and scene paths leave value invalid and end up in the error below. An operation
  // needs a component, reached by its type name or through a field.
  Component* c = t.value.valid() ? t.value.AsComponent() : nullptr;
  if (!c) {
    error = targetText + " is not a component";
    return false;
  }
  const TypeInfo* ti = c->typeInfo();
  if (!ti || !ti->FindOperation(op)) {
    error = (ti ? ti->name() : targetText) + " has no operation " + op;
    return false;
  }
  if (!ti->Invoke(detail::CastComponent(c, ti), op, args, error)) return false;
  return Frame(error);
}

bool Session::Load(const std::vector<Token>& args, std::string& error) {
  if (args.size() != 1) {
    error = "usage: load SCENE";
    return false;
  }
  SceneManager& sm = Engine::Get().scenes();
  // An unknown scene is refused before anything is loaded, so the current scene stays as it was.
  if (sm.BuildIndexOf(args[0].text) < 0) {
    error = "scene " + args[0].text + " is not in the build list";
    return false;
  }
  sm.LoadScene(args[0].text);
  if (!Frame(error)) return false;
  // The name is compared after the frame because that is when a scene that failed to open can be
  // told from one that did. The command then fails here, not at some later line that misses its
  // objects.
  if (sm.ActiveSceneName() != args[0].text) {
    error = "scene " + args[0].text + " did not open (see the log)";
    return false;
  }
  return true;
}

// Runs frames until the condition holds or time is up. The condition is tested before the first
// frame, so one that is already true costs no time.
bool Session::Until(const std::vector<Token>& args, std::string& error) {
  script::UntilArgs until;
  if (!script::ParseUntil(args, until, error)) return false;
  const std::string& kind = until.kind;
  const double timeout = until.timeout;
  const size_t end = until.subjectEnd;
  std::string subject = Join(args, 1, end);
  // Keeps the latest reason why the target did not resolve, for the timeout message. It separates
  // a mistyped path from an object that exists but never reached the wanted state.
  std::string lastWhy;
  // The target is resolved again at each test, since a frame may destroy the object or open
  // another scene. When waiting for something to be inactive, a target that does not resolve
  // counts as inactive, so that wait ends at once if the path is wrong.
  auto holds = [&]() {
    if (kind == "scene") return Engine::Get().scenes().ActiveSceneName() == subject;
    Target t;
    std::string why;
    // A target that does not resolve yet (its scene is still to open) is not active.
    bool active = Resolve(subject, t, why) && t.object && t.object->activeInHierarchy();
    if (!why.empty()) lastWhy = why;
    return kind == "active" ? active : !active;
  };
  Clock& clock = Engine::Get().clock();
  // The timeout is measured in game time, with real time as a second bound: a timeout of 5 s also
  // ends after 605 s on the real clock, which covers a game whose time scale is 0.
  const int64_t deadline = clock.gameTicks() + SecondsToTicks(timeout);
  const int64_t realLimit = clock.realTicks() + SecondsToTicks(timeout + kRealSlackSeconds);
  while (!holds()) {
    if (clock.gameTicks() >= deadline || clock.realTicks() >= realLimit) {
      std::ostringstream os;
      os << "timed out after " << timeout << " s waiting for " << kind << " " << subject;
      if (kind == "scene") os << " (scene is " << Engine::Get().scenes().ActiveSceneName() << ")";
      if (!lastWhy.empty()) os << " (" << lastWhy << ")";
      error = os.str();
      return false;
    }
    if (!Frame(error)) return false;
  }
  return true;
}

// Records the value as it is at this moment and runs no frame, so several prints in a row describe
// the same instant.
bool Session::Print(int lineNo, const std::vector<Token>& args, std::string& error) {
  if (args.empty()) {
    error = "usage: print TARGET";
    return false;
  }
  std::string text = Join(args, 0, args.size());
  Target t;
  if (!Resolve(text, t, error)) return false;
  Json entry;
  entry["line"] = lineNo;
  entry["target"] = text;
  entry["value"] = Describe(t);
  // Game time stands still behind a full-screen ad; real time does not.
  entry["time"] = Engine::Get().clock().time();
  entry["realTime"] = Engine::Get().clock().realtimeSinceStartup();
  prints_.push_back(std::move(entry));
  return true;
}

// Changes a preference, an object's active state or a field, depending on the form of the target.
// No frame runs, so several values can be set before the game next updates.
bool Session::Set(const std::vector<Token>& args, const std::string& rest, std::string& error) {
  if (args.size() < 2) {
    error = "usage: set TARGET VALUE";
    return false;
  }
  Target t;
  if (!Resolve(args[0].text, t, error)) return false;
  // The value is the rest of the line after the target, as written (JSON, or a bare word).
  std::string valueText = Trim(rest);
  // The rest of the line still begins with the target, which is cut off here. For "Shop.price 12"
  // the first 10 characters go and " 12" remains. A quoted target takes two more characters, its
  // quotation marks.
  valueText = args[0].quoted ? valueText.substr(args[0].text.size() + 2) : valueText.substr(args[0].text.size());
  // A single quoted value stays a string whatever it looks like: "12" in quotes is text, while a
  // bare 12 is left to LooseValue to interpret.
  Json value = args.size() == 2 && args[1].quoted ? Json(args[1].text) : script::LooseValue(valueText);
  if (t.isPref) {
    Json stored;
    // The value must first pass PrefValue, which may refuse it. What it stores is then written as
    // a string or as an integer, the two types this code keeps in the preferences.
    if (!script::PrefValue(value, stored, error)) return false;
    if (stored.is_string()) Prefs::Get().SetString(t.pref, stored.get<std::string>());
    else Prefs::Get().SetInt(t.pref, stored.get<int>());
    return true;
  }
  if (t.isPath) {
    if (!value.is_boolean()) {
      error = "a scene object takes true or false (its active state)";
      return false;
    }
    t.object->SetActive(value.get<bool>());
    return true;
  }
  std::string why;
  if (!t.value.Set(value, why)) {
    error = "cannot set " + args[0].text + ": " + why;
    return false;
  }
  return true;
}

bool Session::Ads(const std::vector<Token>& args, std::string& error) {
  if (args.size() != 3) {
    error = "usage: ads NETWORK KIND OUTCOME";
    return false;
  }
  // A build or run without a registered ads command gets a plain error here, where calling the
  // empty hook would not give the script a usable message.
  if (!AdsHook()) {
    error = "ads layer not available";
    return false;
  }
  return AdsHook()(args[0].text, args[1].text, args[2].text, error);
}

// Draws the current state without running a frame, so a capture does not move the game on. A
// relative file name is placed under captureBase when one is given, and otherwise under the
// working directory.
bool Session::Capture(const std::vector<Token>& args, std::string& error) {
  if (args.size() != 1) {
    error = "usage: capture FILE";
    return false;
  }
  RgbaImage img;
  if (!backend_->CaptureNow(img)) {
    error = "cannot draw the frame: " + backend_->rendererError();
    return false;
  }
  // The encoder writes its reason straight into error, so an empty result can be returned without
  // adding a message.
  std::vector<uint8_t> png = Png::Encode(img, Png::Channels::Rgb, &error);
  if (png.empty()) return false;
  std::filesystem::path file = args[0].text;
  if (file.is_relative() && !opt_.captureBase.empty()) file = opt_.captureBase / file;
  std::string bytes(png.begin(), png.end());
  if (!Files::WriteAtomic(file, bytes, &error)) {
    error = "cannot write " + file.string() + ": " + error;
    return false;
  }
  return true;
}

// Label faults are findings, not failures: the command succeeds and lists them in the report next
// to the number of labels checked. It fails only on wrong arguments or when there is no renderer
// to measure with.
bool Session::Labels(int lineNo, const std::vector<Token>& args, std::string& error) {
  if (args.size() != 1) {
    error = "usage: labels NAME";
    return false;
  }
  Renderer* renderer = backend_->renderer();
  if (!renderer) {
    error = "cannot measure the labels: " + backend_->rendererError();
    return false;
  }
  SceneManager& sm = Engine::Get().scenes();
  const LabelCheckResult checked = CheckLabels(*renderer, sm.ActiveScene(), sm.PersistentScene());
  Json faults = Json::array();
  for (const LabelFault& f : checked.faults) faults.push_back({{"path", f.path}, {"text", f.text}, {"why", f.why}});
  labels_.push_back({{"line", lineNo},
                     {"name", args[0].text},
                     {"scene", sm.ActiveSceneName()},
                     {"checked", checked.checked},
                     {"faults", std::move(faults)}});
  return true;
}

bool Session::Open(const std::vector<Token>& args, std::string& error) {
  if (args.size() != 1) {
    error = "usage: open FILE";
    return false;
  }
  std::filesystem::path file = args[0].text;
  // "data/...", "cache/..." and "pictures/..." name the run's own folders; other relative paths are taken
  // from where captures go.
  if (file.is_relative() && services_) {
    // The first path element picks the folder and the remainder is kept below it: "data/in/a.png"
    // becomes "in/a.png" under the run's data folder. Absolute paths skip this and are passed on
    // as they are.
    const std::string first = file.begin()->string();
    const std::filesystem::path rest = file.lexically_relative(first);
    if (first == "data")
      file = services_->paths.data / rest;
    else if (first == "cache")
      file = services_->paths.cache / rest;
    else if (first == "pictures")
      file = services_->paths.pictures / rest;
    else if (!opt_.captureBase.empty())
      file = opt_.captureBase / file;
  }
  AppEvents::PostOpenFile(file);
  return true;
}

bool Session::App(const std::vector<Token>& args, std::string& error) {
  static const std::pair<const char*, AppEvent> kEvents[] = {{"background", AppEvent::EnteringBackground},
                                                             {"foreground", AppEvent::EnteredForeground},
                                                             {"focuslost", AppEvent::FocusLost},
                                                             {"focusgained", AppEvent::FocusGained},
                                                             {"minimise", AppEvent::Minimised},
                                                             {"restore", AppEvent::Restored}};
  // The event goes to the backend and one frame follows, so the game has had a chance to react
  // before the next line. An unknown name or a wrong number of arguments falls through to the
  // usage message.
  for (const auto& [name, e] : kEvents)
    if (args.size() == 1 && args[0].text == name) {
      backend_->InjectAppEvent(e);
      return Frame(error);
    }
  error = "usage: app background|foreground|focuslost|focusgained|minimise|restore";
  return false;
}

// Splits the line and passes it to the command of that name. `call` and `set` also get the unsplit
// rest, as they read their values as written. Commands that only look or record run no frame.
bool Session::Execute(int lineNo, const std::string& rawLine, std::string& error) {
  script::Line line;
  if (!script::SplitLine(rawLine, line, error)) return false;
  // Blank lines and lines holding only a comment have no command and succeed without doing
  // anything.
  if (line.command.empty()) return true;
  const std::string& cmd = line.command;
  const std::string& rest = line.rest;
  const std::vector<Token>& args = line.args;
  if (cmd == "tap") return Tap(args, error);
  if (cmd == "wheel") return Wheel(args, error);
  if (cmd == "drag") return Drag(args, error);
  if (cmd == "type") return Type(args, error);
  if (cmd == "call") return Call(rest, error);
  if (cmd == "load") return Load(args, error);
  if (cmd == "wait") {
    double s = 0;
    return script::ParseWait(args, s, error) && RunGameSeconds(s, error);
  }
  if (cmd == "until") return Until(args, error);
  if (cmd == "print") return Print(lineNo, args, error);
  if (cmd == "set") return Set(args, rest, error);
  if (cmd == "ads") return Ads(args, error);
  if (cmd == "capture") return Capture(args, error);
  if (cmd == "labels") return Labels(lineNo, args, error);
  if (cmd == "open") return Open(args, error);
  if (cmd == "app") return App(args, error);
  if (cmd == "mark") {
    if (args.size() != 1) {
      error = "usage: mark NAME";
      return false;
    }
    // Boot's own frame is already counted, so a mark on the first script line shows frame 1 and
    // not 0.
    marks_.push_back(Json{{"name", args[0].text}, {"frame", frames_}, {"time", Engine::Get().clock().time()}});
    return true;
  }
  error = "unknown command " + cmd;
  return false;
}

// ---- the report ----

Json SoundsJson(const std::vector<SoundRecord>& records) {
  Json out = Json::array();
  for (const SoundRecord& r : records) {
    // Keys appear only where they mean something: sound and loop for a play, volume for a play or
    // a volume change, and slot when there is one. Readers must allow for absent keys.
    Json j;
    j["time"] = r.time;
    j["event"] = SoundRecordKindName(r.kind);
    if (!r.slot.empty()) j["slot"] = r.slot;
    if (r.kind == SoundRecord::Kind::Play) {
      j["sound"] = r.sound;
      j["loop"] = r.loop;
    }
    if (r.kind == SoundRecord::Kind::Play || r.kind == SoundRecord::Kind::Volume || r.kind == SoundRecord::Kind::Master)
      j["volume"] = r.volume;
    out.push_back(std::move(j));
  }
  return out;
}

// Guarantees an array. A source that was not registered, or one that returns something else, gives
// an empty list, so readers can loop over the section without checking its type.
Json Section(const std::function<Json()>& source) {
  if (!source) return Json::array();
  Json j = source();
  return j.is_array() ? j : Json::array();
}

Json Session::Report(bool ok, const std::string& error) {
  Json r;
  r["ok"] = ok;
  r["error"] = ok ? Json() : Json(error);
  // After a failed boot there may be no engine, and Get must not be used then. The scene becomes
  // null and both times 0, while the keys stay present.
  bool engine = Engine::Exists();
  r["scene"] = engine ? Json(Engine::Get().scenes().ActiveSceneName()) : Json();
  r["time"] = engine ? Engine::Get().clock().time() : 0.0;
  r["realTime"] = engine ? Engine::Get().clock().realtimeSinceStartup() : 0.0;
  r["prints"] = prints_;
  r["marks"] = marks_;
  r["labels"] = labels_;
  // Stays null when there are no services, when the save file cannot be read, or when its content
  // does not parse. None of these makes the run fail.
  r["save"] = nullptr;
  if (services_) {
    std::string why;
    if (auto text = Files::ReadWhole(services_->paths.data / "SavedGame.json", &why)) {
      auto parsed = JsonIO::Parse(*text);
      if (parsed) r["save"] = *parsed.value;
    }
  }
  Json prefs = Json::object();
  if (services_ && services_->prefs)
    for (auto& [key, value] : services_->prefs->All()) {
      if (std::holds_alternative<int>(value))
        prefs[key] = std::get<int>(value);
      else
        prefs[key] = std::get<std::string>(value);
    }
  r["prefs"] = prefs;
  Json log = Json::array();
  for (const LogLine& l : Log::Captured()) log.push_back(l.text);
  r["log"] = log;
  r["analytics"] = Section(ReportSources().analytics);
  r["ads"] = Section(ReportSources().ads);
  r["sounds"] = backend_ ? SoundsJson(backend_->recorder().records()) : Json::array();
  // Gathers paths from three places: pictures saved to the gallery, files handed to the share
  // sheet, and whatever the registered source adds. The casts give null for other implementations,
  // which then contribute nothing.
  Json files = Json::array();
  if (services_) {
    if (auto* g = dynamic_cast<RecordingGallery*>(services_->gallery.get()))
      for (auto& s : g->saved) files.push_back((services_->paths.pictures / s.album / s.fileName).string());
    if (auto* sh = dynamic_cast<RecordingShareSheet*>(services_->share.get()))
      for (auto& s : sh->shared)
        for (auto& f : s.files) files.push_back(f.string());
  }
  for (auto& f : Section(ReportSources().files)) files.push_back(f);
  r["files"] = files;
  // Entries the recorders let go of in a long run (they keep the most recent ones).
  Json dropped = Json::object();
  dropped["log"] = Log::CaptureDropped();
  dropped["sounds"] = backend_ ? backend_->recorder().dropped() : 0;
  dropped["ads"] = sdk::AdCallRecordDropped();
  dropped["analytics"] = AnalyticsSdk::RecordedDropped();
  r["dropped"] = dropped;
  return r;
}

}  // namespace

// ---- Run and Main ----

Result Run(const std::string& scriptText, const Options& options) {
  // The session lives until this function returns, so the report is complete before its destructor
  // removes a temporary home.
  Result res;
  Session session(options);
  std::string error;
  bool ok = session.Boot(error);
  if (!ok) error = "boot: " + error;
  std::istringstream in(scriptText);
  std::string line;
  int lineNo = 0;
  while (ok && std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // script file.
    ++lineNo;
    std::string why;
    if (!session.Execute(lineNo, line, why)) {
      ok = false;
      error = "line " + std::to_string(lineNo) + ": " + Trim(StripComment(line)) + ": " + why;
    } else if (options.afterLine) {
      options.afterLine(lineNo);
    }
  }
  // Logged before the report is built, so the failure is also part of the captured log that the
  // report includes.
  if (!ok) Log::Error("Runner: " + error);
  res.ok = ok;
  res.error = ok ? "" : error;
  res.report = session.Report(ok, error);
  return res;
}

namespace {
constexpr const char* kUsage = "usage: styleduel-sim [--seed N] [--home DIR] [--report FILE] SCRIPT";
}

// Expects error to be empty on entry, since the end of the function tells success from failure by
// it. Parsing stops at the first problem. An option given twice keeps its last value, but a second
// script is refused.
bool ParseArgs(int argc, const char* const* argv, Options& out, std::string& error) {
  out = {};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      // Advancing i here consumes the value, so the loop does not take it for an option or a
      // script name.
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--seed") {
      if (!value(v)) break;
      char* end = nullptr;
      // strtoull reports overflow through errno and does not clear it on success, so an earlier
      // value would look like a failure.
      errno = 0;
      unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // The end pointer catches trailing text such as "12x", and errno a number too large. The
      // minus sign needs its own test because strtoull accepts "-1" and wraps it to a huge value.
      if (v.empty() || *end || errno || v[0] == '-') {
        error = "--seed takes a whole number, not " + v;
        break;
      }
      out.seed = n;
    } else if (a == "--home") {
      if (!value(v)) break;
      out.home = v;
    } else if (a == "--report") {
      if (!value(v)) break;
      out.report = v;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      break;
    } else if (out.script.empty()) {
      out.script = a;
    } else {
      error = "one script only";
      break;
    }
  }
  if (error.empty() && out.script.empty()) error = "no script";
  if (!error.empty()) {
    error += "\n" + std::string(kUsage);
    return false;
  }
  return true;
}

// Bad arguments or an unusable home end with 2 and no report, and a report that cannot be written
// ends with 1. In the other cases the result supplies the exit code, even when the script failed.
int Main(int argc, const char* const* argv) {
  Options opt;
  std::string error;
  if (!ParseArgs(argc, argv, opt, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  // Tested before the script is read, so a bad folder is a usage error with code 2. Left to Boot,
  // the same problem would come out as a failed run with a report.
  if (!opt.home.empty() && !UsableHome(opt.home, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  Result res;
  std::string text;
  if (opt.script == "-") {
    std::ostringstream os;
    os << std::cin.rdbuf();
    text = os.str();
    res = Run(text, opt);
  } else if (auto t = Files::ReadWhole(opt.script, &error)) {
    res = Run(*t, opt);
  } else {
    res.ok = false;
    res.error = "cannot read the script " + opt.script.string() + ": " + error;
    // The same keys as any report, so a reader never has to tell the cases apart.
    res.report = Json::object();
    res.report["ok"] = false;
    res.report["error"] = res.error;
    res.report["scene"] = nullptr;
    res.report["time"] = 0.0;
    res.report["prints"] = Json::array();
    res.report["save"] = nullptr;
    res.report["prefs"] = Json::object();
    for (const char* key : {"log", "analytics", "ads", "sounds", "files", "marks"}) res.report[key] = Json::array();
    res.report["dropped"] = {{"log", 0}, {"sounds", 0}, {"ads", 0}, {"analytics", 0}};
  }
  // The report is written for failed runs as well. Error messages go to the error stream, so they
  // do not mix with JSON printed on standard output.
  std::string out = JsonIO::Pretty(res.report, 2) + "\n";
  if (opt.report.empty()) {
    std::cout << out;
  } else if (!Files::WriteAtomic(opt.report, out, &error)) {
    std::cerr << "cannot write the report " << opt.report << ": " << error << "\n";
    return 1;
  }
  if (!res.ok) std::cerr << res.error << "\n";
  return res.exitCode();
}

}  // namespace sd::sim

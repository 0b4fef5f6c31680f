/*
 * Registers a few sample types by name and checks that JSON reaches their C++ fields and methods,
 * and comes back, through the registry alone. The fixture builds a small scene,
 * /Canvas/Panel/Inner, with a Holder on Panel. The tests load fields into it or invoke its
 * operations, then look at the object itself or walk to its values through ValueRef. Expected
 * error texts contain the registered names and the scene paths, so renaming a type, a field or an
 * object here means changing those texts too.
 */
#include "platform/data/Registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/AssetCatalog.h"
#include "platform/data/LoadContext.h"
#include "platform/engine/Scene.h"

namespace sd {
namespace regtest {

// The gaps let the tests tell a value from a position: 7 loads as Angry, while 2 is refused
// although there are three names.
enum class Mood { Calm = 0, Happy = 3, Angry = 7 };

// A plain record, not a component, used both as a list element and as a single nested field. Keys
// left out of the JSON keep these defaults.
struct Slot {
  bool isLocked = false;
  int32_t price = 0;
  std::vector<std::string> tags;
};

// Has a field for each kind of value the tests load. The pointers are written in JSON as scene
// paths, with null for no target.
struct Holder : Component {
  bool flag = false;
  int32_t count = 0;
  int64_t big = 0;
  float speed = 0;
  double ratio = 0;
  std::string label;
  Vec2 v2;
  Vec3 v3;
  Color tint;
  Mood mood = Mood::Calm;
  Sprite picture;
  AudioClip clickSfx;
  std::vector<Slot> list;
  // vector<bool> packs its elements into bits, so there is no bool to point at; reading and
  // writing one element by reference needs its own handling.
  std::vector<bool> locks;
  Slot single;
  GameObject* target = nullptr;
  Holder* other = nullptr;
  std::vector<GameObject*> targets;

  // Traces left by the operations. They are not registered as fields, so the tests read them
  // straight from the object.
  int calls = 0;
  float lastFloat = 0;
  std::string lastText;
  Mood lastMood = Mood::Calm;
  void Ping() { ++calls; }
  // Each argument leaves a mark: a is added to calls, and d is stored only when c is true, so
  // finding the text also proves that the bool arrived.
  void Take(int a, float b, bool c, const std::string& d, Mood m) {
    calls += a;
    lastFloat = b;
    lastText = c ? d : "";
    lastMood = m;
  }
  // A const method with a return value, to show that such a signature can be registered and
  // invoked as well.
  int Twice(int a) const { return a * 2; }
};

struct BaseThing : Component {
  int32_t baseValue = 1;
  int hits = 0;
  void Hit() { ++hits; }
};
struct Derived : BaseThing {
  float own = 0;
};

}  // namespace regtest

using regtest::Derived;
using regtest::Holder;
using regtest::Slot;
using regtest::BaseThing;
using regtest::Mood;

SD_REGISTER_ENUM(Mood, {"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Angry", Mood::Angry});
SD_REGISTER(Slot) { t.Field("isLocked", &Slot::isLocked).Field("price", &Slot::price).Field("tags", &Slot::tags); }
// The strings are the keys used in JSON, in error texts and in ValueRef paths; they need not be
// touched when only a C++ type changes.
SD_REGISTER(Holder) {
  t.Field("flag", &Holder::flag)
      .Field("count", &Holder::count)
      .Field("big", &Holder::big)
      .Field("speed", &Holder::speed)
      .Field("ratio", &Holder::ratio)
      .Field("label", &Holder::label)
      .Field("v2", &Holder::v2)
      .Field("v3", &Holder::v3)
      .Field("tint", &Holder::tint)
      .Field("mood", &Holder::mood)
      .Field("picture", &Holder::picture)
      .Field("clickSfx", &Holder::clickSfx)
      .Field("list", &Holder::list)
      .Field("locks", &Holder::locks)
      .Field("single", &Holder::single)
      .Field("target", &Holder::target)
      .Field("other", &Holder::other)
      .Field("targets", &Holder::targets)
      .Op("Ping", &Holder::Ping)
      .Op("Take", &Holder::Take)
      .Op("Twice", &Holder::Twice);
}
// Registered before its base on purpose: bases merge in on first use, whatever the order.
SD_REGISTER(Derived) { t.Base<BaseThing>().Field("own", &Derived::own); }
SD_REGISTER(BaseThing) { t.Field("baseValue", &BaseThing::baseValue).Op("Hit", &BaseThing::Hit); }

namespace {

// Gives each test a new scene and Holder, so values loaded by one test cannot reach another.
struct RegistryTest : ::testing::Test {
  AssetCatalog assets;
  Scene scene{"Test", 0};
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  Holder* holder = nullptr;
  const TypeInfo* type = Registry::Get().Of<Holder>();

  void SetUp() override {
    // The only names the catalogue knows. The picture is not a sound, which one of the error cases
    // relies on.
    assets.AddPicture("ui/button_pink");
    assets.AddSound("click");
    root = scene.CreateRoot("Canvas");
    child = root->AddChild("Panel");
    child->AddChild("Inner");
    auto c = type->Create();
    // The plain pointer is taken before the component is moved into the object on the next line.
    holder = static_cast<Holder*>(c.get());
    child->AttachComponent(std::move(c));
  }

  // Loads `fields` into the holder like the scene loader does; returns the errors.
  std::vector<std::string> Load(const Json& fields) {
    LoadContext ctx("T.json", &assets, &scene);
    // Sets where "@self" and paths without a leading slash start from: "Inner" means
    // /Canvas/Panel/Inner.
    ctx.SetSelf(child);
    std::string error;
    type->Load(holder, fields, ctx, error);
    // Comes before the errors are read, so that the returned list is complete. The list, not
    // Load's own result, is what the tests compare.
    ctx.Finish();
    return ctx.errors();
  }
};

TEST_F(RegistryTest, EveryFieldTypeRoundTrips) {
  // 9000000000 does not fit in 32 bits, so it shows that "big" is not narrowed. The fractions are
  // exact in binary, so they compare equal after passing through a float.
  Json in = Json::parse(R"({
    "flag": true, "count": -12, "big": 9000000000, "speed": 2.5, "ratio": 0.125, "label": "hi",
    "v2": [1, 2], "v3": [1, 2, 3], "tint": [1, 0.5, 0, 0.25], "mood": "Happy",
    "picture": "ui/button_pink", "clickSfx": "click",
    "list": [ {"isLocked": true, "price": 900, "tags": ["a"]}, {"price": 5} ],
    "locks": [true, false, true], "single": {"isLocked": true},
    "target": "/Canvas", "other": "@self", "targets": ["Inner", "/Canvas/Panel", null]
  })");
  ASSERT_TRUE(Load(in).empty()) << ::testing::PrintToString(Load(in));
  EXPECT_EQ(holder->count, -12);
  EXPECT_EQ(holder->big, 9000000000LL);
  EXPECT_EQ(holder->mood, Mood::Happy);
  EXPECT_EQ(holder->list.size(), 2u);
  EXPECT_TRUE(holder->list[0].isLocked);
  EXPECT_EQ(holder->target, root);
  EXPECT_EQ(holder->other, holder);
  ASSERT_EQ(holder->targets.size(), 3u);
  // The null entry keeps its place, so the list has three elements and the last is a null pointer.
  EXPECT_EQ(holder->targets[0], child->GetChild(0));
  EXPECT_EQ(holder->targets[2], nullptr);

  Json out = ValueRef::OfInstance(type, holder).Get();
  // Only keys that are written just as they were read. "list" and "single" come back with their
  // defaults filled in, and "other" and "targets" with full paths, so they cannot equal the input.
  for (auto& key : {"flag", "count", "big", "speed", "ratio", "label", "v2", "v3", "tint", "mood", "picture",
                    "clickSfx", "locks", "target"})
    EXPECT_EQ(out[key], in[key]) << key;
  EXPECT_EQ(out["other"], "/Canvas/Panel");
  EXPECT_EQ(out["targets"], Json::parse(R"(["/Canvas/Panel/Inner", "/Canvas/Panel", null])"));
  EXPECT_EQ(out["list"][1], Json::parse(R"({"isLocked": false, "price": 5, "tags": []})"));
}

TEST_F(RegistryTest, AlternativeSpellingsOfValues) {
  // The last two hex digits are the alpha, 80 being 128 of 255. 3.0 passes as an integer because
  // it has no fraction, and a missing third number leaves z at 0.
  ASSERT_TRUE(Load(Json::parse(R"({"tint": "#FF000080", "mood": 7, "count": 3.0, "v3": [4, 5]})")).empty());
  EXPECT_FLOAT_EQ(holder->tint.r, 1);
  EXPECT_NEAR(holder->tint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(holder->mood, Mood::Angry);
  EXPECT_EQ(holder->count, 3);
  EXPECT_EQ(holder->v3, (Vec3{4, 5, 0}));
  // Loads over the values above: without alpha digits the colour becomes opaque instead of keeping
  // the earlier 128/255.
  ASSERT_TRUE(Load(Json::parse(R"({"tint": "#00FF00", "picture": null, "target": null})")).empty());
  EXPECT_EQ(holder->tint, (Color{0, 1, 0, 1}));
  EXPECT_TRUE(holder->picture.empty());
}

TEST_F(RegistryTest, BadValuesAreErrorsNamingFileAndKey) {
  // Each document has exactly one fault, as the loop expects one error. 3000000000 is whole but
  // above the int32 limit of 2147483647, and list positions in the messages count from 0.
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"count": "x"})", "T.json: count: expected an integer"},
      {R"({"count": 3.5})", "T.json: count: expected an integer"},
      {R"({"count": 3000000000})", "T.json: count: expected an integer"},
      {R"({"flag": 1})", "T.json: flag: expected true or false"},
      {R"({"speed": "fast"})", "T.json: speed: expected a number"},
      {R"({"v2": [1]})", "T.json: v2: expected a list of 2 numbers"},
      {R"({"tint": [2, 0, 0]})", "T.json: tint: colour components must be in 0..1"},
      {R"({"tint": "#GG0000"})", "T.json: tint: expected a colour"},
      {R"({"mood": "Sad"})", "T.json: mood: 'Sad' is not a value of Mood"},
      {R"({"mood": 2})", "T.json: mood: 2 is not a value of Mood"},
      {R"({"picture": "ui/nope"})", "T.json: picture: no picture 'ui/nope' in the asset catalogue"},
      {R"({"clickSfx": "ui/button_pink"})", "T.json: clickSfx: no sound 'ui/button_pink'"},
      {R"({"nope": 1})", "T.json: nope: no field 'nope' in Holder"},
      {R"({"list": [{}, {"price": "x"}]})", "T.json: list[1].price: expected an integer"},
      {R"({"single": {"isLockd": true}})", "T.json: single.isLockd: no field 'isLockd' in Slot"},
      {R"({"locks": [true, 1]})", "T.json: locks: expected a list of true/false"},
      {R"({"target": "/Canvas/X"})", "T.json: target: no object '/Canvas/X'"},
      {R"({"target": "Nope"})", "T.json: target: no object 'Nope' below '/Canvas/Panel'"},
      {R"({"target": "/Canvas:Holder"})", "T.json: target: a GameObject field takes a path without ':Holder'"},
      {R"({"other": "/Canvas"})", "T.json: other: no Holder on '/Canvas'"},
      {R"({"targets": ["Inner", 5]})", "T.json: targets[1]: expected a scene path"},
  };
  for (auto& c : cases) {
    auto errors = Load(Json::parse(c.json));
    ASSERT_EQ(errors.size(), 1u) << c.json << " -> " << ::testing::PrintToString(errors);
    // rfind from position 0 matches only at the start, so an expected text may stop before the
    // message ends.
    EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << c.json << " -> " << errors[0];
  }
}

TEST_F(RegistryTest, EveryBadKeyIsReportedNotJustTheFirst) {
  // The good "speed" stands among three bad keys, so loading must go on past a fault.
  auto errors = Load(Json::parse(R"({"count": "x", "speed": 1, "flag": 2, "target": "/None"})"));
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_FLOAT_EQ(holder->speed, 1);  // good keys still load
}

TEST_F(RegistryTest, OperationsConvertConstantArguments) {
  std::string error;
  ASSERT_TRUE(type->Invoke(holder, "Ping", Json::array(), error)) << error;
  EXPECT_EQ(holder->calls, 1);
  ASSERT_TRUE(type->Invoke(holder, "Take", Json::parse(R"([2, 1.5, true, "yes", "Angry"])"), error)) << error;
  // Ping made it 1 and Take added its first argument, 2.
  EXPECT_EQ(holder->calls, 3);
  EXPECT_FLOAT_EQ(holder->lastFloat, 1.5f);
  EXPECT_EQ(holder->lastText, "yes");
  EXPECT_EQ(holder->lastMood, Mood::Angry);
  ASSERT_TRUE(type->Invoke(holder, "Twice", Json::array({4}), error)) << error;
  EXPECT_EQ(type->FindOperation("Take")->paramTypes,
            (std::vector<std::string>{"int", "float", "bool", "string", "Mood"}));

  // Argument numbers in these messages count from 1, unlike the list positions in load errors.
  struct Case {
    const char* op;
    const char* args;
    const char* expected;
  } cases[] = {
      {"Ping", "[1]", "Holder.Ping: takes 0 arguments, got 1"},
      {"Take", "[1, 2]", "Holder.Take: takes 5 arguments, got 2"},
      {"Take", R"(["1", 2, true, "s", "Calm"])", "Holder.Take: argument 1: expected an integer"},
      {"Take", R"([1, 2, true, "s", "Grumpy"])", "Holder.Take: argument 5: 'Grumpy' is not a value of Mood"},
      {"Nope", "[]", "Holder has no operation 'Nope'"},
      {"Ping", "{}", "Holder.Ping: arguments must be a list"},
  };
  for (auto& c : cases) {
    int before = holder->calls;
    EXPECT_FALSE(type->Invoke(holder, c.op, Json::parse(c.args), error)) << c.op << c.args;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    EXPECT_EQ(holder->calls, before) << "a rejected call must not run";
    // check takes no object, so a bad call can be found without running it. "Nope" has no
    // operation to ask, hence the test for null.
    if (auto* op = type->FindOperation(c.op)) {
      EXPECT_FALSE(op->check(Json::parse(c.args), error));
    }
  }
}

TEST_F(RegistryTest, BaseFieldsAndOperationsMergeInWhateverTheRegistrationOrder) {
  const TypeInfo* d = Registry::Get().Find("Derived");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->FindField("baseValue"), nullptr);
  ASSERT_NE(d->FindField("own"), nullptr);
  // The base's fields come before the type's own.
  EXPECT_EQ(d->fields().front().name, "baseValue");
  auto c = d->Create();
  // c still owns the object; derived is only a typed view of it.
  auto* derived = static_cast<Derived*>(d->cast_(c.get()));
  LoadContext ctx("D.json", &assets, &scene);
  std::string error;
  ASSERT_TRUE(d->Load(derived, Json::parse(R"({"baseValue": 5, "own": 2})"), ctx, error)) << error;
  EXPECT_EQ(derived->baseValue, 5);
  ASSERT_TRUE(d->Invoke(derived, "Hit", Json::array(), error)) << error;
  EXPECT_EQ(derived->hits, 1);
  // The component carries the type it was created from, not its base.
  EXPECT_EQ(c->typeInfo(), d);
}

TEST_F(RegistryTest, ValueRefPathsReadAndWriteLiveValues) {
  ASSERT_TRUE(Load(Json::parse(R"({"list": [{}, {"isLocked": true}], "locks": [false, true],
                                   "target": "/Canvas/Panel", "other": "@self"})")).empty());
  ValueRef h = ValueRef::OfComponent(holder);
  ASSERT_TRUE(h.valid());
  EXPECT_EQ(h.TypeName(), "Holder");
  EXPECT_EQ(h.Object(), child);
  EXPECT_EQ(h.AsComponent(), holder);

  ValueRef locked = h.Member("list").Index(1).Member("isLocked");
  ASSERT_TRUE(locked.valid());
  EXPECT_EQ(locked.Get(), true);
  std::string error;
  ASSERT_TRUE(locked.Set(false, error)) << error;
  // Set wrote into the holder's own list, not into a copy.
  EXPECT_FALSE(holder->list[1].isLocked);
  EXPECT_FALSE(locked.Set(3, error));
  EXPECT_EQ(h.Member("list").Size(), 2u);
  // An index past the end or an unknown name gives an invalid reference, which the caller can test
  // with valid().
  EXPECT_FALSE(h.Member("list").Index(2).valid());
  EXPECT_FALSE(h.Member("nothing").valid());

  ValueRef bit = h.Member("locks").Index(1);
  EXPECT_EQ(bit.Get(), true);
  ASSERT_TRUE(bit.Set(false, error));
  EXPECT_FALSE(holder->locks[1]);

  // Through references: the object's components by type name, a component pointer's fields.
  EXPECT_EQ(h.Member("target").Object(), child);
  EXPECT_EQ(h.Member("target").Member("Holder").AsComponent(), holder);
  EXPECT_EQ(h.Member("other").Member("count").TypeName(), "int");
  // Each step is a name: a child object, a component type on it, then a field. The mood was not
  // loaded, so it is still the default.
  EXPECT_EQ(ValueRef::OfObject(root).Member("Panel").Member("Holder").Member("mood").Get(), "Calm");
  ASSERT_TRUE(h.Member("mood").Set("Happy", error));
  EXPECT_EQ(holder->mood, Mood::Happy);
  EXPECT_TRUE(h.Member("picture").Set(nullptr, error));
}

}  // namespace
}  // namespace sd

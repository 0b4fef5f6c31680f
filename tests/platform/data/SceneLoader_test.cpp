/*
 * Checks how JSON scene files become object trees with components, and what is reported when they
 * don't. A few small types are registered so that test scenes can name them, fill their fields and
 * call their operations. One fixture loads scenes from a folder of test data or from text in
 * memory; the remaining tests write their own files to temp folders. Good scenes are checked by
 * walking the finished tree and comparing pointers and values. Bad ones are mostly table-driven:
 * each row pairs a document with the beginning of the error line it must give. Near the end, a
 * loader is plugged into the engine to see which failures still open a scene.
 */
#include "platform/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/Bindings.h"
#include "platform/services/Log.h"
#include "platform/services/TempDir.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace sd {
namespace loadertest {

// Card and controller point at each other, so one of them has to be declared before it is defined.
struct LoaderController;

struct LoaderCard : Component {
  // Starts at a value no test expects, so a card whose index was never filled in cannot pass.
  int32_t index = -1;
  bool isLocked = false;
  GameObject* frame = nullptr;
  LoaderController* controller = nullptr;
};

// A plain struct, not a component: the controller holds it by value, and scene files reach its
// fields through the owner, as in "ui.title". Naming it as a component's type is an error that has
// its own row below.
struct LoaderUi {
  Text* title = nullptr;
  AudioClip sfx;
};

// Has one field of each kind the loader must fill: an object, a list of objects, a component on
// another object and a nested record.
struct LoaderController : Component {
  GameObject* scroller = nullptr;
  std::vector<GameObject*> cards;
  LoaderCard* firstCard = nullptr;
  LoaderUi ui;
  std::vector<int> picked;
  float volume = -1;
  // Appends, so the list shows both which constants arrived and in what order the clicks ran.
  void Pick(int i) { picked.push_back(i); }
  void Volume(float v) { volume = v; }
  // Only the signature matters: a slider hands over a number, so binding this string operation to
  // onValueChanged must be refused.
  void Named(const std::string&) {}
};

}  // namespace loadertest

using loadertest::LoaderCard;
using loadertest::LoaderController;
using loadertest::LoaderUi;

// The strings are the keys scene files use. Renaming one breaks the fixtures even though the C++
// still compiles.
SD_REGISTER(LoaderCard) {
  t.Field("index", &LoaderCard::index)
      .Field("isLocked", &LoaderCard::isLocked)
      .Field("frame", &LoaderCard::frame)
      .Field("controller", &LoaderCard::controller);
}
SD_REGISTER(LoaderUi) { t.Field("title", &LoaderUi::title).Field("sfx", &LoaderUi::sfx); }
// The list of picks is not registered as a field, so a scene file cannot set it; it changes only
// when the operation runs. Operations are looked up by the names given here when a binding says
// "op".
SD_REGISTER(LoaderController) {
  t.Field("scroller", &LoaderController::scroller)
      .Field("cards", &LoaderController::cards)
      .Field("firstCard", &LoaderController::firstCard)
      .Field("ui", &LoaderController::ui)
      .Op("Pick", &LoaderController::Pick)
      .Op("Volume", &LoaderController::Volume)
      .Op("Named", &LoaderController::Named);
}

namespace {

// The loader's root, not the scenes folder itself: scene files lie one level down, in "scenes".
const std::filesystem::path kFixtures = std::filesystem::path(STYLEDUEL_TEST_DATA) / "scenes" / "loader";

// The ids the tests may refer to: pictures "casual/dress/00" to "casual/dress/05", one button
// picture and one sound. The error rows count on "ui/none" and "boom" being absent, so don't add
// those.
AssetCatalog TestAssets() {
  AssetCatalog a;
  for (int i = 0; i <= 5; ++i) a.AddPicture("casual/dress/0" + std::to_string(i));
  a.AddPicture("ui/button_pink");
  a.AddSound("click");
  return a;
}

// A path that finds nothing gives null instead of a crash in here. Callers that put -> straight on
// the result depend on the object being there.
template <class T>
T* Comp(Scene& s, const char* path) {
  GameObject* o = s.Find(path);
  return o ? o->GetComponent<T>() : nullptr;
}

// The catalogue must stay declared above the loader: members are built in declaration order, and
// the loader is given the catalogue's address.
struct SceneLoaderTest : ::testing::Test {
  AssetCatalog assets = TestAssets();
  SceneLoader loader{kFixtures, &assets};

  // Loads scene text and returns the errors (the scene lands in `scene`).
  std::vector<std::string> LoadText(const std::string& text) {
    std::vector<std::string> errors;
    // "Bad.json" is only a label for the text, and it is what every expected error begins with.
    // The assignment drops the scene of the previous call, so after a failed load the member is
    // null, not a leftover.
    scene = loader.LoadText(text, "Bad.json", "Bad", 0, errors);
    return errors;
  }
  std::unique_ptr<Scene> scene;
};

// Loads the fixture with the widest mix of features and checks the resulting tree piece by piece.
TEST_F(SceneLoaderTest, TemplatesRepeatsOverridesAndForwardReferences) {
  std::vector<std::string> errors;
  auto s = loader.Load("Wardrobe", 0, errors);
  ASSERT_TRUE(s);
  // A scene alone proves little, because field errors still produce one; the list has to be empty
  // too.
  ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

  GameObject* content = s->Find("/Canvas/Strip/Content");
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->ChildCount(), 4u);
  // Copies are numbered from 1 in names, labels and indexes, while GetChild counts from 0, hence
  // the i - 1.
  for (int i = 1; i <= 4; ++i) {
    GameObject* card = content->GetChild(i - 1);
    SCOPED_TRACE(i);
    EXPECT_EQ(card->name, "Dress" + std::to_string(i));
    EXPECT_EQ(card->size, (Vec2{180, 220}));
    EXPECT_EQ(card->GetComponent<Image>()->sprite.id, "casual/dress/0" + std::to_string(i));
    EXPECT_EQ(card->Find("Label")->GetComponent<Text>()->text, "Card " + std::to_string(i));
    auto* info = card->GetComponent<LoaderCard>();
    EXPECT_EQ(info->index, i);
    // Each copy must point at its own Frame. A reference resolved once for the template would give
    // all four the same object.
    EXPECT_EQ(info->frame, card->Find("Frame"));
    EXPECT_EQ(info->isLocked, i == 3);
    // Copy 3 alone is locked and shows its frame, so an override that leaked into its neighbours
    // would fail here.
    EXPECT_EQ(card->Find("Frame")->activeSelf(), i == 3);
    // Placed by the step, except the copy whose rect is overridden.
    Vec2 expected = i == 3 ? Vec2{0, 50} : Vec2{-800.0f + 200.0f * (i - 1), 0};
    // The steps give x = -800 for copy 1, -600 for copy 2 and -200 for copy 4. Copy 4 keeps its
    // own slot, so moving copy 3 to (0, 50) does not shift the ones after it.
    EXPECT_EQ(card->anchoredPosition(), expected);
  }

  // Wrapped grid: two per row, rows stepping down.
  const Vec2 grid[5] = {{0, 0}, {100, 0}, {0, -100}, {100, -100}, {0, -200}};
  // The column is k % 2 and the row k / 2: k = 3 lands in column 1, row 1, at (100, -100). Y goes
  // down because rows step towards negative values.
  for (int k = 0; k < 5; ++k) {
    GameObject* tab = s->Find("/Canvas/Grid/Tab" + std::to_string(k));
    ASSERT_NE(tab, nullptr) << k;
    EXPECT_EQ(tab->anchoredPosition(), grid[k]) << k;
    EXPECT_EQ(tab->size, (Vec2{100, 100}));
  }

  // A single template use with component and child overrides.
  EXPECT_EQ(Comp<Image>(*s, "/Canvas/Single")->sprite.id, "ui/button_pink");
  // 9 lies outside the range of the repeated cards, so it can only come from this object's own
  // data.
  EXPECT_EQ(Comp<LoaderCard>(*s, "/Canvas/Single")->index, 9);
  EXPECT_TRUE(Comp<Button>(*s, "/Canvas/Single")->onClick.empty());
  EXPECT_EQ(Comp<Text>(*s, "/Canvas/Single/Label")->text, "single");

  // Forward references, a record held by value, relative paths with "..".
  auto* ctl = Comp<LoaderController>(*s, "/Canvas/Controller");
  ASSERT_NE(ctl, nullptr);
  EXPECT_EQ(ctl->scroller, s->Find("/Canvas/Strip"));
  // Compares addresses, so the list must hold the very objects in the tree, in the order given:
  // the first and third cards.
  EXPECT_EQ(ctl->cards, (std::vector<GameObject*>{content->GetChild(0), content->GetChild(2)}));
  EXPECT_EQ(ctl->firstCard, content->GetChild(0)->GetComponent<LoaderCard>());
  EXPECT_EQ(ctl->ui.title, Comp<Text>(*s, "/Canvas/Title"));
  EXPECT_EQ(ctl->ui.sfx.id, "click");
  // Links cross in both directions: the controller names cards, and a card names the controller.
  EXPECT_EQ(content->GetChild(1)->GetComponent<LoaderCard>()->controller, ctl);
  EXPECT_EQ(Comp<ScrollContainer>(*s, "/Canvas/Strip")->content, content);

  // Transform keys and the component's enabled flag.
  GameObject* title = s->Find("/Canvas/Title");
  // Find still returns an object that is switched off. This flag belongs to the object; the
  // enabled flag checked below belongs to its Text and is separate.
  EXPECT_FALSE(title->activeSelf());
  EXPECT_EQ(title->anchor, (Vec2{0.5f, 1}));
  EXPECT_EQ(title->anchoredPosition(), (Vec2{0, -40}));
  EXPECT_EQ(title->localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(title->localEulerAngles, (Vec3{0, 0, 15}));
  EXPECT_FALSE(title->GetComponent<Text>()->enabled());
  EXPECT_EQ(title->GetComponent<Text>()->font, "title");

  // Click bindings carry their per-copy constant.
  content->GetChild(1)->GetComponent<Button>()->onClick.Invoke(content->GetChild(1));
  content->GetChild(3)->GetComponent<Button>()->onClick.Invoke(content->GetChild(3));
  EXPECT_EQ(ctl->picked, (std::vector<int>{2, 4}));
}

// One mistake per document, and the error has to lead to the exact key. Paths count from 0, so
// objects[0][1] is the second copy made by a repeat, while a mistake in the repeat itself is
// reported at objects[0].
TEST_F(SceneLoaderTest, EveryKindOfErrorNamesTheFileAndTheKey) {
  // The controller that the binding rows aim at. It is spliced in through std::string because two
  // plain character pointers cannot be joined with +.
  const char* ctl = R"("components": [ { "type": "LoaderController" } ])";
  struct Case {
    std::string json;
    // Only the beginning is compared, so a message may go on, for example with a list of valid
    // names, without breaking the row.
    std::string expected;  // the start of an error line
  } cases[] = {
      {R"({"objects": [], "extra": 1})", "Bad.json: extra: unknown key 'extra'"},
      {R"({"objects": [ {"name": "A", "colour": 1} ]})", "Bad.json: objects[0].colour: unknown object key 'colour'"},
      {R"({"objects": [ {"name": 5} ]})", "Bad.json: objects[0].name: expected a string"},
      {R"({"objects": [ {"name": "A", "rect": [1, 2, 3]} ]})", "Bad.json: objects[0].rect: expected [x, y, w, h]"},
      {R"({"objects": [ {"name": "A", "scale": "big"} ]})", "Bad.json: objects[0].scale: expected a number or a list"},
      {R"({"objects": [ {"name": "A", "components": [ {} ]} ]})",
       "Bad.json: objects[0].components[0]: a component needs a \"type\""},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Nope"} ]} ]})",
       "Bad.json: objects[0].components[0].type: unknown component type 'Nope'"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "LoaderUi"} ]} ]})",
       "Bad.json: objects[0].components[0].type: 'LoaderUi' is a record, not a component"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Image", "colr": [1, 1, 1]} ]} ]})",
       "Bad.json: objects[0].components[0].colr: no field 'colr' in Image"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "Image", "sprite": "ui/none"} ]} ]})",
       "Bad.json: objects[0].components[0].sprite: no picture 'ui/none' in the asset catalogue"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "LoaderController", "scroller": "/Canvas/X"} ]} ]})",
       "Bad.json: objects[0].components[0].scroller: no object '/Canvas/X'"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "LoaderController", "ui": {"title": "/A"}} ]} ]})",
       "Bad.json: objects[0].components[0].ui.title: no Text on '/A'"},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "LoaderController", "ui": {"sfx": "boom"}} ]} ]})",
       "Bad.json: objects[0].components[0].ui.sfx: no sound 'boom' in the asset catalogue"},
      {R"({"objects": [ {"template": "Nope"} ]})", "Bad.json: objects[0].template: no template 'Nope'"},
      {R"({"templates": {"T": {"children": [ {"template": "T"} ]}}, "objects": [ {"template": "T"} ]})",
       "Bad.json: objects[0].children[0].template: template 'T' uses itself"},
      {R"({"templates": {"T": {"template": "U"}, "U": {"template": "T"}}, "objects": [ {"template": "T"} ]})",
       "Bad.json: objects[0].template: template 'T' uses itself"},
      {R"({"templates": {"T": {}}, "objects": [ {"repeat": 2, "template": "T", "overrides": {"9": {}}} ]})",
       "Bad.json: objects[0].overrides.9: no copy 9 (copies are 0..1)"},
      {R"({"templates": {"T": {}}, "objects": [ {"repeat": 2, "template": "T", "overrides": {"1": {"Nope": 1}}} ]})",
       "Bad.json: objects[0][1].overrides.1.Nope: no object key, component type or child named 'Nope'"},
      {R"({"objects": [ {"repeat": 100000, "name": "A"} ]})", "Bad.json: objects[0].repeat: repeat count must be 0..10000"},
      {std::string(R"({"objects": [ {"name": "A", )") + ctl + R"(, "children": [ {"name": "B", "components": [
         {"type": "Button", "onClick": [ {"target": "/A", "op": "Nope"} ]} ]} ]} ]})",
       "Bad.json: objects[0].children[0].components[0].onClick[0]: no component on '/A' has an operation 'Nope'"},
      {std::string(R"({"objects": [ {"name": "A", )") + ctl + R"(, "children": [ {"name": "B", "components": [
         {"type": "Button", "onClick": [ {"target": "/A:LoaderController", "op": "Pick"} ]} ]} ]} ]})",
       "Bad.json: objects[0].children[0].components[0].onClick[0]: LoaderController.Pick: takes 1 argument, got 0"},
      {std::string(R"({"objects": [ {"name": "A", )") + ctl + R"(, "children": [ {"name": "B", "components": [
         {"type": "Button", "onClick": [ {"target": "..", "op": "Pick", "args": ["one"]} ]} ]} ]} ]})",
       "Bad.json: objects[0].children[0].components[0].onClick[0]: LoaderController.Pick: argument 1: expected an integer"},
      {std::string(R"({"objects": [ {"name": "A", )") + ctl + R"(, "children": [ {"name": "B", "components": [
         {"type": "Button", "onClick": [ {"target": "/A", "op": "Pick", "arg": [1]} ]} ]} ]} ]})",
       "Bad.json: objects[0].children[0].components[0].onClick[0].arg: unknown key 'arg'"},
      {std::string(R"({"objects": [ {"name": "A", )") + ctl + R"(, "children": [ {"name": "B", "components": [
         {"type": "Slider", "onValueChanged": [ {"target": "/A", "op": "Named"} ]} ]} ]} ]})",
       "Bad.json: objects[0].children[0].components[0].onValueChanged[0]: LoaderController.Named does not take one number"},
  };
  for (auto& c : cases) {
    auto errors = LoadText(c.json);
    // Exactly one error: a mistake must not set off follow-up errors about things that are missing
    // because of it.
    ASSERT_EQ(errors.size(), 1u) << c.json << "\n" << ::testing::PrintToString(errors);
    // An error shorter than expected simply compares unequal, since substr from 0 stops at the end
    // of the string.
    EXPECT_EQ(errors[0].substr(0, c.expected.size()), c.expected) << c.json;
    EXPECT_TRUE(scene) << "field errors still give a scene";
  }
}

// Loads a scene built on a base that includes a part, to see how the layers combine.
TEST_F(SceneLoaderTest, BasesPartsVariablesAndPathOverrides) {
  std::vector<std::string> errors;
  auto s = loader.Load("Derived", 0, errors);
  ASSERT_TRUE(s);
  ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

  // The base's objects first, then the scene's own; the part sits where the base includes it.
  ASSERT_EQ(s->Roots().size(), 3u);
  EXPECT_EQ(s->Roots()[0]->name, "Canvas");
  EXPECT_EQ(s->Roots()[1]->name, "Controller");
  EXPECT_EQ(s->Roots()[2]->name, "Extra");  // the part's template, used by the scene
  // The include's variables fill the part, its templates included.
  EXPECT_EQ(Comp<Image>(*s, "/Canvas/LoadingPanel/Badge")->sprite.id, "casual/dress/05");
  EXPECT_EQ(Comp<Image>(*s, "/Extra")->sprite.id, "casual/dress/05");
  GameObject* canvas = s->Find("/Canvas");
  ASSERT_EQ(canvas->ChildCount(), 3u);
  EXPECT_EQ(canvas->GetChild(2)->name, "LoadingPanel");
  EXPECT_FALSE(canvas->GetChild(2)->activeSelf()) << "the include's own keys override the part";
  EXPECT_EQ(s->Find("/Canvas/LoadingPanel/Badge")->anchoredPosition(), (Vec2{10, 20}));

  // A variable the base leaves open, one the scene overrides and one kept at the base's default.
  auto* title = Comp<Text>(*s, "/Canvas/Title");
  EXPECT_EQ(title->text, "Hello from the Casual contest");
  EXPECT_EQ(title->font, "ui");

  // Cards added by path, counted by a whole-value variable, built from the base's template.
  GameObject* content = s->Find("/Canvas/Strip/Content");
  ASSERT_EQ(content->ChildCount(), 3u);
  EXPECT_EQ(content->GetChild(2)->name, "Dress2");
  // Counting starts at 0 here: Dress2 is the third card, two steps of 200 along, so x = 400.
  EXPECT_EQ(content->GetChild(2)->anchoredPosition(), (Vec2{400, 0}));
  EXPECT_EQ(content->GetChild(2)->GetComponent<LoaderCard>()->index, 2);

  // The controller's type comes from a variable; a record given by path keeps the base's other fields.
  auto* ctl = Comp<LoaderController>(*s, "/Controller");
  ASSERT_NE(ctl, nullptr);
  EXPECT_EQ(ctl->scroller, s->Find("/Canvas/Strip"));
  // The title and the sound sit in the same record. If giving one of them replaced the whole
  // record, the other would be lost.
  EXPECT_EQ(ctl->ui.title, title);
  EXPECT_EQ(ctl->ui.sfx.id, "click");
  EXPECT_EQ(ctl->cards, (std::vector<GameObject*>{content->GetChild(0), content->GetChild(1)}));
}

// Errors that cross files. The prefix lists the files from the one being loaded down to the one
// holding the mistake, joined by " > ".
TEST_F(SceneLoaderTest, ChainErrorsNameTheFilesAndTheKey) {
  // The base needs both variables. Rows about other mistakes supply them so that no
  // unknown-variable error gets in the way; one row leaves out Title on purpose.
  const std::string vars = R"("vars": {"Controller": "LoaderController", "Title": "T"})";
  struct Case {
    std::string json;
    std::string expected;  // the start of one of the error lines
    // False where a base or included file cannot be used, since the tree would lack a whole piece;
    // true where one key is wrong and the rest can still be built.
    bool scene;            // whether a scene still comes back
  } cases[] = {
      {R"({"base": "bases/Nope"})", "Bad.json: base: cannot read scenes/bases/Nope.json (Bad.json > bases/Nope.json)",
       false},
      {R"({"base": "bases/Cycle"})",
       "Bad.json > bases/Cycle.json: base: 'bases/Cycle' builds on itself: Bad.json > bases/Cycle.json > "
       "bases/Cycle.json",
       false},
      {R"({"base": "../secrets"})", "Bad.json: base: expected a scene or part name below scenes/", false},
      {R"({"objects": [ {"name": "A", "children": [ {"include": "parts/Nope"} ]} ]})",
       "Bad.json: objects[0].children[0].include: cannot read scenes/parts/Nope.json", false},
      {R"({"base": "bases/Base", "vars": {"Controller": "LoaderController"}})",
       "Bad.json > bases/Base.json: objects[0].children[0].components[0].text: unknown variable 'Title'", true},
      {R"({"base": "bases/Base", )" + vars + R"(, "overrides": {"/Canvas/Nope/X": {}}})",
       "Bad.json: overrides./Canvas/Nope/X: no object 'Nope' below '/Canvas'", true},
      {R"({"base": "bases/Base", )" + vars + R"(, "overrides": {"Canvas": {}}})",
       "Bad.json: overrides.Canvas: expected an object path from the scene root", true},
      {R"({"base": "bases/Base", )" + vars + R"(, "overrides": {"/Canvas/Title": {"Nope": 1}}})",
       "Bad.json: overrides./Canvas/Title.Nope: no object key, component type or child named 'Nope'", true},
      {R"({"objects": [ {"name": "A", "children": [ {"repeat": 2, "name": "B{i}"} ]} ], "overrides": {"/A/B{i}": {}}})",
       "Bad.json: overrides./A/B{i}: '/A/B{i}' is a repeat", true},
      {R"({"vars": {"N": [1]}, "objects": [ {"name": "x${N}"} ]})",
       "Bad.json: objects[0].name: variable 'N' is [1], not text", true},
      {R"({"objects": [ {"name": "x${N"} ]})", "Bad.json: objects[0].name: unclosed \"${\"", true},
      {"{" + vars + R"(, "objects": [ {"include": "bases/Base", "active": false} ]})",
       "Bad.json: objects[0]: overrides of an include need a part of one object; this one has 2", true},
      {R"({"objects": [ {"name": "A", "components": [ {"type": "LoaderController",
         "cards": {"repeat": 2, "each": "/A", "step": 1}} ]} ]})",
       "Bad.json: objects[0].components[0].cards.step: a repeated list takes", true},
  };
  for (auto& c : cases) {
    auto errors = LoadText(c.json);
    bool found = false;
    // rfind with position 0 can match only at the very beginning, so this asks whether the line
    // starts with the expected text. Any line may match, as these rows don't fix the number of
    // errors.
    for (auto& e : errors) found = found || e.rfind(c.expected, 0) == 0;
    EXPECT_TRUE(found) << c.json << "\n" << ::testing::PrintToString(errors);
    EXPECT_EQ(bool(scene), c.scene) << c.json;
  }
}

// Covers text that is cut off, empty or not JSON, and "[]", which is valid JSON but not an object.
TEST_F(SceneLoaderTest, BadDocumentsFailWithoutAScene) {
  // A hundred brackets opened and none closed: deep nesting has to end in one ordinary error like
  // the rest.
  std::string deep(100, '[');
  const std::string cases[] = {"{\"objects\": [", "[]", "", "not json", deep};
  for (auto& text : cases) {
    auto errors = LoadText(text);
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].rfind("Bad.json: ", 0), 0u) << errors[0];
    EXPECT_FALSE(scene) << text;
  }
}

TEST_F(SceneLoaderTest, BuildListAndLoadingEveryScene) {
  BuildList list;
  std::string error;
  ASSERT_TRUE(loader.ReadBuildList(list, error)) << error;
  EXPECT_EQ(list.scenes, (std::vector<std::string>{"Wardrobe", "Second"}));
  EXPECT_EQ(list.first, "Wardrobe");
  // The second LoadAll runs only if the check fails, because the streamed message isn't evaluated
  // otherwise.
  EXPECT_TRUE(loader.LoadAll().empty()) << ::testing::PrintToString(loader.LoadAll());

  // With an empty catalogue every picture id in the fixtures is an error, reported with its scene file.
  AssetCatalog none;
  SceneLoader strict(kFixtures, &none);
  auto errors = strict.LoadAll();
  ASSERT_FALSE(errors.empty());
  // Every error must come from below the first root of Wardrobe. A picture added to the Second
  // fixture, or to another root, would break this check.
  for (auto& e : errors) EXPECT_EQ(e.rfind("Wardrobe.json: objects[0].children[", 0), 0u) << e;

  std::vector<std::string> loadErrors;
  EXPECT_FALSE(loader.Load("Missing", 0, loadErrors));
  ASSERT_EQ(loadErrors.size(), 1u);
  EXPECT_NE(loadErrors[0].find("Missing.json"), std::string::npos);
  // A name passed to Load must be plain: no parent path, no subfolder, not empty, no extension.
  // Bases and includes are looser, as "bases/Base" shows.
  for (const char* name : {"../build", "a/b", "", "x.json"}) {
    loadErrors.clear();
    EXPECT_FALSE(loader.Load(name, 0, loadErrors)) << name;
    EXPECT_FALSE(IsPlainSceneName(name));
  }
  EXPECT_TRUE(IsPlainSceneName("PreWeddingMode"));
}

// Writes a different build.json for each row and reads it back. The loader gets no catalogue here,
// since reading the list looks up no assets.
TEST(SceneLoaderBuildList, RejectsAFirstSceneOutsideTheList) {
  auto dir = std::filesystem::temp_directory_path() / "h4_buildlist_test";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"scenes": ["A", "B"], "first": "C"})", "build.json: first: \"C\" is not in the scene list"},
      {R"({"scenes": ["A", "../B"]})", "build.json: scenes[1]: not a plain scene name"},
      {R"({"scenes": "A"})", "build.json: scenes: expected a list"},
      {R"({"scenes": [)", "build.json: "},
  };
  // Each file is written through a temporary stream that closes at the end of its statement, so
  // the text is on disk before the loader opens it. The unfinished row checks only the file name,
  // leaving the parser's wording free.
  for (auto& c : cases) {
    { std::ofstream(dir / "build.json") << c.json; }
    BuildList list;
    std::string error;
    EXPECT_FALSE(SceneLoader(dir).ReadBuildList(list, error)) << c.json;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
  { std::ofstream(dir / "build.json") << R"({"scenes": ["A", "B"]})"; }
  BuildList list;
  std::string error;
  ASSERT_TRUE(SceneLoader(dir).ReadBuildList(list, error)) << error;
  EXPECT_EQ(list.first, "A");  // the first of the list when not named
  std::filesystem::remove_all(dir);
}

class SceneBuilderTest : public test::EngineFixture {};

TEST_F(SceneBuilderTest, OpensLoadedScenesAndLogsFieldErrors) {
  // Static because the engine belongs to the fixture and outlives this function's locals, while
  // the loader inside its builder was given the catalogue's address.
  static AssetCatalog assets = TestAssets();
  auto dir = std::filesystem::temp_directory_path() / "h4_builder_test";
  std::filesystem::create_directories(dir / "scenes");
  // Copied next to the two faulty scenes so that one loader root serves all three. Overwriting
  // lets the test run again when an earlier run left its folder behind.
  std::filesystem::copy_file(kFixtures / "scenes" / "Wardrobe.json", dir / "scenes" / "Wardrobe.json",
                             std::filesystem::copy_options::overwrite_existing);
  { std::ofstream(dir / "scenes" / "Typo.json") << R"({"objects": [ {"name": "A", "components": [ {"type": "Text", "txt": "x"} ]} ]})"; }
  { std::ofstream(dir / "scenes" / "Broken.json") << R"({"objects": [)"; }
  // The faulty scenes are listed too, so that a refusal comes from their content and not from a
  // missing entry.
  engine->scenes().SetBuildList({"Wardrobe", "Typo", "Broken"});
  engine->scenes().SetBuilder(MakeSceneBuilder(SceneLoader(dir, &assets)));

  LoadAndStep("Wardrobe");
  ASSERT_EQ(engine->scenes().ActiveSceneName(), "Wardrobe");
  EXPECT_NE(scene()->Find("/Canvas/Strip/Content/Dress4"), nullptr);

  LoadAndStep("Typo");
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Typo");
  // The misspelt key costs only that field: the scene has opened, and the mistake goes to the log.
  EXPECT_TRUE(Logged("Typo.json: objects[0].components[0].txt: no field 'txt' in Text"));

  LoadAndStep("Broken");
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Typo") << "an unreadable scene does not open";
  std::filesystem::remove_all(dir);
}

// A scene tree of its own under a temp folder: scenes/<name>.json for each file given.
struct OwnAssets {
  test::TempDir dir;
  AssetCatalog assets = TestAssets();
  void Write(const std::string& name, const std::string& text) const {
    // The name may contain a folder, as in "parts/P0", so the parent folder is created for each
    // file. Writing the same name again replaces the text.
    const auto file = dir.path() / "assets" / "scenes" / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // The loader is given the address of this object's catalogue, so it must not be used after this
  // object is gone.
  SceneLoader Loader() const { return SceneLoader(dir.path() / "assets", &assets); }
};

// Parts that each include the next with a ten-fold list of the variable they were given: refused once the
// variables have put in their limit, with the chain of files named, instead of growing to gigabytes.
TEST(SceneLoaderLimits, VariablesThatMultiplyAreRefusedNamingTheChain) {
  // P0 receives the list [1], P1 a list of 10 copies of it, P2 100 in nested lists, and so on:
  // each level multiplies by ten. Unchecked, the last part, P14, would receive 10^14 entries.
  OwnAssets own;
  constexpr int kParts = 15;
  std::string tenfold;
  // The comma goes before every item but the first, giving ten quoted references to the variable.
  for (int i = 0; i < 10; ++i) tenfold += std::string(i ? ", " : "") + "\"${X}\"";
  for (int k = 0; k < kParts; ++k)
    own.Write("parts/P" + std::to_string(k), k + 1 < kParts
                                                 ? R"({"objects": [{"include": "parts/P)" + std::to_string(k + 1) +
                                                       R"(", "vars": {"X": [)" + tenfold + "]}}]}"
                                                 : R"({"objects": [{"name": "Leaf"}]})");
  own.Write("Deep", R"({"vars": {"X": [1]}, "objects": [{"include": "parts/P0"}]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(own.Loader().Load("Deep", 0, errors));
  // One line must carry both the chain and the reason. Only the first three files are fixed, so
  // the limit can change without naming a different part here.
  bool named = false;
  for (const std::string& e : errors)
    named = named || (e.starts_with("Deep.json > parts/P0.json > parts/P1.json") &&
                      e.find("variables put in more than") != std::string::npos);
  EXPECT_TRUE(named) << ::testing::PrintToString(errors);

  // A few levels of the same stay well inside the limit.
  own.Write("parts/P3", R"({"objects": [{"name": "Leaf"}]})");
  errors.clear();
  EXPECT_TRUE(own.Loader().Load("Deep", 0, errors)) << ::testing::PrintToString(errors);
}

TEST(SceneLoaderLimits, ALinkInScenesThatLeadsOutsideIsRefused) {
  OwnAssets own;
  own.Write("Inside", R"({"objects": [{"name": "A"}]})");
  // Sits beside the assets folder, not in it, so only a link can lead there from the scenes.
  std::ofstream(own.dir.path() / "outside.json") << R"({"objects": [{"name": "Secret"}]})";
  const auto scenes = own.dir.path() / "assets" / "scenes";
  // create_symlink does not make missing folders, so this one has to exist before a link is placed
  // in it.
  std::filesystem::create_directories(scenes / "bases");
  std::filesystem::create_symlink(own.dir.path() / "outside.json", scenes / "Evil.json");
  std::filesystem::create_symlink(own.dir.path() / "outside.json", scenes / "bases" / "Evil.json");
  std::filesystem::create_symlink(scenes / "Inside.json", scenes / "Alias.json");  // inside: followed
  own.Write("UsesEvil", R"({"base": "bases/Evil"})");
  // Both names are plain and pass the name check, so the refusal has to come from where the link
  // leads. The first is opened directly, the second reaches its link through a base.
  for (const char* name : {"Evil", "UsesEvil"}) {
    std::vector<std::string> errors;
    EXPECT_FALSE(own.Loader().Load(name, 0, errors)) << name;
    EXPECT_NE(::testing::PrintToString(errors).find("leads outside the scenes folder"), std::string::npos)
        << name << ": " << ::testing::PrintToString(errors);
  }
  std::vector<std::string> errors;
  // Links as such are not refused: one whose target stays within the scenes folder loads like the
  // file it points to.
  EXPECT_TRUE(own.Loader().Load("Alias", 0, errors)) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace sd

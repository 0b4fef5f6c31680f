// A unit that only registers compiles no JSON: this one registers a component with a field of every kind
// through Registry.h alone, and reaches the values through the registry without reading or writing any.
#include "platform/data/Registry.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "platform/data/Registry.h brings nlohmann/json.hpp into the units that only register"
#endif

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sd {
namespace nojson {

enum class Shade { Pale = 0, Deep = 4 };

struct Patch {
  int32_t price = 0;
  std::vector<Shade> shades;
};

struct Panel : Component {
  Shade shade = Shade::Pale;
  std::vector<Patch> patches;
  std::optional<float> fade;
  Panel* next = nullptr;
  int taken = 0;
  void Take(Shade s) { taken = static_cast<int>(s); }
};

}  // namespace nojson
}  // namespace sd

using sd::nojson::Panel;
using sd::nojson::Patch;
using sd::nojson::Shade;

SD_REGISTER_ENUM(Shade, {"Pale", Shade::Pale}, {"Deep", Shade::Deep});
SD_REGISTER(Patch) { t.Field("price", &Patch::price).Field("shades", &Patch::shades); }
SD_REGISTER(Panel) {
  t.Field("shade", &Panel::shade)
      .Field("patches", &Panel::patches)
      .Field("fade", &Panel::fade)
      .Field("next", &Panel::next)
      .Op("Take", &Panel::Take);
}

namespace sd::test {
namespace {

TEST(RegistryWithoutJson, FieldsOfEveryKindAreReachedByName) {
  const TypeInfo* type = Registry::Get().Find("Panel");
  ASSERT_NE(type, nullptr);
  Panel panel;
  panel.patches = {Patch{5, {}}, Patch{7, {Shade::Deep, Shade::Pale}}};
  const ValueRef root = ValueRef::OfInstance(type, &panel);
  struct Case {
    const char* path;
    const char* typeName;
  } cases[] = {{"shade", "Shade"}, {"patches", "list<Patch>"}, {"fade", "float?"}, {"next", "Panel"}};
  for (const Case& c : cases) EXPECT_EQ(root.Member(c.path).TypeName(), c.typeName) << c.path;
  const ValueRef second = root.Member("patches").Index(1);
  EXPECT_EQ(root.Member("patches").Size(), 2u);
  EXPECT_FALSE(root.Member("patches").Index(2).valid());
  EXPECT_EQ(second.Member("shades").Size(), 2u);
  EXPECT_EQ(second.Member("shades").Index(0).TypeName(), "Shade");
  EXPECT_EQ(type->FindOperation("Take")->paramTypes, std::vector<std::string>{"Shade"});
}

}  // namespace
}  // namespace sd::test

// The language setting: the one chosen in the settings, else the system's; an unknown stored tag is English.
#include "shell/PlayerSettings.h"

#include <gtest/gtest.h>

#include "platform/services/Language.h"
#include "platform/services/Prefs.h"
#include "platform/services/TempDir.h"

namespace sd {
namespace {

TEST(PlayerSettingsLanguage, TheChoiceWinsOverTheSystemAndAnUnknownOneIsEnglish) {
  test::TempDir dir;
  Prefs prefs(dir.path() / "prefs.json");
  Prefs::SetInstance(&prefs);
  PlayerSettings::SetSystemLanguage("es");
  EXPECT_EQ(PlayerSettings::LanguageTag(), "es");  // nothing chosen: the system's
  PlayerSettings::SetLanguageTag("pt-BR");
  EXPECT_EQ(prefs.GetString(PlayerSettings::kLanguageKey), "pt-BR");
  EXPECT_EQ(PlayerSettings::LanguageTag(), "pt-BR");
  EXPECT_STREQ(Language::Current().tag, "pt-BR");  // applied at once
  PlayerSettings::SetLanguageTag("tlh");
  EXPECT_EQ(prefs.GetString(PlayerSettings::kLanguageKey), "en");
  prefs.SetString(PlayerSettings::kLanguageKey, "fr");  // a damaged or foreign store
  EXPECT_EQ(PlayerSettings::LanguageTag(), "en");
  PlayerSettings::SetSystemLanguage("en");
  Language::Set("en");
  Prefs::SetInstance(nullptr);
}

}  // namespace
}  // namespace sd

// The language service: which language the system asks for, how numbers are grouped, the "{n}" formats, and
// the catalogues themselves: every language has every entry, and every text the game shows has one.
#include "platform/services/Language.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace sd {
namespace {

namespace fs = std::filesystem;

TEST(Language, TheSystemsLanguageIsTheFirstOneTheGameHas) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "hi_IN.UTF-8"}}, "hi"},
      {{{"LANG", "es_MX.UTF-8"}}, "es"},
      {{{"LANG", "pt_PT.UTF-8"}}, "pt-BR"},  // the one Portuguese the game has
      {{{"LANG", "in_ID"}}, "id"},           // Indonesian's former code
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "fr_FR.UTF-8"}}, "en"},
      // LC_ALL before LC_MESSAGES before LANG; the first one set decides, even when the game lacks its language.
      {{{"LC_ALL", "id_ID"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "hi_IN"}}, "id"},
      {{{"LC_MESSAGES", "es_ES"}, {"LANG", "hi_IN"}}, "es"},
      {{{"LC_ALL", "fr_FR"}, {"LANG", "hi_IN"}}, "en"},
      // LANGUAGE is a list of wishes: the first the game has wins over everything else.
      {{{"LANGUAGE", "fr:de:pt_BR:es"}, {"LC_ALL", "hi_IN"}}, "pt-BR"},
      {{{"LANGUAGE", "fr:de"}, {"LANG", "hi_IN"}}, "hi"},
      {{{"LANGUAGE", ""}, {"LANG", "es_AR"}}, "es"},
  };
  for (const Case& c : cases) {
    const auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string described;
    for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
    EXPECT_EQ(Language::FromEnvironment(env), c.expected) << described;
  }
  EXPECT_EQ(Language::Match("PT-br"), "pt-BR");
  EXPECT_EQ(Language::Match("klingon"), "");
  EXPECT_STREQ(Language::Of("xx").tag, "en");  // an unknown tag is English
  EXPECT_STREQ(Language::Of("pt-BR").catalogue, "pt_BR");
}

TEST(Language, NumbersFollowEachLanguagesGrouping) {
  struct Case {
    const char* tag;
    int64_t value;
    const char* expected;
  };
  const Case cases[] = {
      {"en", 999, "999"},
      {"en", 2000, "2,000"},
      {"en", 12000, "12,000"},
      {"en", 1234567, "1,234,567"},
      {"en", -1234567, "-1,234,567"},
      {"en", INT64_MIN, "-9,223,372,036,854,775,808"},
      {"hi", 2000, "2,000"},
      {"hi", 99999, "99,999"},
      {"hi", 100000, "1,00,000"},  // a lakh
      {"hi", 12345678, "1,23,45,678"},
      {"es", 2000, "2000"},  // Spanish keeps four digits whole
      {"es", 12000, "12.000"},
      {"es", 1234567, "1.234.567"},
      {"pt-BR", 2000, "2.000"},
      {"pt-BR", 20000, "20.000"},
      {"id", 1000, "1.000"},
      {"id", 1234567, "1.234.567"},
      {"id", 0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Language::Number(c.value, Language::Of(c.tag)), c.expected) << c.tag;
}

TEST(Language, FormatPutsTheArgumentsWhereTheTextSays) {
  EXPECT_EQ(Language::Format("{1} of {0}, {0} again", {"a", "b"}), "b of a, a again");
  // A place with no argument, or a brace that is no place, stays as it is.
  EXPECT_EQ(Language::Format("{0} {2} {x} {", {"a"}), "a {2} {x} {");
}

// ---- the catalogues ----

struct Entry {
  std::string context, id, str;
};

// A PO file's entries, header left out (enough of the format for the game's own files: one line a string).
std::vector<Entry> ReadPo(const fs::path& file) {
  std::ifstream in(file);
  std::vector<Entry> out;
  Entry e;
  std::string* last = nullptr;
  auto unquote = [](const std::string& s) {
    std::string r;
    for (size_t i = s.find('"') + 1; i + 1 < s.size(); ++i) {
      if (s[i] == '\\' && i + 2 < s.size()) {
        ++i;
        r += s[i] == 'n' ? '\n' : s[i];
      } else {
        r += s[i];
      }
    }
    return r;
  };
  auto flush = [&] {
    if (!e.id.empty()) out.push_back(e);
    e = {};
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("msgctxt ", 0) == 0) {
      flush();
      e.context = unquote(line), last = &e.context;
    } else if (line.rfind("msgid ", 0) == 0) {
      if (!e.str.empty() || !e.id.empty()) flush();
      e.id = unquote(line), last = &e.id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      e.str = unquote(line), last = &e.str;
    } else if (!line.empty() && line[0] == '"' && last) {
      *last += unquote(line);
    }
  }
  flush();
  return out;
}

fs::path PoDir() { return fs::path(STYLEDUEL_SOURCE_ASSETS).parent_path() / "po"; }

std::set<std::string> Places(const std::string& s) {
  std::set<std::string> out;
  static const std::regex place(R"(\{[0-9]\})");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), place); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

TEST(LanguageCatalogues, EveryLanguageHasEveryEntryWithTheSamePlaces) {
  const std::vector<Entry> english = ReadPo(PoDir() / "en.po");
  ASSERT_GT(english.size(), 100u);
  std::set<std::pair<std::string, std::string>> keys;
  for (const Entry& e : english) EXPECT_TRUE(keys.insert({e.context, e.id}).second) << "twice: " << e.id;
  for (const Language::Info& l : Language::All()) {
    const std::vector<Entry> entries = ReadPo(PoDir() / (std::string(l.catalogue) + ".po"));
    std::set<std::pair<std::string, std::string>> seen;
    for (const Entry& e : entries) {
      seen.insert({e.context, e.id});
      EXPECT_TRUE(keys.count({e.context, e.id})) << l.tag << " has an entry English lacks: " << e.id;
      EXPECT_FALSE(e.str.empty()) << l.tag << " leaves untranslated: " << e.id;
      EXPECT_EQ(Places(e.str), Places(e.id)) << l.tag << ": " << e.id;
    }
    for (const auto& k : keys) EXPECT_TRUE(seen.count(k)) << l.tag << " lacks: " << k.second;
  }
}

// An amount a translation writes out (the video's coins) reads as the game writes amounts in that language
// ("2,000" in English, "2000" in Spanish, "2.000" in Portuguese), so no text shows it another way.
TEST(LanguageCatalogues, AmountsInTheTextsAreWrittenAsTheLanguageWritesNumbers) {
  static const std::regex amount(R"([0-9]+(?:[.,][0-9]{3})*)");
  for (const Language::Info& l : Language::All()) {
    for (const Entry& e : ReadPo(PoDir() / (std::string(l.catalogue) + ".po"))) {
      for (auto it = std::sregex_iterator(e.str.begin(), e.str.end(), amount); it != std::sregex_iterator(); ++it) {
        std::string digits = it->str();
        std::erase_if(digits, [](char c) { return c == '.' || c == ','; });
        if (digits.size() < 4) continue;  // "1 of 6", "100 %": nothing to group
        EXPECT_EQ(it->str(), Language::Number(std::stoll(digits), l)) << l.tag << ": " << e.str;
      }
    }
  }
}

// A text with Devanagari is drawn whole in the Devanagari face (a face switched mid-line would not wrap or measure
// as one): every character of every Hindi text must be in that face, or the player sees boxes.
TEST(LanguageCatalogues, TheDevanagariFaceHasEveryCharacterOfTheHindiTexts) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* face = TTF_OpenFont((fs::path(STYLEDUEL_GEN_ASSETS) / "fonts" / "devanagari.ttf").c_str(), 40);
  ASSERT_TRUE(face) << TTF_GetError();
  for (const Entry& e : ReadPo(PoDir() / "hi.po")) {
    // A text without Devanagari ("vs") is drawn in the label's own face.
    if (e.str.find("\xE0\xA4") == std::string::npos && e.str.find("\xE0\xA5") == std::string::npos) continue;
    for (size_t i = 0; i < e.str.size();) {
      const unsigned char c = static_cast<unsigned char>(e.str[i]);
      const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
      for (int k = 1; k < n && i + size_t(k) < e.str.size(); ++k) cp = (cp << 6) | (e.str[i + size_t(k)] & 0x3F);
      i += size_t(n);
      if (cp == '\n' || cp == 0x200D || cp == 0x200C) continue;  // a line break, the joiners
      EXPECT_TRUE(TTF_GlyphIsProvided32(face, cp)) << "U+" << std::hex << cp << " in \"" << e.str << "\"";
    }
  }
  TTF_CloseFont(face);
  TTF_Quit();
}

// Every text a screen's data shows, and every text the code hands to the catalogue by its wording.
std::set<std::string> ShownTexts() {
  std::set<std::string> out;
  auto hasLetter = [](const std::string& s) { return std::regex_search(s, std::regex("[A-Za-z]")); };
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "text" && it->is_string() && hasLetter(it->get<std::string>()))
          out.insert(it->get<std::string>());
        else if (it.key() == "stepHints" && it->is_array())
          for (const auto& h : *it) out.insert(h.get<std::string>());
        else
          walk(*it);
      }
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  for (const auto& f : fs::recursive_directory_iterator(STYLEDUEL_SOURCE_ASSETS))
    if (f.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(f.path())));
  // Language::Tr("...") and the wording (the first argument) of Language::Format("...", ...); a ternary's
  // two wordings both count.
  static const std::regex literal(R"xx("((?:[^"\\]|\\.)*)")xx");
  const fs::path src = fs::path(STYLEDUEL_SOURCE_ASSETS).parent_path() / "src";
  for (const auto& f : fs::recursive_directory_iterator(src)) {
    if (f.path().extension() != ".cpp") continue;
    std::stringstream ss;
    ss << std::ifstream(f.path()).rdbuf();
    const std::string code = ss.str();
    for (size_t at = code.find("Language::"); at != std::string::npos; at = code.find("Language::", at + 1)) {
      const bool tr = code.compare(at, 13, "Language::Tr(") == 0;
      const bool format = code.compare(at, 17, "Language::Format(") == 0;
      if (!tr && !format) continue;
      // The call's text up to its first argument's end: the wordings are the literals before a "{" or a ",".
      size_t open = code.find('(', at), end = open + 1;
      int depth = 1;
      for (; end < code.size() && depth > 0; ++end) {
        if (code[end] == '"') {
          end = code.find('"', end + 1);
          while (code[end - 1] == '\\') end = code.find('"', end + 1);
          continue;
        }
        if (code[end] == '(') ++depth;
        if (code[end] == ')') --depth;
        if (format && depth == 1 && (code[end] == ',' || code[end] == '{')) break;
      }
      const std::string args = code.substr(open + 1, end - open - 1);
      if (args.find("kCategoryContext") != std::string::npos) continue;  // the categories: the table's names
      for (auto it = std::sregex_iterator(args.begin(), args.end(), literal); it != std::sregex_iterator(); ++it) {
        std::string s = (*it)[1];
        for (size_t p = s.find("\\n"); p != std::string::npos; p = s.find("\\n")) s.replace(p, 2, "\n");
        if (hasLetter(s)) out.insert(s);
      }
    }
  }
  return out;
}

TEST(LanguageCatalogues, EveryShownTextIsInEveryCompiledCatalogue) {
  const std::set<std::string> texts = ShownTexts();
  ASSERT_GT(texts.size(), 100u);
  EXPECT_TRUE(texts.count("Step {0} of {1}"));                     // a format's wording
  EXPECT_TRUE(texts.count("Rinse the mask off with the shower"));  // a spa hint from the scene's list
  Language::Init((fs::path(STYLEDUEL_GEN_ASSETS) / "locale").string(), "styleduel");
  for (const Language::Info& l : Language::All()) {
    Language::Set(l.tag);
    for (const std::string& t : texts) EXPECT_TRUE(Language::Knows(t)) << l.tag << " lacks \"" << t << "\"";
    EXPECT_FALSE(Language::Knows("A text no screen shows")) << l.tag;
    EXPECT_TRUE(Language::Misses().empty());
    // A text the catalogue lacks reads in English and is recorded.
    EXPECT_EQ(Language::Tr("A text no screen shows"), "A text no screen shows");
    EXPECT_EQ(Language::Misses(), std::vector<std::string>{"A text no screen shows"});
  }
  Language::Set("hi");
  EXPECT_EQ(Language::Tr("Play"), "खेलें");
  EXPECT_EQ(Language::Tr("category", "Watch"), "घड़ी");  // the wristwatch, not the video button's "Watch"
  EXPECT_EQ(Language::Tr("Watch"), "देखें");
  EXPECT_EQ(Language::Format("{0} of {1}", {"3", "12"}), "12 में से 3");
  Language::Set("pt-BR");
  EXPECT_EQ(Language::Tr("Play"), "Jogar");
  Language::Set("en");
}

}  // namespace
}  // namespace sd

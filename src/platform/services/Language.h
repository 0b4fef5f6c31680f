// The language the player reads: which catalogue the texts come from, and how numbers are grouped. The
// catalogues are gettext message catalogues (locale/<name>/LC_MESSAGES/<domain>.mo in the asset folder), read
// through the C library's gettext. Texts are looked up by their English wording (the catalogue's msgid).
// Process-wide; the game chooses the language at boot and whenever the player changes it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sd::Language {

struct Info {
  const char* tag;         // BCP 47: "en", "hi", "es", "pt-BR", "id"
  const char* catalogue;   // the catalogue's folder name: "en", "hi", "es", "pt_BR", "id"
  const char* nativeName;  // the language's own name for itself, as the settings show it
  const char* group;       // the thousands separator, UTF-8
  int minGroupingDigits;   // 1: 2,000; 2: four-digit numbers stay whole (2000, 12.000)
  bool indianGrouping;     // 12,34,567: groups of two above the first three
};

// Every language the game has a catalogue for; English first.
std::span<const Info> All();
const Info& Of(std::string_view tag);  // English for an unknown tag

// A tag or a POSIX locale name ("pt_BR.UTF-8", "hi_IN", "es-MX") as one of the game's tags: the language itself
// where the game has it, Brazilian Portuguese for any Portuguese, "" for anything else.
std::string Match(std::string_view tagOrLocale);
// The system's language: the first of LANGUAGE's list the game has, else LC_ALL, LC_MESSAGES or LANG (the first
// one set), else English. `env` reads a variable (getenv by default; tests hand in their own).
std::string FromEnvironment(const std::function<const char*(const char*)>& env = {});

// Binds the catalogues under `localeDir` for `domain`; then Set picks the language. Without Init every text
// reads as its English wording.
void Init(const std::string& localeDir, const std::string& domain);
void Set(std::string_view tag);  // an unknown tag falls back to English
const Info& Current();

// The text in the current language; the English wording itself when the catalogue has no entry (recorded, see
// Misses).
std::string Tr(std::string_view msgid);
// Tr for a text whose English wording means something else elsewhere (a wristwatch's "Watch" beside the video
// button's): the catalogue's entry with that msgctxt.
std::string Tr(std::string_view context, std::string_view msgid);
// Tr, then "{0}", "{1}", ... replaced by the arguments.
std::string Format(std::string_view msgid, std::initializer_list<std::string> args);
// Whether the current catalogue has an entry for the text.
bool Knows(std::string_view msgid);
// A label's text as it is shown: its catalogue entry. Texts without a letter (numbers, "%") are shown as they are;
// a text with letters but no entry is shown in English and recorded.
std::string Shown(std::string_view text);

// A whole number with the current language's grouping ("2,000", "12.000", "12,34,567"; "2000" in Spanish).
std::string Number(int64_t value);
std::string Number(int64_t value, const Info& language);

// Texts asked for that the catalogue lacks, once each, since the last Clear (at most 1000 kept).
std::vector<std::string> Misses();
void ClearMisses();

}  // namespace sd::Language

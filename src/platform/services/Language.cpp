#include "platform/services/Language.h"

#include <libintl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <set>

#include "platform/services/Log.h"

#if defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>
#include <cstdint>
#include <cstring>

namespace {

// Whether a catalogue's header and its two tables of (length, offset) pairs lie within its bytes: musl's lookup
// checks where each string lies, but takes the header's word for the tables.
bool WholeCatalogue(const unsigned char* data, size_t size) {
  if (size < 28) return false;
  auto word = [&](size_t at) {
    uint32_t w;
    std::memcpy(&w, data + at, 4);
    return w;
  };
  const bool swapped = word(0) == 0xde120495u;
  if (!swapped && word(0) != 0x950412deu) return false;
  auto field = [&](size_t at) { return swapped ? __builtin_bswap32(word(at)) : word(at); };
  const uint64_t n = field(8), originals = field(12), translations = field(16);
  return originals % 4 == 0 && translations % 4 == 0 && originals + 8 * n <= size && translations + 8 * n <= size;
}

}  // namespace

// musl's gettext opens a catalogue through its internal __map_file (the whole file, read-only, or null); in this
// program nothing else calls it. Emscripten's runtime puts a script stub in its place that answers -1
// (MAP_FAILED) instead of null, which the lookup takes for a catalogue and reads from address 0xffffffff: the
// first lookup faults. This definition, linked before the stub is ever needed, reads the file into memory
// instead, and turns a damaged catalogue away (its texts show in English). The catalogue stays for the
// program's life, as a mapping would.
extern "C" const unsigned char* __map_file(const char* path, size_t* size) {
  constexpr off_t kMaxCatalogue = 8 << 20;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;  // no catalogue under this name: musl tries the next
  unsigned char* data = nullptr;
  size_t got = 0;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= kMaxCatalogue &&
      (data = static_cast<unsigned char*>(std::malloc(size_t(st.st_size))))) {
    while (got < size_t(st.st_size)) {
      const ssize_t n = ::read(fd, data + got, size_t(st.st_size) - got);
      if (n <= 0) break;
      got += size_t(n);
    }
  }
  ::close(fd);
  if (!data || got != size_t(st.st_size) || !WholeCatalogue(data, got)) {
    sd::Log::Warning(std::string("Language: the catalogue ") + path + " is damaged; its texts stay in English");
    std::free(data);
    return nullptr;
  }
  *size = got;
  return data;
}
#endif

#if defined(__GLIBC__)
// glibc's catalogue cache generation: bumped after LANGUAGE changes, so the next lookup reads the new catalogue.
extern "C" int _nl_msg_cat_cntr;
#endif

namespace sd::Language {

namespace {

constexpr std::array<Info, 5> kLanguages{{
    // Spanish keeps four-digit numbers whole (2000, 12.000), as its style books write them; the others group
    // from four digits on (2,000, 2.000).
    {"en", "en", "English", ",", 1, false},
    {"hi", "hi", "हिन्दी", ",", 1, true},
    {"es", "es", "Español", ".", 2, false},
    {"pt-BR", "pt_BR", "Português (Brasil)", ".", 1, false},
    {"id", "id", "Bahasa Indonesia", ".", 1, false},
}};

struct State {
  std::string domain;
  const Info* current = &kLanguages[0];
  std::set<std::string, std::less<>> misses;
};
State& S() {
  static State s;
  return s;
}
constexpr size_t kMaxMisses = 1000;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool HasLetter(std::string_view s) {
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

void RecordMiss(std::string_view msgid) {
  State& s = S();
  // Without catalogues (a test of the game's logic) every text is its English wording, and none is missing.
  if (s.domain.empty() || s.misses.size() >= kMaxMisses || s.misses.count(msgid)) return;
  s.misses.emplace(msgid);
  Log::Warning("Language: no '" + std::string(s.current->tag) + "' text for \"" + std::string(msgid) + "\"");
}

// The catalogue's entry, or nullptr.
const char* Lookup(std::string_view msgid) {
  const State& s = S();
  if (s.domain.empty() || msgid.empty()) return nullptr;
  const std::string key(msgid);
  const char* t = dgettext(s.domain.c_str(), key.c_str());
  // gettext hands back its argument itself when the catalogue has no entry.
  return t == key.c_str() ? nullptr : t;
}

}  // namespace

std::span<const Info> All() { return kLanguages; }

const Info& Of(std::string_view tag) {
  for (const Info& l : kLanguages)
    if (tag == l.tag) return l;
  return kLanguages[0];
}

std::string Match(std::string_view name) {
  // "pt_BR.UTF-8@euro" -> "pt_br"; the language is what comes before the region.
  name = name.substr(0, std::min(name.find('.'), name.find('@')));
  const std::string lower = Lower(name);
  const std::string lang = lower.substr(0, lower.find_first_of("-_"));
  if (lang == "pt") return "pt-BR";  // the one Portuguese the game has
  if (lang == "in") return "id";     // Indonesian's former code
  for (const Info& l : kLanguages)
    if (lang == l.tag) return l.tag;
  return {};
}

std::string FromEnvironment(const std::function<const char*(const char*)>& env) {
  auto get = [&](const char* name) -> std::string_view {
    const char* v = env ? env(name) : std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
  };
  std::string_view list = get("LANGUAGE");
  while (!list.empty()) {
    const size_t colon = std::min(list.find(':'), list.size());
    if (std::string m = Match(list.substr(0, colon)); !m.empty()) return m;
    list.remove_prefix(std::min(colon + 1, list.size()));
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view v = get(name);
    if (v.empty()) continue;
    const std::string m = Match(v);
    return m.empty() ? "en" : m;
  }
  return "en";
}

void Init(const std::string& localeDir, const std::string& domain) {
  // Only the messages follow the language: numbers in files and the log keep the C library's "C" formatting.
  // glibc honours LANGUAGE in any locale but "C", so the messages take the built-in UTF-8 one (musl's gettext
  // reads no catalogue in it until Set names one).
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8") && !std::setlocale(LC_MESSAGES, "C.utf8"))
    Log::Warning("Language: no C.UTF-8 locale for the messages; texts stay in English");
  if (!bindtextdomain(domain.c_str(), localeDir.c_str())) {
    Log::Warning("Language: cannot bind the catalogues in " + localeDir);
    return;
  }
  // The catalogues are UTF-8, as the game's texts are (a C library that reads only UTF-8 answers null here).
  bind_textdomain_codeset(domain.c_str(), "UTF-8");
  S().domain = domain;
  Set(S().current->tag);
}

void Set(std::string_view tag) {
  State& s = S();
  s.current = &Of(tag);
  if (tag != s.current->tag) Log::Info("Language: '" + std::string(tag) + "' is not one of the game's; English");
#if defined(__GLIBC__)
  ::setenv("LANGUAGE", s.current->catalogue, 1);
  ++_nl_msg_cat_cntr;
#else
  // musl's gettext ignores LANGUAGE: it reads the catalogue named by the messages' locale, whatever the name
  // (it keeps each one it has read, so switching back costs nothing).
  if (!s.domain.empty() && !std::setlocale(LC_MESSAGES, s.current->catalogue))
    Log::Warning("Language: cannot take the '" + std::string(s.current->catalogue) + "' catalogue");
#endif
  s.misses.clear();
}

const Info& Current() { return *S().current; }

bool Knows(std::string_view msgid) { return Lookup(msgid) != nullptr; }

std::string Tr(std::string_view msgid) {
  if (const char* t = Lookup(msgid)) return t;
  if (HasLetter(msgid)) RecordMiss(msgid);
  return std::string(msgid);
}

std::string Tr(std::string_view context, std::string_view msgid) {
  // gettext keeps an entry with a context under "context\004msgid".
  std::string key(context);
  key += '\004';
  key += msgid;
  if (const char* t = Lookup(key)) return t;
  if (HasLetter(msgid)) RecordMiss(key);
  return std::string(msgid);
}

std::string Shown(std::string_view text) {
  if (!HasLetter(text)) return std::string(text);
  return Tr(text);
}

std::string Format(std::string_view msgid, std::initializer_list<std::string> args) {
  const std::string pattern = Tr(msgid);
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
        pattern[i + 2] == '}') {
      const size_t n = size_t(pattern[i + 1] - '0');
      if (n < args.size()) {
        out += *(args.begin() + n);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string Number(int64_t value) { return Number(value, Current()); }

std::string Number(int64_t value, const Info& l) {
  const bool negative = value < 0;
  // The magnitude as unsigned, so the smallest int64 has one too.
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  if (int(digits.size()) >= 3 + l.minGroupingDigits) {
    // Where groups start, counted from the right: every 3 digits, or 3 then every 2.
    std::vector<size_t> cuts;
    for (size_t from = 3; from < digits.size(); from += l.indianGrouping ? 2 : 3) cuts.push_back(digits.size() - from);
    size_t at = 0;
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
      out.append(digits, at, *it - at);
      out += l.group;
      at = *it;
    }
    out.append(digits, at, std::string::npos);
  } else {
    out = digits;
  }
  return negative ? "-" + out : out;
}

std::vector<std::string> Misses() { return {S().misses.begin(), S().misses.end()}; }
void ClearMisses() { S().misses.clear(); }

}  // namespace sd::Language

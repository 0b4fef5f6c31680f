/*
 * Vets a link, rewrites store links to web ones, and hands the result to the platform's opener.
 * Open runs Normalise first and calls the virtual Launch only with what it returned, so
 * implementations receive an http or https link. The desktop version starts a separate program for
 * each link and keeps its process id in children_ until it is reaped.
 */
#include "platform/services/LinkOpener.h"

#include <cctype>

#include "platform/services/Log.h"
#include "platform/services/Spawn.h"

namespace sd {

namespace {

LinkOpener* g_links = nullptr;

constexpr size_t kMaxUrl = 4096;

// `prefix` must be lower case, since only `s` is lowercased.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Printable ASCII without spaces: what a well-formed link is made of (other characters come percent-encoded).
bool CleanChars(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

}  // namespace

std::optional<std::string> LinkOpener::Normalise(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrl || !CleanChars(url)) return std::nullopt;
  if (StartsWithNoCase(url, "market://")) {
    std::string_view rest = url.substr(9);
    // Store links open the same page on the store's web site.
    if (StartsWithNoCase(rest, "details?") || StartsWithNoCase(rest, "dev?"))
      return "https://play.google.com/store/apps/" + std::string(rest);
    if (StartsWithNoCase(rest, "search?")) return "https://play.google.com/store/" + std::string(rest);
    return std::nullopt;
  }
  size_t schemeLen = 0;
  if (StartsWithNoCase(url, "https://")) schemeLen = 8;
  else if (StartsWithNoCase(url, "http://")) schemeLen = 7;
  else return std::nullopt;
  std::string_view rest = url.substr(schemeLen);
  // With no path, query or fragment this is npos, and substr then takes the whole rest as the
  // authority.
  size_t hostEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, hostEnd);
  // Drop user info; what is left must name a host.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.empty() || authority[0] == ':') return std::nullopt;
  return std::string(url);
}

bool LinkOpener::Open(std::string_view url) {
  auto link = Normalise(url);
  if (!link) {
    // Only the first 200 characters are logged, as a refused link can be of any length.
    Log::Warning("LinkOpener: refused to open '" + std::string(url.substr(0, 200)) + "' (not a web link)");
    return false;
  }
  return Launch(*link);
}

LinkOpener& LinkOpener::Get() {
  static RecordingLinkOpener fallback;  // nothing opens before the set-up installs the real opener
  return g_links ? *g_links : fallback;
}

void LinkOpener::SetInstance(LinkOpener* opener) { g_links = opener; }

DesktopLinkOpener::~DesktopLinkOpener() { Reap(false); }

bool DesktopLinkOpener::Launch(const std::string& url) {
  // Clears out children of earlier launches, so the list does not just grow with each opened link.
  Reap(false);
  std::string error;
  pid_t pid = SpawnDetached(ArgvFor(url), &error);
  if (pid < 0) {
    Log::Error("LinkOpener: " + error);
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopLinkOpener::WaitAll() { Reap(true); }
void DesktopLinkOpener::Reap(bool block) { ReapChildren(children_, block); }

}  // namespace sd

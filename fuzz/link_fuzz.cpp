// The link checker on any text (a promoted game's link): never crashes, what it accepts is a web link with no
// blank or control character, and checking an accepted link again gives it back unchanged.
#include <cctype>
#include <string>

#include "FuzzSupport.h"
#include "platform/services/LinkOpener.h"

using namespace sd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  auto link = LinkOpener::Normalise(fuzz::Text(data, size));
  if (!link) return 0;
  std::string scheme = link->substr(0, link->find("://"));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  fuzz::Check(scheme == "https" || scheme == "http", "an opened link is a web link");
  for (unsigned char c : *link) fuzz::Check(c > 0x20 && c != 0x7f, "no blank or control character");
  auto again = LinkOpener::Normalise(*link);
  fuzz::Check(again && *again == *link, "checking an accepted link again changes nothing");
  return 0;
}

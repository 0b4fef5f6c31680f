// The PNG text reader on any bytes (a picture dropped on the window): never crashes or reads past the input,
// a found text is within the limit and holds no NUL, the answer does not change with what follows the end
// chunk, and a found text written into a clean picture reads back the same.
#include <vector>

#include "FuzzSupport.h"
#include "platform/services/Png.h"
#include "platform/services/PngText.h"

using namespace sd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  constexpr size_t kMaxText = 2048;  // the longest look text the game reads
  const std::span<const uint8_t> bytes(data, size);
  const PngText::ReadResult r = PngText::Find(bytes, "StyleDuel look", kMaxText);
  fuzz::Check(r.status == PngText::Status::Found || r.text.empty(), "only a found text is handed back");
  if (r.status != PngText::Status::Found) return 0;
  fuzz::Check(r.text.size() <= kMaxText, "a found text is within the limit");
  fuzz::Check(r.text.find('\0') == std::string::npos, "a found text holds no NUL");

  // Bytes after the file do not change a text found before its end.
  std::vector<uint8_t> longer(data, data + size);
  longer.insert(longer.end(), {0xDE, 0xAD, 0xBE, 0xEF});
  const PngText::ReadResult again = PngText::Find(longer, "StyleDuel look", kMaxText);
  fuzz::Check(again.status == PngText::Status::Found && again.text == r.text, "trailing bytes change nothing found");

  RgbaImage img;
  img.width = img.height = 1;
  img.pixels = {10, 20, 30, 255};
  const auto clean = PngText::Insert(Png::Encode(img), "StyleDuel look", r.text);
  fuzz::Check(!clean.empty(), "a found text can be written again");
  const PngText::ReadResult back = PngText::Find(clean, "StyleDuel look", kMaxText);
  fuzz::Check(back.status == PngText::Status::Found && back.text == r.text, "a written text reads back the same");
  return 0;
}

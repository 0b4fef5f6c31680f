// The PNG decoder on any bytes (a downloaded icon): never crashes, a decoded picture has exactly its pixels
// and stays within the pixel limit, and encoding it decodes back to the same pixels.
#include "FuzzSupport.h"
#include "platform/services/Png.h"

using namespace sd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  constexpr size_t kMaxPixels = 1024u * 1024u;  // the icon limit
  std::string error;
  auto image = Png::Decode({data, size}, &error, kMaxPixels);
  if (!image) return 0;
  fuzz::Check(image->width > 0 && image->height > 0, "a decoded picture has a size");
  fuzz::Check(size_t(image->width) * size_t(image->height) <= kMaxPixels, "a decoded picture is within the limit");
  fuzz::Check(image->pixels.size() == size_t(image->width) * size_t(image->height) * 4, "RGBA, four bytes a pixel");
  auto png = Png::Encode(*image);
  fuzz::Check(!png.empty(), "a decoded picture encodes");
  auto again = Png::Decode(png, &error, kMaxPixels);
  fuzz::Check(again && again->width == image->width && again->height == image->height && again->pixels == image->pixels,
              "encoding decodes back to the same pixels");
  return 0;
}

// How a picture is stored: the smallest file, among a lossless one and lossy ones, whose decoded pixels stay
// visually the same as the drawn ones (SSIM at least kMinSsim).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Straight-alpha RGBA pixels, rows packed.
struct Rgba {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

inline constexpr double kMinSsim = 0.995;

// Mean structural similarity of two pictures of the same size, the lower of two planes: the luma as drawn
// over black (premultiplied, so invisible pixels count for nothing) and the alpha. 8×8 windows at every
// pixel. 1 for equal pictures; 0 when the sizes differ.
double Ssim(const Rgba& a, const Rgba& b);

struct Encoded {
  std::vector<uint8_t> bytes;
  std::string ext;    // "webp" or "png"
  double ssim = 1;    // of the stored pixels against the drawn ones
  int quality = -1;   // lossy quality, -1 when lossless
  std::string error;  // set when nothing could be written
};

// Lossless WebP or lossy WebP (alpha kept lossless), whichever is smaller and passes kMinSsim. `opaque`
// pictures carry no alpha. Deterministic: the same pixels give the same bytes.
Encoded EncodeWebp(const Rgba& picture, bool opaque);
// Lossless PNG (for files others read: the desktop's icons).
Encoded EncodePng(const Rgba& picture, bool opaque);
// Decodes a WebP file to straight RGBA; false when it cannot.
bool DecodeWebp(const std::vector<uint8_t>& bytes, Rgba& out);

}  // namespace art

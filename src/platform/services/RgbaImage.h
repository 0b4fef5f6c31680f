// A picture in memory: straight RGBA, rows top to bottom. Captures, PNG files, the gallery and the renderers
// all pass pictures as this.
#pragma once

#include <cstdint>
#include <vector>

namespace sd {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width × height × 4, rows top to bottom, RGBA
};

}  // namespace sd

// PNG encoding (libpng) of captured pictures, and decoding for tests and downloaded icons.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/RgbaImage.h"

namespace sd::Png {

enum class Channels { Rgba, Rgb };  // Rgb drops the alpha channel (opaque pictures are smaller)

// Empty vector (and `error`) on failure, e.g. a size that does not match the pixels.
std::vector<std::uint8_t> Encode(const RgbaImage& image, Channels channels = Channels::Rgba,
                                 std::string* error = nullptr);

// Any PNG libpng reads, expanded to 8-bit RGBA. Refuses pictures larger than maxPixels.
std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                std::size_t maxPixels = 4096u * 4096u);

}  // namespace sd::Png

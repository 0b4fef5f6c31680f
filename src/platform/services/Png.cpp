/*
 * Converts between RGBA pixels in memory and PNG bytes through libpng's simplified png_image
 * interface. Encode checks the picture, optionally packs it to three channels, then asks for the
 * size before writing. Decode reads the header first, so the dimensions are checked before memory
 * is allocated for the pixels. The error paths fill the optional error text and return an empty
 * result.
 */
#include "platform/services/Png.h"

#include <png.h>

#include <cstring>

namespace sd::Png {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::vector<std::uint8_t> Encode(const RgbaImage& image, Channels channels, std::string* error) {
  // libpng gets only a pointer and a stride, so the buffer must hold exactly width * height * 4
  // bytes. The limit of 32768 a side also keeps width * 4 well inside an int.
  if (image.width <= 0 || image.height <= 0 || image.width > 1 << 15 || image.height > 1 << 15 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u) {
    SetError(error, "picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " has " +
                        std::to_string(image.pixels.size()) + " bytes of pixels");
    return {};
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width);
  img.height = static_cast<png_uint_32>(image.height);
  img.format = PNG_FORMAT_RGBA;

  std::vector<std::uint8_t> rgb;
  const void* pixels = image.pixels.data();
  png_int_32 stride = image.width * 4;
  if (channels == Channels::Rgb) {
    rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3u);
    // Packs four bytes into three: a 2x1 picture goes from 8 bytes to 6, with the second pixel
    // moving from offset 4 to 3.
    for (size_t i = 0, j = 0; i < image.pixels.size(); i += 4, j += 3) {
      rgb[j] = image.pixels[i];
      rgb[j + 1] = image.pixels[i + 1];
      rgb[j + 2] = image.pixels[i + 2];
    }
    img.format = PNG_FORMAT_RGB;
    pixels = rgb.data();
    stride = image.width * 3;
  }
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call does the writing.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, pixels, stride, nullptr) || size == 0) {
    SetError(error, std::string("libpng: ") + img.message);
    png_image_free(&img);
    return {};
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels, stride, nullptr)) {
    SetError(error, std::string("libpng: ") + img.message);
    png_image_free(&img);
    return {};
  }
  out.resize(size);
  png_image_free(&img);
  return out;
}

std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes, std::string* error, size_t maxPixels) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    SetError(error, std::string("not a PNG: ") + (bytes.empty() ? "no bytes" : img.message));
    png_image_free(&img);
    return std::nullopt;
  }
  // Checked before the resize below, so a tiny file that claims huge dimensions costs no memory.
  // The product is taken in size_t to avoid 32-bit wrap-around.
  if (img.width == 0 || img.height == 0 || static_cast<size_t>(img.width) * img.height > maxPixels) {
    SetError(error, "PNG of " + std::to_string(img.width) + "x" + std::to_string(img.height) + " is too large");
    png_image_free(&img);
    return std::nullopt;
  }
  // Setting the format after the header is read makes libpng convert palette, grey or 16-bit
  // pictures to 8-bit RGBA.
  img.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.pixels.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
    SetError(error, std::string("libpng: ") + img.message);
    png_image_free(&img);
    return std::nullopt;
  }
  png_image_free(&img);
  return out;
}

}  // namespace sd::Png

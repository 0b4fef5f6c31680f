// Encode: see Encode.h.
#include "Encode.h"

#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace art {

namespace {

// The two planes compared, per pixel: the luma (Rec. 601) of the colours premultiplied by alpha, which is what a
// blend over black shows, so invisible pixels count for nothing; and alpha itself.
struct PlanePixel {
  double luma, alpha;
};
PlanePixel PixelOf(const uint8_t* q) {
  return {(0.299 * q[0] + 0.587 * q[1] + 0.114 * q[2]) * (q[3] / 255.0), double(q[3])};
}

// Sums over a window of both pictures' pixels in one plane.
struct WindowSums {
  double x = 0, y = 0, xx = 0, yy = 0, xy = 0;
  void Add(double a, double b, double sign) {
    x += sign * a, y += sign * b, xx += sign * a * a, yy += sign * b * b, xy += sign * a * b;
  }
  void Add(const WindowSums& o, double sign) {
    x += sign * o.x, y += sign * o.y, xx += sign * o.xx, yy += sign * o.yy, xy += sign * o.xy;
  }
  double Ssim(double n) const {
    constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    const double mx = x / n, my = y / n;
    const double vx = std::max(0.0, xx / n - mx * mx), vy = std::max(0.0, yy / n - my * my);
    const double cov = xy / n - mx * my;
    return (2 * mx * my + c1) * (2 * cov + c2) / ((mx * mx + my * my + c1) * (vx + vy + c2));
  }
};

// Mean SSIM of each plane over every 8×8 window (the whole picture when it is smaller). The windows slide: per
// column the sums over the window's rows, moved down a row at a time, and per window the sums of its columns,
// moved right a column at a time; so the memory is a few rows, whatever the picture's size.
std::pair<double, double> PlaneSsims(const Rgba& a, const Rgba& b) {
  const int w = a.w, h = a.h, win = std::min({8, w, h});
  // Per column, the sums over the window's rows r .. r + win - 1.
  std::vector<WindowSums> luma(static_cast<size_t>(w)), alpha(static_cast<size_t>(w));
  auto addRow = [&](int r, double sign) {
    const uint8_t* pa = &a.px[size_t(r) * size_t(w) * 4];
    const uint8_t* pb = &b.px[size_t(r) * size_t(w) * 4];
    for (int c = 0; c < w; ++c) {
      const PlanePixel x = PixelOf(pa + size_t(c) * 4), y = PixelOf(pb + size_t(c) * 4);
      luma[size_t(c)].Add(x.luma, y.luma, sign);
      alpha[size_t(c)].Add(x.alpha, y.alpha, sign);
    }
  };
  for (int r = 0; r < win; ++r) addRow(r, 1);
  const double n = double(win) * win;
  double totalLuma = 0, totalAlpha = 0;
  long count = 0;
  for (int r = 0;; ++r) {
    WindowSums l, al;
    for (int c = 0; c < win; ++c) l.Add(luma[size_t(c)], 1), al.Add(alpha[size_t(c)], 1);
    for (int c = 0;; ++c) {
      totalLuma += l.Ssim(n), totalAlpha += al.Ssim(n);
      ++count;
      if (c + win >= w) break;
      l.Add(luma[size_t(c + win)], 1), l.Add(luma[size_t(c)], -1);
      al.Add(alpha[size_t(c + win)], 1), al.Add(alpha[size_t(c)], -1);
    }
    if (r + win >= h) break;
    addRow(r + win, 1);
    addRow(r, -1);
  }
  return {totalLuma / double(count), totalAlpha / double(count)};
}

Encoded WebpWith(const Rgba& p, bool opaque, bool lossless, int quality) {
  Encoded e;
  e.ext = "webp";
  e.quality = lossless ? -1 : quality;
  WebPConfig config;
  if (!WebPConfigInit(&config)) {
    e.error = "libwebp: bad version";
    return e;
  }
  config.method = 4;
  config.thread_level = 0;  // one thread per picture: the workers already run in parallel, and bytes stay fixed
  if (lossless) {
    config.lossless = 1;
    config.method = 1;
    config.quality = 20;  // effort: lossless is rarely the smaller, and more effort costs much time
    config.exact = 0;     // colours under fully transparent pixels are free
  } else {
    config.quality = float(quality);
    config.use_sharp_yuv = 1;  // keeps thin coloured edges (outlines) clean through the chroma subsampling
    config.alpha_quality = 100;
    config.alpha_compression = 1;
    config.alpha_filtering = 2;
  }
  WebPPicture pic;
  if (!WebPPictureInit(&pic)) {
    e.error = "libwebp: bad version";
    return e;
  }
  pic.width = p.w, pic.height = p.h;
  pic.use_argb = lossless ? 1 : 0;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  pic.writer = WebPMemoryWrite;
  pic.custom_ptr = &writer;
  bool ok;
  if (opaque) {
    std::vector<uint8_t> rgb(size_t(p.w) * size_t(p.h) * 3);
    for (size_t i = 0, n = size_t(p.w) * size_t(p.h); i < n; ++i) std::memcpy(&rgb[i * 3], &p.px[i * 4], 3);
    ok = WebPPictureImportRGB(&pic, rgb.data(), p.w * 3);
  } else {
    ok = WebPPictureImportRGBA(&pic, p.px.data(), p.w * 4);
  }
  ok = ok && WebPEncode(&config, &pic);
  if (ok)
    e.bytes.assign(writer.mem, writer.mem + writer.size);
  else
    e.error = "libwebp: cannot encode (error " + std::to_string(int(pic.error_code)) + ")";
  WebPPictureFree(&pic);
  WebPMemoryWriterClear(&writer);
  return e;
}

}  // namespace

double Ssim(const Rgba& a, const Rgba& b) {
  if (a.w != b.w || a.h != b.h || a.w <= 0 || a.h <= 0 || a.px.size() != b.px.size() ||
      a.px.size() != size_t(a.w) * size_t(a.h) * 4)
    return 0;
  const auto [luma, alpha] = PlaneSsims(a, b);
  return std::min(luma, alpha);
}

bool DecodeWebp(const std::vector<uint8_t>& bytes, Rgba& out) {
  int w = 0, h = 0;
  if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h) || w <= 0 || h <= 0) return false;
  out.w = w, out.h = h;
  out.px.resize(size_t(w) * size_t(h) * 4);
  return WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.px.data(), out.px.size(), w * 4) != nullptr;
}

Encoded EncodeWebp(const Rgba& p, bool opaque) {
  // The stored pixels, decoded as the game decodes them, against the drawn ones.
  auto similarity = [&](const Encoded& e) {
    Rgba back;
    if (!DecodeWebp(e.bytes, back)) return 0.0;
    if (opaque)
      for (size_t i = 3; i < back.px.size(); i += 4) back.px[i] = 255;
    return Ssim(p, back);
  };
  Encoded best = WebpWith(p, opaque, true, 0);
  if (!best.error.empty()) return best;
  // Lossy qualities from the lowest that may pass: the first that keeps the picture is the smallest lossy
  // file (size grows with quality), and it replaces the lossless one only when smaller.
  for (int q : {70, 80, 88, 94, 97}) {
    Encoded lossy = WebpWith(p, opaque, false, q);
    if (!lossy.error.empty() || lossy.bytes.size() >= best.bytes.size()) break;
    lossy.ssim = similarity(lossy);
    if (lossy.ssim >= kMinSsim) return lossy;
  }
  best.ssim = similarity(best);  // lossless: 1 unless the codec fails us
  return best;
}

Encoded EncodePng(const Rgba& p, bool opaque) {
  Encoded e;
  e.ext = "png";
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(p.w), img.height = png_uint_32(p.h);
  img.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgb;
  const uint8_t* src = p.px.data();
  if (opaque) {
    rgb.resize(size_t(p.w) * size_t(p.h) * 3);
    for (size_t i = 0, n = size_t(p.w) * size_t(p.h); i < n; ++i) std::memcpy(&rgb[i * 3], &p.px[i * 4], 3);
    src = rgb.data();
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, src, 0, nullptr)) {
    e.error = std::string("libpng: ") + img.message;
    return e;
  }
  e.bytes.resize(size);
  if (!png_image_write_to_memory(&img, e.bytes.data(), &size, 0, src, 0, nullptr)) {
    e.error = std::string("libpng: ") + img.message;
    e.bytes.clear();
    return e;
  }
  e.bytes.resize(size);
  return e;
}

}  // namespace art

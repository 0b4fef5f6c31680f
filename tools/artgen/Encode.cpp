// Encode: see Encode.h.
#include "Encode.h"

#include <png.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>

namespace art {

namespace {

// One plane as doubles: the luma (Rec. 601) of the colours premultiplied by alpha, which is what a blend over
// black shows, so invisible pixels count for nothing; or alpha itself.
std::vector<double> Plane(const Rgba& p, bool alpha) {
  std::vector<double> out(size_t(p.w) * size_t(p.h));
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t* q = &p.px[i * 4];
    out[i] = alpha ? q[3] : (0.299 * q[0] + 0.587 * q[1] + 0.114 * q[2]) * (q[3] / 255.0);
  }
  return out;
}

// Mean SSIM of one plane over every 8×8 window (the whole picture when it is smaller), from running sums.
double PlaneSsim(const std::vector<double>& x, const std::vector<double>& y, int w, int h) {
  const int win = std::min({8, w, h});
  const size_t W = size_t(w) + 1;
  // Integral images of x, y, x², y², xy.
  std::vector<double> sx(W * size_t(h + 1)), sy(sx.size()), sxx(sx.size()), syy(sx.size()), sxy(sx.size());
  for (int r = 0; r < h; ++r) {
    double ax = 0, ay = 0, axx = 0, ayy = 0, axy = 0;
    for (int c = 0; c < w; ++c) {
      const double a = x[size_t(r) * size_t(w) + size_t(c)], b = y[size_t(r) * size_t(w) + size_t(c)];
      ax += a, ay += b, axx += a * a, ayy += b * b, axy += a * b;
      const size_t i = size_t(r + 1) * W + size_t(c + 1), up = size_t(r) * W + size_t(c + 1);
      sx[i] = sx[up] + ax, sy[i] = sy[up] + ay, sxx[i] = sxx[up] + axx, syy[i] = syy[up] + ayy;
      sxy[i] = sxy[up] + axy;
    }
  }
  auto box = [&](const std::vector<double>& s, int r, int c) {
    const size_t r0 = size_t(r) * W, r1 = size_t(r + win) * W;
    return s[r1 + size_t(c + win)] - s[r0 + size_t(c + win)] - s[r1 + size_t(c)] + s[r0 + size_t(c)];
  };
  constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  const double n = double(win) * win;
  double total = 0;
  long count = 0;
  for (int r = 0; r + win <= h; ++r)
    for (int c = 0; c + win <= w; ++c) {
      const double mx = box(sx, r, c) / n, my = box(sy, r, c) / n;
      const double vx = std::max(0.0, box(sxx, r, c) / n - mx * mx), vy = std::max(0.0, box(syy, r, c) / n - my * my);
      const double cov = box(sxy, r, c) / n - mx * my;
      total += (2 * mx * my + c1) * (2 * cov + c2) / ((mx * mx + my * my + c1) * (vx + vy + c2));
      ++count;
    }
  return count ? total / double(count) : 1.0;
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
  return std::min(PlaneSsim(Plane(a, false), Plane(b, false), a.w, a.h),
                  PlaneSsim(Plane(a, true), Plane(b, true), a.w, a.h));
}

bool DecodeWebp(const std::vector<uint8_t>& bytes, Rgba& out) {
  int w = 0, h = 0;
  uint8_t* px = WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
  if (!px) return false;
  out.w = w, out.h = h;
  out.px.assign(px, px + size_t(w) * size_t(h) * 4);
  WebPFree(px);
  return true;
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

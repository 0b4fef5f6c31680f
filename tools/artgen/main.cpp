// artgen: draws every picture and synthesises every sound of the game into the build's asset folder.
//
//   artgen --out DIR [--sheets DIR] [--only PREFIX] [--jobs N] [--lossless] [--font ID=FILE ...]
//
// --lossless writes every picture as lossless PNG, the drawn pixels exactly (to review them, or to measure the
// stored form against them).
// --font copies a font file into DIR/fonts/ID.ttf, or ID.otf for an OpenType (CFF) font, and lists it in the
// catalogue under its id (the game looks fonts up by id), so the game draws its text where no font package is
// installed.
//
// Set-up (registry of every picture and sound) · workers (draw, measure, encode, write) · catalogue · sheets.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "Art.h"
#include "Encode.h"
#include "Sheets.h"

namespace fs = std::filesystem;
using namespace art;

// Fontconfig (behind cairo's font selection) keeps allocations it never frees; in the sanitizer build they
// are not ours to fix, so the leak checker is told to ignore that library only.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

std::mutex gLogMutex;
void LogError(const std::string& s) {
  std::lock_guard<std::mutex> l(gLogMutex);
  std::cerr << "artgen: " << s << "\n";
}

// The part `box` (x, y, w, h) of the surface in straight alpha: a worn layer keeps only its content box, the
// game puts it back at its offset on the canvas.
Rgba BoxPixels(cairo_surface_t* surf, bool opaque, const std::array<int, 4>& box) {
  Rgba out{box[2], box[3], std::vector<uint8_t>(size_t(box[2]) * size_t(box[3]) * 4)};
  const int stride = cairo_image_surface_get_stride(surf);
  const unsigned char* data = cairo_image_surface_get_data(surf) + size_t(box[1]) * size_t(stride) + size_t(box[0]) * 4;
  uint8_t* d = out.px.data();
  for (int y = 0; y < box[3]; ++y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < box[2]; ++x, d += 4) {
      const uint32_t p = src[x];
      const unsigned a = opaque ? 255 : p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (a == 0) continue;  // stays 0, 0, 0, 0
      // Unpremultiply.
      d[0] = (unsigned char)((r * 255 + a / 2) / a);
      d[1] = (unsigned char)((g * 255 + a / 2) / a);
      d[2] = (unsigned char)((b * 255 + a / 2) / a);
      d[3] = (unsigned char)a;
    }
  }
  return out;
}

// The desktop's icons (app/) are read by the desktop's icon themes, not by the game: PNG, each exactly the size
// its hicolor folder names, so nothing crops them to their content.
bool DesktopIcon(const PicDef& d) { return d.id.rfind("app/", 0) == 0; }

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(f.flush());
}

// The file name ending of a font: OpenType fonts with CFF outlines begin with "OTTO" and are .otf; TrueType
// outlines (and anything else FreeType opens) are .ttf.
std::string FontExtension(const fs::path& file) {
  char magic[4] = {};
  std::ifstream f(file, std::ios::binary);
  f.read(magic, sizeof magic);
  return f && std::memcmp(magic, "OTTO", 4) == 0 ? ".otf" : ".ttf";
}

std::array<int, 4> Bbox(cairo_surface_t* surf) {
  int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  int stride = cairo_image_surface_get_stride(surf);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) {
        first = x;
        break;
      }
    if (first < 0) continue;
    for (int x = w - 1; x >= first; --x)
      if (row[x] >> 24) {
        last = x;
        break;
      }
    x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Ogg Vorbis at quality 3: a tenth of the PCM's size, no audible loss for the game's effects and music. The stream
// serial is fixed so the same samples give the same bytes.
bool WriteOgg(const fs::path& path, const std::vector<float>& s, int channels) {
  std::ofstream f(path, std::ios::binary);
  if (!f || channels < 1) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, 44100, 0.3f) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x5d5d);
  auto flush = [&](bool all) {
    ogg_page og;
    while (all ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      f.write(reinterpret_cast<const char*>(og.header), og.header_len);
      f.write(reinterpret_cast<const char*>(og.body), og.body_len);
    }
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  flush(true);  // the audio starts on a page of its own
  const size_t frames = s.size() / size_t(channels);
  constexpr size_t kChunk = 4096;
  for (size_t at = 0;; at += kChunk) {
    const size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buf[c][i] = std::clamp(s[(at + i) * size_t(channels) + size_t(c)], -1.0f, 1.0f);
    }
    vorbis_analysis_wrote(&vd, int(n));  // 0: the end of the stream
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        flush(false);
      }
    }
    if (n == 0) break;
  }
  flush(true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return bool(f);
}

void Usage() {
  std::cerr << "usage: artgen --out DIR [--sheets DIR] [--only PREFIX] [--jobs N] [--lossless] [--font ID=FILE ...]\n";
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out, sheets;
  std::string only;
  bool lossless = false;
  std::vector<std::pair<std::string, fs::path>> fonts;
  int jobs = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out") out = next();
    else if (a == "--sheets") sheets = next();
    else if (a == "--only") only = next();
    else if (a == "--jobs") jobs = std::max(1, std::atoi(next().c_str()));
    else if (a == "--lossless")
      lossless = true;
    else if (a == "--font") {
      std::string v = next();
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == v.size()) {
        Usage();
        return 2;
      }
      fonts.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      Usage();
      return 2;
    }
  }
  if (out.empty()) {
    Usage();
    return 2;
  }

  Registry reg;
  RegisterCharacter(reg);
  RegisterWardrobe(reg);
  RegisterRecolourMaps(reg);
  RegisterScenery(reg);
  RegisterInterface(reg);
  RegisterSounds(reg);

  // Duplicate ids would silently overwrite each other: refuse them.
  {
    std::map<std::string, int> seen;
    for (auto& p : reg.pictures) seen[p.id]++;
    for (auto& s : reg.sounds) seen[s.id]++;
    for (auto& [id, n] : seen)
      if (n > 1) {
        LogError("duplicate id " + id);
        return 1;
      }
  }

  std::error_code ec;
  fs::create_directories(out / "pictures", ec);
  fs::create_directories(out / "sounds", ec);
  fs::remove(out / "catalog.json", ec);  // a failed run must not leave an old stamp behind

  auto wanted = [&](const std::string& id) { return only.empty() || id.rfind(only, 0) == 0; };
  std::vector<size_t> picIdx, sndIdx;
  for (size_t i = 0; i < reg.pictures.size(); ++i)
    if (wanted(reg.pictures[i].id)) picIdx.push_back(i);
  for (size_t i = 0; i < reg.sounds.size(); ++i)
    if (wanted(reg.sounds[i].id)) sndIdx.push_back(i);

  std::vector<std::array<int, 4>> boxes(reg.pictures.size(), {0, 0, 0, 0});
  std::vector<double> seconds(reg.sounds.size(), 0);
  std::vector<std::string> exts(reg.pictures.size(), "webp");
  double lowestSsim = 1;
  size_t storedBytes = 0, lossy = 0;
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  size_t total = picIdx.size() + sndIdx.size();

  auto worker = [&]() {
    for (;;) {
      size_t k = next.fetch_add(1);
      if (k >= total) return;
      if (k < sndIdx.size()) {  // sounds first: the long music starts early
        const SoundDef& s = reg.sounds[sndIdx[k]];
        std::vector<float> data = s.synth();
        fs::path p = out / "sounds" / (s.id + ".ogg");
        fs::create_directories(p.parent_path(), ec);
        if (data.empty() || !WriteOgg(p, data, s.channels)) {
          LogError("cannot write sound " + s.id);
          failed = true;
        }
        seconds[sndIdx[k]] = double(data.size()) / s.channels / 44100.0;
        continue;
      }
      const PicDef& d = reg.pictures[picIdx[k - sndIdx.size()]];
      cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.w, d.h);
      cairo_t* cr = cairo_create(surf);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
      d.draw(cr);
      if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        LogError("cairo error in " + d.id + ": " + cairo_status_to_string(cairo_status(cr)));
        failed = true;
      }
      cairo_destroy(cr);
      cairo_surface_flush(surf);
      auto box = d.opaque ? std::array<int, 4>{0, 0, d.w, d.h} : Bbox(surf);
      if (DesktopIcon(d) && box[2] > 0) box = {0, 0, d.w, d.h};
      boxes[picIdx[k - sndIdx.size()]] = box;
      if (box[2] == 0) {
        LogError("picture " + d.id + " is empty");
        failed = true;
      }
      if (box[2] > 0) {
        const Rgba pixels = BoxPixels(surf, d.opaque, box);
        Encoded e = lossless || DesktopIcon(d) ? EncodePng(pixels, d.opaque) : EncodeWebp(pixels, d.opaque);
        const size_t at = picIdx[k - sndIdx.size()];
        exts[at] = e.ext;
        fs::path p = out / "pictures" / (d.id + "." + e.ext);
        fs::create_directories(p.parent_path(), ec);
        if (!e.error.empty()) {
          LogError("cannot encode " + d.id + ": " + e.error);
          failed = true;
        } else if (e.ssim < kMinSsim) {
          LogError("picture " + d.id + " changes as stored (SSIM " + std::to_string(e.ssim) + ", at least " +
                   std::to_string(kMinSsim) + " wanted)");
          failed = true;
        } else if (!WriteBytes(p, e.bytes)) {
          LogError("cannot write " + p.string());
          failed = true;
        }
        // A stale file of the other kind would ship beside the new one.
        fs::remove(out / "pictures" / (d.id + (e.ext == "png" ? ".webp" : ".png")), ec);
        std::lock_guard<std::mutex> l(gLogMutex);
        lowestSsim = std::min(lowestSsim, e.ssim);
        storedBytes += e.bytes.size();
        lossy += e.quality >= 0;
      }
      cairo_surface_destroy(surf);
    }
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < jobs; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (failed) return 1;

  if (!sheets.empty()) {
    fs::create_directories(sheets, ec);
    std::map<std::string, std::array<int, 4>> boxById;
    for (size_t i : picIdx) boxById[reg.pictures[i].id] = boxes[i];
    if (!WriteSheets(reg, boxById, sheets, jobs)) return 1;
  }

  if (!only.empty()) return 0;  // a partial run leaves no catalogue: it is not a build
  nlohmann::json cat;
  cat["pictures"] = nlohmann::json::object();
  cat["sounds"] = nlohmann::json::object();
  cat["fonts"] = nlohmann::json::object();
  if (!fonts.empty()) fs::create_directories(out / "fonts", ec);
  for (const auto& [id, file] : fonts) {
    const std::string rel = "fonts/" + id + FontExtension(file);
    fs::copy_file(file, out / rel, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      LogError("cannot copy font " + file.string() + ": " + ec.message());
      return 1;
    }
    // A copy of the other kind, left by an earlier font of this id, would ship beside the new one.
    fs::remove(out / ("fonts/" + id + (rel.ends_with(".otf") ? ".ttf" : ".otf")), ec);
    cat["fonts"][id] = {{"file", rel}};
  }
  for (size_t i = 0; i < reg.pictures.size(); ++i) {
    const auto& d = reg.pictures[i];
    const auto& b = boxes[i];
    cat["pictures"][d.id] = {
        {"file", "pictures/" + d.id + "." + exts[i]}, {"w", d.w}, {"h", d.h}, {"bbox", {b[0], b[1], b[2], b[3]}}};
  }
  for (size_t i = 0; i < reg.sounds.size(); ++i) {
    const auto& s = reg.sounds[i];
    cat["sounds"][s.id] = {{"file", "sounds/" + s.id + ".ogg"}, {"seconds", std::round(seconds[i] * 1000) / 1000}};
  }
  fs::path tmp = out / "catalog.json.tmp";
  {
    std::ofstream f(tmp);
    f << cat.dump(1) << "\n";
    if (!f) {
      LogError("cannot write catalog");
      return 1;
    }
  }
  fs::rename(tmp, out / "catalog.json", ec);
  if (ec) {
    LogError("cannot write catalog: " + ec.message());
    return 1;
  }
  cairo_debug_reset_static_data();
  std::cout << "artgen: " << reg.pictures.size() << " pictures (" << storedBytes / 1000 << " kB, " << lossy
            << " lossy, lowest SSIM " << lowestSsim << "), " << reg.sounds.size() << " sounds -> " << out.string()
            << "\n";
  return 0;
}

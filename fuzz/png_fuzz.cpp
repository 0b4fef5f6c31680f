// The game's PNG paths on pictures made from the input. The input describes a picture (its header, then
// chunks: compressed scanlines, raw picture data, a palette, transparency, a text, any other chunk) and the
// target writes it as a PNG with every length and checksum right, unless the input asks for one to be
// wrong. So the decoder gets past its own checks and what the fuzzer explores is our code around it:
//   - the pixel limits: a picture over the limit is refused, one within it decodes to exactly its header's
//     size and four bytes a pixel;
//   - the chunk walk: a look text written before the end chunk of a sound file is found, whole, wherever the
//     other chunks stand; nothing found is over the limit or holds a NUL;
//   - what is done with a decoded picture: kept as an opaque lookbook picture or shared with its look
//     written in, it reads back with the same pixels and the same text.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/services/Png.h"
#include "platform/services/PngText.h"

using namespace sd;

namespace {

constexpr const char* kKeyword = "StyleDuel look";
constexpr size_t kMaxText = 2048;
// The limits the game decodes with (a lookbook picture, a downloaded icon, the default) and small ones.
constexpr std::array<size_t, 6> kLimits = {1, 64, 4096, 512u * 512u, 1024u * 1024u, 4096u * 4096u};

struct Input {
  const uint8_t* p;
  size_t n;
  bool empty() const { return n == 0; }
  uint8_t Byte() {
    if (!n) return 0;
    --n;
    return *p++;
  }
  uint16_t U16() { return uint16_t(Byte() << 8 | Byte()); }
  std::string Bytes(size_t k) {
    k = std::min(k, n);
    std::string out(reinterpret_cast<const char*>(p), k);
    p += k;
    n -= k;
    return out;
  }
};

void Put32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xFF);
}

// Colour types with their allowed bit depths, and the samples a pixel has.
struct Format {
  uint8_t colour, depth, samples;
};
constexpr std::array<Format, 15> kFormats = {{{0, 1, 1},
                                              {0, 2, 1},
                                              {0, 4, 1},
                                              {0, 8, 1},
                                              {0, 16, 1},
                                              {2, 8, 3},
                                              {2, 16, 3},
                                              {3, 1, 1},
                                              {3, 2, 1},
                                              {3, 4, 1},
                                              {3, 8, 1},
                                              {4, 8, 2},
                                              {4, 16, 2},
                                              {6, 8, 4},
                                              {6, 16, 4}}};

class Writer {
 public:
  std::string png;
  bool broken = false;  // a checksum was written wrong
  void Chunk(const char* type, const std::string& data, bool wrongChecksum = false) {
    Put32(png, uint32_t(data.size()));
    const size_t from = png.size();
    png.append(type, 4);
    png += data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + from), uInt(png.size() - from));
    if (wrongChecksum) {
      crc ^= 1;
      broken = true;
    }
    Put32(png, uint32_t(crc));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  Input in{data, size};
  const uint8_t flags = in.Byte();
  const size_t limit = kLimits[(flags >> 1) % kLimits.size()];
  const bool signature = !(flags & 0x80);
  // Up to 128 × 128: past the small limits, and quick enough to compress for every input.
  const uint32_t width = 1 + in.U16() % 128, height = 1 + in.U16() % 128;
  const Format format = kFormats[in.Byte() % kFormats.size()];
  const uint8_t interlace = flags & 1;

  Writer w;
  if (signature) w.png = std::string("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  ihdr += char(format.depth);
  ihdr += char(format.colour);
  ihdr += '\0';
  ihdr += '\0';
  ihdr += char(interlace);
  w.Chunk("IHDR", ihdr);

  // The look text we wrote before the end chunk, with every chunk before it whole: what the walk must find.
  std::optional<std::string> lookText;
  bool ended = false;
  for (int chunks = 0; !in.empty() && chunks < 64; ++chunks) {
    const uint8_t kind = in.Byte();
    const bool wrong = (kind & 0xF0) == 0xF0;
    switch (kind % 8) {
      case 0: {  // scanlines, compressed: each row a filter byte, then its bytes from the input, repeated
        const size_t rowBytes = (size_t(width) * format.samples * format.depth + 7) / 8;
        const std::string seed = in.Bytes(in.Byte());
        std::string raw;
        const size_t rows = interlace ? height * 2 : height;  // roughly what the seven passes take
        for (size_t r = 0; r < rows && raw.size() < (1u << 18); ++r) {
          raw += char(seed.empty() ? 0 : uint8_t(seed[r % seed.size()]) % 5);
          for (size_t b = 0; b < rowBytes; ++b) raw += seed.empty() ? '\0' : seed[(r + b) % seed.size()];
        }
        uLongf packedSize = compressBound(uLong(raw.size()));
        std::string packed(packedSize, '\0');
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                      uLong(raw.size()), 1) != Z_OK)
          break;
        packed.resize(packedSize);
        // Split in two chunks at an input-chosen point: the decoder must join them.
        const size_t cut = in.Byte() * packed.size() / 256;
        w.Chunk("IDAT", packed.substr(0, cut), wrong);
        w.Chunk("IDAT", packed.substr(cut));
        break;
      }
      case 1: w.Chunk("IDAT", in.Bytes(in.U16() % 4096), wrong); break;
      case 2: w.Chunk("PLTE", in.Bytes(3 * (in.Byte() % 257)), wrong); break;
      case 3: w.Chunk("tRNS", in.Bytes(in.Byte()), wrong); break;
      case 4: {  // a text: ours or another keyword
        const bool ours = kind & 0x10;
        std::string text = in.Bytes(in.U16() % (kMaxText + 64));
        std::erase(text, '\0');
        const std::string keyword = ours ? std::string(kKeyword) : "Comment";
        w.Chunk("tEXt", keyword + '\0' + text, wrong);
        if (ours && !lookText && !ended && !w.broken && signature) lookText = text;
        break;
      }
      case 5: {  // any chunk at all
        std::string type = in.Bytes(4);
        type.resize(4, 'x');
        // Not one the walk reads: those are written on purpose above.
        if (type == "IEND" || type == "tEXt") type[0] = 'q';
        // A type of anything but letters is a damaged chunk to the walk, as a wrong checksum is.
        if (!std::all_of(type.begin(), type.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
          w.broken = true;
        w.Chunk(type.c_str(), in.Bytes(in.Byte()), wrong);
        break;
      }
      case 6: {
        static constexpr const char* kAncillary[] = {"gAMA", "cHRM", "sRGB", "bKGD", "pHYs", "sBIT", "tIME", "zTXt"};
        w.Chunk(kAncillary[(kind >> 3) % 8], in.Bytes(in.Byte() % 32), wrong);
        break;
      }
      case 7:
        w.Chunk("IEND", "");
        ended = true;
        break;
    }
  }
  if (!ended && !(flags & 0x40)) w.Chunk("IEND", "");
  const std::span<const uint8_t> png(reinterpret_cast<const uint8_t*>(w.png.data()), w.png.size());

  // The chunk walk.
  const PngText::ReadResult found = PngText::Find(png, kKeyword, kMaxText);
  if (found.status == PngText::Status::Found) {
    fuzz::Check(found.text.size() <= kMaxText, "a found text is within the limit");
    fuzz::Check(found.text.find('\0') == std::string::npos, "a found text holds no NUL");
  }
  if (lookText) {
    if (lookText->size() <= kMaxText)
      fuzz::Check(found.status == PngText::Status::Found && found.text == *lookText,
                  "a whole look text before the end chunk is found as written");
    else
      fuzz::Check(found.status == PngText::Status::TooLong, "a look text over the limit is refused as too long");
  }

  // The pixel limit.
  std::string error;
  auto image = Png::Decode(png, &error, limit);
  if (size_t(width) * height > limit) fuzz::Check(!image, "a picture over the limit is refused");
  if (!image) return 0;
  fuzz::Check(image->width == int(width) && image->height == int(height), "a decoded picture has its header's size");
  fuzz::Check(image->pixels.size() == size_t(width) * height * 4, "RGBA, four bytes a pixel");

  // Kept as a lookbook picture (opaque) and shared with its look written in.
  auto opaque = Png::Encode(*image, Png::Channels::Rgb, &error);
  fuzz::Check(!opaque.empty(), "a decoded picture encodes without its alpha");
  auto kept = Png::Decode(opaque, &error, limit);
  fuzz::Check(kept && kept->width == image->width && kept->height == image->height, "a kept picture decodes");
  for (size_t i = 0; i < image->pixels.size(); i += 4)
    fuzz::Check(kept->pixels[i] == image->pixels[i] && kept->pixels[i + 1] == image->pixels[i + 1] &&
                    kept->pixels[i + 2] == image->pixels[i + 2] && kept->pixels[i + 3] == 255,
                "a kept picture has the same colours, opaque");
  const std::string look = found.status == PngText::Status::Found ? found.text : "styleduel-look/1;CasualMode";
  auto shared = PngText::Insert(Png::Encode(*image), kKeyword, look, &error);
  fuzz::Check(!shared.empty(), "a decoded picture can carry a look");
  const PngText::ReadResult back = PngText::Find(shared, kKeyword, kMaxText);
  fuzz::Check(back.status == PngText::Status::Found && back.text == look, "a shared picture's look reads back");
  auto again = Png::Decode(shared, &error, limit);
  fuzz::Check(again && again->pixels == image->pixels, "a shared picture has the same pixels");
  return 0;
}

/*
 * Stores a keyword and its text in a PNG as a tEXt chunk and finds it again, working on the raw
 * bytes without libpng. Insert splices a new chunk in behind the header and leaves the other bytes
 * as they were. Find walks chunk by chunk from the signature, checking bounds, type and checksum
 * before it looks at the contents. Both share the big-endian and CRC helpers.
 */
#include "platform/services/PngText.h"

#include <array>
#include <cstring>

namespace sd::PngText {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The format caps a chunk's length at 2^31 - 1.
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFFu;

// Returns the running value without the final inversion, so callers XOR the result with 0xFFFFFFFF
// before storing or comparing it. The table is built once, on the first call.
std::uint32_t Crc(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0xFFFFFFFFu) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc;
}

std::uint32_t ReadU32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Highest byte first, as PNG stores its numbers: 13 becomes 0, 0, 0, 13.
  for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

bool HasSignature(std::span<const std::uint8_t> png) {
  return png.size() >= kSignature.size() && std::memcmp(png.data(), kSignature.data(), kSignature.size()) == 0;
}

bool IsChunkType(const std::uint8_t* t) {
  for (int i = 0; i < 4; ++i)
    if (!((t[i] >= 'A' && t[i] <= 'Z') || (t[i] >= 'a' && t[i] <= 'z'))) return false;
  return true;
}

}  // namespace

bool IsKeyword(std::string_view k) {
  if (k.empty() || k.size() > 79 || k.front() == ' ' || k.back() == ' ') return false;
  for (size_t i = 0; i < k.size(); ++i) {
    // Plain char may be signed, which would make Latin-1 letters negative and fail the range test
    // below.
    const auto c = static_cast<unsigned char>(k[i]);
    if (!((c >= 32 && c <= 126) || c >= 161)) return false;
    if (c == ' ' && i > 0 && k[i - 1] == ' ') return false;
  }
  return true;
}

std::vector<std::uint8_t> Insert(std::span<const std::uint8_t> png, std::string_view keyword, std::string_view text,
                                 std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::vector<std::uint8_t>{};
  };
  if (!IsKeyword(keyword)) return fail("not a PNG text keyword");
  if (text.find('\0') != std::string_view::npos) return fail("PNG text may not hold a NUL");
  // The header chunk is always first and always 13 bytes: 8 signature + 4 length + 4 type + 13 + 4 crc.
  constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
  // The order counts: the signature and size tests come first, so the reads at offsets 8 and 12
  // stay inside the buffer.
  if (!HasSignature(png) || png.size() < kHeaderEnd || ReadU32(png.data() + 8) != 13 ||
      std::memcmp(png.data() + 12, "IHDR", 4) != 0)
    return fail("not a PNG file");
  // Keyword, one NUL as separator, then text: 5 + 1 + 10 gives 16 bytes of data and a chunk of 28
  // with length, type and checksum.
  const size_t dataSize = keyword.size() + 1 + text.size();
  if (dataSize > kMaxChunk) return fail("PNG text too long");
  std::vector<std::uint8_t> chunk;
  chunk.reserve(dataSize + 12);
  PutU32(chunk, std::uint32_t(dataSize));
  for (char c : std::string_view("tEXt")) chunk.push_back(std::uint8_t(c));
  chunk.insert(chunk.end(), keyword.begin(), keyword.end());
  chunk.push_back(0);
  chunk.insert(chunk.end(), text.begin(), text.end());
  // The checksum covers type and data but not the length, hence the skip of 4 bytes.
  PutU32(chunk, Crc(std::span(chunk).subspan(4)) ^ 0xFFFFFFFFu);

  std::vector<std::uint8_t> out(png.begin(), png.begin() + kHeaderEnd);
  out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), png.begin() + kHeaderEnd, png.end());
  return out;
}

ReadResult Find(std::span<const std::uint8_t> png, std::string_view keyword, std::size_t maxText) {
  ReadResult r;
  if (!HasSignature(png)) {
    r.status = Status::NotPng;
    r.error = "not a PNG file";
    return r;
  }
  size_t at = kSignature.size();
  bool first = true;
  while (true) {
    // at never passes the end, so the subtraction cannot wrap: the signature test guarantees 8
    // bytes, and each step stays within the length checked below. Twelve bytes is the smallest
    // chunk, one without data.
    if (png.size() - at < 12) {
      r.status = Status::Damaged;
      r.error = "the file ends inside a chunk";
      return r;
    }
    const std::uint32_t length = ReadU32(png.data() + at);
    const std::uint8_t* type = png.data() + at + 4;
    // Comparing with what is left, rather than adding length to at, rules out overflow: with 40
    // bytes left, a length of up to 28 passes.
    if (length > kMaxChunk || length > png.size() - at - 12 || !IsChunkType(type) ||
        (first && std::memcmp(type, "IHDR", 4) != 0)) {
      r.status = Status::Damaged;
      r.error = "a chunk is damaged";
      return r;
    }
    const auto body = png.subspan(at + 4, size_t(length) + 4);  // type and data, as the checksum covers them
    if ((Crc(body) ^ 0xFFFFFFFFu) != ReadU32(png.data() + at + 8 + length)) {
      r.status = Status::Damaged;
      r.error = "a chunk's checksum is wrong";
      return r;
    }
    // Anything behind the end chunk is ignored. The test comes after the checksum, so a broken end
    // chunk still counts as Damaged.
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "tEXt", 4) == 0) {
      const auto data = png.subspan(at + 8, length);
      const std::string_view all(reinterpret_cast<const char*>(data.data()), data.size());
      const size_t nul = all.find('\0');
      // A tEXt chunk without a separator is passed over like one with another keyword.
      if (nul != std::string_view::npos && all.substr(0, nul) == keyword) {
        const std::string_view text = all.substr(nul + 1);
        // The format allows no NUL inside the text: one there is not a text this game wrote.
        if (text.find('\0') != std::string_view::npos) {
          r.status = Status::Damaged;
          r.error = "the text holds a NUL";
          return r;
        }
        // The first chunk with the keyword decides: when its text is too long, later ones are not
        // tried. A text of exactly maxText bytes is accepted.
        if (text.size() > maxText) {
          r.status = Status::TooLong;
          r.error = "the text is longer than " + std::to_string(maxText) + " bytes";
          return r;
        }
        r.status = Status::Found;
        r.text = std::string(text);
        return r;
      }
    }
    first = false;
    // From the signature at 8, a 13-byte header moves at to 33, the place where Insert puts its
    // chunk.
    at += size_t(length) + 12;
  }
  r.status = Status::Missing;
  r.error = "no text named " + std::string(keyword);
  return r;
}

}  // namespace sd::PngText

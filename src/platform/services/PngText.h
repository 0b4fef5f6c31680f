// Text carried inside a PNG file as a tEXt chunk (keyword, then Latin-1 text). Writing adds the chunk to
// bytes the PNG encoder made; reading walks the chunks of any file defensively: every length, type and
// checksum is checked before use, and a text longer than the caller's limit is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sd::PngText {

// Keywords are 1 to 79 printable Latin-1 characters (no leading, trailing or double spaces).
bool IsKeyword(std::string_view keyword);

// A copy of `png` with a tEXt chunk right after the header chunk. Empty (and `error`) when `png` is not a
// PNG, the keyword is not valid or the text holds a NUL.
std::vector<std::uint8_t> Insert(std::span<const std::uint8_t> png, std::string_view keyword, std::string_view text,
                                 std::string* error = nullptr);

enum class Status { Found, NotPng, Damaged, Missing, TooLong };
struct ReadResult {
  Status status = Status::Missing;
  std::string text;   // when Found
  std::string error;  // what went wrong otherwise
};
// The text of the first tEXt chunk named `keyword`. Chunks of other kinds and keywords are skipped; the walk
// stops at the end chunk. Any chunk whose length runs past the file or whose checksum is wrong before that
// point makes the file Damaged.
ReadResult Find(std::span<const std::uint8_t> png, std::string_view keyword, std::size_t maxText = 4096);

}  // namespace sd::PngText

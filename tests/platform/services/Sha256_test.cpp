#include "platform/services/Sha256.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

TEST(Sha256Hex, KnownVectors) {
  struct Case {
    std::string input;
    const char* hex;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"The quick brown fox jumps over the lazy dog",
       "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // UTF-8 bytes are digested as they are: "é" is C3 A9.
      {"\xc3\xa9", "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"},
      {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 40));
    EXPECT_EQ(Sha256Hex(c.input), c.hex);
    // In parts (cut anywhere, empty parts too), the digest of the whole.
    const std::string_view all(c.input);
    const size_t a = all.size() / 3, b = all.size() - all.size() / 5;
    EXPECT_EQ(Sha256Hex({all.substr(0, a), {}, all.substr(a, b - a), all.substr(b)}), c.hex);
  }
}

}  // namespace
}  // namespace sd

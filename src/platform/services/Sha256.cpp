#include "platform/services/Sha256.h"

#include <openssl/evp.h>

#include "platform/services/Log.h"

namespace sd {

std::string Sha256Hex(std::string_view utf8) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(utf8.data(), utf8.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32) {
    Log::Error("Sha256Hex: libcrypto failed to digest");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(64, '0');
  for (unsigned i = 0; i < 32; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace sd

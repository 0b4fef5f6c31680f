/*
 * Feeds text pieces through one OpenSSL digest context and spells the 32 result bytes as hex.
 */
#include "platform/services/Sha256.h"

#include <openssl/evp.h>

#include "platform/services/Log.h"

namespace sd {

// The braces select the list overload; a bare utf8 would make this function call itself.
std::string Sha256Hex(std::string_view utf8) { return Sha256Hex({utf8}); }

std::string Sha256Hex(std::initializer_list<std::string_view> parts) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1;
  // After a failure ok stays false and the remaining updates are skipped.
  for (std::string_view part : parts) ok = ok && EVP_DigestUpdate(ctx, part.data(), part.size()) == 1;
  ok = ok && EVP_DigestFinal_ex(ctx, digest, &length) == 1 && length == 32;
  EVP_MD_CTX_free(ctx);
  if (!ok) {
    Log::Error("Sha256Hex: libcrypto failed to digest");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(64, '0');
  for (unsigned i = 0; i < 32; ++i) {
    // High four bits first: byte 0x3F becomes "3f".
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0xF];
  }
  return out;
}

}  // namespace sd

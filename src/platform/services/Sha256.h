// SHA-256 of a UTF-8 string (OpenSSL EVP), as 64 lowercase hex digits. Returns an empty string only if
// libcrypto itself fails (logged).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sd {

std::string Sha256Hex(std::string_view utf8);
// The digest of the parts one after the other, as of their concatenation, without building it.
std::string Sha256Hex(std::initializer_list<std::string_view> parts);

}  // namespace sd

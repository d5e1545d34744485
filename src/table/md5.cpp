/*
 * Hashes the bytes with OpenSSL's one-shot digest call and spells the result as lowercase hex.
 */
#include "table/md5.h"

#include <openssl/evp.h>

#include <array>

#include "table/table_error.h"

namespace tabfile {

std::string md5Hex(std::span<const std::uint8_t> bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int digestLength = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digestLength, EVP_md5(), nullptr) !=
      1) {
    throw TableError("MD5 digest failed: the crypto library has no usable MD5");
  }
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digestLength);
  for (unsigned int i = 0; i < digestLength; ++i) {
    // The high half of the byte goes first: 0x3A gives 3 and then 10, written as "3a".
    hex += kHexDigits[digest[i] >> 4];
    hex += kHexDigits[digest[i] & 0x0F];
  }
  return hex;
}

}  // namespace tabfile

/*
 * Computes a SHA-256 digest with nettle and spells its bytes as lowercase hexadecimal, high nibble
 * first.
 */
#include "essai/plateforme_memoire.h"

#include <nettle/sha2.h>

#include <cstdint>

namespace vidu::essai {

std::string sha256_hex(std::string_view texte) {
  sha256_ctx contexte;
  sha256_init(&contexte);
  sha256_update(&contexte, texte.size(), reinterpret_cast<const std::uint8_t*>(texte.data()));
  std::uint8_t octets[SHA256_DIGEST_SIZE];
  sha256_digest(&contexte, SHA256_DIGEST_SIZE, octets);
  constexpr char CHIFFRES[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t o : octets) {
    hex += CHIFFRES[o >> 4];
    hex += CHIFFRES[o & 0xF];
  }
  return hex;
}

}  // namespace vidu::essai

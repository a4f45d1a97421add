/*
 * Hashes bytes with Nettle's SHA-256 and writes the 32-byte digest as lowercase hexadecimal. The
 * printed form reuses that text and cuts its first 16 digits for the short fingerprint.
 */
#include "disposition/empreinte.h"

#include <nettle/sha2.h>

#include <array>
#include <cstdint>

namespace vidu::outil {

std::string empreinte_sha256(std::string_view octets) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, octets.size(), reinterpret_cast<const uint8_t*>(octets.data()));
  std::array<uint8_t, SHA256_DIGEST_SIZE> somme{};
  sha256_digest(&ctx, somme.size(), somme.data());
  static constexpr char HEX[] = "0123456789abcdef";
  std::string texte;
  texte.reserve(2 * somme.size());
  // Each byte gives two digits, high nibble first. For example, 0xBA gives « b » then « a », so
  // the 32 bytes make the 64 characters reserved above.
  for (const uint8_t o : somme) {
    texte += HEX[o >> 4];
    texte += HEX[o & 0xF];
  }
  return texte;
}

std::string lignes_empreinte(std::string_view octets) {
  const std::string e = empreinte_sha256(octets);
  return "Empreinte SHA-256 : " + e + "\nEmpreinte courte : " + e.substr(0, 16) + "\n";
}

}  // namespace vidu::outil

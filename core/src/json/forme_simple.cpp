/*
 * Runs two plain-form steps out of line. `entiers` moves the position only after the whole array
 * has matched. `chaine` stays past the opening quote when it declines.
 */
#include "json/forme_simple.h"

#include "commun/texte.h"

namespace vidu::json {

bool FormeSimple::entiers(int32_t* sortie, size_t n) {
  const char* p = lex_.blancs_depuis(lex_.t_ + lex_.i_);
  if (n == 0 || p == fin() || *p != '[') return false;
  p = entiers_depuis(p, sortie, n);
  if (p == nullptr) return false;
  lex_.i_ = static_cast<size_t>(p - lex_.t_);
  return true;
}

bool FormeSimple::chaine(std::string_view& sortie) {
  if (!car('"')) return false;
  const size_t debut = lex_.i_;
  unsigned haut = 0;  // any byte from 0x80: the text is checked as UTF-8
  lex_.i_ = lex_.prochain_special(lex_.i_, haut);
  if (lex_.i_ >= lex_.n_ || lex_.t_[lex_.i_] != '"') return false;
  sortie = std::string_view(lex_.t_ + debut, lex_.i_ - debut);
  ++lex_.i_;
  // The UTF-8 check is paid only when `prochain_special` reported a byte from 0x80 inside the
  // string.
  return (haut & 0x80) == 0 || utf8_valide(sortie);
}

}  // namespace vidu::json

/*
 * Parses text typed into workbook cells and formats values back into the forms these parsers
 * accept. Each reader first trims the text, then tries a strict local parser named lire. On
 * failure it returns a French message quoting the trimmed text. indice_lettre_o retries that same
 * parser with every O or o replaced by a zero, so the hint is added only when that substitution
 * would have made the cell valid. Signs, exponents and inner spaces are turned away by digit
 * checks before any number conversion.
 */
#include "disposition/cellules.h"

#include <algorithm>

#include "commun/texte.h"
#include "json/nombres.h"

namespace vidu::outil {

namespace {

constexpr std::string_view TIRET_COURT = "\xE2\x80\x93";  // en dash
constexpr std::string_view TIRET_LONG = "\xE2\x80\x94";   // em dash

// An empty view fails, so "12-" has an empty upper bound and gives no range.
bool chiffres(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only unsigned digits pass; lire_entier_signe then keeps the 32-bit range, so "99999999999" is
// refused.
std::optional<int32_t> naturel(std::string_view t) {
  t = rogner(t);
  if (!chiffres(t)) return std::nullopt;
  return lire_entier_signe(t);
}

// Two naturals around one hyphen or en dash: « 12-14 », « 12 – 14 ».
std::optional<Plage> deux_bornes(std::string_view t) {
  // The scan starts at 1 so a leading hyphen never splits: "-3" gives no range. The first dash
  // decides, so in "12-14-16" the right part "14-16" fails naturel.
  for (std::size_t i = 1; i < t.size(); ++i) {
    std::size_t longueur = 0;
    if (t[i] == '-') longueur = 1;
    if (t.substr(i).starts_with(TIRET_COURT)) longueur = TIRET_COURT.size();
    if (longueur == 0) continue;
    const auto a = naturel(t.substr(0, i));
    const auto b = naturel(t.substr(i + longueur));
    if (!a || !b) return std::nullopt;
    return Plage{*a, *b};
  }
  return std::nullopt;
}

std::string cite(std::string_view texte) { return "« " + std::string(texte) + " »"; }

// A letter O typed for a zero is the commonest slip: say so when it explains the fault.
template <class Lire>
std::string indice_lettre_o(std::string_view texte, Lire lire) {
  std::string essai(texte);
  bool change = false;
  for (char& c : essai) {
    if (c == 'O' || c == 'o') {
      c = '0';
      change = true;
    }
  }
  // The hint is empty both when there was no O to replace and when replacing it still fails to
  // parse.
  return change && lire(essai) ? " (lettre O à la place d'un zéro ?)" : "";
}

}  // namespace

Resultat<std::optional<Plage>, FauteCellule> lire_plage(std::string_view texte) {
  const std::string_view t = rogner(texte);
  // A lone hyphen, en dash or em dash means no value, like an empty cell.
  if (t.empty() || t == "-" || t == TIRET_COURT || t == TIRET_LONG) {
    return std::optional<Plage>{};
  }
  const auto lire = [](std::string_view x) -> std::optional<Plage> {
    // A single natural is tried first, so "12" gives {12, 12}.
    if (const auto n = naturel(x)) return Plage{*n, *n};
    return deux_bornes(rogner(x));
  };
  if (const auto p = lire(t)) return std::optional<Plage>{*p};
  return echec(cite(t) + " n'est ni une note brute ni une plage de notes brutes (comme « 12-14 »)" +
               indice_lettre_o(t, lire));
}

Resultat<int32_t, FauteCellule> lire_entier(std::string_view texte) {
  const std::string_view t = rogner(texte);
  if (t.empty()) return echec(std::string(CELLULE_VIDE));
  const auto lire = [](std::string_view x) -> std::optional<int32_t> {
    // At most one leading minus is allowed; "+5" fails the digit check.
    const std::string_view chiffres_seuls = x.starts_with('-') ? x.substr(1) : x;
    if (!chiffres(chiffres_seuls)) return std::nullopt;
    return lire_entier_signe(x);
  };
  if (const auto n = lire(t)) return *n;
  return echec(cite(t) + " n'est pas un nombre entier" + indice_lettre_o(t, lire));
}

Resultat<normes::Intervalle, FauteCellule> lire_intervalle(std::string_view texte) {
  const std::string_view t = rogner(texte);
  if (t.empty()) return echec(std::string(CELLULE_VIDE));
  const auto lire = [](std::string_view x) { return deux_bornes(rogner(x)); };
  if (const auto p = lire(t)) return normes::Intervalle{p->min, p->max};
  return echec(cite(t) + " n'est pas un intervalle (comme « 85-95 »)" + indice_lettre_o(t, lire));
}

Resultat<double, FauteCellule> lire_decimal(std::string_view texte) {
  const std::string_view t = rogner(texte);
  if (t.empty()) return echec(std::string(CELLULE_VIDE));
  const auto lire = [](std::string_view x) -> std::optional<double> {
    const bool negatif = x.starts_with('-');
    std::string s(negatif ? x.substr(1) : x);
    // Only the first comma or point becomes a point. A second one stays and fails the fraction
    // check, as in "3,5,1". "3," has an empty fraction and ",5" an empty integer part, so both
    // fail.
    const std::size_t virgule = s.find_first_of(",.");
    if (virgule != std::string::npos) s[virgule] = '.';
    const std::string_view entiere = std::string_view(s).substr(0, virgule);
    const bool fraction_ok =
        virgule == std::string::npos || chiffres(std::string_view(s).substr(virgule + 1));
    // At most 300 integer digits reach the conversion.
    if (!chiffres(entiere) || !fraction_ok || entiere.size() > 300) return std::nullopt;
    const double valeur = json::valeur_nombre_json(s);
    // The sign is applied after conversion, so "-0" gives negative zero.
    return negatif ? -valeur : valeur;
  };
  if (const auto x = lire(t)) return *x;
  return echec(cite(t) + " n'est pas un nombre (comme « 3,5 »)" + indice_lettre_o(t, lire));
}

FauteCellule faute_date(std::string_view montre) {
  return "le tableur a changé ce que vous avez tapé en date (" + cite(montre) +
         ") ; mettez la case au format texte et retapez la valeur";
}

std::string ecrire_plage(int32_t min, int32_t max) {
  // Equal bounds are written as one number, which lire_plage reads back as {n, n}.
  if (min == max) return std::to_string(min);
  return std::to_string(min) + "-" + std::to_string(max);
}

std::string ecrire_intervalle(const normes::Intervalle& i) {
  return std::to_string(i[0]) + "-" + std::to_string(i[1]);
}

std::string ecrire_decimal(double x) {
  std::string texte = json::ecrire_f64(x);
  // ecrire_f64 writes a decimal point; the comma replaces it so that lire_decimal reads the result
  // back to the same double.
  std::replace(texte.begin(), texte.end(), '.', ',');
  return texte;
}

}  // namespace vidu::outil

#include "json/erreur.h"

#include <cstdio>

#include "commun/selon.h"
#include "json/imprimable.h"

namespace vidu::json {

namespace {

std::string_view phrase(Faute faute) {
  switch (faute) {
    case Faute::FinDansListe: return "EOF while parsing a list";
    case Faute::FinDansObjet: return "EOF while parsing an object";
    case Faute::FinDansChaine: return "EOF while parsing a string";
    case Faute::FinDansValeur: return "EOF while parsing a value";
    case Faute::DeuxPointsAttendus: return "expected `:`";
    case Faute::VirguleOuCrochetAttendu: return "expected `,` or `]`";
    case Faute::VirguleOuAccoladeAttendue: return "expected `,` or `}`";
    case Faute::IdentAttendu: return "expected ident";
    case Faute::ValeurAttendue: return "expected value";
    case Faute::EchappementInvalide: return "invalid escape";
    case Faute::NombreInvalide: return "invalid number";
    case Faute::NombreHorsLimites: return "number out of range";
    case Faute::PointDeCodeInvalide: return "invalid unicode code point";
    case Faute::CaractereDeControle:
      return "control character (\\u0000-\\u001F) found while parsing a string";
    case Faute::CleNonChaine: return "key must be a string";
    case Faute::SubstitutIsole: return "lone leading surrogate in hex escape";
    case Faute::FinEchappementHexa: return "unexpected end of hex escape";
    case Faute::VirguleFinale: return "trailing comma";
    case Faute::CaracteresEnTrop: return "trailing characters";
    case Faute::ProfondeurExcedee: return "recursion limit exceeded";
  }
  // Reached only for a value outside the listed enumerators, which gets an empty sentence.
  return "";
}

// Gives the kind of the value met. Booleans and numbers carry their detail in backticks, and
// strings go through `citer`: the decoded text a"b shows as string "a\"b".
std::string rencontree(const Rencontree& r) {
  using G = Rencontree::Genre;
  switch (r.genre) {
    case G::Nul: return "null";
    case G::Booleen: return "boolean `" + r.detail + "`";
    case G::Entier: return "integer `" + r.detail + "`";
    case G::Flottant: return "floating point `" + r.detail + "`";
    case G::Chaine: return "string " + citer(r.detail);
    case G::Sequence: return "sequence";
    case G::Table: return "map";
  }
  return "";
}

// The sentence of the fault, without its place.
std::string formuler(const Defaut& defaut) {
  return std::visit(
      Selon{
          [](Faute f) { return std::string(phrase(f)); },
          [](const ChampManquant& c) { return "missing field `" + c.champ + "`"; },
          [](const ChampEnDouble& c) { return "duplicate field `" + c.champ + "`"; },
          [](const TypeInvalide& t) {
            return "invalid type: " + rencontree(t.rencontree) + ", expected " +
                   std::string(t.attendu);
          },
          [](const ValeurInvalide& v) {
            return "invalid value: " + rencontree(v.rencontree) + ", expected " +
                   std::string(v.attendu);
          },
          [](const LongueurInvalide& l) {
            return "invalid length " + std::to_string(l.longueur) + ", expected " +
                   std::string(l.attendu);
          },
      },
      defaut);
}

// Next code point of well-formed UTF-8 (the reader refuses anything else).
uint32_t point_suivant(std::string_view s, size_t& i) {
  // The lead byte fixes the length and keeps its payload bits, then each continuation byte adds
  // six bits. For "é" (0xC3 0xA9): 0xC3 is at least 0xC0, so the length is 2 and the payload is
  // 0xC3 & 0x1F = 0x03. Adding the next byte gives (0x03 << 6) | 0x29 = 0xE9. `i` ends past every
  // byte used.
  const auto c = static_cast<unsigned char>(s[i]);
  int longueur = 1;
  uint32_t point = c;
  if (c >= 0xF0) {
    longueur = 4;
    point = c & 0x07u;
  } else if (c >= 0xE0) {
    longueur = 3;
    point = c & 0x0Fu;
  } else if (c >= 0xC0) {
    longueur = 2;
    point = c & 0x1Fu;
  }
  ++i;
  // The `i < s.size()` test stops a sequence cut short by the end of the text, which yields only
  // the bits read and never reads past the view.
  for (int k = 1; k < longueur && i < s.size(); ++k, ++i) {
    point = (point << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
  }
  return point;
}

}  // namespace

std::string citer(std::string_view texte) {
  std::string sortie = "\"";
  size_t i = 0;
  while (i < texte.size()) {
    const size_t debut = i;
    const uint32_t point = point_suivant(texte, i);
    switch (point) {
      case 0: sortie += "\\0"; continue;
      case '\t': sortie += "\\t"; continue;
      case '\r': sortie += "\\r"; continue;
      case '\n': sortie += "\\n"; continue;
      case '\\': sortie += "\\\\"; continue;
      case '"': sortie += "\\\""; continue;
      default: break;
    }
    if (etend_grapheme(point) || !est_imprimable(point)) {
      char tampon[16];
      std::snprintf(tampon, sizeof tampon, "\\u{%x}", static_cast<unsigned>(point));
      sortie += tampon;
    } else {
      // Copies the source bytes of the code point as they are, from `debut` to the advanced `i`,
      // rather than re-encoding `point`.
      sortie.append(texte.substr(debut, i - debut));
    }
  }
  sortie += '"';
  return sortie;
}

std::string decrire(std::string_view texte, const ErreurLecture& erreur) {
  std::string sortie = formuler(erreur.defaut);
  // Lines count line feeds only; the column counts the bytes of the line before the offset.
  const size_t index = erreur.index == NON_PLACEE ? texte.size() : std::min(erreur.index, texte.size());
  size_t ligne = 1;
  size_t debut_ligne = 0;
  for (size_t k = 0; k < index; ++k) {
    if (texte[k] == '\n') {
      ++ligne;
      debut_ligne = k + 1;
    }
  }
  sortie += " at line " + std::to_string(ligne) + " column " + std::to_string(index - debut_ligne);
  return sortie;
}

}  // namespace vidu::json

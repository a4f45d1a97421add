/*
 * Implements the general walk over the `Lexeur`: typed readers for `i32`, `u32`, `f64` and text, a
 * whole `Valeur` tree, a value skipped unread, and the commas and closers of arrays and objects.
 * The lexer owns the position and the single recorded error. Each step here returns the result of
 * `faute_au_regard` or `refuser_ici` when it meets a fault, and a caller stops on the first false.
 * Type and value faults read the offending scalar first, so the message can show it. Numbers kept
 * in a `Valeur` keep their source text.
 */
#include "json/lecteur.h"

#include <utility>

#include "json/nombres.h"

namespace vidu::json {

namespace {

// How a number met in place of another kind shows in a type or value fault.
Rencontree nombre_rencontre(const NombreLu& nombre) {
  // Integers show as their decimal digits. A double shows as `ecrire_flottant` renders it.
  switch (nombre.genre) {
    case NombreLu::Genre::NonSigne:
      return {Rencontree::Genre::Entier, std::to_string(nombre.non_signe)};
    case NombreLu::Genre::Signe:
      return {Rencontree::Genre::Entier, std::to_string(nombre.signe)};
    case NombreLu::Genre::Flottant:
      break;
  }
  return {Rencontree::Genre::Flottant, ecrire_flottant(nombre.flottant)};
}

}  // namespace

// On return, `c` holds the next non-blank byte, or a negative value at the end. Before the first
// element no comma is needed, and a closer yields `present == false` without being consumed. For
// "[1,]", the comma after 1 is consumed and `c` becomes ']' with `present` true. `element` then
// reports the trailing comma.
bool Lecteur::separateur(Suite& suite, char fermant, Faute sans_virgule, Faute fin, bool& present,
                         int& c) {
  c = lex_.sauter_blancs();
  if (c == fermant) {
    present = false;
    return true;
  }
  if (c == ',' && !suite.premier) {
    lex_.avancer();
    c = lex_.sauter_blancs();
  } else if (c >= 0) {
    if (!suite.premier) return lex_.faute_au_regard(sans_virgule);
    suite.premier = false;
  } else {
    return lex_.faute_au_regard(fin);
  }
  present = true;
  return true;
}

bool Lecteur::element(Suite& suite, bool& present) {
  int c = 0;
  if (!separateur(suite, ']', Faute::VirguleOuCrochetAttendu, Faute::FinDansListe, present, c)) {
    return false;
  }
  if (!present) return true;
  // A closer seen after a consumed comma. The case of a closer with no comma was settled in
  // `separateur` as `present == false`.
  if (c == ']') return lex_.faute_au_regard(Faute::VirguleFinale);
  if (c < 0) return lex_.faute_au_regard(Faute::FinDansValeur);
  return true;
}

bool Lecteur::cle(Suite& suite, bool& present, std::string_view& cle) {
  int c = 0;
  if (!separateur(suite, '}', Faute::VirguleOuAccoladeAttendue, Faute::FinDansObjet, present, c)) {
    return false;
  }
  if (!present) return true;
  if (c == '"') {
    lex_.avancer();
    return lex_.lire_chaine(cle, tampon_);
  }
  if (c == '}') return lex_.faute_au_regard(Faute::VirguleFinale);
  if (c < 0) return lex_.faute_au_regard(Faute::FinDansValeur);
  // Any byte other than a quote, a closer or the end, including a comma before the first key, is a
  // non-string key.
  return lex_.faute_au_regard(Faute::CleNonChaine);
}

bool Lecteur::deux_points() {
  const int c = lex_.sauter_blancs();
  if (c == ':') {
    lex_.avancer();
    return true;
  }
  return lex_.faute_au_regard(c >= 0 ? Faute::DeuxPointsAttendus : Faute::FinDansObjet);
}

bool Lecteur::fin_tableau(bool reussi) {
  const int c = lex_.sauter_blancs();
  // Fails once a fault is already recorded. If that fault has no place yet, the lexer first steps
  // past a closing bracket, or past a comma and the blanks after it. `placer` then records the
  // place reached.
  if (!reussi) {
    if (lex_.erreur().index == NON_PLACEE) {
      if (c == ']') {
        lex_.avancer();
      } else if (c == ',') {
        lex_.avancer();
        lex_.sauter_blancs();
      }
      lex_.placer();
    }
    return false;
  }
  if (c == ']') {
    lex_.avancer();
    return true;
  }
  // After a successful read only ']' may follow. A comma followed by ']' counts as a trailing
  // comma, and a comma followed by anything else as extra content.
  if (c == ',') {
    lex_.avancer();
    return lex_.faute_au_regard(lex_.sauter_blancs() == ']' ? Faute::VirguleFinale
                                                             : Faute::CaracteresEnTrop);
  }
  return lex_.faute_au_regard(c >= 0 ? Faute::CaracteresEnTrop : Faute::FinDansListe);
}

bool Lecteur::fin_objet(bool reussi) {
  const int c = lex_.sauter_blancs();
  if (!reussi) {
    if (lex_.erreur().index == NON_PLACEE) {
      // Unlike `fin_tableau`, only a closing brace is stepped over before placing, and a comma is
      // not.
      if (c == '}') lex_.avancer();
      lex_.placer();
    }
    return false;
  }
  if (c == '}') {
    lex_.avancer();
    return true;
  }
  if (c == ',') return lex_.faute_au_regard(Faute::VirguleFinale);
  return lex_.faute_au_regard(c >= 0 ? Faute::CaracteresEnTrop : Faute::FinDansObjet);
}

// `englobant` is the innermost open container that has not yet been pushed. `pile` holds the outer
// containers as '[' or '{' bytes. For "[[]]": the first '[' becomes the frame and is then kept in
// `englobant`. The second pushes it and is closed at once as an empty array. The outer frame is
// popped, then closed with `pile` empty, and the walk returns.
bool Lecteur::sauter_valeur() {
  // Open arrays and objects are kept on an explicit stack: any nesting, no recursion.
  std::string pile;
  int englobant = 0;
  for (;;) {
    int c = lex_.sauter_blancs();
    if (c < 0) return lex_.faute_au_regard(Faute::FinDansValeur);
    int cadre = 0;
    const Debut d = debut_de(c);
    switch (d) {
      case Debut::Nul:
      case Debut::Vrai:
      case Debut::Faux:
        if (!litteral(d)) return false;
        break;
      case Debut::Nombre:
        // Steps over the minus sign first, as `lire_nombre_signe` does, so that `sauter_nombre`
        // starts on a digit.
        if (c == '-') lex_.avancer();
        if (!lex_.sauter_nombre()) return false;
        break;
      case Debut::Chaine:
        lex_.avancer();
        if (!lex_.sauter_chaine()) return false;
        break;
      case Debut::Tableau:
      case Debut::Objet:
        if (englobant != 0) pile += static_cast<char>(englobant);
        englobant = 0;
        lex_.avancer();
        cadre = c;
        break;
      case Debut::Autre:
        return lex_.faute_au_regard(Faute::ValeurAttendue);
    }

    bool virgule_permise = true;
    // Right after an opening bracket, no comma is allowed, and only an immediate closer (an empty
    // container) is taken before the first element. After a scalar, the frame to continue is
    // `englobant`, or else the top of `pile`. With neither, the scalar was the whole value.
    if (cadre != 0) {
      virgule_permise = false;
    } else if (englobant != 0) {
      cadre = englobant;
      englobant = 0;
    } else if (!pile.empty()) {
      cadre = pile.back();
      pile.pop_back();
    } else {
      return true;
    }

    for (;;) {
      c = lex_.sauter_blancs();
      if (c == ',' && virgule_permise) {
        lex_.avancer();
        break;
      }
      // Each closer that matches its frame pops the enclosing frame, and a comma or another closer
      // may then follow. A closer of the other kind falls into the fault branch.
      const bool fermeture = (c == ']' && cadre == '[') || (c == '}' && cadre == '{');
      if (!fermeture) {
        if (c < 0) {
          return lex_.faute_au_regard(cadre == '[' ? Faute::FinDansListe : Faute::FinDansObjet);
        }
        if (virgule_permise) {
          return lex_.faute_au_regard(cadre == '[' ? Faute::VirguleOuCrochetAttendu
                                                   : Faute::VirguleOuAccoladeAttendue);
        }
        break;
      }
      lex_.avancer();
      if (pile.empty()) return true;
      cadre = pile.back();
      pile.pop_back();
      virgule_permise = true;
    }

    // Inside an object, each member value must be preceded by a string key and a colon, which are
    // checked here before the loop reads the value.
    if (cadre == '{') {
      c = lex_.sauter_blancs();
      if (c != '"') {
        return lex_.faute_au_regard(c >= 0 ? Faute::CleNonChaine : Faute::FinDansObjet);
      }
      lex_.avancer();
      if (!lex_.sauter_chaine()) return false;
      c = lex_.sauter_blancs();
      if (c != ':') {
        return lex_.faute_au_regard(c >= 0 ? Faute::DeuxPointsAttendus : Faute::FinDansObjet);
      }
      lex_.avancer();
    }
    // The frame in use becomes `englobant` again, so the next container opened pushes it and the
    // next scalar returns to it.
    englobant = cadre;
  }
}

// Literals, strings and numbers are read in full, so their text can be shown. Arrays and objects
// are identified by their first byte only and are not consumed.
bool Lecteur::type_invalide(std::string_view attendu) {
  using G = Rencontree::Genre;
  TypeInvalide erreur{{}, attendu};
  Rencontree& r = erreur.rencontree;
  const int c = lex_.regarder();
  const Debut d = debut_de(c);
  switch (d) {
    case Debut::Nul:
      if (!litteral(d)) return false;
      r.genre = G::Nul;
      break;
    case Debut::Vrai:
    case Debut::Faux:
      if (!litteral(d)) return false;
      r = {G::Booleen, d == Debut::Vrai ? "true" : "false"};
      break;
    case Debut::Chaine: {
      lex_.avancer();
      std::string_view texte;
      if (!lex_.lire_chaine(texte, tampon_)) return false;
      r = {G::Chaine, std::string(texte)};
      break;
    }
    case Debut::Tableau:
      r.genre = G::Sequence;
      break;
    case Debut::Objet:
      r.genre = G::Table;
      break;
    case Debut::Nombre: {
      NombreLu nombre;
      if (!lire_nombre_signe(c, nombre)) return false;
      r = nombre_rencontre(nombre);
      break;
    }
    case Debut::Autre:
      return lex_.faute_au_regard(Faute::ValeurAttendue);
  }
  return lex_.refuser_ici(std::move(erreur));
}

bool Lecteur::litteral(Debut d) {
  return lex_.lire_litteral(d == Debut::Nul ? "null" : d == Debut::Vrai ? "true" : "false");
}

bool Lecteur::lire_nombre_signe(int c, NombreLu& nombre) {
  if (c == '-') {
    lex_.avancer();
    return lex_.lire_nombre(false, nombre);
  }
  return lex_.lire_nombre(true, nombre);
}

// Inlined into each typed reader, as it was written there before.
[[gnu::always_inline]] inline bool Lecteur::lire_nombre_type(NombreLu& nombre,
                                                             std::string_view attendu) {
  int c = 0;
  if (!debut(c)) return false;
  if (!ouvre_un_nombre(c)) return type_invalide(attendu);
  return lire_nombre_signe(c, nombre);
}

bool Lecteur::hors_largeur(const NombreLu& nombre, std::string_view attendu) {
  // A double met where an integer was wanted is of the wrong type; an integer too wide for the
  // wanted one has the wrong value.
  Rencontree r = nombre_rencontre(nombre);
  if (nombre.genre == NombreLu::Genre::Flottant) {
    return lex_.refuser_ici(TypeInvalide{std::move(r), attendu});
  }
  return lex_.refuser_ici(ValeurInvalide{std::move(r), attendu});
}

bool Lecteur::lire_texte(std::string& sortie, std::string_view attendu) {
  int c = 0;
  if (!debut(c)) return false;
  if (c != '"') return type_invalide(attendu);
  lex_.avancer();
  std::string_view texte;
  if (!lex_.lire_chaine(texte, tampon_)) return false;
  sortie.assign(texte);
  return true;
}

bool Lecteur::lire_i32(int32_t& sortie) {
  NombreLu nombre;
  if (!lire_nombre_type(nombre, "i32")) return false;
  switch (nombre.genre) {
    case NombreLu::Genre::NonSigne:
      // A `NonSigne` value above INT32_MAX, e.g. 2147483648, is a value fault. A `Signe` value
      // below INT32_MIN, e.g. -2147483649, is one too. A double is a type fault.
      if (nombre.non_signe > INT32_MAX) return hors_largeur(nombre, "i32");
      sortie = static_cast<int32_t>(nombre.non_signe);
      return true;
    case NombreLu::Genre::Signe:
      if (nombre.signe < INT32_MIN) return hors_largeur(nombre, "i32");
      sortie = static_cast<int32_t>(nombre.signe);
      return true;
    case NombreLu::Genre::Flottant:
      break;
  }
  return hors_largeur(nombre, "i32");
}

bool Lecteur::lire_u32(uint32_t& sortie) {
  NombreLu nombre;
  if (!lire_nombre_type(nombre, "u32")) return false;
  // Any `Signe` value, and any `NonSigne` value above UINT32_MAX, is refused here as a value
  // fault. A double is refused as a type fault.
  if (nombre.genre == NombreLu::Genre::NonSigne && nombre.non_signe <= UINT32_MAX) {
    sortie = static_cast<uint32_t>(nombre.non_signe);
    return true;
  }
  return hors_largeur(nombre, "u32");
}

bool Lecteur::lire_f64(double& sortie) {
  NombreLu nombre;
  if (!lire_nombre_type(nombre, "f64")) return false;
  switch (nombre.genre) {
    // Integers of every width are accepted and converted to double, which rounds those beyond
    // 2^53.
    case NombreLu::Genre::NonSigne: sortie = static_cast<double>(nombre.non_signe); break;
    case NombreLu::Genre::Signe: sortie = static_cast<double>(nombre.signe); break;
    case NombreLu::Genre::Flottant: sortie = nombre.flottant; break;
  }
  return true;
}

bool Lecteur::lire_valeur(Valeur& sortie) {
  int c = 0;
  if (!debut(c)) return false;
  const Debut d = debut_de(c);
  switch (d) {
    case Debut::Nul:
      if (!litteral(d)) return false;
      sortie.v = std::monostate{};
      return true;
    case Debut::Vrai:
    case Debut::Faux:
      if (!litteral(d)) return false;
      sortie.v = d == Debut::Vrai;
      return true;
    case Debut::Chaine: {
      lex_.avancer();
      std::string_view texte;
      if (!lex_.lire_chaine(texte, tampon_)) return false;
      sortie.v = std::string(texte);
      return true;
    }
    case Debut::Tableau: {
      Valeur::Tableau elements;
      // Each element is appended before it is read. On failure the partial array is dropped, and
      // `sortie` is left untouched.
      if (!tableau([&] { return lire_valeur(elements.emplace_back()); })) return false;
      sortie.v = std::move(elements);
      return true;
    }
    case Debut::Objet: {
      Valeur::Objet membres;
      const bool lu = objet([&](std::string_view nom) {
        Membre& membre = membres.emplace_back();
        membre.cle.assign(nom);
        return deux_points() && lire_valeur(membre.valeur);
      });
      if (!lu) return false;
      sortie.v = std::move(membres);
      return true;
    }
    case Debut::Autre:
      return lex_.faute_au_regard(Faute::ValeurAttendue);
    case Debut::Nombre: {
      NombreLu nombre;
      if (!lire_nombre_signe(c, nombre)) return false;
      // Keeps the number as its source text, from `nombre.debut` up to the lexer's position after
      // reading, and not as the parsed value.
      sortie.v = Nombre{std::string(lex_.texte().substr(nombre.debut, lex_.index() - nombre.debut))};
      return true;
    }
  }
  // Not reached: every `Debut` case above returns.
  return false;
}

bool Lecteur::fin_du_texte() {
  // Any non-blank byte left after the value counts as extra content. Only the end of the text
  // succeeds.
  if (lex_.sauter_blancs() >= 0) return lex_.faute_au_regard(Faute::CaracteresEnTrop);
  return true;
}

}  // namespace vidu::json

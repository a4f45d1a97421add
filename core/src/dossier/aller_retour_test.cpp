// Written then read back, any case file comes back unchanged: without a warning when every
// field passes, and with whatever the application's own edits put in it otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include "calculs/age.h"
#include "calculs/conversion.h"
#include "calculs/resultats.h"
#include "commun/texte.h"
#include "dossier/ecriture.h"
#include "dossier/edition.h"
#include "dossier/lecture.h"
#include "essai/generateur_normes.h"

namespace vidu::dossier {
namespace {

void ajouter_utf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

class Generateur {
 public:
  explicit Generateur(uint32_t graine) : alea_(graine) {}

  // A case file made only of edits the application takes, each field typed with a text a user
  // may leave in it: dates and a sex in any form, any raw score a number field reports (or
  // letters), direct standard scores typed whatever their text (the edit refuses some).
  Dossier saisi() {
    Dossier d;
    const auto appliquer = [&d](const Edition& e) {
      if (std::optional<Dossier> apres = editer(d, e).dossier) d = std::move(*apres);
    };
    for (const ChampPatient& champ : CHAMPS_PATIENT)
      appliquer(SaisiePatient{champ.membre, texte_libre()});
    appliquer(SaisiePatient{&PatientBrut::dateNaissance, date_tapee(2005, 2020)});
    appliquer(SaisiePatient{&PatientBrut::dateTest, date_tapee(2022, 2026)});
    appliquer(SaisiePatient{
        &PatientBrut::sexe,
        entre(0, 3) == 0 ? texte_libre() : choisir({"", "M", "F", "fille", "m", "f", " F"})});
    for (int fois = 0; fois < 3; ++fois) {
      for (const auto& info : vocabulaire::SUBTESTS) {
        if (entre(0, 2) == 0) appliquer(SaisieNoteBrute{info.subtest, brute_tapee(info)});
        if (entre(0, 3) == 0) appliquer(SaisieNoteStandard{info.subtest, standard_tapee()});
      }
    }
    for (vocabulaire::Indice indice : vocabulaire::INDICES_PRIMAIRES)
      if (entre(0, 1) == 0) appliquer(SaisieCompteRendu{indice, texte_libre()});
    return d;
  }

  Dossier dossier() {
    Dossier d;
    for (const ChampPatient& champ : CHAMPS_PATIENT) d.patient.*champ.membre = texte_libre();
    d.patient.dateNaissance = date();
    d.patient.dateTest = date();
    d.patient.sexe = choisir({"", "M", "F"});
    for (const auto& info : vocabulaire::SUBTESTS) {
      const auto max = static_cast<uint32_t>(info.brute_max);
      if (entre(0, 2) == 0) d.notesBrutes[info.subtest] = entier(0, max);
      if (entre(0, 3) == 0) d.notesStandard[info.subtest] = entier(1, 19);
    }
    for (std::string& texte : d.compteRendu) texte = texte_libre();
    return d;
  }

 private:
  uint32_t entre(uint32_t min, uint32_t max) {
    return std::uniform_int_distribution<uint32_t>(min, max)(alea_);
  }

  std::string choisir(std::initializer_list<const char*> textes) {
    return *(textes.begin() + entre(0, static_cast<uint32_t>(textes.size() - 1)));
  }

  // Any Unicode text, weighted towards what a writer must escape or keep intact.
  std::string texte_libre() {
    std::string s;
    if (entre(0, 3) == 0) return s;
    const uint32_t longueur = entre(1, 40);
    for (uint32_t i = 0; i < longueur; ++i) {
      char32_t c = 0;
      switch (entre(0, 9)) {
        case 0: c = entre(0, 0x1F); break;                       // controls, line breaks
        case 1: c = U"\"\\/'«»—\u00a0\u2028\u3000 "[entre(0, 10)]; break;
        case 2: c = entre(0x80, 0x7FF); break;                   // accents and beyond
        case 3: c = entre(0x800, 0xD7FF); break;
        case 4: c = entre(0xE000, 0xFFFF); break;
        case 5: c = entre(0x1F300, 0x1FAFF); break;              // emoji
        case 6: c = entre(0x10000, 0x10FFFF); break;
        default: c = entre(0x20, 0x7F); break;
      }
      ajouter_utf8(s, c);
    }
    return s;
  }

  std::string chiffres(uint32_t n) {
    std::string s;
    for (uint32_t i = 0; i < n; ++i) s += static_cast<char>('0' + entre(0, 9));
    return s;
  }

  std::string date() {
    return entre(0, 3) == 0 ? "" : chiffres(4) + "-" + chiffres(2) + "-" + chiffres(2);
  }

  // An in-bounds unsigned text, sometimes with a plus sign or leading zeros.
  std::string entier(uint32_t min, uint32_t max) {
    std::string s = entre(0, 4) == 0 ? "+" : "";
    s += std::string(entre(0, 3) == 0 ? entre(1, 3) : 0, '0');
    return s + std::to_string(entre(min, max));
  }

  // A date as typed: in the file's form or not, giving an age or not, often one in the bands.
  std::string date_tapee(uint32_t premiere, uint32_t derniere) {
    const std::string annee = std::to_string(entre(premiere, derniere));
    const std::string mois = std::to_string(entre(1, 12));
    const std::string jour = std::to_string(entre(1, 28));
    const auto deux = [](const std::string& n) { return n.size() < 2 ? "0" + n : n; };
    switch (entre(0, 7)) {
      case 0: return choisir({"14/03/2015", "2015-3-4", "2015-02-30", "", "hier", "2015-03-14 "});
      case 1: return annee + "-" + mois + "-" + jour;  // an age, not the form
      case 2: return deux(jour) + "/" + deux(mois) + "/" + annee;
      case 3: return texte_libre();
      default: return annee + "-" + deux(mois) + "-" + deux(jour);
    }
  }

  // What a number field reports for a raw score (never padded with spaces), or letters.
  std::string brute_tapee(const vocabulaire::InfoSubtest& info) {
    const auto max = static_cast<uint32_t>(info.brute_max);
    switch (entre(0, 5)) {
      case 0: return choisir({"70", "12a", "-3", "-0", "12.5", "1e1", "+5", "05", "4294967296"});
      case 1: return std::to_string(entre(max + 1, max + 100));
      case 2: {
        const std::string t(rogner(texte_libre()));
        return t.empty() ? "x" : t;
      }
      default: return entier(0, max);
    }
  }

  std::string standard_tapee() {
    if (entre(0, 2) == 0) return choisir({"25", "0", "20", "12a", "-3", "", "+9", "07"});
    return std::to_string(entre(1, 19));
  }

  std::mt19937 alea_;
};

// What a case file gives on screen: the age, the band, the retained scores and the results.
auto calculs_de(const Dossier& d, const normes::Normes* normes) {
  const auto age = calculs::age_chronologique(d.patient.dateNaissance, d.patient.dateTest);
  const auto tranche = calculs::tranche_d_age(age);
  const calculs::NotesRetenues notes =
      calculs::convertir_notes(normes, tranche, d.notesBrutes, d.notesStandard);
  std::optional<calculs::Resultats> resultats;
  if (normes != nullptr) resultats = calculs::calculer_resultats(*normes, notes, age);
  return std::make_tuple(age, tranche, notes, resultats);
}

TEST(AllerRetour, LireCeQuiAEteEcritRendLeMemeDossier) {
  for (uint32_t graine = 1; graine <= 400; ++graine) {
    SCOPED_TRACE(graine);
    const Dossier d = Generateur(graine).dossier();
    const std::string texte = ecrire_dossier(d);
    const auto r = lire_dossier(texte);
    ASSERT_TRUE(r) << texte;
    EXPECT_EQ(r->dossier, d) << texte;
    EXPECT_TRUE(r->avertissements.empty()) << texte;
    EXPECT_EQ(ecrire_dossier(r->dossier), texte);
  }
}

// What the application writes, it reads back as the same case file, which gives the same age,
// band, retained scores and results, with norms and without: a restart changes nothing.
TEST(AllerRetour, CeQueLApplicationEcritRevientTelQuel) {
  const normes::Normes normes = essai::normes_completes();
  int avec_faute = 0;
  int avec_tranche = 0;
  for (uint32_t graine = 1; graine <= 400; ++graine) {
    SCOPED_TRACE(graine);
    const Dossier d = Generateur(graine).saisi();
    const std::string texte = ecrire_dossier(d);
    const auto r = lire_dossier(texte);
    ASSERT_TRUE(r) << texte;
    EXPECT_EQ(r->dossier, d) << texte;
    EXPECT_EQ(ecrire_dossier(r->dossier), texte);
    EXPECT_EQ(calculs_de(r->dossier, nullptr), calculs_de(d, nullptr));
    EXPECT_EQ(calculs_de(r->dossier, &normes), calculs_de(d, &normes));
    avec_faute += r->avertissements.empty() ? 0 : 1;
    avec_tranche += std::get<1>(calculs_de(d, nullptr)) ? 1 : 0;
  }
  // The generated files do hold texts at fault, and enough bands for conversions to happen.
  EXPECT_GT(avec_faute, 300);
  EXPECT_GT(avec_tranche, 100);
}

TEST(AllerRetour, DossierVideRelu) {
  const auto r = lire_dossier(ecrire_dossier(Dossier{}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->dossier, Dossier{});
  EXPECT_TRUE(r->avertissements.empty());
}

}  // namespace
}  // namespace vidu::dossier

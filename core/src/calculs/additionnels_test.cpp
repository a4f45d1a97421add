/*
 * Tests indices_additionnels against hand-made C tables, each holding a single row. The cases
 * check that each index uses its fixed subtest composition, yields nothing once any score of that
 * composition is missing, and is looked up only under its exact code.
 */
#include "calculs/additionnels.h"

#include <gtest/gtest.h>

#include "essai/calculs.h"

namespace vidu::calculs {

using vocabulaire::INDICES_ADDITIONNELS;
using vocabulaire::Indice;
using vocabulaire::InfoSubtest;
using vocabulaire::SUBTESTS;
using vocabulaire::Subtest;
using vocabulaire::rang;

namespace {

using essai::ligne;
using essai::notes;
using S = Subtest;

// Each table holds the row of the sum its index makes when every subtest scores 10. The
// `subtests` lists of the file are deliberately wrong: the computation must not read them.
normes::Normes normes_c() {
  normes::Normes n;
  // The row keys 20, 20, 60, 50 and 40 are ten times the number of subtests each index is expected
  // to sum: two, two, six, five and four.
  const auto table = [](const char* label, const char* cle, int32_t indice) {
    return normes::TableAdditionnelle{label, "nom", {"IN", "CP"}, {{cle, ligne(indice)}}};
  };
  n.tables.c1_c5["IRQ"] = table("C.1", "20", 101);
  n.tables.c1_c5["IMTA"] = table("C.2", "20", 102);
  n.tables.c1_c5["INV"] = table("C.3", "60", 103);
  n.tables.c1_c5["IAG"] = table("C.4", "50", 104);
  n.tables.c1_c5["ICC"] = table("C.5", "40", 105);
  return n;
}

NotesRetenues toutes_a_10(std::initializer_list<Subtest> manquants) {
  NotesRetenues n{};
  for (const InfoSubtest& s : SUBTESTS) n[rang(s.subtest)] = 10;
  // nullopt marks a subtest as missing; the listed subtests are cleared after every subtest has
  // been set to 10.
  for (const Subtest s : manquants) n[rang(s)] = std::nullopt;
  return n;
}

TEST(IndicesAdditionnels, CompositionsFixes) {
  const normes::Normes n = normes_c();
  // imtSeul moves the IMTA table under the key IMT, so IMTA must come out missing even though the
  // table is present.
  normes::Normes imtSeul = n;
  imtSeul.tables.c1_c5.erase("IMTA");
  imtSeul.tables.c1_c5["IMT"] = n.tables.c1_c5.at("IMTA");
  const struct {
    const char* nom;
    const normes::Normes* normes;
    NotesRetenues notes;
    std::array<std::optional<int32_t>, 5> attendu;  // IRQ IMTA INV IAG ICC
  } cas[] = {
      {"tout rempli", &n, toutes_a_10({}), {101, 102, 103, 104, 105}},
      {"AR manquant", &n, toutes_a_10({S::AR}), {{{}, 102, 103, 104, 105}}},
      {"LC et AR manquants", &n, toutes_a_10({S::LC, S::AR, S::IN, S::BR, S::CP}),
       {{{}, {}, 103, 104, 105}}},
      {"PV manquant : pas de prorata", &n, toutes_a_10({S::PV}), {101, 102, {}, 104, 105}},
      {"IMTA cherché sous sa clé exacte", &imtSeul, toutes_a_10({}), {101, {}, 103, 104, 105}},
      {"somme sans ligne", &n, notes({{S::BA, 10}, {S::AR, 11}}), {}},
  };
  // In the last case, with only BA and AR scored, no index has a result, so every expectation is
  // empty.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const ResultatsAdditionnels r = indices_additionnels(*c.normes, c.notes);
    for (std::size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(code(INDICES_ADDITIONNELS[i]));
      ASSERT_EQ(r[i].has_value(), c.attendu[i].has_value());
      if (r[i]) {
        EXPECT_EQ(r[i]->ligne.indice, *c.attendu[i]);
      }
    }
  }
  const ResultatsAdditionnels r = indices_additionnels(n, toutes_a_10({}));
  // Compares the whole INV result: the index, the sum 60 from six scores of 10, and the table's
  // row.
  EXPECT_EQ(r[2], (ResultatIndice{Indice::INV, 60, ligne(103)}));
}

}  // namespace
}  // namespace vidu::calculs

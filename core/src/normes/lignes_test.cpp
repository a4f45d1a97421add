/*
 * Checks each row-reading step's plain way against its general walk on the same texts. deux_voies
 * runs both ways, fails if the plain way takes a text the general walk refuses or reads it
 * differently, and reports what was read. The expectations mark which texts must stay plain, so a
 * plain form that starts declining them shows up here. They also pin the general walk's fault
 * descriptions with line and column, for conversion lists, index rows and fixed-length integer
 * arrays.
 */
#include "normes/lignes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "json/erreur.h"
#include "json/lecteur.h"

namespace vidu::normes {
namespace {

// Each step's two ways on the same text. The plain way must take exactly the texts marked plain
// (a plain row it no longer takes would only slow the decoder down, silently: here it fails),
// and whatever it takes, the general walk takes too, with the same value, up to the same byte.
// Returns what the general walk read (or its fault), prefixed with "simple " when the plain way
// took the text.
template <class Pas, class Valeur, class Decrire>
std::string deux_voies(std::string_view texte, Valeur& simple, Valeur& general,
                       const Pas& pas_simple, const Pas& pas_general, Decrire decrire) {
  // The plain way is called directly, not through lire, so no nesting-depth check applies and
  // nothing falls back to the general walk.
  json::Lecteur a(texte);
  const bool pris = pas_simple.simple(a.simple());
  // A second reader over the same text keeps the general walk independent of where the plain way
  // stopped.
  json::Lecteur b(texte);
  // A text the general walk refuses must also be refused by the plain way. The returned text is
  // the fault as json::decrire words it.
  if (!pas_general.general(b)) {
    EXPECT_FALSE(pris) << "the plain way took a text the general walk refuses";
    return json::decrire(texte, b.erreur());
  }
  // Values and end position are compared only when the plain way took the text. marque() is where
  // each reader stopped, so both must stop at the same byte.
  if (pris) {
    EXPECT_EQ(decrire(simple), decrire(general));
    EXPECT_EQ(a.marque(), b.marque());
  }
  // simple and general are the objects pas_simple and pas_general write into, so decrire reads
  // each way's own result.
  return (pris ? "simple " : "") + decrire(general);
}

std::string decrire_lignes(const std::vector<LigneConversion>& lignes) {
  std::string vu;
  for (const LigneConversion& l : lignes) {
    vu += "[" + std::to_string(l.brute_min) + " " + std::to_string(l.brute_max) + " " +
          std::to_string(l.note_standard) + "]";
  }
  return vu;
}

TEST(LignesNormes, ListeDeLignesDeConversion) {
  const struct {
    std::string texte;
    const char* attendu;
  } cas[] = {
      {"[]", "simple "},
      {" [ ]", "simple "},
      {"[[0,2,1],[3,4,2]]", "simple [0 2 1][3 4 2]"},
      {"[ [0 ,2, 1] ,\n\t[3,4,-2]\r\n ]", "simple [0 2 1][3 4 -2]"},
      {"[[0,2,999999999]]", "simple [0 2 999999999]"},
      {"[[0,2,1234567890]]", "[0 2 1234567890]"},
      {"[[0,2,-2147483648]]", "[0 2 -2147483648]"},
      {"[[0,2,1],[3,4,2],[5,6,3]] x", "simple [0 2 1][3 4 2][5 6 3]"},
      {"[[0,2,1],]", "trailing comma at line 1 column 10"},
      {"[[0,2]]", "invalid length 2, expected an array of length 3 at line 1 column 6"},
      {"[[0,2,1.0]]", "invalid type: floating point `1.0`, expected i32 at line 1 column 9"},
      {"[[0,2,01]]", "invalid number at line 1 column 8"},
      {"[[0,2,-0]]", "invalid type: floating point `-0.0`, expected i32 at line 1 column 8"},
      {"[[0,2,1] [3,4,2]]", "expected `,` or `]` at line 1 column 10"},
  };
  // More rows than the plain way gathers on its stack at once.
  std::string longue = "[";
  std::string lues = "simple ";
  // Builds 150 rows like [2,2,1], each described as "[2 2 1]". The expectation stays "simple", so
  // the plain way must keep reading past what its stack holds at once.
  for (int i = 0; i < 150; ++i) {
    longue += (i ? "," : "") + std::string("[") + std::to_string(i) + "," + std::to_string(i) +
              ",1]";
    lues += "[" + std::to_string(i) + " " + std::to_string(i) + " 1]";
  }
  longue += "]";
  // Among the cases, 999999999 stays plain while 1234567890 and -2147483648 are read only by the
  // general walk. Text after the closing bracket is left to the caller, so the case ending in " x"
  // is still plain.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    // Each case gets fresh vectors, because each PasLignesConversion holds a reference to its own
    // vector and the two results are compared.
    std::vector<LigneConversion> simple;
    std::vector<LigneConversion> general;
    EXPECT_EQ(deux_voies(c.texte, simple, general, PasLignesConversion{simple},
                         PasLignesConversion{general}, decrire_lignes),
              c.attendu);
  }
  std::vector<LigneConversion> simple;
  std::vector<LigneConversion> general;
  EXPECT_EQ(deux_voies(longue, simple, general, PasLignesConversion{simple},
                       PasLignesConversion{general}, decrire_lignes),
            lues);
}

std::string decrire_ligne(const LigneIndice& l) {
  return std::to_string(l.indice) + " " + l.percentile + " " + std::to_string(l.ic90[0]) + "-" +
         std::to_string(l.ic90[1]) + " " + std::to_string(l.ic95[0]) + "-" +
         std::to_string(l.ic95[1]);
}

TEST(LignesNormes, LigneDIndice) {
  const struct {
    const char* texte;
    const char* attendu;
  } cas[] = {
      {R"({"indice":45,"percentile":"<0.1","ic90":[42,55],"ic95":[41,56]})",
       "simple 45 <0.1 42-55 41-56"},
      {R"( { "indice" : -45 , "percentile" : "≥ 99,9" , "ic90" : [ 42 , 55 ] , "ic95" : [41,56] })",
       "simple -45 ≥ 99,9 42-55 41-56"},
      {R"({"percentile":"5","indice":45,"ic95":[41,56],"ic90":[42,55]})", "45 5 42-55 41-56"},
      {R"({"indice":45,"x":[1,{}],"percentile":"5","ic90":[42,55],"ic95":[41,56]})",
       "45 5 42-55 41-56"},
      {R"({"indice":45,"percentile":"\u003c0.1","ic90":[42,55],"ic95":[41,56]})",
       "45 <0.1 42-55 41-56"},
      {R"({"ind\u0069ce":45,"percentile":"5","ic90":[42,55],"ic95":[41,56]})",
       "45 5 42-55 41-56"},
      {R"([45,"5",[42,55],[41,56]])", "45 5 42-55 41-56"},
      {R"({"indice":45.0,"percentile":"5","ic90":[42,55],"ic95":[41,56]})",
       "invalid type: floating point `45.0`, expected i32 at line 1 column 14"},
      {R"({"indice":45,"percentile":5,"ic90":[42,55],"ic95":[41,56]})",
       "invalid type: integer `5`, expected a string at line 1 column 27"},
      {R"({"indice":45,"percentile":"5","ic90":[42],"ic95":[41,56]})",
       "invalid length 1, expected an array of length 2 at line 1 column 41"},
      {R"({"indice":45,"percentile":"5","ic90":[42,55]})",
       "missing field `ic95` at line 1 column 45"},
      {R"({"indice":45,"indice":45,"percentile":"5","ic90":[42,55],"ic95":[41,56]})",
       "duplicate field `indice` at line 1 column 21"},
  };
  // Reordered fields, an unknown field, escapes in a key or value, and the array form are read
  // only by the general walk. The plain form is the four fields in order without escapes.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    LigneIndice simple;
    LigneIndice general;
    EXPECT_EQ(deux_voies(c.texte, simple, general, PasLigneIndice{simple},
                         PasLigneIndice{general}, decrire_ligne),
              c.attendu);
  }
}

TEST(LignesNormes, TableauDEntiers) {
  const struct {
    const char* texte;
    uint32_t n;
    const char* attendu;
  } cas[] = {
      {"[42,55]", 2, "simple 42 55"},
      {" [ -42 ,\n55 ]", 2, "simple -42 55"},
      {"[1]", 1, "simple 1"},
      {"[1,2,3,4]", 4, "simple 1 2 3 4"},
      {"[1,2,3]", 2, "trailing characters at line 1 column 6"},
      {"[1]", 2, "invalid length 1, expected an array of length 2 at line 1 column 3"},
      {"[1e0,2]", 2, "invalid type: floating point `1.0`, expected i32 at line 1 column 4"},
      {"[1.5,2]", 2, "invalid type: floating point `1.5`, expected i32 at line 1 column 4"},
      {"[3000000000,2]", 2,
       "invalid value: integer `3000000000`, expected i32 at line 1 column 11"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    // Buffers of 4 hold the longest array in the cases, and decrire prints only the first c.n
    // values.
    int32_t simple[4] = {};
    int32_t general[4] = {};
    const auto decrire = [&](const int32_t* v) {
      std::string vu;
      for (uint32_t i = 0; i < c.n; ++i) vu += (i ? " " : "") + std::to_string(v[i]);
      return vu;
    };
    // deux_voies binds its values by non-const reference, so the buffers are passed as named
    // pointers of the type decrire takes.
    const int32_t* vs = simple;
    const int32_t* vg = general;
    // With n 2, "[1,2,3]" fails as trailing characters at its third element, and 3000000000 fails
    // as an integer outside the i32 range.
    EXPECT_EQ(deux_voies(c.texte, vs, vg, PasEntiers{simple, c.n, "an array of length 2"},
                         PasEntiers{general, c.n, "an array of length 2"}, decrire),
              c.attendu);
  }
}

}  // namespace
}  // namespace vidu::normes

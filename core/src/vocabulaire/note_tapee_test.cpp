// The four rules that judge a typed score, side by side on the same texts: where they differ is
// the point of this table.
#include "vocabulaire/note_tapee.h"

#include <gtest/gtest.h>

namespace vidu::vocabulaire {
namespace {

using C = Chargement;

TEST(NoteTapee, LesQuatreReglesSurLesMemesTextes) {
  const struct {
    const char* tape;
    bool saisissable;                 // the edit of a direct standard score
    std::optional<int32_t> brute;     // the conversion of a raw score
    std::optional<int32_t> standard;  // the conversion's direct entry
    Chargement chargeeBrute;          // the loader, raw score of CU (highest 58)
    Chargement chargeeStandard;       // the loader, standard score
    bool inutilisable58;              // the raw-score field, ceiling 58
    bool inutilisable19;              // the raw-score field, ceiling 19
  } cas[] = {
      {"12", true, 12, 12, C::Gardee, C::Gardee, false, false},
      {"\u00a012 \t", true, 12, 12, C::Gardee, C::Gardee, false, false},
      {"+12", true, 12, 12, C::Gardee, C::Gardee, false, false},
      {"012", true, 12, 12, C::Gardee, C::Gardee, false, false},
      {"", true, {}, {}, C::Blanche, C::Blanche, false, false},
      {" \u3000 ", true, {}, {}, C::Blanche, C::Blanche, false, false},
      {"0", false, 0, {}, C::Gardee, C::HorsBareme, false, false},
      {"1", true, 1, 1, C::Gardee, C::Gardee, false, false},
      {"19", true, 19, 19, C::Gardee, C::Gardee, false, false},
      {"20", false, 20, {}, C::Gardee, C::HorsBareme, false, true},
      {"58", false, 58, {}, C::Gardee, C::HorsBareme, false, true},
      {"59", false, 59, {}, C::HorsBareme, C::HorsBareme, true, true},
      // A sign "-" reaches only the conversion, where the band's rows decide.
      {"-3", false, -3, {}, C::PasEntier, C::PasEntier, true, true},
      {"-0", false, 0, {}, C::PasEntier, C::PasEntier, false, false},
      {"+-1", false, {}, {}, C::PasEntier, C::PasEntier, true, true},
      {"12,5", false, {}, {}, C::PasEntier, C::PasEntier, true, true},
      {"1 2", false, {}, {}, C::PasEntier, C::PasEntier, true, true},
      {"douze", false, {}, {}, C::PasEntier, C::PasEntier, true, true},
      // Beyond 32 signed bits but within 32 unsigned ones: out of scale for the loader.
      {"2147483648", false, {}, {}, C::HorsBareme, C::HorsBareme, true, true},
      {"4294967296", false, {}, {}, C::PasEntier, C::PasEntier, true, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.tape);
    const NoteTapee note = lire_note_tapee(c.tape);
    EXPECT_EQ(standard_saisissable(note), c.saisissable);
    EXPECT_EQ(brute_a_convertir(note), c.brute);
    EXPECT_EQ(standard_retenue(note), c.standard);
    EXPECT_EQ(note_chargee(note, Subtest::CU, false), c.chargeeBrute);
    EXPECT_EQ(note_chargee(note, Subtest::CU, true), c.chargeeStandard);
    EXPECT_EQ(brute_inutilisable(note, 58), c.inutilisable58);
    EXPECT_EQ(brute_inutilisable(note, 19), c.inutilisable19);
  }
}

}  // namespace
}  // namespace vidu::vocabulaire

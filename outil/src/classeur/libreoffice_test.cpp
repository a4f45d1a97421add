// A real spreadsheet program: LibreOffice Calc, without its interface, converts our workbooks to
// the other format and saves them again in their own; every sheet reads back with the same cells.
// It also makes a file of its own, with a formula, a merged range and a hidden sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "classeur/classeur.h"
#include "essai/fichiers.h"
#include "essai/libreoffice.h"
#include "essai/relecture.h"

namespace vidu::outil {
namespace {

namespace fs = std::filesystem;
using essai::comme_relu;
using essai::ecrire_fichier;
using essai::lire_fichier;

Cellule t(std::string texte, Style style = Style::Normal) {
  return {.texte = std::move(texte), .style = style};
}
Cellule n(std::string texte) { return {.texte = std::move(texte), .sorte = Sorte::Nombre}; }

// Numbers are integers here: how LibreOffice shows a fraction depends on its locale. No tab
// either: LibreOffice 7.4 drops a <text:tab/> of a cell it reads (a tab in a norms workbook has no
// use; our own reader keeps it, see classeur_test.cpp).
Classeur ecrit() {
  Classeur c;
  c.feuilles.push_back({.nom = "Lisez-moi",
                        .lignes = {{t("Comment remplir ce classeur", Style::Titre)},
                                   {},
                                   {t("Deux lignes\nla seconde"), t("  espaces  en  trop ")},
                                   {t("a b"), t("<&> \"guillemets\" 'apostrophe'")}},
                        .largeurs = {4.5, 12}});
  c.feuilles.push_back({.nom = "A1 16.8-16.11",
                        .lignes = {{t("Note", Style::Entete), t("SIM", Style::Entete)},
                                   {n("1"), t("12-14", Style::Saisie), t("07", Style::Saisie)},
                                   {n("19"), t("—", Style::Saisie), t("", Style::Saisie)},
                                   {t("", Style::Saisie), t("<0,1"), t("1/2", Style::Saisie)}},
                        .largeurs = {2.5}});
  c.feuilles.push_back({.nom = "Édition", .masquee = true, .lignes = {{t("Édition d'essai")}}});
  c.feuilles.push_back({.nom = "Vide"});
  return c;
}

// A flat OpenDocument file as a person would make it: LibreOffice computes the formula.
const char* const FAIT_A_LA_MAIN = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<style:style style:name="ta1" style:family="table"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ta2" style:family="table"><style:table-properties table:display="false"/></style:style>
</office:automatic-styles>
<office:body><office:spreadsheet>
<table:table table:name="B1" table:style-name="ta1">
<table:table-row>
<table:table-cell office:value-type="float" office:value="2"><text:p>2</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="5"><text:p>5</text:p></table:table-cell>
<table:table-cell table:formula="of:=[.A1]+[.B1]"/>
</table:table-row>
<table:table-row>
<table:table-cell table:number-columns-spanned="2" table:number-rows-spanned="1" office:value-type="string"><text:p>fusionnées</text:p></table:table-cell>
<table:covered-table-cell/>
<table:table-cell office:value-type="string"><text:p>après</text:p></table:table-cell>
</table:table-row>
</table:table>
<table:table table:name="Cachée" table:style-name="ta2">
<table:table-row><table:table-cell office:value-type="string"><text:p>secret</text:p></table:table-cell></table:table-row>
</table:table>
</office:spreadsheet></office:body></office:document>
)";

// Converts `fichiers` into `dossier` with a profile of its own; true when soffice succeeded.
bool convertir(const fs::path& racine, const char* format, const fs::path& dossier,
               const std::vector<fs::path>& fichiers) {
  static int profils = 0;
  return essai::convertir_avec_libreoffice(racine / ("profil" + std::to_string(++profils)), format,
                                           dossier, fichiers);
}

Classeur lire(const fs::path& chemin) {
  const auto lu = lire_classeur(lire_fichier(chemin), *format_selon_extension(chemin.string()));
  EXPECT_TRUE(lu.ok()) << chemin << " : " << lu.erreur().message;
  return lu.ok() ? *lu : Classeur{};
}

TEST(LibreOffice, ConvertitEtRelitLesMemesCellules) {
  const fs::path racine = essai::dossier_temporaire("/tmp/vidu-classeur-");
  ASSERT_FALSE(racine.empty());
  const fs::path a = racine / "vers_ods", b = racine / "vers_xlsx";
  std::error_code erreur;
  fs::create_directories(a, erreur);
  fs::create_directories(b, erreur);
  const Classeur classeur = ecrit();
  ecrire_fichier(racine / "ecrit_ods.ods", *ecrire_classeur(classeur, Format::Ods));
  ecrire_fichier(racine / "ecrit_xlsx.xlsx", *ecrire_classeur(classeur, Format::Xlsx));
  ecrire_fichier(racine / "fait.fods", FAIT_A_LA_MAIN);
  ASSERT_TRUE(
      convertir(racine, "ods", a,
                {racine / "ecrit_ods.ods", racine / "ecrit_xlsx.xlsx", racine / "fait.fods"}));
  ASSERT_TRUE(convertir(racine, "xlsx", b, {racine / "ecrit_ods.ods", racine / "fait.fods"}));

  const Classeur attendu = comme_relu(classeur);
  for (const fs::path& p : {a / "ecrit_ods.ods", a / "ecrit_xlsx.ods", b / "ecrit_ods.xlsx"}) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(lire(p), attendu);
  }
  const Classeur fait_attendu = {
      .feuilles = {
          {.nom = "B1", .lignes = {{n("2"), n("5"), n("7")}, {t("fusionnées"), {}, t("après")}}},
          {.nom = "Cachée", .masquee = true, .lignes = {{t("secret")}}},
      }};
  for (const fs::path& p : {a / "fait.ods", b / "fait.xlsx"}) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(lire(p), fait_attendu);
  }
  if (!HasFailure()) fs::remove_all(racine, erreur);
}

}  // namespace
}  // namespace vidu::outil

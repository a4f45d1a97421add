// Reading an Office Open XML workbook: the package's relationships lead from the workbook to each
// sheet and to the shared strings; cells are placed by their "A1" references.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "classeur/classeur_limites.h"
#include "classeur/dates.h"
#include "classeur/erreurs.h"
#include "classeur/formats.h"
#include "classeur/reference.h"
#include "classeur/remplissage.h"
#include "classeur/xml.h"
#include "commun/texte.h"
#include "json/nombres.h"

namespace vidu::outil {
namespace {

// Builds the StructureInvalide refusal that names the part and what is wrong with it. It is used
// for unreadable cell references, missing shared strings and sheets with no part.
ErreurClasseur incoherent(const std::string& partie, const std::string& detail) {
  return erreur_classeur(Refus::StructureInvalide, {.partie = partie, .detail = detail});
}

// The size test comes first, so `substr` is never given a start before the beginning when `fin` is
// longer than `texte`.
bool finit_par(std::string_view texte, std::string_view fin) {
  return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

// The folder of a part, with its final "/" ("xl/" for "xl/workbook.xml").
std::string dossier(const std::string& partie) {
  // A part with no "/" gives an empty folder. This is how the package root "" and root-level parts
  // resolve from the archive's top.
  const std::size_t barre = partie.rfind('/');
  return barre == std::string::npos ? std::string() : partie.substr(0, barre + 1);
}

// The part a relationship names, its target read from the folder `base`; "." and ".." resolved.
std::string resoudre(const std::string& base, std::string_view cible) {
  // A target starting with "/" is read from the package root, so `base` is dropped. For example,
  // base "xl/" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and base "xl/" with
  // "../docProps/app.xml" gives "docProps/app.xml".
  std::string chemin =
      cible.starts_with('/') ? std::string(cible.substr(1)) : base + std::string(cible);
  std::vector<std::string> morceaux;
  std::size_t debut = 0;
  // The `<=` also handles the piece after the last "/". Empty pieces from "//" or a trailing "/"
  // are skipped, and a ".." above the root is ignored rather than refused.
  while (debut <= chemin.size()) {
    std::size_t fin = chemin.find('/', debut);
    if (fin == std::string::npos) fin = chemin.size();
    const std::string morceau = chemin.substr(debut, fin - debut);
    if (morceau == "..") {
      if (!morceaux.empty()) morceaux.pop_back();
    } else if (!morceau.empty() && morceau != ".") {
      morceaux.push_back(morceau);
    }
    debut = fin + 1;
  }
  std::string partie;
  // The pieces are joined with no leading "/", the form the archive names its parts by.
  for (const std::string& m : morceaux) partie += (partie.empty() ? "" : "/") + m;
  return partie;
}

// `type` is the relationship's Type URI, tested by its ending; `partie` is the target already
// resolved to a part name.
struct Relation {
  std::string type;
  std::string partie;
};

// A part that must be there, parsed.
Resultat<DocumentXml, ErreurClasseur> lire_partie(ArchiveLue& archive, const std::string& partie) {
  // The read has two outcomes to check. An error is an archive failure and is passed on as is; an
  // empty optional means the part is absent, which is refused as not a workbook.
  auto contenu = archive.lire(partie);
  if (!contenu) return echec(std::move(contenu).erreur());
  if (!contenu->has_value()) {
    return echec(erreur_classeur(
        Refus::PartieManquante,
        {.partie = partie, .detail = "ce n'est pas un classeur Office Open XML (.xlsx)"}));
  }
  return lire_xml(**contenu, partie);
}

// The relationships of `partie` by their id; none when it has no relationship part.
Resultat<std::map<std::string, Relation>, ErreurClasseur> relations(ArchiveLue& archive,
                                                                    const std::string& partie) {
  // The relationship part sits in a "_rels" folder beside the part. For example, "xl/workbook.xml"
  // gives "xl/_rels/workbook.xml.rels", and the root "" gives "_rels/.rels".
  const std::size_t barre = partie.rfind('/');
  const std::string nom = barre == std::string::npos ? partie : partie.substr(barre + 1);
  const std::string chemin = dossier(partie) + "_rels/" + nom + ".rels";
  std::map<std::string, Relation> liste;
  auto contenu = archive.lire(chemin);
  if (!contenu) return echec(std::move(contenu).erreur());
  // A missing relationship part is not an error: the part simply has no relationships.
  if (!contenu->has_value()) return liste;
  auto document = lire_xml(**contenu, chemin);
  if (!document) return echec(std::move(document).erreur());
  const pugi::xml_node racine = (*document)->document_element();
  for (pugi::xml_node r = racine.first_child(); r; r = r.next_sibling()) {
    if (r.type() != pugi::node_element || nom_local(r.name()) != "Relationship") continue;
    // External targets name no part inside the archive, so they are left out.
    if (std::string_view(r.attribute("TargetMode").value()) == "External") continue;
    // With a repeated Id, the later relationship replaces the earlier one.
    liste[r.attribute("Id").value()] = {r.attribute("Type").value(),
                                        resoudre(dossier(partie), r.attribute("Target").value())};
  }
  return liste;
}

// The text of the <t> elements under `element`, phonetic runs (<rPh>) left out; bounded.
bool texte_riche(pugi::xml_node element, std::string& texte) {
  // This is a depth-first walk through `suivant`, where `entrer` says whether to descend into `n`.
  // A <t> is taken whole without descending, and an <rPh> is passed over with everything under it.
  pugi::xml_node n = element.first_child();
  while (n) {
    bool entrer = false;
    if (n.type() == pugi::node_element) {
      const std::string_view nom = nom_local(n.name());
      if (nom == "t") {
        // When the bound is hit, the walk stops at once and returns false, leaving `texte` partly
        // filled.
        if (!ajouter_borne(texte, texte_direct(n))) return false;
      } else {
        entrer = nom != "rPh";
      }
    }
    n = suivant(n, element, entrer);
  }
  return true;
}

// The shared strings, a too long one cut one byte past the bound so that placing it refuses it.
Resultat<std::vector<std::string>, ErreurClasseur> chaines_partagees(ArchiveLue& archive,
                                                                     const std::string& partie) {
  std::vector<std::string> chaines;
  auto document = lire_partie(archive, partie);
  if (!document) return echec(std::move(document).erreur());
  const pugi::xml_node racine = (*document)->document_element();
  for (pugi::xml_node si = racine.first_child(); si; si = si.next_sibling()) {
    if (si.type() != pugi::node_element || nom_local(si.name()) != "si") continue;
    // The count is checked before adding, so at most CELLULES_MAX strings are kept.
    if (chaines.size() >= CELLULES_MAX) return echec(erreur_classeur(Refus::TropDeCellules));
    std::string& texte = chaines.emplace_back();
    // `resize` pads a partial text with spaces or cuts a longer one. Either way the string ends up
    // exactly TEXTE_CELLULE_MAX + 1 bytes long.
    if (!texte_riche(si, texte)) texte.resize(TEXTE_CELLULE_MAX + 1, ' ');
  }
  return chaines;
}

// A number as the cell shows it: the shortest decimal that reads back as the stored value.
Cellule nombre(std::string_view valeur) {
  // The whole text returned by `rogner` must parse, and the value must be finite. Otherwise the
  // untouched `valeur` is kept as text: "12abc" stops early, and "1e400" is out of range.
  const std::string_view v = rogner(valeur);
  double x = 0;
  const auto [fin, code] = std::from_chars(v.data(), v.data() + v.size(), x);
  if (code == std::errc{} && fin == v.data() + v.size() && std::isfinite(x)) {
    return {.texte = json::ecrire_f64(x), .sorte = Sorte::Nombre};
  }
  return {.texte = std::string(valeur)};
}

// How the workbook shows its numbers: the date format of each cell format (a cell's `s`), none
// for those that show no date; and the origin of its day numbers.
struct Affichage {
  std::vector<std::optional<std::string>> dates;
  bool base_1904 = false;

  // A missing or unreadable `s` means format 0, and an index past the formats means no date. The
  // pointer is into `dates` and lives only as long as this Affichage does.
  [[nodiscard]] const std::string* date(pugi::xml_node c) const {
    const auto s = lire_entier_non_signe(c.attribute("s").value());
    const std::size_t i = s ? *s : 0;
    return i < dates.size() && dates[i] ? &*dates[i] : nullptr;
  }
};

Resultat<std::vector<std::optional<std::string>>, ErreurClasseur> formats_de_date(
    ArchiveLue& archive, const std::string& partie) {
  auto document = lire_partie(archive, partie);
  if (!document) return echec(std::move(document).erreur());
  const pugi::xml_node racine = (*document)->document_element();
  std::map<std::uint32_t, std::string> propres;
  // The walk starts at the first <numFmt> and then goes through its siblings, keeping only
  // <numFmt> elements.
  for (pugi::xml_node f = enfant(enfant(racine, "numFmts"), "numFmt"); f; f = f.next_sibling()) {
    if (f.type() != pugi::node_element || nom_local(f.name()) != "numFmt") continue;
    // Formats with an unreadable id are skipped; with a repeated id, the last one wins.
    if (const auto id = lire_entier_non_signe(f.attribute("numFmtId").value())) {
      propres[*id] = f.attribute("formatCode").value();
    }
  }
  std::vector<std::optional<std::string>> dates;
  for (pugi::xml_node xf = enfant(enfant(racine, "cellXfs"), "xf"); xf; xf = xf.next_sibling()) {
    if (xf.type() != pugi::node_element || nom_local(xf.name()) != "xf") continue;
    // An xf with no readable numFmtId uses format 0.
    const std::uint32_t id = lire_entier_non_signe(xf.attribute("numFmtId").value()).value_or(0);
    // One entry is added per xf, even when it shows no date. This keeps each entry at the position
    // a cell's `s` counts.
    std::optional<std::string>& date = dates.emplace_back();
    // A workbook's own format replaces the built-in one with the same id. If that format shows no
    // date, no built-in date format is tried.
    if (const auto p = propres.find(id); p != propres.end()) {
      if (format_de_date(p->second)) date = p->second;
    } else if (const auto code = format_de_date_predefini(id)) {
      date = std::string(*code);
    }
  }
  return dates;
}

// A number cell: a date when its format shows one.
Cellule nombre_ou_date(std::string_view valeur, const std::string* date, bool base_1904) {
  Cellule cellule = nombre(valeur);
  // Text that did not read as a number, or a format with no date, is returned as it came.
  if (cellule.sorte != Sorte::Nombre || date == nullptr) return cellule;
  double x = 0;
  const std::string_view v = rogner(valeur);
  (void)std::from_chars(v.data(), v.data() + v.size(), x);
  // When `cellule_date` gives nothing for this day number, the plain number is kept.
  return cellule_date(x, *date, base_1904).value_or(std::move(cellule));
}

// A cell of type "d": an ISO 8601 date as text.
Cellule date_iso(std::string_view valeur, const std::string* date) {
  // Text that is not an ISO date is kept verbatim. Otherwise the day number is shown with the
  // cell's date format, or "dd/mm/yyyy" when it has none, and `false` gives the 1900 origin
  // whatever the workbook's date1904 says.
  const auto serie = serie_de_date(rogner(valeur));
  if (!serie) return {.texte = std::string(valeur)};
  const auto cellule = cellule_date(*serie, date ? std::string_view(*date) : "dd/mm/yyyy", false);
  return cellule.value_or(Cellule{.texte = std::string(valeur)});
}

// Zero-based rows and columns, both ends included: (ligne1, colonne1) is the top-left corner.
struct Fusion {  // a merged range
  std::uint64_t ligne1, colonne1, ligne2, colonne2;
};

// Empties the cells that merged ranges cover, their first cell aside: the spreadsheet shows
// only that one. Ranges are joined row by row, so that overlapping ones cost no more.
void vider_cellules_couvertes(Feuille& feuille, const std::vector<Fusion>& plages) {
  // Both buffers are reused from row to row so they are not allocated again.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> segments;
  std::vector<bool> garder;
  for (std::size_t l = 0; l < feuille.lignes.size(); ++l) {
    auto& cellules = feuille.lignes[l];
    if (cellules.empty()) continue;
    segments.clear();
    garder.assign(cellules.size(), false);
    for (const Fusion& p : plages) {
      // A range that misses this row, or starts past its last cell, is skipped. Its end is clipped
      // to the row's last cell, so cells that were never placed are not created.
      if (l < p.ligne1 || l > p.ligne2 || p.colonne1 >= cellules.size()) continue;
      segments.emplace_back(p.colonne1, std::min<std::uint64_t>(p.colonne2, cellules.size() - 1));
      // Only the top-left cell, on the range's first row, is kept.
      if (l == p.ligne1) garder[p.colonne1] = true;
    }
    std::sort(segments.begin(), segments.end());
    // `deja` lets each cell be visited at most once. For example, with segments (1,4) then (2,3),
    // the first empties 1..4 and sets deja=5; the second then starts at 5, past 3, and does
    // nothing.
    std::uint64_t deja = 0;  // cells before this one are done
    for (const auto& [debut, fin] : segments) {
      for (std::uint64_t c = std::max(debut, deja); c <= fin; ++c) {
        if (!garder[c]) cellules[c] = Cellule{};
      }
      deja = std::max(deja, fin + 1);
    }
  }
}

Resultat<std::vector<Fusion>, ErreurClasseur> plages_fusionnees(pugi::xml_node racine,
                                                               const Feuille& feuille) {
  std::vector<Fusion> plages;
  for (pugi::xml_node m = enfant(enfant(racine, "mergeCells"), "mergeCell"); m;
       m = m.next_sibling()) {
    if (m.type() != pugi::node_element || nom_local(m.name()) != "mergeCell") continue;
    // Only <mergeCell> elements count, and the limit is checked before adding.
    if (plages.size() >= FUSIONS_MAX) {
      return echec(erreur_classeur(Refus::TropDeFusions, {.feuille = feuille.nom}));
    }
    const std::string_view ref = m.attribute("ref").value();
    const std::size_t deux_points = ref.find(':');
    // A ref with no ":" names no range and is skipped without an error.
    if (deux_points == std::string_view::npos) continue;
    const auto debut = lire_reference(ref.substr(0, deux_points));
    const auto fin = lire_reference(ref.substr(deux_points + 1));
    // Unreadable ends, or an end above or left of the start, are skipped rather than refused.
    // `first` is the row, as in lire_cellules.
    if (!debut || !fin || fin->first < debut->first || fin->second < debut->second) continue;
    plages.push_back({debut->first, debut->second, fin->first, fin->second});
  }
  return plages;
}

std::optional<ErreurClasseur> lire_cellules(pugi::xml_node racine, const std::string& partie,
                                            const std::vector<std::string>& chaines,
                                            const Affichage& affichage, Feuille& feuille,
                                            Remplissage& remplissage) {
  std::uint64_t ligne = 0;
  bool premiere = true;
  for (pugi::xml_node row = enfant(enfant(racine, "sheetData"), "row"); row;
       row = row.next_sibling()) {
    if (row.type() != pugi::node_element || nom_local(row.name()) != "row") continue;
    const auto r = lire_entier_non_signe(row.attribute("r").value());
    // `r` is 1-based. A missing or zero `r` means the row after the last one seen, or 0 for the
    // first. For example, r="3" then nothing gives rows 2 and 3. `ligne` also follows cell
    // references, so a row without `r` follows the last cell's row.
    ligne = r && *r > 0 ? *r - 1 : (premiere ? 0 : ligne + 1);
    premiere = false;
    std::uint64_t colonne = 0;
    bool debut_de_ligne = true;
    // A cell without `r` takes the next column, except the row's first, which takes column 0.
    // Skipped cells still advance this count.
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element || nom_local(c.name()) != "c") continue;
      if (const pugi::xml_attribute ref = c.attribute("r")) {
        const auto position = lire_reference(ref.value());
        // An unreadable reference fails the whole workbook instead of being guessed.
        if (!position) return incoherent(partie, "une référence de cellule est illisible");
        ligne = position->first;
        colonne = position->second;
      } else if (!debut_de_ligne) {
        ++colonne;
      }
      debut_de_ligne = false;
      const std::string_view type = c.attribute("t").value();
      const pugi::xml_node v = enfant(c, "v");
      Cellule cellule;
      if (type == "s") {
        // An empty <v/> is an empty cell, as spreadsheets read it.
        const std::string_view numero = rogner(texte_direct(v));
        if (numero.empty()) continue;
        const auto index = lire_entier_non_signe(numero);
        // With no shared strings part, `chaines` is empty and any "s" cell with an index is
        // refused.
        if (!index || *index >= chaines.size()) {
          return incoherent(partie, "la cellule " + reference_cellule(ligne, colonne) +
                                        " renvoie à une chaîne partagée qui n'existe pas");
        }
        cellule.texte = chaines[*index];
      } else if (type == "inlineStr") {
        // An inline string is read from <is>, so it needs no <v>. A text past the bound is refused
        // at once.
        if (!texte_riche(enfant(c, "is"), cellule.texte)) {
          return texte_trop_long(feuille, ligne, colonne);
        }
      } else if (!v) {
        // Any other type without a <v> has no value and is left empty.
        continue;
      } else if (type == "b") {
        // Only "1" reads as true; anything else reads as FAUX.
        cellule.texte = rogner(texte_direct(v)) == "1" ? "VRAI" : "FAUX";
      } else if (type == "d") {
        cellule = date_iso(texte_direct(v), affichage.date(c));
      } else if (type == "str" || type == "e") {
        cellule.texte = texte_direct(v);
      } else {
        // No `t`, "n" or any unknown type is read as a number, and shown as a date when its format
        // is one.
        cellule = nombre_ou_date(texte_direct(v), affichage.date(c), affichage.base_1904);
      }
      // Empty results are never placed, so they cost nothing against the limits of `remplissage`.
      if (cellule.texte.empty()) continue;
      // `placer` may refuse a cell, for example over a limit, and that refusal ends the read.
      if (auto e = remplissage.placer(feuille, ligne, colonne, std::move(cellule))) return e;
    }
  }
  return std::nullopt;
}

// The workbook part, named by the package's relationships.
Resultat<std::string, ErreurClasseur> partie_classeur(ArchiveLue& archive) {
  // The empty name is the package root, so its relationships come from "_rels/.rels".
  auto racine = relations(archive, "");
  if (!racine) return echec(std::move(racine).erreur());
  // The map is ordered by id, so the first officeDocument relationship by id wins.
  for (const auto& [id, relation] : *racine) {
    if (finit_par(relation.type, "/officeDocument")) return relation.partie;
  }
  // The refusal names "xl/workbook.xml", the usual place of the workbook part.
  return echec(erreur_classeur(
      Refus::PartieManquante,
      {.partie = "xl/workbook.xml", .detail = "ce n'est pas un classeur Office Open XML (.xlsx)"}));
}

}  // namespace

// The workbook and its relationships are read first, then the styles and shared strings, because
// every sheet's cells need both. Each sheet's merges are read after its cells so that covered
// cells can be emptied. The first failure at any step ends the read.
Resultat<Classeur, ErreurClasseur> lire_xlsx(ArchiveLue& archive) {
  auto partie = partie_classeur(archive);
  if (!partie) return echec(std::move(partie).erreur());
  auto document = lire_partie(archive, *partie);
  if (!document) return echec(std::move(document).erreur());
  auto liens = relations(archive, *partie);
  if (!liens) return echec(std::move(liens).erreur());
  std::vector<std::string> chaines;
  Affichage affichage;
  const pugi::xml_node proprietes = enfant((*document)->document_element(), "workbookPr");
  const std::string_view base = proprietes.attribute("date1904").value();
  // Only "1" or "true" sets the 1904 origin.
  affichage.base_1904 = base == "1" || base == "true";
  // If a type appears more than once, the last one in id order wins. With no styles relationship,
  // `dates` stays empty and no number is shown as a date.
  for (const auto& [id, relation] : *liens) {
    if (finit_par(relation.type, "/styles")) {
      auto dates = formats_de_date(archive, relation.partie);
      if (!dates) return echec(std::move(dates).erreur());
      affichage.dates = std::move(dates).valeur();
    }
    if (!finit_par(relation.type, "/sharedStrings")) continue;
    auto lues = chaines_partagees(archive, relation.partie);
    if (!lues) return echec(std::move(lues).erreur());
    chaines = std::move(lues).valeur();
  }
  Classeur classeur;
  Remplissage remplissage;
  const pugi::xml_node feuilles = enfant((*document)->document_element(), "sheets");
  for (pugi::xml_node s = feuilles.first_child(); s; s = s.next_sibling()) {
    if (s.type() != pugi::node_element || nom_local(s.name()) != "sheet") continue;
    // Counting happens before adding, for every <sheet>, chart sheets included.
    if (auto e = remplissage.compter_feuille()) return echec(std::move(*e));
    Feuille& feuille = classeur.feuilles.emplace_back();
    feuille.nom = s.attribute("name").value();
    const std::string_view etat = s.attribute("state").value();
    feuille.masquee = etat == "hidden" || etat == "veryHidden";
    std::string id;
    // The relationship id is taken from any prefixed attribute whose local name is "id", whatever
    // prefix the file binds.
    for (pugi::xml_attribute a = s.first_attribute(); a; a = a.next_attribute()) {
      const std::string_view nom = a.name();
      if (nom.find(':') != std::string_view::npos && nom_local(a.name()) == "id") id = a.value();
    }
    // A sheet with no such attribute looks up the empty id, which fails unless a relationship has
    // an empty Id.
    const auto lien = liens->find(id);
    if (lien == liens->end()) {
      return echec(incoherent(*partie, "la feuille « " + feuille.nom + " » n'a pas de partie"));
    }
    // A chart sheet holds no cells.
    if (!finit_par(lien->second.type, "/worksheet")) continue;
    auto donnees = lire_partie(archive, lien->second.partie);
    if (!donnees) return echec(std::move(donnees).erreur());
    const pugi::xml_node racine = (*donnees)->document_element();
    // One Remplissage serves every sheet of the workbook.
    if (auto e = lire_cellules(racine, lien->second.partie, chaines, affichage, feuille,
                               remplissage)) {
      return echec(std::move(*e));
    }
    // Merges are applied after the cells are placed, since emptying works on the cells already in
    // the sheet.
    auto plages = plages_fusionnees(racine, feuille);
    if (!plages) return echec(std::move(plages).erreur());
    vider_cellules_couvertes(feuille, *plages);
  }
  return classeur;
}

}  // namespace vidu::outil

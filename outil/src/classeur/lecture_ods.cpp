// Reading an OpenDocument spreadsheet: content.xml's tables, rows and cells, as LibreOffice and
// others write them (repeated rows and cells, covered cells, formatted paragraphs).
#include <charconv>
#include <cmath>
#include <set>
#include <vector>

#include "classeur/classeur_limites.h"
#include "classeur/erreurs.h"
#include "classeur/formats.h"
#include "classeur/remplissage.h"
#include "classeur/xml.h"
#include "commun/texte.h"
#include "json/nombres.h"

namespace vidu::outil {
namespace {

const std::string CONTENU = "content.xml";

ErreurClasseur incoherent(const std::string& detail) {
  return erreur_classeur(Refus::StructureInvalide, {.partie = CONTENU, .detail = detail});
}

// A repeat count: absent means once; refuses anything but a positive integer.
std::optional<std::uint64_t> repetition(pugi::xml_node element, const char* attribut) {
  const pugi::xml_attribute a = element.attribute(attribut);
  if (!a) return 1;
  const auto n = lire_entier_non_signe(a.value());
  if (!n || *n == 0) return std::nullopt;
  return *n;
}

// The names of the table styles that hide their sheet.
std::set<std::string> styles_masques(pugi::xml_node racine) {
  std::set<std::string> noms;
  const pugi::xml_node styles = enfant(racine, "automatic-styles");
  for (pugi::xml_node s = styles.first_child(); s; s = s.next_sibling()) {
    if (nom_local(s.name()) != "style" ||
        std::string_view(s.attribute("style:family").value()) != "table") {
      continue;
    }
    const pugi::xml_node proprietes = enfant(s, "table-properties");
    if (std::string_view(proprietes.attribute("table:display").value()) == "false") {
      noms.insert(s.attribute("style:name").value());
    }
  }
  return noms;
}

// Appends a paragraph's text under the format's white-space rules: in character data, runs of
// white space read as one space, dropped at the paragraph's start (LibreOffice writes a final
// space as is, a leading one as <text:s/>); <text:s/>, <text:tab/> and <text:line-break/> stand
// for what they name. False when the text grows past its bound.
bool ajouter_paragraphe(pugi::xml_node paragraphe, std::string& texte) {
  bool debut = true;
  bool espace = false;  // a white space waiting for the next character
  const auto vider = [&] {
    if (espace) {
      espace = false;
      return ajouter_borne(texte, " ");
    }
    return true;
  };
  pugi::xml_node n = paragraphe.first_child();
  while (n) {
    bool entrer = false;
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      const std::string_view valeur = n.value();
      std::size_t i = 0;
      while (i < valeur.size()) {
        const char c = valeur[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
          espace = !debut;
          ++i;
          continue;
        }
        std::size_t fin = i;
        while (fin < valeur.size() && valeur[fin] != ' ' && valeur[fin] != '\t' &&
               valeur[fin] != '\n' && valeur[fin] != '\r') {
          ++fin;
        }
        if (!vider() || !ajouter_borne(texte, valeur.substr(i, fin - i))) return false;
        debut = false;
        i = fin;
      }
    } else if (n.type() == pugi::node_element) {
      const std::string_view nom = nom_local(n.name());
      if (nom == "s") {
        const auto c = lire_entier_non_signe(n.attribute("text:c").value());
        if (!vider() || !repeter_borne(texte, c.value_or(1), ' ')) return false;
        debut = false;
      } else if (nom == "tab" || nom == "line-break") {
        if (!vider() || !ajouter_borne(texte, nom == "tab" ? "\t" : "\n")) return false;
        debut = false;
      } else if (nom != "annotation" && nom != "note") {
        entrer = true;
      }
    }
    n = suivant(n, paragraphe, entrer);
  }
  return vider();
}

struct CelluleLue {
  std::uint64_t colonne;
  std::uint64_t repetitions;
  Cellule cellule;
};

// A number's stored value, its shortest digits; none when it is not a finite number.
std::optional<std::string> valeur_nombre(std::string_view v) {
  double x = 0;
  const auto [fin, code] = std::from_chars(v.data(), v.data() + v.size(), x);
  if (code != std::errc{} || fin != v.data() + v.size() || !std::isfinite(x)) return std::nullopt;
  return json::ecrire_f64(x);
}

// What a cell holds: for a number, its stored value, whatever its format rounds away (0.5 shown
// « 1 »); otherwise the text it shows, its paragraphs one per line, a date's or a time's stored
// value beside it. False when its text passes its bound.
bool lire_cellule(pugi::xml_node element, Cellule& cellule) {
  const std::string_view type = element.attribute("office:value-type").value();
  if (type == "float" || type == "percentage" || type == "currency") {
    cellule.sorte = Sorte::Nombre;
    const std::string_view v = element.attribute("office:value").value();
    if (auto valeur = valeur_nombre(v)) {
      cellule.texte = std::move(*valeur);
      return true;
    }
  } else if (type == "date" || type == "time") {
    cellule.sorte = Sorte::Date;
    cellule.valeur = element.attribute(type == "date" ? "office:date-value" : "office:time-value")
                         .value();
    if (cellule.valeur.size() > 64) cellule.valeur.resize(64);
  }
  bool paragraphes = false;
  for (pugi::xml_node p = element.first_child(); p; p = p.next_sibling()) {
    if (p.type() != pugi::node_element) continue;
    const std::string_view nom = nom_local(p.name());
    if (nom != "p" && nom != "h") continue;
    if (paragraphes && !ajouter_borne(cellule.texte, "\n")) return false;
    if (!ajouter_paragraphe(p, cellule.texte)) return false;
    paragraphes = true;
  }
  // A number without a readable value, or a date without paragraphs: what the file holds.
  if (!paragraphes && cellule.sorte == Sorte::Nombre) {
    cellule.texte = std::string(std::string_view(element.attribute("office:value").value()).substr(0, 64));
  } else if (!paragraphes && cellule.sorte == Sorte::Date) {
    cellule.texte = cellule.valeur;
  }
  return true;
}

std::optional<ErreurClasseur> lire_ligne(pugi::xml_node rangee, Feuille& feuille,
                                         std::uint64_t& ligne, Remplissage& remplissage) {
  const auto repetee = repetition(rangee, "table:number-rows-repeated");
  if (!repetee) return incoherent("une répétition de lignes est illisible");
  std::vector<CelluleLue> lues;
  std::uint64_t colonne = 0;
  for (pugi::xml_node c = rangee.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const std::string_view nom = nom_local(c.name());
    const bool couverte = nom == "covered-table-cell";
    if (nom != "table-cell" && !couverte) continue;
    const auto fois = repetition(c, "table:number-columns-repeated");
    if (!fois) return incoherent("une répétition de cellules est illisible");
    // A covered cell belongs to a merged range: the spreadsheet shows only the range's first.
    Cellule cellule;
    if (!couverte && !lire_cellule(c, cellule)) return texte_trop_long(feuille, ligne, colonne);
    if (!cellule.texte.empty()) {
      if (colonne + *fois > COLONNES_MAX) {
        return erreur_classeur(Refus::TropDeColonnes, {.feuille = feuille.nom});
      }
      lues.push_back({colonne, *fois, std::move(cellule)});
    }
    colonne += *fois;
  }
  if (lues.empty()) {
    ligne += *repetee;
    return std::nullopt;
  }
  for (std::uint64_t r = 0; r < *repetee; ++r, ++ligne) {
    for (const CelluleLue& l : lues) {
      for (std::uint64_t k = 0; k < l.repetitions; ++k) {
        if (auto e = remplissage.placer(feuille, ligne, l.colonne + k, l.cellule)) return e;
      }
    }
  }
  return std::nullopt;
}

std::optional<ErreurClasseur> lire_table(pugi::xml_node table, Feuille& feuille,
                                         Remplissage& remplissage) {
  std::uint64_t ligne = 0;
  pugi::xml_node n = table.first_child();
  while (n) {
    bool entrer = false;
    if (n.type() == pugi::node_element) {
      const std::string_view nom = nom_local(n.name());
      if (nom == "table-row") {
        if (auto e = lire_ligne(n, feuille, ligne, remplissage)) return e;
      } else {
        entrer = nom == "table-row-group" || nom == "table-header-rows" || nom == "table-rows";
      }
    }
    n = suivant(n, table, entrer);
  }
  return std::nullopt;
}

}  // namespace

Resultat<Classeur, ErreurClasseur> lire_ods(ArchiveLue& archive) {
  // Saved with a password, the parts are encrypted and the manifest says how.
  auto manifeste = archive.lire("META-INF/manifest.xml");
  if (!manifeste) return echec(std::move(manifeste).erreur());
  if (*manifeste && (*manifeste)->find("encryption-data") != std::string::npos) {
    return echec(erreur_classeur(Refus::ProtegeParMotDePasse));
  }
  auto contenu = archive.lire(CONTENU);
  if (!contenu) return echec(std::move(contenu).erreur());
  if (!contenu->has_value()) {
    return echec(erreur_classeur(
        Refus::PartieManquante,
        {.partie = CONTENU, .detail = "ce n'est pas un classeur OpenDocument (.ods)"}));
  }
  auto document = lire_xml(**contenu, CONTENU);
  if (!document) return echec(std::move(document).erreur());
  const pugi::xml_node racine = (*document)->document_element();
  const pugi::xml_node tableur = enfant(enfant(racine, "body"), "spreadsheet");
  if (!tableur) return echec(incoherent("elle ne contient aucun tableur"));
  const std::set<std::string> masques = styles_masques(racine);
  Classeur classeur;
  Remplissage remplissage;
  for (pugi::xml_node t = tableur.first_child(); t; t = t.next_sibling()) {
    if (t.type() != pugi::node_element || nom_local(t.name()) != "table") continue;
    if (auto e = remplissage.compter_feuille()) return echec(std::move(*e));
    Feuille& feuille = classeur.feuilles.emplace_back();
    feuille.nom = t.attribute("table:name").value();
    feuille.masquee = masques.contains(t.attribute("table:style-name").value());
    if (auto e = lire_table(t, feuille, remplissage)) return echec(std::move(*e));
  }
  return classeur;
}

}  // namespace vidu::outil

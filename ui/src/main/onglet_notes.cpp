#include "main/onglet_notes.h"

#include "commun/texte.h"
#include "main/champ_invalide.h"
#include "main/libelles.h"
#include "vocabulaire/note_tapee.h"

namespace vidu::app {

using vocabulaire::Subtest;
using vue::el;
using vue::txt;

namespace {

std::string ligne_explicative(bool normes_chargees,
                              const std::optional<vocabulaire::Tranche>& tranche) {
  if (!normes_chargees)
    return "Sans normes chargées, seules les notes standard saisies à la main sont prises en "
           "compte.";
  if (!tranche) return "Renseignez les deux dates : la tranche d'étalonnage détermine la conversion.";
  return "Conversion par la table A.1, tranche " + std::string(tranche->libelle()) + ".";
}

std::string entree(const dossier::NotesSaisies& notes, Subtest s) {
  const auto it = notes.find(s);
  return it == notes.end() ? std::string() : valeur_champ_nombre(it->second);
}

vue::Noeud cellule(vue::Noeud contenu) { return el("td").enfant(std::move(contenu)); }

constexpr std::string_view ID_TITRE = "titre-notes-brutes";

// The cell of a number field between `min` and `max`: first the field's full name `nom`
// ("Cubes — note brute"), under `id_nom`, in a label (for the field, whose id is `id_champ`)
// that only screen readers meet, then the field, named by that text through aria-labelledby.
// Orca, in WebKitGTK, speaks a name given this way in full; a name given by aria-label, or by
// references to the row's and the column's visible texts, it cuts to the row's text ("Cubes").
// Being a label, that text is also what checkers take for the field's label, whether or not a
// description is added. When the field shows a text that is not used, it is marked invalid and
// described, under `id_aide`, by what it expects: a number from `min` to `max`, in the words of
// `quoi` ("note brute").
vue::Noeud champ_nombre(int32_t min, int32_t max, std::string valeur, std::string id_champ,
                        std::string id_nom, std::string nom, bool inutilise, std::string_view quoi,
                        const std::string& id_aide, vue::Gestionnaire g) {
  vue::Noeud champ = el("input")
                         .attr("type", "number")
                         .attr("min", std::to_string(min))
                         .attr("max", std::to_string(max))
                         .attr("id", id_champ)
                         .attr("aria-labelledby", id_nom);
  if (inutilise) champ = marquer_invalide(std::move(champ), id_aide);
  vue::Noeud td =
      el("td")
          .enfant(el("label")
                      .classe("pour-lecteur")
                      .attr("id", std::move(id_nom))
                      .attr("for", std::move(id_champ))
                      .enfant(txt(std::move(nom))))
          .enfant(std::move(champ).prop("value", std::move(valeur)).sur("input", std::move(g)));
  if (!inutilise) return td;
  return std::move(td).enfant(description_attendue(
      id_aide, std::string(quoi) + " de " + std::to_string(min) + " à " + std::to_string(max)));
}

vue::Noeud ligne(const dossier::Dossier& dossier, const Derives& derives, bool ignoree, Subtest s,
                 Actions* actions) {
  const std::size_t r = vocabulaire::rang(s);
  const auto retenue = derives.notesRetenues[r];
  const std::string nom(vocabulaire::nom(s));
  const std::string code(vocabulaire::code(s));
  const auto it = dossier.notesBrutes.find(s);
  const bool brute_inutilisee =
      it != dossier.notesBrutes.end() &&
      vocabulaire::brute_inutilisable(vocabulaire::lire_note_tapee(it->second),
                                      derives.plafondsBruts[r]);
  auto brute = [actions, s](const std::string& valeur) {
    actions->modifier_dossier(dossier::SaisieNoteBrute{s, valeur});
  };
  auto standard = [actions, s](const std::string& valeur) {
    actions->modifier_dossier(dossier::SaisieNoteStandard{s, valeur});
  };
  return el("tr")
      .enfant(cellule(txt(nom)))
      .enfant(champ_nombre(0, derives.plafondsBruts[r], entree(dossier.notesBrutes, s),
                           "brute-" + code, "nom-brute-" + code, nom + " — note brute",
                           brute_inutilisee, "note brute", "aide-brute-" + code, std::move(brute)))
      .enfant(el("td")
                  .classe("note-standard")
                  .enfant(txt(retenue ? std::to_string(*retenue) : std::string(ABSENT))))
      .enfant(champ_nombre(vocabulaire::NOTE_STANDARD_MIN, vocabulaire::NOTE_STANDARD_MAX,
                           entree(dossier.notesStandard, s), "standard-" + code,
                           "nom-standard-" + code, nom + " — saisie directe", ignoree,
                           "note standard", "aide-directe-" + code, std::move(standard)));
}

}  // namespace

std::string valeur_champ_nombre(std::string_view entree) {
  std::string_view v = rogner(entree);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  return std::string(v);
}

std::vector<vue::Noeud> OngletNotes(
    const dossier::Dossier& dossier, bool normes_chargees, const Derives& derives,
    const std::array<bool, vocabulaire::NB_SUBTESTS>& saisiesIgnorees, Actions& actions) {
  vue::Noeud entete = el("tr");
  for (const char* titre : {"Subtest", "Note brute", "Note standard", "Saisie directe"})
    entete = std::move(entete).enfant(el("th").enfant(txt(titre)));
  vue::Noeud corps = el("tbody");
  for (const auto& info : vocabulaire::SUBTESTS)
    corps = std::move(corps).enfant(ligne(dossier, derives,
                                          saisiesIgnorees[vocabulaire::rang(info.subtest)],
                                          info.subtest, &actions));

  std::vector<vue::Noeud> contenu;
  contenu.push_back(el("h3").attr("id", std::string(ID_TITRE)).enfant(txt("Notes brutes")));
  contenu.push_back(el("p").classe("mention").enfant(
      txt(ligne_explicative(normes_chargees, derives.tranche))));
  contenu.push_back(el("table")
                        .classe("notes")
                        .attr("aria-labelledby", std::string(ID_TITRE))
                        .enfant(el("thead").enfant(std::move(entete)))
                        .enfant(std::move(corps)));
  return contenu;
}

}  // namespace vidu::app

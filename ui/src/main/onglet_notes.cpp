#include "main/onglet_notes.h"

#include "calculs/format.h"
#include "commun/texte.h"

namespace vidu::app {

using vocabulaire::Subtest;
using vue::el;
using vue::txt;

namespace {

std::string ligne_explicative(const normes::Normes* normes,
                              const std::optional<vocabulaire::Tranche>& tranche) {
  if (normes == nullptr)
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

vue::Noeud champ_nombre(int32_t min, int32_t max, std::string valeur, vue::Gestionnaire g) {
  return el("input")
      .attr("type", "number")
      .attr("min", std::to_string(min))
      .attr("max", std::to_string(max))
      .prop("value", std::move(valeur))
      .sur("input", std::move(g));
}

vue::Noeud ligne(const dossier::Dossier& dossier, const normes::Normes* normes,
                 const std::optional<vocabulaire::Tranche>& tranche,
                 const calculs::NotesRetenues& notesRetenues, Subtest s, Actions* actions) {
  const auto retenue = notesRetenues[vocabulaire::rang(s)];
  auto brute = [actions, s](const std::string& valeur) {
    actions->modifier_dossier([&](const dossier::Dossier& d) -> std::optional<dossier::Dossier> {
      return saisir_note_brute(d, s, valeur);
    });
  };
  auto standard = [actions, s](const std::string& valeur) {
    actions->modifier_dossier(
        [&](const dossier::Dossier& d) { return saisir_note_standard(d, s, valeur); });
  };
  return el("tr")
      .enfant(cellule(txt(std::string(vocabulaire::nom(s)))))
      .enfant(cellule(champ_nombre(0, calculs::plafond_brut(normes, tranche, s),
                                   entree(dossier.notesBrutes, s), std::move(brute))))
      .enfant(el("td").classe("note-standard").enfant(
          txt(retenue ? std::to_string(*retenue) : std::string(calculs::ABSENT))))
      .enfant(cellule(champ_nombre(vocabulaire::NOTE_STANDARD_MIN,
                                   vocabulaire::NOTE_STANDARD_MAX,
                                   entree(dossier.notesStandard, s), std::move(standard))));
}

}  // namespace

dossier::Dossier saisir_note_brute(const dossier::Dossier& dossier, Subtest subtest,
                                   const std::string& valeur) {
  dossier::Dossier copie = dossier;
  if (est_blanc(valeur))
    copie.notesBrutes.erase(subtest);
  else
    copie.notesBrutes[subtest] = valeur;
  return copie;
}

std::optional<dossier::Dossier> saisir_note_standard(const dossier::Dossier& dossier,
                                                     Subtest subtest, const std::string& valeur) {
  dossier::Dossier copie = dossier;
  if (est_blanc(valeur)) {
    copie.notesStandard.erase(subtest);
    return copie;
  }
  const auto note = lire_entier_non_signe(rogner(valeur));
  if (!note || !vocabulaire::est_note_standard(*note)) return std::nullopt;
  copie.notesStandard[subtest] = valeur;
  return copie;
}

std::string valeur_champ_nombre(std::string_view entree) {
  std::string_view v = rogner(entree);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  return std::string(v);
}

std::vector<vue::Noeud> OngletNotes(const dossier::Dossier& dossier, const normes::Normes* normes,
                                    const std::optional<vocabulaire::Tranche>& tranche,
                                    const calculs::NotesRetenues& notesRetenues, Actions& actions) {
  vue::Noeud entete = el("tr");
  for (const char* titre : {"Subtest", "Note brute", "Note standard", "Saisie directe"})
    entete = std::move(entete).enfant(el("th").enfant(txt(titre)));
  vue::Noeud corps = el("tbody");
  for (const auto& info : vocabulaire::SUBTESTS)
    corps = std::move(corps).enfant(
        ligne(dossier, normes, tranche, notesRetenues, info.subtest, &actions));

  std::vector<vue::Noeud> contenu;
  contenu.push_back(el("h3").enfant(txt("Notes brutes")));
  contenu.push_back(el("p").classe("mention").enfant(txt(ligne_explicative(normes, tranche))));
  contenu.push_back(el("table")
                        .classe("notes")
                        .enfant(el("thead").enfant(std::move(entete)))
                        .enfant(std::move(corps)));
  return contenu;
}

}  // namespace vidu::app

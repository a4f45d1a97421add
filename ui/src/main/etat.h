// The application state: active tab, message, norms, case file, and the values derived from them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculs/age.h"
#include "calculs/conversion.h"
#include "calculs/resultats.h"
#include "dossier/dossier.h"
#include "normes/normes.h"

namespace vidu::app {

// Local-storage keys: the last accepted norms text, and the case file's text.
inline constexpr std::string_view CLE_NORMES = "vidu-v.normes";
inline constexpr std::string_view CLE_DOSSIER = "vidu-v.dossier";

// The four tabs, in the order of the tab bar.
enum class Onglet { Identite, Notes, Resultats, CompteRendu };

inline constexpr std::array<Onglet, 4> ONGLETS = {Onglet::Identite, Onglet::Notes,
                                                  Onglet::Resultats, Onglet::CompteRendu};

// The tab button's label: "1. Identité & contexte"…
[[nodiscard]] std::string_view libelle(Onglet onglet);

// The tab's short name, which ends the document's name: "Identité", "Notes", "Résultats",
// "Compte-rendu".
[[nodiscard]] std::string_view nom_court(Onglet onglet);

// Where the keyboard focus goes after an action, so that it never falls to the page's body:
// the banner's control (the removal link, or the import field), the active tab's button, the
// message just shown (a screen reader speaks what receives the focus), the header's « Nouveau
// dossier » button, the field « Nom », or one of the new case file dialog's two buttons.
enum class Focus {
  BandeauNormes,
  OngletActif,
  Message,
  NouveauDossier,
  Nom,
  DialogueEffacer,
  DialogueAnnuler
};

// How a screen reader learns of a new message: by the focus, which it takes as it appears (a
// message that follows an action); or by the live region around it, the focus left where the
// user is (a message that comes while the user types, or with the focus put where the user
// types next); and, for a failure while typing, by the description of every field of the case
// file too, which the screen reader says as the user moves on and when asked where the focus is.
enum class Annonce { Focus, Region, RegionEtChamps };

// The one message shown under the tab bar.
struct Message {
  std::string texte;
  std::vector<std::string> details;  // bulleted under the sentence, possibly empty
  bool ok = false;                   // success, else error
  friend bool operator==(const Message&, const Message&) = default;
};

// What the views show that the case file and the norms decide, computed once per change of
// its inputs rather than at each drawing; never stored.
struct Derives {
  std::optional<calculs::Age> age;
  std::optional<vocabulaire::Tranche> tranche;
  calculs::NotesRetenues notesRetenues{};
  // The highest raw score each entry field allows (`calculs::plafond_brut`), by `rang(Subtest)`.
  std::array<int32_t, vocabulaire::NB_SUBTESTS> plafondsBruts{};
  // Everything the results tab shows; none without norms.
  std::optional<calculs::Resultats> resultats;
  friend bool operator==(const Derives&, const Derives&) = default;
};

struct EtatApplication {
  Onglet onglet = Onglet::Identite;
  std::optional<Message> message;
  // Counts the messages shown: each one is drawn, and so announced, anew, even when it repeats
  // the previous one word for word (the same file refused twice).
  uint32_t numeroMessage = 0;
  Annonce annonceMessage = Annonce::Focus;
  std::shared_ptr<const normes::Normes> normes;  // null while no norms are loaded
  // The SHA-256 of the stored norms text (what a norms file's fingerprint is taken of), in
  // lowercase hexadecimal: computed in the background, so empty until it arrives, and empty
  // without norms.
  std::string empreinteNormes;
  dossier::Dossier dossier;
  Derives derives;
  // By `rang(Subtest)`: the direct-score field shows a text that its last edit was ignored for
  // (not an integer from 1 to 19), while the case file keeps its previous entry.
  std::array<bool, vocabulaire::NB_SUBTESTS> saisiesIgnorees{};
  // The date the printed sheet carries (AAAA-MM-JJ): today's, taken when printing starts.
  std::string dateImpression;
  // The dialog that asks before « Nouveau dossier » empties the case file is open.
  bool confirmationNouveauDossier = false;
};

// The derived values of `dossier` and `normes`, reusing `avant` (computed from `dossier_avant`
// and the same or other norms) for every part whose inputs did not change.
[[nodiscard]] Derives deriver(const dossier::Dossier& dossier, const normes::Normes* normes,
                              const dossier::Dossier& dossier_avant, bool normes_changees,
                              Derives avant);

// The derived values computed from nothing cached.
[[nodiscard]] Derives deriver(const dossier::Dossier& dossier, const normes::Normes* normes);

}  // namespace vidu::app

// The second tab: raw scores and directly typed standard scores, with the retained score between.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculs/age.h"
#include "calculs/conversion.h"
#include "dossier/dossier.h"
#include "main/actions.h"
#include "normes/normes.h"
#include "vocabulaire/subtests.h"
#include "vocabulaire/tranches.h"
#include "vue/noeud.h"

namespace vidu::app {

// The case file after a raw-score edit: a blank value removes the entry, any other is kept
// exactly as reported.
[[nodiscard]] dossier::Dossier saisir_note_brute(const dossier::Dossier& dossier,
                                                 vocabulaire::Subtest subtest,
                                                 const std::string& valeur);

// The case file after a direct standard-score edit, or none when the value is neither blank
// nor an integer from 1 to 19 (the edit is then ignored).
[[nodiscard]] std::optional<dossier::Dossier> saisir_note_standard(const dossier::Dossier& dossier,
                                                                   vocabulaire::Subtest subtest,
                                                                   const std::string& valeur);

// What a number field shows for a stored entry: the entry trimmed, without a leading "+", since
// a number field empties itself when given "+9" or " 12 ". The entry itself is not changed.
[[nodiscard]] std::string valeur_champ_nombre(std::string_view entree);

// The card's content: the line on the source of standard scores, then the fifteen-row table.
[[nodiscard]] std::vector<vue::Noeud> OngletNotes(const dossier::Dossier& dossier,
                                                  const normes::Normes* normes,
                                                  const std::optional<vocabulaire::Tranche>& tranche,
                                                  const calculs::NotesRetenues& notesRetenues,
                                                  Actions& actions);

}  // namespace vidu::app

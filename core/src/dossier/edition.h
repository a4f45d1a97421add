// Every edit the page makes to the case file: one value per kind of edit, applied by one pure
// function. Views only say which edit the user made.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "dossier/dossier.h"
#include "vocabulaire/subtests.h"

namespace vidu::dossier {

// A field of the identity and context typed: stored exactly as typed, untested.
struct SaisiePatient {
  std::string PatientBrut::*membre;
  std::string valeur;
};

// A raw score typed: a blank value removes the entry, any other is stored exactly as typed.
struct SaisieNoteBrute {
  vocabulaire::Subtest subtest;
  std::string valeur;
};

// A standard score typed directly: a blank value removes the entry, an integer from 1 to 19 is
// stored exactly as typed, anything else is ignored.
struct SaisieNoteStandard {
  vocabulaire::Subtest subtest;
  std::string valeur;
};

// The analysis of one cognitive domain typed in the report: stored exactly as typed.
struct SaisieCompteRendu {
  vocabulaire::Indice indice;  // a primary index
  std::string valeur;
};

using Edition =
    std::variant<SaisiePatient, SaisieNoteBrute, SaisieNoteStandard, SaisieCompteRendu>;

// The direct standard score's field an edit came from, and whether its text was refused: the
// field then shows a text that the case file does not hold.
struct SaisieDirecte {
  vocabulaire::Subtest subtest;
  bool refusee = false;
  friend bool operator==(const SaisieDirecte&, const SaisieDirecte&) = default;
};

// What an edit did.
struct EditionFaite {
  std::optional<Dossier> dossier;        // the case file after the edit; none when refused
  std::optional<SaisieDirecte> directe;  // set for an edit of a direct standard score
  friend bool operator==(const EditionFaite&, const EditionFaite&) = default;
};

// The case file after `edition`, or none when the edit is refused, and for a direct standard
// score whether it was.
[[nodiscard]] EditionFaite editer(const Dossier& dossier, const Edition& edition);

}  // namespace vidu::dossier

// The readers and writers of each format, behind lire_classeur and ecrire_classeur.
#pragma once

#include <string>

#include "classeur/archive.h"
#include "classeur/classeur.h"
#include "commun/resultat.h"

namespace vidu::outil {

[[nodiscard]] Resultat<Classeur, ErreurClasseur> lire_ods(ArchiveLue& archive);
[[nodiscard]] Resultat<Classeur, ErreurClasseur> lire_xlsx(ArchiveLue& archive);

// Both expect names and texts already checked (ecrire_classeur does).
[[nodiscard]] Resultat<std::string, ErreurClasseur> ecrire_ods(const Classeur& classeur);
[[nodiscard]] Resultat<std::string, ErreurClasseur> ecrire_xlsx(const Classeur& classeur);

}  // namespace vidu::outil

/*
 * Parses a vidu-v-normes command line, dispatches it through the COMMANDES table to one Execution
 * method, and maps the outcome to an exit status. Execution holds the two streams. Fingerprints,
 * differences and the help text go to the output stream, while progress, faults and errors go to
 * the error stream. Each command checks the file to be written before reading anything. A helper
 * that fails prints its own message and returns an empty optional or false, and the command turns
 * that into STATUT_ERREUR.
 */
#include "commandes/commandes.h"

#include <optional>
#include <vector>

#include "classeur/classeur.h"
#include "commandes/fichiers.h"
#include "disposition/comparaison.h"
#include "disposition/conversion.h"
#include "disposition/ecriture.h"
#include "disposition/empreinte.h"
#include "disposition/texte_importe.h"
#include "normes/decodeur.h"
#include "normes/lecture.h"

namespace vidu::outil {

namespace {

constexpr std::string_view USAGE =
    "Usage :\n"
    "  vidu-v-normes modele CLASSEUR [--remplacer]\n"
    "  vidu-v-normes classeur NORMES.json CLASSEUR [--remplacer]\n"
    "  vidu-v-normes convertir CLASSEUR NORMES.json [--remplacer]\n"
    "  vidu-v-normes comparer CLASSEUR_A CLASSEUR_B\n"
    "  vidu-v-normes verifier NORMES.json\n"
    "  vidu-v-normes --aide\n"
    "\n"
    "  modele     écrit un classeur vierge, à remplir d'après le manuel\n"
    "  classeur   écrit le classeur rempli avec les valeurs d'un fichier de normes\n"
    "  convertir  lit le classeur, signale chaque faute par sa feuille et sa case, et écrit le\n"
    "             fichier de normes seulement si l'application l'accepte\n"
    "  comparer   liste chaque case où deux saisies du même manuel diffèrent\n"
    "  verifier   lit un fichier de normes comme l'application l'importe\n"
    "\n"
    "  --remplacer  remplace le fichier à écrire s'il existe déjà\n"
    "\n"
    "Un classeur est un fichier .ods (LibreOffice Calc) ou .xlsx ; l'extension choisit le format.\n"
    "Statut de sortie : 0 tout va bien, 1 fautes ou différences trouvées, 2 fichier illisible ou\n"
    "commande erronée.\n";

// Puts a path or a name between « and », as every message cites them.
std::string cite(std::string_view t) { return "« " + std::string(t) + " »"; }

// A parsed command line: the command's name, its file arguments in order, and whether --remplacer
// was given.
struct Ligne {
  std::string commande;
  std::vector<std::string> fichiers;
  bool remplacer = false;
};

class Execution {
 public:
  Execution(std::ostream& sortie, std::ostream& erreurs) : out_(sortie), err_(erreurs) {}

  // Used for a badly formed command line; the message is followed by the whole usage text.
  int erreur_de_commande(const std::string& message) {
    err_ << message << "\n\n" << USAGE;
    return STATUT_ERREUR;
  }

  int erreur(const std::string& message) {
    err_ << message << "\n";
    return STATUT_ERREUR;
  }

  std::optional<Format> format_de(const std::string& chemin) {
    const auto f = format_selon_extension(chemin);
    if (!f) {
      err_ << cite(chemin) << " : extension inconnue ; un classeur se termine par .ods ou .xlsx.\n";
    }
    return f;
  }

  // Refuses early, before any work, to overwrite a file without the option.
  bool libre(const std::string& chemin, bool remplacer) {
    // With --remplacer an existing file is let through, and ecrire passes the same flag on.
    if (remplacer || !existe(chemin)) return true;
    err_ << "Le fichier " << cite(chemin)
         << " existe déjà ; ajoutez --remplacer pour le remplacer.\n";
    return false;
  }

  std::optional<std::string> lire(const std::string& chemin) {
    auto octets = lire_fichier(chemin);
    if (!octets) {
      err_ << "Impossible de lire " << cite(chemin) << " : " << octets.erreur() << ".\n";
      return std::nullopt;
    }
    return std::move(octets).valeur();
  }

  // Each failing step has already printed its message, so callers only return STATUT_ERREUR.
  std::optional<Classeur> lire_classeur_de(const std::string& chemin) {
    const auto format = format_de(chemin);
    if (!format) return std::nullopt;
    const auto octets = lire(chemin);
    if (!octets) return std::nullopt;
    auto lu = lire_classeur(*octets, *format);
    if (!lu) {
      err_ << cite(chemin) << " n'est pas un classeur lisible : " << lu.erreur().message << "\n";
      return std::nullopt;
    }
    return std::move(lu).valeur();
  }

  bool ecrire(const std::string& chemin, const std::string& octets, bool remplacer) {
    if (const auto e = ecrire_fichier(chemin, octets, remplacer)) {
      err_ << "Impossible d'écrire " << cite(chemin) << " : " << *e << ".\n";
      return false;
    }
    return true;
  }

  bool ecrire_classeur_dans(const std::string& chemin, const Classeur& classeur, Format format,
                            bool remplacer) {
    // The workbook is serialised in memory first, so a serialisation failure touches no file.
    const auto octets = ecrire_classeur(classeur, format);
    if (!octets) {
      err_ << "Impossible d'écrire " << cite(chemin) << " : " << octets.erreur().message << "\n";
      return false;
    }
    return ecrire(chemin, *octets, remplacer);
  }

  void fautes(const std::vector<Faute>& liste) {
    for (const auto& f : liste) err_ << formuler(f) << "\n";
  }

  static std::string nombre_de_fautes(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " faute" : " fautes");
  }

  // Takes one file, the workbook to create, whose format comes from its extension.
  int modele(const Ligne& l) {
    const std::string& chemin = l.fichiers[0];
    const auto format = format_de(chemin);
    if (!format || !libre(chemin, l.remplacer)) return STATUT_ERREUR;
    if (!ecrire_classeur_dans(chemin, classeur_vierge(), *format, l.remplacer)) return STATUT_ERREUR;
    err_ << "Classeur vierge écrit : " << chemin << "\n";
    return STATUT_OK;
  }

  int classeur(const Ligne& l) {
    const std::string& fichier_normes = l.fichiers[0];
    const std::string& chemin = l.fichiers[1];
    // The target's extension and existence are checked before the norms file is even read.
    const auto format = format_de(chemin);
    if (!format || !libre(chemin, l.remplacer)) return STATUT_ERREUR;
    const auto octets = lire(fichier_normes);
    if (!octets) return STATUT_ERREUR;
    // texte_importe prepares the bytes the way the import does; the tests show that it drops a
    // byte order mark.
    const std::string texte = texte_importe(*octets);
    auto lu = normes::decoder_normes(texte);
    // Only a text that cannot be decoded at all stops the command. Norms the application would
    // refuse are still written into the workbook.
    if (!lu) {
      return erreur(cite(fichier_normes) + " ne peut pas être repris : " +
                    normes::message_refus(normes::ErreurNormes{JsonInvalide{lu.erreur()}}));
    }
    const ClasseurRempli rempli = classeur_de_normes(*lu);
    if (!ecrire_classeur_dans(chemin, rempli.classeur, *format, l.remplacer)) return STATUT_ERREUR;
    // Values without a cell are listed after the workbook is written. They make the status
    // STATUT_FAUTES even though the file exists.
    for (const auto& n : rempli.non_repris) err_ << n << "\n";
    const auto& t = lu->tables;
    if (!t.b2.est_nul() || !t.b3.est_nul() || !t.b4.est_nul()) {
      err_ << "Les tables B.2 à B.4 ne sont pas reprises : le classeur n'en a pas, et le fichier "
              "converti les écrira null (l'application ne s'en sert pas).\n";
    }
    // Checked on the same text. A refusal is only reported, so it alone leaves the status at
    // STATUT_OK and lets the user correct the workbook.
    if (const auto accepte = normes::lire_normes(texte); !accepte) {
      err_ << "L'application refuse ces normes : " << normes::message_refus(accepte.erreur())
           << "\nLe classeur les reprend telles quelles pour que vous les corrigiez ; "
              "« vidu-v-normes convertir » placera chaque faute sur sa case.\n";
    }
    err_ << "Classeur écrit : " << chemin << "\n";
    if (!rempli.non_repris.empty()) {
      err_ << rempli.non_repris.size()
           << (rempli.non_repris.size() == 1 ? " valeur n'a pas de place"
                                              : " valeurs n'ont pas de place")
           << " dans le classeur.\n";
      return STATUT_FAUTES;
    }
    return STATUT_OK;
  }

  int convertir(const Ligne& l) {
    const std::string& chemin = l.fichiers[0];
    const std::string& fichier_normes = l.fichiers[1];
    // Only the output's existence is checked up front; a norms file needs no particular extension.
    if (!libre(fichier_normes, l.remplacer)) return STATUT_ERREUR;
    const auto classeur = lire_classeur_de(chemin);
    if (!classeur) return STATUT_ERREUR;
    const Conversion c = convertir_classeur(*classeur);
    // A conversion without a text found faults. Each fault is listed and nothing is written.
    if (!c.texte) {
      fautes(c.fautes);
      err_ << nombre_de_fautes(c.fautes.size()) << " : le fichier de normes n'est pas écrit.\n";
      return STATUT_FAUTES;
    }
    if (!ecrire(fichier_normes, *c.texte, l.remplacer)) return STATUT_ERREUR;
    err_ << "Normes écrites : " << fichier_normes << "\n";
    // Prints the fingerprint of the exact bytes written.
    out_ << lignes_empreinte(*c.texte);
    return STATUT_OK;
  }

  int comparer(const Ligne& l) {
    const auto a = lire_classeur_de(l.fichiers[0]);
    if (!a) return STATUT_ERREUR;
    const auto b = lire_classeur_de(l.fichiers[1]);
    if (!b) return STATUT_ERREUR;
    // Differences are reported first. Only when the two workbooks agree is the first one
    // converted, standing for both.
    const auto differences = comparer_classeurs(*a, *b);
    if (!differences.empty()) {
      for (const auto& d : differences) out_ << formuler(d) << "\n";
      const std::size_t n = differences.size();
      out_ << n << (n == 1 ? " case diffère.\n" : " cases diffèrent.\n");
      return STATUT_FAUTES;
    }
    out_ << "Les deux classeurs concordent.\n";
    const Conversion c = convertir_classeur(*a);
    if (!c.texte) {
      err_ << "Ils ne donnent pas encore de normes acceptées :\n";
      fautes(c.fautes);
      err_ << nombre_de_fautes(c.fautes.size()) << ".\n";
      return STATUT_FAUTES;
    }
    out_ << lignes_empreinte(*c.texte);
    return STATUT_OK;
  }

  // Reads a norms file as the application imports it. A refusal gives STATUT_FAUTES; an acceptance
  // prints the fingerprint of the imported text rather than of the raw bytes.
  int verifier(const Ligne& l) {
    const auto octets = lire(l.fichiers[0]);
    if (!octets) return STATUT_ERREUR;
    const std::string texte = texte_importe(*octets);
    const auto accepte = normes::lire_normes(texte);
    if (!accepte) {
      err_ << normes::message_refus(accepte.erreur()) << "\n";
      return STATUT_FAUTES;
    }
    err_ << "Normes acceptées par l'application.\n";
    out_ << lignes_empreinte(texte);
    return STATUT_OK;
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
};

// One row of the dispatch table: the name, the exact count of file arguments, whether --remplacer
// is allowed, and the Execution method to run.
struct Commande {
  std::string_view nom;
  std::size_t fichiers;
  bool remplacer;  // takes --remplacer
  int (Execution::*lancer)(const Ligne&);
};

// Lookup is by exact name, so a new command needs a row here and a method on Execution.
constexpr Commande COMMANDES[] = {
    {"modele", 1, true, &Execution::modele},
    {"classeur", 2, true, &Execution::classeur},
    {"convertir", 2, true, &Execution::convertir},
    {"comparer", 2, false, &Execution::comparer},
    {"verifier", 1, false, &Execution::verifier},
};

}  // namespace

std::string_view usage() { return USAGE; }

int executer(std::span<const std::string> arguments, std::ostream& sortie, std::ostream& erreurs) {
  Execution x(sortie, erreurs);
  if (arguments.empty()) return x.erreur_de_commande("Aucune commande.");
  // Help is recognised only as the first argument. After a command name it is refused as an
  // unknown option.
  if (arguments[0] == "--aide" || arguments[0] == "-h" || arguments[0] == "--help") {
    sortie << USAGE;
    return STATUT_OK;
  }
  const Commande* commande = nullptr;
  for (const auto& c : COMMANDES) {
    if (c.nom == arguments[0]) commande = &c;
  }
  if (!commande) return x.erreur_de_commande("Commande inconnue : " + cite(arguments[0]) + ".");
  // The name is kept as typed, since it matched a row of COMMANDES exactly.
  Ligne ligne{arguments[0], {}, false};
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // --remplacer is refused as unknown for commands that write nothing, and so is any other word
    // that starts with "--". Everything else counts as a file.
    if (a == "--remplacer" && commande->remplacer) {
      ligne.remplacer = true;
    } else if (a.starts_with("--")) {
      return x.erreur_de_commande("Option inconnue pour " + cite(commande->nom) + " : " + cite(a) +
                                  ".");
    } else {
      ligne.fichiers.push_back(a);
    }
  }
  // Checked once all arguments are read, so the message gives the count actually found, as in
  // "attend 1 fichier, pas 0".
  if (ligne.fichiers.size() != commande->fichiers) {
    return x.erreur_de_commande(
        "La commande " + cite(commande->nom) + " attend " + std::to_string(commande->fichiers) +
        (commande->fichiers == 1 ? " fichier" : " fichiers") + ", pas " +
        std::to_string(ligne.fichiers.size()) + ".");
  }
  // Calls the chosen member function on x with the parsed line.
  return (x.*(commande->lancer))(ligne);
}

}  // namespace vidu::outil

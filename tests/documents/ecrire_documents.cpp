// Writes each hand-made document of the test support as .odt and .docx, beside a JSON
// description of its blocks, for the checks by independent readers (relire_documents.py).
//   ecrire_documents DOSSIER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/docx.h"
#include "document/odt.h"
#include "essai/documents_exemples.h"
#include "json/ecrivain.h"

namespace {

using namespace vidu::document;

// A JSON array of strings, each escaped by `ecrire_chaine`.
void ecrire_liste(std::string& s, const std::vector<std::string>& textes) {
  s += '[';
  for (std::size_t i = 0; i < textes.size(); ++i) {
    if (i > 0) s += ", ";
    vidu::json::ecrire_chaine(s, textes[i]);
  }
  s += ']';
}

// A heading as an object holding its level and its text.
void decrire(std::string& s, const Titre& t) {
  s += "{\"titre\": " + std::to_string(t.niveau) + ", \"texte\": ";
  vidu::json::ecrire_chaine(s, t.texte);
  s += '}';
}

// The paragraph's segments as [text, bold] pairs, in order.
void decrire(std::string& s, const Paragraphe& p) {
  s += "{\"paragraphe\": [";
  for (std::size_t i = 0; i < p.segments.size(); ++i) {
    if (i > 0) s += ", ";
    s += '[';
    vidu::json::ecrire_chaine(s, p.segments[i].texte);
    s += p.segments[i].gras ? ", true]" : ", false]";
  }
  s += "]}";
}

// The table's header row, then one array per row, with each row on its own line.
void decrire(std::string& s, const Tableau& t) {
  s += "{\"entete\": ";
  ecrire_liste(s, t.entete);
  s += ", \"lignes\": [";
  for (std::size_t i = 0; i < t.lignes.size(); ++i) {
    if (i > 0) s += ",\n  ";
    ecrire_liste(s, t.lignes[i]);
  }
  s += "]}";
}

// The page header, then each block described by the `decrire` overload for its type, with one
// block per line.
std::string description(const Document& d) {
  std::string s = "{\"enTetePage\": ";
  vidu::json::ecrire_chaine(s, d.enTetePage);
  s += ",\n\"blocs\": [";
  for (std::size_t i = 0; i < d.blocs.size(); ++i) {
    s += i > 0 ? ",\n" : "\n";
    std::visit([&s](const auto& b) { decrire(s, b); }, d.blocs[i]);
  }
  s += "]}\n";
  return s;
}

bool ecrire(const std::filesystem::path& chemin, const std::string& octets) {
  // Binary mode, so the bytes are written without newline translation.
  std::ofstream f(chemin, std::ios::binary);
  f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  // False when the file could not be opened or written.
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means a usage error, and 1 means a write failure.
  if (argc != 2) {
    std::fprintf(stderr, "usage : ecrire_documents DOSSIER\n");
    return 2;
  }
  const std::filesystem::path dossier = argv[1];
  // Throws `std::filesystem::filesystem_error` if the folder cannot be created.
  std::filesystem::create_directories(dossier);
  for (const vidu::essai::DocumentExemple& e : vidu::essai::documents_exemples()) {
    // Stops at the first failed write, so the later documents are not written.
    if (!ecrire(dossier / (e.nom + ".odt"), ecrire_odt(e.document)) ||
        !ecrire(dossier / (e.nom + ".docx"), ecrire_docx(e.document)) ||
        !ecrire(dossier / (e.nom + ".json"), description(e.document))) {
      std::fprintf(stderr, "écriture impossible dans %s\n", dossier.c_str());
      return 1;
    }
  }
  return 0;
}

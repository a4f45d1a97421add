/*
 * Parses workbook parts with pugixml under stricter rules than pugixml's own, reads the tree by
 * local name, walks it without recursion, and writes a document back as bytes. lire_xml checks
 * UTF-8 first and then parses. It then refuses any document type declaration and anything but one
 * root element. Last, it scans the raw text for references that pugixml would have kept as text.
 */
#include "classeur/xml.h"

#include "classeur/erreurs.h"
#include "commun/texte.h"

namespace vidu::outil {
namespace {

// A pugixml writer that gathers the saved bytes into one string.
struct EcrivainChaine : pugi::xml_writer {
  std::string octets;
  void write(const void* donnees, std::size_t taille) override {
    octets.append(static_cast<const char*>(donnees), taille);
  }
};

// The offset of the first entity reference that XML does not predefine, or of an "&" that begins
// no reference: pugixml keeps them as text where XML refuses the document. Comments, CDATA
// sections and processing instructions hold no references.
std::optional<std::size_t> reference_inconnue(std::string_view x) {
  // If x at i opens a construct with `debut`, moves i to the last character of its `fin`, or to
  // the end of x when it is unclosed, so that the loop's ++i resumes after it.
  const auto sauter = [&](std::size_t& i, std::string_view debut, std::string_view fin) {
    if (x.compare(i, debut.size(), debut) != 0) return false;
    const std::size_t f = x.find(fin, i + debut.size());
    i = f == std::string_view::npos ? x.size() : f + fin.size() - 1;
    return true;
  };
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] == '<') {
      (void)(sauter(i, "<!--", "-->") || sauter(i, "<![CDATA[", "]]>") || sauter(i, "<?", "?>"));
      continue;
    }
    if (x[i] != '&') continue;
    const std::size_t fin = x.find(';', i);
    // An "&" with no ";" anywhere after it begins no reference.
    if (fin == std::string_view::npos) return i;
    const std::string_view nom = x.substr(i + 1, fin - i - 1);
    if (nom == "amp" || nom == "lt" || nom == "gt" || nom == "quot" || nom == "apos") continue;
    const bool hexadecimal = nom.starts_with("#x");
    // For "#x41" the digits are "41", and for "#65" they are "65". A bare "#x" leaves no digits
    // and is refused, and a name without '#' fails the test below.
    const std::string_view chiffres = nom.substr(hexadecimal ? 2 : 1);
    const bool numerique =
        nom.starts_with('#') && !chiffres.empty() &&
        chiffres.find_first_not_of(hexadecimal ? "0123456789abcdefABCDEF" : "0123456789") ==
            std::string_view::npos;
    if (!numerique) return i;
  }
  return std::nullopt;
}

}  // namespace

Resultat<DocumentXml, ErreurClasseur> lire_xml(std::string_view contenu,
                                               const std::string& partie) {
  // Checked before parsing, because the parser is told that the buffer is UTF-8.
  if (!utf8_valide(contenu)) return echec(erreur_classeur(Refus::Utf8Invalide, {.partie = partie}));
  auto document = std::make_unique<pugi::xml_document>();
  // parse_doctype keeps a declaration in the tree, so that it is seen and refused rather than
  // skipped; pugixml expands only the five predefined entities and character references.
  constexpr unsigned options = pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata;
  const pugi::xml_parse_result resultat =
      document->load_buffer(contenu.data(), contenu.size(), options, pugi::encoding_utf8);
  if (!resultat) {
    // Only running out of memory is told apart. Every other status is reported as a syntax error
    // at the parser's offset.
    const std::string detail = resultat.status == pugi::status_out_of_memory
                                   ? "mémoire insuffisante"
                                   : "erreur de syntaxe";
    return echec(erreur_classeur(Refus::XmlMalForme,
                                 {.partie = partie,
                                  .detail = detail,
                                  .position = static_cast<std::size_t>(resultat.offset)}));
  }
  std::size_t racines = 0;
  // Only the document's own children are examined. Comments and processing instructions there do
  // not count as roots.
  for (pugi::xml_node n = document->first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_doctype) {
      return echec(erreur_classeur(Refus::XmlDeclarationDeType, {.partie = partie}));
    }
    if (n.type() == pugi::node_element) ++racines;
  }
  if (racines != 1) {
    return echec(erreur_classeur(
        Refus::XmlMalForme,
        {.partie = partie,
         .detail = racines == 0 ? "aucun élément" : "plus d'un élément racine"}));
  }
  // Runs only after a successful parse, on the raw bytes, so the reported offset is one into
  // `contenu`.
  if (const auto position = reference_inconnue(contenu)) {
    return echec(erreur_classeur(
        Refus::XmlMalForme, {.partie = partie, .detail = "entité inconnue", .position = *position}));
  }
  return document;
}

std::string_view nom_local(const char* nom) {
  const std::string_view n(nom);
  // The last colon is taken, so "a:b:c" gives "c". A name without a colon is kept whole.
  const std::size_t deux_points = n.rfind(':');
  return deux_points == std::string_view::npos ? n : n.substr(deux_points + 1);
}

pugi::xml_node enfant(pugi::xml_node parent, std::string_view nom) {
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element && nom_local(n.name()) == nom) return n;
  }
  return {};
}

pugi::xml_node suivant(pugi::xml_node noeud, pugi::xml_node racine, bool entrer) {
  // Depth-first preorder: the first child when entering, else the next sibling of the node or of
  // its nearest ancestor that has one. It stops at `racine`, so the walk never leaves that
  // subtree.
  if (entrer && noeud.first_child()) return noeud.first_child();
  while (noeud && noeud != racine) {
    if (noeud.next_sibling()) return noeud.next_sibling();
    noeud = noeud.parent();
  }
  return {};
}

std::string texte_direct(pugi::xml_node element) {
  std::string texte;
  for (pugi::xml_node n = element.first_child(); n; n = n.next_sibling()) {
    // Text and CDATA children are joined in order. Text inside child elements is left out.
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) texte += n.value();
  }
  return texte;
}

std::string ecrire_xml(const pugi::xml_document& document) {
  EcrivainChaine ecrivain;
  // The declaration is written by hand and pugixml is told to omit its own, so the standalone
  // attribute is present.
  ecrivain.octets = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
  ecrivain.octets += '\n';
  document.save(ecrivain, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(ecrivain.octets);
}

}  // namespace vidu::outil

// XML through pugixml: a part parsed under the rules every workbook part follows, names compared
// without their prefix, and a document written as bytes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "classeur/classeur.h"
#include "commun/resultat.h"

namespace vidu::outil {

using DocumentXml = std::unique_ptr<pugi::xml_document>;

// The document held in the part `partie`; refuses text that is not UTF-8, malformed XML (a
// syntax error, no root element or more than one, a reference to an entity that XML does not
// predefine) and any document type declaration (entities are never declared, so never
// expanded). White space between tags is kept: a cell's text may be a single space.
[[nodiscard]] Resultat<DocumentXml, ErreurClasseur> lire_xml(std::string_view contenu,
                                                             const std::string& partie);

// A name without its namespace prefix ("table:table-row" -> "table-row").
[[nodiscard]] std::string_view nom_local(const char* nom);

// The first child element whose local name is `nom`.
[[nodiscard]] pugi::xml_node enfant(pugi::xml_node parent, std::string_view nom);

// The node after `noeud` in document order inside `racine`, entering `noeud`'s children only
// when `entrer`; null at the end. A walk without recursion, whatever the depth of the file.
[[nodiscard]] pugi::xml_node suivant(pugi::xml_node noeud, pugi::xml_node racine, bool entrer);

// The text of an element's character data, its child elements skipped.
[[nodiscard]] std::string texte_direct(pugi::xml_node element);

// The bytes of `document` with an XML declaration (UTF-8, standalone), without indentation.
[[nodiscard]] std::string ecrire_xml(const pugi::xml_document& document);

}  // namespace vidu::outil

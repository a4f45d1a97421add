// Why a workbook cannot be read or written, and the one place that words each reason in French.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "classeur/classeur.h"

namespace vidu::outil {

enum class Refus {
  FichierTropGrand,
  FichierVide,
  MemoireInsuffisante,
  PasUneArchive,
  ProtegeParMotDePasse,
  ArchiveAbimee,
  TropDElements,
  PartieManquante,
  PartieTropGrande,
  PartiesTropGrandes,
  PartieIllisible,
  XmlMalForme,
  XmlDeclarationDeType,
  Utf8Invalide,
  StructureInvalide,
  TropDeFeuilles,
  TropDeLignes,
  TropDeColonnes,
  TropDeCellules,
  TexteTropLong,
  TexteTotalTropLong,
  TropDeFusions,
  NomDeFeuilleInvalide,
  NomDeFeuilleEnDouble,
  CaractereInterdit,
  EcritureImpossible,
};

// What a message names, each field used only by the reasons that need it.
struct Precisions {
  std::string partie = {};   // a part of the archive ("content.xml", "xl/worksheets/sheet1.xml")
  std::string feuille = {};  // a sheet's name
  std::string cellule = {};  // a cell's reference ("D12")
  std::string detail = {};   // what is wrong, for the reasons that carry a free description
  std::optional<std::size_t> position = {};  // a byte offset in a part, where one is known
};

[[nodiscard]] ErreurClasseur erreur_classeur(Refus refus, const Precisions& precisions = {});

}  // namespace vidu::outil

// vidu-v-normes: from the manual's tables, through a workbook, to the application's norms file.
#include <iostream>
#include <string>
#include <vector>

#include "commandes/commandes.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int statut = vidu::outil::executer(arguments, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? statut : vidu::outil::STATUT_ERREUR;
}

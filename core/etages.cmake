# Checks that the folders of core/src form a strict order: a file includes headers of its own
# folder or of a lower one, never of a higher one. Run by CTest (`core_etages`):
#   cmake -DSOURCES=<core/src> -P etages.cmake
cmake_minimum_required(VERSION 3.25)
set(ETAGES commun json vocabulaire normes calculs dossier)  # lowest first

set(fautes "")
foreach(dossier IN LISTS ETAGES)
  list(FIND ETAGES ${dossier} rang)
  file(GLOB fichiers ${SOURCES}/${dossier}/*.h ${SOURCES}/${dossier}/*.cpp)
  foreach(fichier IN LISTS fichiers)
    file(STRINGS ${fichier} inclusions REGEX "^#include \"[a-z_]+/")
    foreach(ligne IN LISTS inclusions)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" cible "${ligne}")
      list(FIND ETAGES ${cible} rang_cible)
      if(rang_cible GREATER rang)
        file(RELATIVE_PATH nom ${SOURCES} ${fichier})
        list(APPEND fautes "${nom} includes ${cible}/, a higher folder")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every folder of core/src must have its place in the order.
file(GLOB presents LIST_DIRECTORIES true ${SOURCES}/*)
foreach(chemin IN LISTS presents)
  if(IS_DIRECTORY ${chemin})
    get_filename_component(nom ${chemin} NAME)
    if(NOT nom IN_LIST ETAGES)
      list(APPEND fautes "core/src/${nom} has no place in the order of etages.cmake")
    endif()
  endif()
endforeach()

if(fautes)
  list(JOIN fautes "\n" texte)
  message(FATAL_ERROR "${texte}")
endif()

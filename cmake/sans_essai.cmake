# Checks that a shipped program carries no test support: no symbol of the namespace every
# layer's test support lives in (vidu::essai, folders essai/), nor of GoogleTest. Run by CTest
# (`produits_sans_essai`):
#   cmake -DENTREES_DE=<file written by vidu_ecrire_entrees_de_lien> -P sans_essai.cmake
# Symbols are read from what the program is linked from, which holds what it carries: the
# page's module keeps no names once optimised.
cmake_minimum_required(VERSION 3.25)
# In a mangled name a namespace is written <length><name>: vidu::essai is 4vidu5essai, or
# 5essai after a back-reference (S_, S0_…) to vidu already written in the same name.
set(INTERDITS "(4vidu|S[0-9A-Z]*_)5essai|7testing")

include(${ENTREES_DE})
set(fautes "")
foreach(entree IN LISTS ENTREES)
  execute_process(COMMAND ${NM} --defined-only ${entree} OUTPUT_VARIABLE symboles
                  ERROR_VARIABLE erreur RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    list(APPEND fautes "${entree}: ${NM} failed: ${erreur}")
    continue()
  endif()
  # One quick scan first: the line-by-line search is slow on a whole library.
  string(REGEX MATCH "${INTERDITS}" present "${symboles}")
  if(NOT present)
    continue()
  endif()
  string(REGEX MATCHALL "[^\n]*(${INTERDITS})[^\n]*" trouves "${symboles}")
  foreach(s IN LISTS trouves)
    list(APPEND fautes "${entree}: ${s}")
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n" texte)
  message(FATAL_ERROR "test support in a shipped program:\n${texte}")
endif()
list(LENGTH ENTREES n)
message(STATUS "${n} link inputs read, no test support")

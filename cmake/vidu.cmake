# vidu_test(NAME SOURCES... LIBS... LABELS...): one GoogleTest executable, its tests registered
# in CTest; nothing in the page tree, which builds no test.
function(vidu_test nom)
  if(EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${nom} ${T_SOURCES})
  target_link_libraries(${nom} PRIVATE ${T_LIBS} vidu_options GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  if(T_LABELS)
    gtest_discover_tests(${nom} PROPERTIES LABELS "${T_LABELS}" DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${nom} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vidu_ecrire_entrees_de_lien(<target> <file>): writes, as a CMake script, what <target> is
# linked from: its own objects and every static library of the project it links, directly or
# through others (ENTREES), and the tool that lists their symbols (NM). For the check that no
# test support reaches a shipped program (cmake/sans_essai.cmake).
function(vidu_ecrire_entrees_de_lien cible fichier)
  set(a_voir ${cible})
  set(vues "")
  set(entrees "$<TARGET_OBJECTS:${cible}>")
  while(a_voir)
    list(POP_FRONT a_voir t)
    # A private dependency of a static library reaches its users as $<LINK_ONLY:…>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    if(NOT TARGET ${t} OR t IN_LIST vues)
      continue()
    endif()
    list(APPEND vues ${t})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND entrees "$<TARGET_FILE:${t}>")
    endif()
    foreach(propriete LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(liens ${t} ${propriete})
      if(liens)
        list(APPEND a_voir ${liens})
      endif()
    endforeach()
  endwhile()
  file(GENERATE OUTPUT ${fichier}
       CONTENT "set(NM \"${CMAKE_NM}\")\nset(ENTREES \"${entrees}\")\n")
endfunction()

# vidu_module_page(<target> EXPORTS <function>...): a program of the page tree linked as a module
# that runs in the page (the page itself, ui/src/web; the decoder's bench module, bench/page):
# compiled and linked for size, for the web only, no file system, no text evaluated as code, a
# heap that grows, and `<function>`s exported. The browser compiles each function of the module
# at its first call, during the first drawing: the optimizer must not merge every function that
# has one caller into it (the views of all the tabs into one function of 14 KB, compiled whole to
# draw the first tab).
function(vidu_module_page cible)
  cmake_parse_arguments(M "" "" "EXPORTS" ${ARGN})
  list(JOIN M_EXPORTS "," exports)
  target_compile_options(${cible} PRIVATE -Os)
  target_link_options(${cible} PRIVATE
    -Os
    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=300
    -sENVIRONMENT=web
    -sDYNAMIC_EXECUTION=0
    -sFILESYSTEM=0
    -sALLOW_MEMORY_GROWTH=1
    -sMALLOC=emmalloc
    -sEXPORTED_FUNCTIONS=${exports})
endfunction()

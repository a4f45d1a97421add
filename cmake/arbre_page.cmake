# The page tree, configured and built by the native tree as its target `page`: the same sources
# through Emscripten's toolchain file, in VIDU_ARBRE_PAGE. It assembles the page in VIDU_PAGE_DIR
# and builds the bench module VIDU_BANC_DECODEUR. Built at every build of the native tree (its
# own build finds what changed), before anything that embeds or measures the page.
include(ExternalProject)

find_file(VIDU_CHAINE_EMSCRIPTEN Emscripten.cmake
  PATHS /usr/share/emscripten/cmake/Modules/Platform
        $ENV{EMSDK}/upstream/emscripten/cmake/Modules/Platform
  NO_DEFAULT_PATH REQUIRED
  DOC "Emscripten's CMake toolchain file")
# Debian's Emscripten runs its JavaScript tools with the node modules of Debian's packages.
set(VIDU_NODE_PATH /usr/share/nodejs CACHE PATH "NODE_PATH of the Emscripten build")
set(env_emscripten ${CMAKE_COMMAND} -E env NODE_PATH=${VIDU_NODE_PATH})

set(lanceurs)
foreach(langage C CXX)
  if(CMAKE_${langage}_COMPILER_LAUNCHER)
    list(APPEND lanceurs -DCMAKE_${langage}_COMPILER_LAUNCHER=${CMAKE_${langage}_COMPILER_LAUNCHER})
  endif()
endforeach()

# Under make, the page tree's make shares this build's job slots.
if(CMAKE_GENERATOR MATCHES "Make")
  set(construire_page ${env_emscripten} $(MAKE))
else()
  set(construire_page ${env_emscripten} ${CMAKE_COMMAND} --build <BINARY_DIR>)
endif()

ExternalProject_Add(page
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${VIDU_ARBRE_PAGE}
  CONFIGURE_COMMAND ${env_emscripten} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
    -G ${CMAKE_GENERATOR}
    -DCMAKE_TOOLCHAIN_FILE=${VIDU_CHAINE_EMSCRIPTEN}
    -DCMAKE_BUILD_TYPE=Release
    -DVIDU_PAGE_DIR=${VIDU_PAGE_DIR}
    ${lanceurs}
  BUILD_COMMAND ${construire_page}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${VIDU_PAGE_DIR}/index.html ${VIDU_PAGE_DIR}/csp.txt ${VIDU_BANC_DECODEUR}
  INSTALL_COMMAND "")

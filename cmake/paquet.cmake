# The Debian package of the desktop application (`make paquet`): what `make install` puts under
# /usr, its dependencies computed from the libraries its executables link (dpkg-shlibdeps reads
# every executable of the package). The package holds the window and the norms tool: packing
# does not build the whole tree first (the tests, the benchmarks), `make paquet` builds what it
# needs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Beside the window (host/CMakeLists.txt, which also installs both manual pages): the norms tool,
# the blank workbook that it writes at build time, and the guide from the manual to a norms file.
install(TARGETS vidu-v-normes RUNTIME DESTINATION bin COMPONENT vidu-v)
install(FILES ${PROJECT_BINARY_DIR}/outil/classeur-normes-vierge.ods DESTINATION share/vidu-v
        COMPONENT vidu-v)
install(FILES ${PROJECT_SOURCE_DIR}/docs/normes.md DESTINATION share/doc/vidu-v COMPONENT vidu-v)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vidu-v)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The first Debian revision: the changelog is /usr/share/doc/vidu-v/changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "VIDU-V")
set(CPACK_PACKAGE_CONTACT "VIDU-V <contact@viduv.fr>")
# The synopsis does not repeat the package's name; the description's lines stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cotation et compte-rendu psychologique, hors ligne")
set(CPACK_PACKAGE_DESCRIPTION
    "Cotation d'une passation de l'échelle d'intelligence de Wechsler pour\n\
enfants (5e édition, adaptation française) et préparation du compte-rendu.\n\
Les normes sont importées par l'utilisateur ; rien ne quitte le poste.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL vidu-v)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/paquet)
include(CPack)

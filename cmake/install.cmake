# Installation in the conventional places (programs in bin, man pages in man1, the
# documentation in doc/listovane) and the Debian package that `cpack -G DEB` builds
# from the same rules.
include(GNUInstallDirs)

install(TARGETS listovane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The PDF module in a directory of the package's own, where listovane looks for it
# relative to itself; a module is not run, so it is not executable.
if(TARGET listovane-pdf)
  install(TARGETS listovane-pdf LIBRARY DESTINATION ${LISTOVANE_PDF_MODULE_INSTALL_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
set(LISTOVANE_MAN_PAGES listovane.1)
if(TARGET listovane-preview)
  install(TARGETS listovane-preview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND LISTOVANE_MAN_PAGES listovane-preview.1)
endif()

# Man pages are installed compressed, without a name or time stamp in the gzip header,
# so that two builds of the package are the same.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(LISTOVANE_COMPRESSED_MAN_PAGES)
foreach(page IN LISTS LISTOVANE_MAN_PAGES)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/man/${page} > ${compressed}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/${page}
    VERBATIM)
  list(APPEND LISTOVANE_COMPRESSED_MAN_PAGES ${compressed})
endforeach()
# The package's changelog, compressed the same way; Debian looks for it as changelog.gz
# beside the copyright file (the licence and the terms of what comes from elsewhere).
set(LISTOVANE_COMPRESSED_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${LISTOVANE_COMPRESSED_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog
    > ${LISTOVANE_COMPRESSED_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/changelog
  VERBATIM)
add_custom_target(compressed_docs ALL
  DEPENDS ${LISTOVANE_COMPRESSED_MAN_PAGES} ${LISTOVANE_COMPRESSED_CHANGELOG})
install(FILES ${LISTOVANE_COMPRESSED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES cmake/debian/copyright ${LISTOVANE_COMPRESSED_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README with every document of docs/, which it links to, in the same places
# relative to it (tests/install/doc_links_test.sh checks the links of both trees).
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The Debian package.
if(PROJECT_VERSION)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
else()
  set(CPACK_PACKAGE_VERSION 2.0)  # as the banner and --version say
endif()
set(CPACK_PACKAGE_NAME listovane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "styled Pascal source listings for dot-matrix printers")
# Lines of at most 80 columns, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "listovane lists a Pascal program or unit for a dot-matrix printer, with\n"
  "comments, routine names, global and local variables and begin/end nesting in\n"
  "their own print styles, a heading and an index of the routines.\n"
  "listovane-preview shows the sheets such a printer stream would print, as HTML,\n"
  "PDF or on the terminal.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "LISTOVANE maintainers <maintainers@listovane.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The preview and the PDF module link cairo and fontconfig; dpkg-shlibdeps (dpkg-dev) reads the
# libraries' package names from the programs. Without it they are declared here.
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libcairo2, libfontconfig1")
endif()
# The PDF's default font, and lp for the printer command "|lp -d QUEUE -o raw".
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
include(CPack)

# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Install layout and the Debian package.
#
# The program keeps its one setting in img/Options.ini beside its own executable and never creates
# img, so the executable lives in a folder of its own with img next to it, and bin/ holds only a
# relative link to it (the program finds its folder through the link's target):
#
#   bin/marvisto                 -> ../lib/marvisto/marvisto
#   bin/marvisto-solve
#   lib/marvisto/marvisto
#   lib/marvisto/img/            a real folder; in the Debian package a link to /etc/marvisto
#   share/applications/<id>.desktop
#   share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/<size>x<size>/apps/marvisto.png, share/icons/hicolor/scalable/apps/marvisto.svg
#   share/man/man1/marvisto-solve.1.gz, share/man/man6/marvisto.6.gz
#   share/doc/marvisto/copyright  the licences, in Debian's machine-readable format
#   share/doc/marvisto/examples/  counting in parts with GNU parallel, Slurm and Kubernetes
#
# With a per-user prefix such as ~/.local every part, img included, belongs to the user. Where a user
# may not write img/Options.ini (the package's /etc/marvisto), the program keeps that user's
# language in $XDG_CONFIG_HOME/marvisto/Options.ini instead.

include(GNUInstallDirs)

# The developer and maintainer are the author of the about window; the home page of the AppStream
# data is the web site the about window links to.
set(MARVISTO_DEVELOPER "${MARVISTO_AUTHOR_LATIN}")
set(MARVISTO_MAINTAINER "${MARVISTO_DEVELOPER} <${MARVISTO_EMAIL}>")
set(MARVISTO_HOMEPAGE "${MARVISTO_SITE_SCHEME}://${MARVISTO_SITE_HOST}/")

set(MARVISTO_PROGRAM_DIR lib/marvisto)
set(MARVISTO_SYSTEM_SETTINGS_DIR /etc/marvisto)
set(packaging_src ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS marvisto-solve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(man_sources marvisto-solve.1)
# Counting large boards in parts on GNU parallel, Slurm and Kubernetes; plain files, as the
# documentation's examples are (sbatch, bash and kubectl take them so).
install(FILES
  ${PROJECT_SOURCE_DIR}/docs/examples/parallel-count.sh
  ${PROJECT_SOURCE_DIR}/docs/examples/slurm-count.sbatch
  ${PROJECT_SOURCE_DIR}/docs/examples/slurm-merge.sbatch
  ${PROJECT_SOURCE_DIR}/docs/examples/slurm-submit.sh
  ${PROJECT_SOURCE_DIR}/docs/examples/kubernetes-count.yaml
  ${PROJECT_SOURCE_DIR}/docs/examples/kubernetes-merge.yaml
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# Without the window program (MARVISTO_GUI off) a node gets marvisto-solve, its man page, the
# copyright and the examples of counting in parts.
if(MARVISTO_GUI)
  install(TARGETS marvisto RUNTIME DESTINATION ${MARVISTO_PROGRAM_DIR})
  install(DIRECTORY DESTINATION ${MARVISTO_PROGRAM_DIR}/img)

  # file(INSTALL) copies a link as a link, so the one made here is the one installed.
  file(RELATIVE_PATH program_from_bin /${CMAKE_INSTALL_BINDIR} /${MARVISTO_PROGRAM_DIR}/marvisto)
  file(MAKE_DIRECTORY ${packaging_out}/bin)
  file(CREATE_LINK ${program_from_bin} ${packaging_out}/bin/marvisto SYMBOLIC)
  install(FILES ${packaging_out}/bin/marvisto DESTINATION ${CMAKE_INSTALL_BINDIR})

  configure_file(${packaging_src}/marvisto.desktop ${packaging_out}/${MARVISTO_APP_ID}.desktop COPYONLY)
  configure_file(${packaging_src}/marvisto.metainfo.xml.in ${packaging_out}/${MARVISTO_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${packaging_out}/${MARVISTO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_out}/${MARVISTO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/marvisto-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME marvisto.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/marvisto.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  list(APPEND man_sources marvisto.6)
endif()

# The copyright notice runs from the first release's year to this release's.
set(MARVISTO_COPYRIGHT_YEARS 2026)
if(MARVISTO_RELEASE_YEAR GREATER 2026)
  string(APPEND MARVISTO_COPYRIGHT_YEARS "-${MARVISTO_RELEASE_YEAR}")
endif()
configure_file(${packaging_src}/copyright.in ${packaging_out}/copyright @ONLY)
install(FILES ${packaging_out}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Man pages go in compressed, as Debian expects; -n keeps the name and time out of the archive.
find_program(MARVISTO_GZIP gzip REQUIRED)
set(man_pages)
foreach(page ${man_sources})
  configure_file(${packaging_src}/${page}.in ${packaging_out}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${packaging_out}/man/${page}.gz
    COMMAND ${MARVISTO_GZIP} -9 -n -f -k ${packaging_out}/man/${page}
    DEPENDS ${packaging_out}/man/${page}
    VERBATIM)
  list(APPEND man_pages ${packaging_out}/man/${page}.gz)
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${packaging_out}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(marvisto_man_pages ALL DEPENDS ${man_pages})

# The Debian package: cmake --build <build> --target package (the whole program only)
if(NOT MARVISTO_GUI)
  return()
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marvisto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${MARVISTO_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${MARVISTO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "place n queens on a chess board so that no two attack each other")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Marvisto places n queens on an n×n chess board so that no two of them attack\n"
  "each other, for any n of 6 or more typed into its window, and draws the board\n"
  "with the queens for boards of up to 1000 cells a side. A placement can be saved\n"
  "as a text file and opened again, and the drawn board saved as a bitmap. The\n"
  "interface speaks Russian or English.\n"
  ".\n"
  "The package also holds marvisto-solve, which writes a placement for any n to\n"
  "standard output.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MARVISTO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the interface font and Qt's Russian texts are data the
# program asks for by name, so they are named here. Liberation Sans 2 is fonts-liberation on
# Debian 13 and fonts-liberation2 on Debian 12, whose fonts-liberation is the older 1.x.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation (>= 1:2) | fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging_src}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack hands its scripts only the CPACK_ variables.
set(CPACK_MARVISTO_PROGRAM_DIR ${MARVISTO_PROGRAM_DIR})
set(CPACK_MARVISTO_SETTINGS_DIR ${MARVISTO_SYSTEM_SETTINGS_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${packaging_src}/SystemSettings.cmake)
include(CPack)

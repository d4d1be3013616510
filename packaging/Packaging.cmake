# Desktop integration and the Debian package. Included by the top-level
# CMakeLists.txt once the program's target exists.

set(ORBELA_APP_ID "pt.orbela.Orbela")

# --- Set by whoever publishes the package ------------------------------------
# Packagers: set these two for your release (cmake -DORBELA_HOMEPAGE=https://…
# -DORBELA_MAINTAINER="Nome <endereço>"). The homepage is the package's
# Homepage and the metainfo's homepage; the metainfo's screenshots are the
# pictures of docs/ published under <homepage>/docs/, so publish them there.
set(ORBELA_HOMEPAGE "https://orbela.pt" CACHE STRING
    "Packagers set this: the project's web address; the screenshots are under <address>/docs")
set(ORBELA_MAINTAINER "Equipa Orbela <equipa@orbela.pt>" CACHE STRING
    "Packagers set this: who answers for the package, as \"Name <e-mail>\"")
string(REGEX REPLACE "/+$" "" ORBELA_HOMEPAGE_URL "${ORBELA_HOMEPAGE}")
if(NOT ORBELA_HOMEPAGE_URL MATCHES "^https?://[^/ ]+(/[^ ]*)?$")
  message(FATAL_ERROR "ORBELA_HOMEPAGE must be an http(s) address, not '${ORBELA_HOMEPAGE}'")
endif()
if(NOT ORBELA_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "ORBELA_MAINTAINER must read \"Name <e-mail>\", not '${ORBELA_MAINTAINER}'")
endif()

# The release: the metainfo's release entry, the changelog and the manual
# page carry the same day.
set(ORBELA_RELEASE_DATE "2025-05-20")
set(ORBELA_RELEASE_DATE_RFC2822 "Tue, 20 May 2025 00:00:00 +0000")

# The metainfo names the version and where its screenshots are.
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ORBELA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${ORBELA_APP_ID}.metainfo.xml @ONLY)
set(ORBELA_DESKTOP_FILE ${CMAKE_CURRENT_LIST_DIR}/${ORBELA_APP_ID}.desktop)
set(ORBELA_METAINFO_FILE ${PROJECT_BINARY_DIR}/packaging/${ORBELA_APP_ID}.metainfo.xml)

# The manual page and the changelog are installed compressed (gzip -9n: the
# best compression and no time stamp, so the package is the same each build);
# the copyright file is installed as it is.
configure_file(${CMAKE_CURRENT_LIST_DIR}/orbela.1.in ${PROJECT_BINARY_DIR}/packaging/orbela.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
set(ORBELA_MANPAGE_FILE ${PROJECT_BINARY_DIR}/packaging/orbela.1.gz)
set(ORBELA_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
set(ORBELA_COPYRIGHT_FILE ${CMAKE_CURRENT_LIST_DIR}/copyright)
# The manual page in each other language the program speaks
# (translations/orbela_<language>.ts): orbela.<language>.1.in, installed in
# man/<language>/man1, where man looks for the reader's language.
set(ORBELA_MANPAGE_LANGUAGES en pt_BR)
set(ORBELA_TRANSLATED_MANPAGES)
foreach(language IN LISTS ORBELA_MANPAGE_LANGUAGES)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/orbela.${language}.1.in
                 ${PROJECT_BINARY_DIR}/packaging/${language}/orbela.1 @ONLY)
  list(APPEND ORBELA_TRANSLATED_MANPAGES ${PROJECT_BINARY_DIR}/packaging/${language}/orbela.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${language}/orbela.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
endforeach()
foreach(compressed IN ITEMS ${ORBELA_MANPAGE_FILE} ${ORBELA_TRANSLATED_MANPAGES}
                            ${ORBELA_CHANGELOG_FILE})
  string(REGEX REPLACE "\\.gz$" "" plain ${compressed})
  add_custom_command(OUTPUT ${compressed} COMMAND gzip -9nkf ${plain} DEPENDS ${plain} VERBATIM)
endforeach()
add_custom_target(orbela_package_docs ALL DEPENDS ${ORBELA_MANPAGE_FILE} ${ORBELA_TRANSLATED_MANPAGES}
                                                  ${ORBELA_CHANGELOG_FILE})

set(CPACK_PACKAGE_NAME "orbela")
set(CPACK_PACKAGE_VENDOR "Equipa Orbela")
set(CPACK_PACKAGE_CONTACT "${ORBELA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "O círculo trigonométrico para estudantes")
# One line of the package's description each (at most 80 characters).
set(CPACK_PACKAGE_DESCRIPTION
    "O Orbela é um programa educativo que mostra o círculo trigonométrico: um
ângulo, de -360° a 360°, aparece ao mesmo tempo no círculo, no gráfico das
funções e nos valores do seno, coseno, tangente e cotangente.

O estudante muda o ângulo com os botões, as teclas, o rato ou escrevendo o
valor, liga e desliga cada uma das quatro funções, vê a redução do ângulo ao
primeiro quadrante com as fórmulas correspondentes e pode deixar o ângulo
rodar sozinho. Os textos do programa estão em português.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ORBELA_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORBELA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program links come from dpkg-shlibdeps when it is there;
# the platform plugin, the font and the SVG plugin (for a picture at a display
# ratio not rendered when the program was built) are loaded at run time and
# are named here. Without dpkg-shlibdeps the Qt runtime of Debian 12 is listed
# by hand.
set(ORBELA_RUNTIME_DEPENDS
    "qt6-qpa-plugins (>= 6.4), libqt6svg6 (>= 6.4), qt6-translations-l10n, fonts-dejavu-core")
find_program(ORBELA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ORBELA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ORBELA_RUNTIME_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), ${ORBELA_RUNTIME_DEPENDS}")
endif()

# Desktop integration and the Debian package. Included by the top-level
# CMakeLists.txt once the program's target exists.

set(ORBELA_APP_ID "pt.orbela.Orbela")
set(ORBELA_HOMEPAGE "https://orbela.example" CACHE STRING
    "Web address of the project; the screenshots of the metainfo are under <address>/docs")

# The metainfo names the version and where its screenshots are.
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ORBELA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${ORBELA_APP_ID}.metainfo.xml @ONLY)
set(ORBELA_DESKTOP_FILE ${CMAKE_CURRENT_LIST_DIR}/${ORBELA_APP_ID}.desktop)
set(ORBELA_METAINFO_FILE ${PROJECT_BINARY_DIR}/packaging/${ORBELA_APP_ID}.metainfo.xml)

set(CPACK_PACKAGE_NAME "orbela")
set(CPACK_PACKAGE_VENDOR "Equipa Orbela")
set(CPACK_PACKAGE_CONTACT "Equipa Orbela")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "O círculo trigonométrico para estudantes")
set(CPACK_PACKAGE_DESCRIPTION
    "O Orbela é um programa educativo que mostra o círculo trigonométrico: um ângulo, \
de -360° a 360°, aparece ao mesmo tempo no círculo, no gráfico das funções e nos valores \
do seno, coseno, tangente e cotangente.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ORBELA_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipa Orbela")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program links come from dpkg-shlibdeps when it is there;
# the platform plugin and the font are loaded at run time and are named here.
# Without dpkg-shlibdeps the Qt runtime of Debian 12 is listed by hand.
set(ORBELA_RUNTIME_DEPENDS "qt6-qpa-plugins (>= 6.4), fonts-dejavu-core")
find_program(ORBELA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ORBELA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ORBELA_RUNTIME_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libqt6svg6 (>= 6.4), \
${ORBELA_RUNTIME_DEPENDS}")
endif()

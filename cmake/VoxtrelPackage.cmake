# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder writes voxtrel_<version>_<arch>.deb.
# Its dependencies are the libraries the executable links (dpkg-shlibdeps, from dpkg-dev) and
# what it needs at run time besides: the OpenGL drivers, the fonts of its texts, the icon
# theme of its buttons and Qt's Russian translation.
if(NOT TARGET voxtrel_help)
  message(STATUS "No Debian package: it needs the manual, and weasyprint is missing")
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voxtrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Voxtrel developers")
set(CPACK_PACKAGE_CONTACT "Voxtrel developers <voxtrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the G-code programs of CNC milling machines")
set(CPACK_PACKAGE_DESCRIPTION [[Voxtrel shows the toolpath of a CNC milling program (G-code) in 3D
beside the program text, finds which line made which segment, splits the
path into Z layers, estimates the machining time, and exports the path as
coordinates, a DXF drawing or a picture.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libgl1-mesa-dri, fonts-liberation2, fonts-dejavu-core, adwaita-icon-theme, hicolor-icon-theme, qt6-translations-l10n")
# The manual opens in the desktop's PDF viewer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb, xauth")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

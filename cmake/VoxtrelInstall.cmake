# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where (GNU install folders under CMAKE_INSTALL_PREFIX):
#   bin/voxtrel                                      the program
#   share/voxtrel/help.pdf, help_en.pdf              the manual in Russian and English (F1)
#   share/applications/<id>.desktop                  the menu entry
#   share/metainfo/<id>.metainfo.xml                 the software centre's description
#   share/mime/packages/<id>.xml                     the G-code file type
#   share/icons/hicolor/{scalable,NxN}/apps/<id>.*   the icon
#   share/doc/voxtrel/                               README, copyright (the licence)
install(TARGETS voxtrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET voxtrel_help)
  install(FILES ${PROJECT_BINARY_DIR}/help.pdf ${PROJECT_BINARY_DIR}/help_en.pdf
    DESTINATION ${VOXTREL_HELP_INSTALL_DIR})
endif()

set(_data ${PROJECT_SOURCE_DIR}/data)
install(FILES ${_data}/${VOXTREL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/data/${VOXTREL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_data}/${VOXTREL_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${_data}/icons/${VOXTREL_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS VOXTREL_ICON_SIZES)
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${VOXTREL_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${_data}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Installed straight into a system (no DESTDIR: not for a package, whose installer does it),
# the desktop's caches learn the new file type, entry and icon.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    set(_share "${CMAKE_INSTALL_PREFIX}/share")
    find_program(_update_mime update-mime-database)
    find_program(_update_desktop update-desktop-database)
    find_program(_update_icons gtk-update-icon-cache)
    if(_update_mime)
      execute_process(COMMAND ${_update_mime} "${_share}/mime")
    endif()
    if(_update_desktop)
      execute_process(COMMAND ${_update_desktop} -q "${_share}/applications")
    endif()
    if(_update_icons AND EXISTS "${_share}/icons/hicolor/index.theme")
      execute_process(COMMAND ${_update_icons} -q -t "${_share}/icons/hicolor")
    endif()
  endif()
]])

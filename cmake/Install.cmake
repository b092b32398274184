# What `cmake --install` puts where: the program, its desktop entry, icons (the organisers' window's
# too), the record file's MIME
# type and the AppStream metadata, all under one application id. The Debian package follows.
include(GNUInstallDirs)

set(ZAYAVKA_APP_ID org.example.zayavka)
set(ZAYAVKA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS zayavka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${ZAYAVKA_PACKAGING_DIR}/${ZAYAVKA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/icons/zayavka-32.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${ZAYAVKA_APP_ID}.png)
install(FILES ${PROJECT_SOURCE_DIR}/app/icons/zayavka.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZAYAVKA_APP_ID}.svg)
# The organisers' window: its own desktop entry and icon, under an id of its own.
set(ZAYAVKA_ORGANISERS_ID ${ZAYAVKA_APP_ID}.organisers)
install(FILES ${ZAYAVKA_PACKAGING_DIR}/${ZAYAVKA_ORGANISERS_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/organisers/icons/zayavka-organisers-32.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${ZAYAVKA_ORGANISERS_ID}.png)
install(FILES ${PROJECT_SOURCE_DIR}/organisers/icons/zayavka-organisers.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${ZAYAVKA_ORGANISERS_ID}.svg)
install(FILES ${ZAYAVKA_PACKAGING_DIR}/${ZAYAVKA_APP_ID}.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

configure_file(${ZAYAVKA_PACKAGING_DIR}/${ZAYAVKA_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/${ZAYAVKA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ZAYAVKA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# A direct install (not a staged one for a package, whose caches dpkg triggers rebuild) makes the
# new MIME type and desktop entry known at once, when the tools are there.
install(CODE "set(ZAYAVKA_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
        find_program(ZAYAVKA_UPDATE_MIME update-mime-database)
        find_program(ZAYAVKA_UPDATE_DESKTOP update-desktop-database)
        if(ZAYAVKA_UPDATE_MIME)
            execute_process(COMMAND ${ZAYAVKA_UPDATE_MIME} "${CMAKE_INSTALL_PREFIX}/${ZAYAVKA_DATADIR}/mime")
        endif()
        if(ZAYAVKA_UPDATE_DESKTOP)
            execute_process(COMMAND ${ZAYAVKA_UPDATE_DESKTOP} "${CMAKE_INSTALL_PREFIX}/${ZAYAVKA_DATADIR}/applications")
        endif()
    endif()
]])

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)

# `make package`: a Debian package of the installed files, its library dependencies found by
# dpkg-shlibdeps. The package carries the version users see, not the file version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zayavka)
set(CPACK_PACKAGE_VERSION ${ZAYAVKA_PRODUCT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zayavka team <zayavka@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "conference registration form, and the organisers' window on its files")
set(CPACK_PACKAGE_DESCRIPTION "Two desktop programs for a scientific conference's registration.
\"Заявка участника\" (zayavka): a participant fills in a registration questionnaire
on tabbed pages, saves it as a .zay file and loads it back.
\"Заявки конференции\" (zayavka-organisers): the organisers see a folder of .zay files
as a table of people with filters and a search, each application on the questionnaire's
pages, and export the table, the workbook, the pages and the book; zayavka-export
writes the same from the command line.
Заполнение и сохранение заявки участника конференции; заявки конференции для организаторов.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's translations make the file dialogs and message boxes speak the user's language; wine's
# Tahoma fits the pages' captions best, the condensed face where Tahoma is missing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wine, fonts-dejavu-extra")

include(CPack)

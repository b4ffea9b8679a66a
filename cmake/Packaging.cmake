# The Debian package (scripts/package): CPack's DEB generator over the install rules, with the
# shared-library dependencies computed by dpkg-shlibdeps and the QML modules and platform
# plugins, which no library links, listed by hand.
include(GNUInstallDirs)

set(QUORVEL_DEB_REVISION 1)
set(QUORVEL_MAINTAINER "Quorvel <support@quorvel.app>")

# Debian's documentation files: copyright and a compressed changelog.
string(TIMESTAMP QUORVEL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
"quorvel (${PROJECT_VERSION}-${QUORVEL_DEB_REVISION}) stable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${QUORVEL_MAINTAINER}  ${QUORVEL_CHANGELOG_DATE}
")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian VERBATIM)
add_custom_target(quorvel_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvel)

# The manual page, compressed as Debian wants it.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/quorvel.1.gz
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/quorvel.1 > ${CMAKE_BINARY_DIR}/packaging/quorvel.1.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/quorvel.1 VERBATIM)
add_custom_target(quorvel_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/quorvel.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quorvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUORVEL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "guest WiFi vouchers for network controllers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvel lets the staff of a cafe, hotel or office hand out guest WiFi access
by vouchers on their network controllers: create them from presets, list,
search and revoke them, share them as text, picture or QR code, and print
card sheets or labels. Profiles keep several venues apart and can be passed
to a colleague by a share link. Everything stays in the system keychain.")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvel.app)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUORVEL_DEB_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qt6-qpa-plugins")
# The keychain needs a Secret Service; the menu and icon caches are refreshed by their triggers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, qt6-wayland")
include(CPack)

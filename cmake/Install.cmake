# Installing the program: the executables in <prefix>/bin, what it ships in
# <prefix>/share/kalorvane (where GlobalX::AppFolderFor looks for it), and the
# desktop's entry, file types, icon and metadata. `cpack -G DEB` packages the
# same install.
include(GNUInstallDirs)
set(KV_APP_ID com.tarvosoftware.Kalorvane)
set(KV_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/kalorvane)
set(KV_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)

install(TARGETS kalorvane reporterror RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The imaging workstation's name for the program.
install(CODE "file(CREATE_LINK kalorvane \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/RevudevUzudera\" SYMBOLIC)")

# The shipped data the build writes; only its own kinds of file, so nothing a
# run from the build folder left there goes along.
install(DIRECTORY ${CMAKE_BINARY_DIR}/Templates/ DESTINATION ${KV_SHARE_DIR}/Templates
  FILES_MATCHING PATTERN "*.kvt" PATTERN "*.mvbt")
install(DIRECTORY ${CMAKE_BINARY_DIR}/Databases/ DESTINATION ${KV_SHARE_DIR}/Databases
  FILES_MATCHING PATTERN "*.kvb" PATTERN "*.mvb")
install(FILES ${KV_VOLLARN_TERMS} ${KV_PASTREL_TERMS} DESTINATION ${KV_SHARE_DIR}/Databases)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Data/ DESTINATION ${KV_SHARE_DIR}/Data
  FILES_MATCHING PATTERN "*.KVX" PATTERN "*.kvs")
install(DIRECTORY ${CMAKE_BINARY_DIR}/Imaging/ DESTINATION ${KV_SHARE_DIR}/Imaging
  FILES_MATCHING PATTERN "*.MDB" PATTERN "*.jpg" PATTERN "*.png")
install(DIRECTORY ${CMAKE_BINARY_DIR}/XMLPublisher/ DESTINATION ${KV_SHARE_DIR}/XMLPublisher
  FILES_MATCHING PATTERN "*.xsd")
install(FILES ${CMAKE_BINARY_DIR}/nutrients.mdb ${KV_EXPORT_TEMPLATE} ${CMAKE_BINARY_DIR}/PublishInfo.docx
  ${CMAKE_BINARY_DIR}/kv3report.htm DESTINATION ${KV_SHARE_DIR})

install(FILES ${KV_DESKTOP_DIR}/${KV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KV_DESKTOP_DIR}/${KV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KV_DESKTOP_DIR}/${KV_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${KV_APP_ID}.xml)
install(FILES ${KV_DESKTOP_DIR}/${KV_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# A Debian package's documents: its copyright and its compressed changelog.
set(KV_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${KV_CHANGELOG_GZ}
  COMMAND gzip -9 -n -c ${KV_DESKTOP_DIR}/changelog > ${KV_CHANGELOG_GZ}
  DEPENDS ${KV_DESKTOP_DIR}/changelog VERBATIM)
add_custom_target(kv_changelog ALL DEPENDS ${KV_CHANGELOG_GZ})
install(FILES ${KV_DESKTOP_DIR}/copyright ${KV_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kalorvane)

# The manual pages, compressed as a Debian package keeps them; the imaging
# workstation's name shares the program's page.
set(KV_MAN_PAGES)
foreach(_page kalorvane reporterror)
  set(_gz ${CMAKE_BINARY_DIR}/man/${_page}.1.gz)
  add_custom_command(OUTPUT ${_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/resources/man/${_page}.1 > ${_gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/man/${_page}.1 VERBATIM)
  list(APPEND KV_MAN_PAGES ${_gz})
endforeach()
add_custom_target(kv_man_pages ALL DEPENDS ${KV_MAN_PAGES})
install(FILES ${KV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(CODE "file(CREATE_LINK kalorvane.1.gz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/RevudevUzudera.1.gz\" SYMBOLIC)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalorvane)
set(CPACK_PACKAGE_VENDOR "Tarvo Software")
set(CPACK_PACKAGE_CONTACT "Tarvo Software <info@tarvosoftware.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nutrition analysis, food labelling and dietary surveys")
set(CPACK_PACKAGE_DESCRIPTION "Kalorvane keeps foods, recipes, menus, meal plans, food records and
24-hour recalls as documents in a food database, works out their nutrients,
builds food labels, runs recall interviews, and imports and publishes food
composition data.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.tarvosoftware.com/kalorvane)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# Installing the game under the GNU folders, and packing it as a .deb with CPack.
#   cmake --install BUILD --prefix PREFIX      bin/fruitstack, share/fruitstack/..., a desktop entry,
#                                              icons and a man page
#   cpack -G DEB  (in BUILD)                   fruitstack_<version>_<arch>.deb
include(GNUInstallDirs)

set(FRUITSTACK_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/fruitstack)
# The last place the program looks for its content (it first looks beside itself and in
# ../share/fruitstack, so an installed tree can move).
target_compile_definitions(fruitstack PRIVATE
  FRUITSTACK_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}/fruitstack")

install(TARGETS fruitstack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/StreamingAssets DESTINATION ${FRUITSTACK_DATA_DESTINATION})
install(FILES ${CMAKE_BINARY_DIR}/BuildSettings.json DESTINATION ${FRUITSTACK_DATA_DESTINATION})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fruitstack.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${FRUITSTACK_APP_ICONS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# Man pages are installed compressed, as Debian's man reads them.
set(FRUITSTACK_MAN_PAGE ${CMAKE_BINARY_DIR}/fruitstack.6.gz)
add_custom_command(OUTPUT ${FRUITSTACK_MAN_PAGE}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/fruitstack.6 > ${FRUITSTACK_MAN_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/fruitstack.6
  COMMENT "Compressing the man page")
add_custom_target(man_page ALL DEPENDS ${FRUITSTACK_MAN_PAGE})
install(FILES ${FRUITSTACK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME fruitstack)
set(CPACK_PACKAGE_VENDOR "Fruit Stack")
set(CPACK_PACKAGE_CONTACT "Fruit Stack developers <dev@fruitstack.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics fruit-merging puzzle")
set(CPACK_PACKAGE_DESCRIPTION
    "Fruits of eleven sizes drop into a walled box; two equal fruits that touch merge into the next size.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are the runtime packages of the libraries the program links, as
# dpkg-shlibdeps computes them from the binary, and SDL_mixer's, which the program loads when
# the audio device opens (so the binary does not name it).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)

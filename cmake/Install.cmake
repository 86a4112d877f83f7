# Installation (`cmake --install <build> --prefix <prefix>`) and the Debian package
# (`cpack -G DEB` in the build directory). The installed tree:
#   <prefix>/bin/moxalo
#   <prefix>/lib/moxalo/            the game's private shared libraries, reached
#                                   through the program's RPATH $ORIGIN/../lib/moxalo
#   <prefix>/share/moxalo/assets/   the asset tree, voice_packs/ beside it (the
#                                   default pack address is relative to the assets)
#   <prefix>/share/moxalo/moxalo-host.jar
#   <prefix>/share/applications/, share/icons/hicolor/256x256/apps/moxalo.png,
#   share/metainfo/, share/doc/moxalo/ (LICENSE, CREDITS.md)
# The program looks for its data beside itself first (a build tree) and then at
# <bin>/../share/moxalo/, so the tree works under any prefix and unpacked anywhere.
# Everything here belongs to the component `game`, the one the package holds.
include(GNUInstallDirs)

set(MOXALO_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/moxalo)
set(MOXALO_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)  # generated desktop files
file(MAKE_DIRECTORY ${MOXALO_DESKTOP_DIR})

set_target_properties(moxalo PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}/moxalo")
install(TARGETS moxalo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
if(TARGET moxalo_library)
  install(TARGETS moxalo_library LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/moxalo COMPONENT game)
endif()
install_jar(moxalo_host_jar DESTINATION ${MOXALO_DATA_DESTINATION} COMPONENT game)

if(MOXALO_BUILD_TOOLS)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${MOXALO_DATA_DESTINATION}/assets
          COMPONENT game)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/voice_packs/ DESTINATION ${MOXALO_DATA_DESTINATION}/voice_packs
          COMPONENT game)

  # The desktop icon: the window's icon, drawn by the same code from the built art.
  set(icon ${MOXALO_DESKTOP_DIR}/moxalo.png)
  set(icon_depends moxalo_icon)
  if(TARGET assets_art)
    list(APPEND icon_depends ${CMAKE_BINARY_DIR}/assetgen/art/stamps/textures_houses.stamp)
  endif()
  add_custom_command(OUTPUT ${icon}
    COMMAND moxalo_icon ${CMAKE_BINARY_DIR}/assets ${icon}
    DEPENDS ${icon_depends}
    COMMENT "Desktop: the 256 x 256 icon from the game's picture"
    VERBATIM)
  add_custom_target(moxalo_desktop_icon ALL DEPENDS ${icon})
  add_dependencies(moxalo_desktop_icon assets)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT game)
else()
  message(STATUS "MOXALO_BUILD_TOOLS is off: the install holds no asset tree, voice packs or icon")
endif()

configure_file(${CMAKE_SOURCE_DIR}/host/desktop/install/moxalo.desktop.in
               ${MOXALO_DESKTOP_DIR}/${MOXALO_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/host/desktop/install/moxalo.metainfo.xml.in
               ${MOXALO_DESKTOP_DIR}/${MOXALO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${MOXALO_DESKTOP_DIR}/${MOXALO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${MOXALO_DESKTOP_DIR}/${MOXALO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/assets/CREDITS.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

# ---------------------------------------------------------------- the .deb
set(CPACK_PACKAGE_NAME moxalo)
set(CPACK_PACKAGE_VENDOR "The Moxalo developers")
set(CPACK_PACKAGE_CONTACT "The Moxalo developers <${MOXALO_FEEDBACK_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-and-sound game about animals for small children")
set(CPACK_PACKAGE_DESCRIPTION
    "Moxalo shows small children the animals of a little town, with their pictures,\n"
    "names and calls, quizzes, jigsaws and a sound board, spoken in thirteen languages.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MOXALO_WEBSITE_URL})
# The linked libraries (SDL2 and its image, text and sound parts, jsoncpp, SQLite,
# curl, libzip, OpenSSL's crypto, libpng, libwebp, zlib) are named by dpkg-shlibdeps
# at packaging time (cmake/PackageDepends.cmake); the game's own private libraries
# are found in the build tree's lib/.
set(packaged_binaries "$<TARGET_FILE:moxalo>")
if(TARGET moxalo_library)
  list(APPEND packaged_binaries "$<TARGET_FILE:moxalo_library>")
endif()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake CONTENT
     "set(MOXALO_PACKAGED_BINARIES \"${packaged_binaries}\")
set(MOXALO_PRIVATE_LIBRARY_DIR \"${CMAKE_BINARY_DIR}/lib\")
include(\"${CMAKE_SOURCE_DIR}/cmake/PackageDepends.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
# What is loaded without being linked: the JVM the host classes run in (its libjvm
# is loaded from the path the build used, that of this JRE) and the fonts every
# script of the game is drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "openjdk-17-jre-headless, fonts-liberation2, fonts-noto-core, fonts-noto-cjk")
# Links open through xdg-open; a GL driver makes drawing faster than the software renderer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libgl1")
include(CPack)

# The .deb built, unpacked into a scratch root and played from there (a few seconds;
# `ctest -L package` runs it alone; skipped with a reason without cpack or dpkg).
if(MOXALO_BUILD_TESTS AND MOXALO_BUILD_TOOLS)
  add_test(NAME package_deb COMMAND ${CMAKE_SOURCE_DIR}/scripts/package-test ${CMAKE_BINARY_DIR})
  set_tests_properties(package_deb PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

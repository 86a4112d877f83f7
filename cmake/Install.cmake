# Installation (`cmake --install <build> --prefix <prefix>`) and the Debian package
# (`cpack -G DEB` in the build directory). The installed tree:
#   <prefix>/games/moxalo           where Debian keeps games (MOXALO_INSTALL_BINDIR)
#   <prefix>/lib/moxalo/            the game's private shared libraries, reached
#                                   through the program's RPATH $ORIGIN/../lib/moxalo
#   <prefix>/share/moxalo/assets/   the asset tree, voice_packs/ beside it (the
#                                   default pack address is relative to the assets)
#   <prefix>/share/moxalo/moxalo-host.jar
#   <prefix>/share/applications/, share/icons/hicolor/256x256/apps/moxalo.png,
#   share/metainfo/, share/man/man6/moxalo.6.gz (made from --help),
#   share/doc/moxalo/ (copyright, changelog.gz, LICENSE, CREDITS.md, LICENSES/)
# The program looks for its data beside itself first (a build tree) and then at
# <bin>/../share/moxalo/, so the tree works under any prefix and unpacked anywhere.
# Everything here belongs to the component `game`, the one the package holds.
include(GNUInstallDirs)

set(MOXALO_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/moxalo)
set(MOXALO_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)  # generated desktop files
file(MAKE_DIRECTORY ${MOXALO_DESKTOP_DIR})
set(MOXALO_INSTALL_BINDIR games CACHE STRING "Folder of the installed program, relative to the prefix")
if(NOT MOXALO_INSTALL_BINDIR MATCHES "^[A-Za-z0-9_]+$")
  message(FATAL_ERROR "MOXALO_INSTALL_BINDIR must be one folder name beside lib/ and share/, not '${MOXALO_INSTALL_BINDIR}'")
endif()

set_target_properties(moxalo PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}/moxalo")
install(TARGETS moxalo RUNTIME DESTINATION ${MOXALO_INSTALL_BINDIR} COMPONENT game)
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
install(DIRECTORY ${CMAKE_SOURCE_DIR}/LICENSES DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/host/desktop/install/CC-BY-4.0.txt  # the pictures' artwork
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/LICENSES COMPONENT game)

# The machine-readable copyright file, with a paragraph for each recorded call from
# their provenance table; the changelog, compressed as Debian keeps it (gzip -9n:
# no name or date inside); the manual page, written by help2man from --help.
set(RECORDINGS "@RECORDINGS@")  # left for the pipeline to fill in
if(NOT MOXALO_PYTHON)
  set(MOXALO_PYTHON /usr/bin/python3)
endif()
configure_file(${CMAKE_SOURCE_DIR}/host/desktop/install/copyright.in ${MOXALO_DESKTOP_DIR}/copyright.in @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/host/desktop/install/changelog.in ${MOXALO_DESKTOP_DIR}/changelog @ONLY)
find_program(MOXALO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${MOXALO_DESKTOP_DIR}/copyright
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 ${MOXALO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/assetgen/assetgen.py
          --source ${CMAKE_SOURCE_DIR} --assets ${CMAKE_BINARY_DIR}/assets --work ${CMAKE_BINARY_DIR}/assetgen
          copyright --template ${MOXALO_DESKTOP_DIR}/copyright.in --out ${MOXALO_DESKTOP_DIR}/copyright
  DEPENDS ${MOXALO_DESKTOP_DIR}/copyright.in ${CMAKE_SOURCE_DIR}/assets/sounds/recorded/provenance.json
          ${CMAKE_SOURCE_DIR}/tools/assetgen/gen/recordings.py
  COMMENT "Package: the copyright file"
  VERBATIM)
add_custom_command(OUTPUT ${MOXALO_DESKTOP_DIR}/changelog.gz
  COMMAND ${MOXALO_GZIP} -9nf ${MOXALO_DESKTOP_DIR}/changelog -c > ${MOXALO_DESKTOP_DIR}/changelog.gz
  DEPENDS ${MOXALO_DESKTOP_DIR}/changelog
  COMMENT "Package: changelog.gz")
set(package_docs ${MOXALO_DESKTOP_DIR}/copyright ${MOXALO_DESKTOP_DIR}/changelog.gz)
find_program(MOXALO_HELP2MAN help2man)
if(MOXALO_HELP2MAN)
  add_custom_command(OUTPUT ${MOXALO_DESKTOP_DIR}/moxalo.6.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${MOXALO_RELEASE_EPOCH}
            ${MOXALO_HELP2MAN} --no-info --section=6 --source=${MOXALO_APP_NAME}
            "--name=picture-and-sound game about animals for small children"
            --include=${CMAKE_SOURCE_DIR}/host/desktop/install/moxalo.h2m
            --output=${MOXALO_DESKTOP_DIR}/moxalo.6 $<TARGET_FILE:moxalo>
    COMMAND ${MOXALO_GZIP} -9nf ${MOXALO_DESKTOP_DIR}/moxalo.6
    DEPENDS moxalo ${CMAKE_SOURCE_DIR}/host/desktop/install/moxalo.h2m
    COMMENT "Package: the manual page moxalo.6 from --help"
    VERBATIM)
  list(APPEND package_docs ${MOXALO_DESKTOP_DIR}/moxalo.6.gz)
  install(FILES ${MOXALO_DESKTOP_DIR}/moxalo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
else()
  message(STATUS "help2man is not installed (scripts/setup installs it): the install has no manual page")
endif()
add_custom_target(moxalo_package_docs ALL DEPENDS ${package_docs})
install(FILES ${MOXALO_DESKTOP_DIR}/copyright ${MOXALO_DESKTOP_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

# ---------------------------------------------------------------- the .deb
set(CPACK_PACKAGE_NAME moxalo)
set(CPACK_PACKAGE_VENDOR "The Moxalo developers")
set(CPACK_PACKAGE_CONTACT "The Moxalo developers <${MOXALO_FEEDBACK_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-and-sound game about animals for small children")
# The long description, each line under 80 characters with the space the control
# file puts before it.
set(CPACK_PACKAGE_DESCRIPTION
    "Moxalo shows small children the animals of a little town, with their\n"
    "pictures, names and calls, quizzes, jigsaws and a sound board, spoken in\n"
    "thirteen languages.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
if(MOXALO_HOMEPAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MOXALO_HOMEPAGE_URL})
endif()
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

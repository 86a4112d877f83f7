# The outside libraries of the web build, for WebAssembly, from the prefix that
# scripts/web-deps fills (PKG_CONFIG_LIBDIR points there). The same target names as
# on the desktop, so the libraries' own CMake files are shared. Transfers go through
# the browser's fetch, so there is no libcurl; threads are not used.
find_package(PkgConfig REQUIRED)
foreach(module SDL2:sdl2 SDL2_IMAGE:SDL2_image LIBPNG:libpng LIBWEBP:libwebp ZLIB:zlib
               SDL2_TTF:SDL2_ttf SDL2_MIXER:SDL2_mixer JSONCPP:jsoncpp LIBZIP:libzip
               SODIUM:libsodium SQLITE3:sqlite3)
  string(REPLACE ":" ";" pair ${module})
  list(GET pair 0 prefix)
  list(GET pair 1 name)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${name})
  # Archives by their paths: emcc takes "-lSDL2" and its kin for its own downloadable
  # builds of those libraries.
  set(archives "")
  foreach(library ${${prefix}_LIBRARIES})
    find_file(archive_${library} lib${library}.a PATHS ${${prefix}_LIBRARY_DIRS}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND archives ${archive_${library}})
  endforeach()
  set_target_properties(PkgConfig::${prefix} PROPERTIES INTERFACE_LINK_LIBRARIES "${archives}")
endforeach()
add_library(PkgConfig::CURL INTERFACE IMPORTED)
# The packs' SHA-256 and Ed25519 checks come from libsodium here (update/CryptoWeb.cpp).
add_library(PkgConfig::LIBCRYPTO INTERFACE IMPORTED)
target_link_libraries(PkgConfig::LIBCRYPTO INTERFACE PkgConfig::SODIUM)
add_library(Threads::Threads INTERFACE IMPORTED)
find_path(UTFCPP_INCLUDE_DIR utf8.h PATHS /usr/include PATH_SUFFIXES utf8cpp REQUIRED
          NO_CMAKE_FIND_ROOT_PATH)
# jni.h of the JDK for the host-call layer's types; no VM is ever started here.
find_path(JNI_HEADER_DIR jni.h PATHS /usr/lib/jvm/java-17-openjdk-amd64/include
          /usr/lib/jvm/default-java/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(JNI_INCLUDE_DIRS ${JNI_HEADER_DIR} ${JNI_HEADER_DIR}/linux)

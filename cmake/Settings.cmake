# Build settings: links, addresses, identifiers and keys. They live here, with
# values of the right form, and reach the code only through the generated header
# <moxalo/BuildSettings.h>. Override any of them with -D on the cmake line.
set(MOXALO_SETTINGS_DIR ${CMAKE_BINARY_DIR}/generated)

macro(moxalo_setting name value doc)
  set(${name} "${value}" CACHE STRING "${doc}")
endmacro()

moxalo_setting(MOXALO_APP_NAME "Moxalo" "Name of the game as shown to people")

# Content: the one-byte key every scrambled data file of the game is XOR-ed with.
# The game's reader and the content pipeline's scrambler both take it from here.
moxalo_setting(MOXALO_SCRAMBLE_KEY "0x5B" "Scramble key of the game's data files, one byte as 0xNN")
if(NOT MOXALO_SCRAMBLE_KEY MATCHES "^0x[0-9A-Fa-f][0-9A-Fa-f]$" OR MOXALO_SCRAMBLE_KEY MATCHES "^0x00$")
  message(FATAL_ERROR "MOXALO_SCRAMBLE_KEY must be one non-zero byte written 0xNN, not '${MOXALO_SCRAMBLE_KEY}'")
endif()

# Content: where the voice packs of the languages other than English are served
# from. The local manifests among the assets point here. The default is the pack
# directory of this build tree, so downloads work offline with no server.
moxalo_setting(MOXALO_VOICE_PACK_BASE_URL "file://${CMAKE_BINARY_DIR}/voice_packs/"
               "Base address of the downloadable voice packs; ends with /")
if(NOT MOXALO_VOICE_PACK_BASE_URL MATCHES "^(file|https?)://.*/$")
  message(FATAL_ERROR "MOXALO_VOICE_PACK_BASE_URL must be a file://, http:// or https:// address ending with /")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${MOXALO_SETTINGS_DIR}/moxalo/BuildSettings.h @ONLY)

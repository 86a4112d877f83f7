# Build settings: links, addresses, identifiers and keys. They live here, with
# values of the right form, and reach the code only through the generated header
# <moxalo/BuildSettings.h>. Override any of them with -D on the cmake line.
set(MOXALO_SETTINGS_DIR ${CMAKE_BINARY_DIR}/generated)

macro(moxalo_setting name value doc)
  set(${name} "${value}" CACHE STRING "${doc}")
endmacro()

moxalo_setting(MOXALO_APP_NAME "Moxalo" "Name of the game as shown to people")

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${MOXALO_SETTINGS_DIR}/moxalo/BuildSettings.h @ONLY)

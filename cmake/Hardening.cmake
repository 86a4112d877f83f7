# Hardening of the project's binaries, as Debian builds its packages: checked
# string and memory functions (_FORTIFY_SOURCE, which needs an optimised build)
# and a read-only relocation table resolved at start-up (full RELRO, bind-now).
# Off for the sanitizer builds, whose run-time replaces those functions itself.
option(MOXALO_HARDEN "Build with _FORTIFY_SOURCE=2, full RELRO and bind-now" ON)
if(MOXALO_HARDEN AND NOT (MOXALO_SANITIZE OR MOXALO_SANITIZE_THREAD OR MOXALO_BUILD_FUZZ))
  add_compile_options("$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<NOT:$<CONFIG:Debug>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

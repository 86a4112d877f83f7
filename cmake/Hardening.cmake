# Hardening of the project's binaries, as Debian builds its packages: checked
# string and memory functions (_FORTIFY_SOURCE, which needs an optimised build)
# and a read-only relocation table resolved at start-up (full RELRO, bind-now).
# The sanitizer builds keep RELRO and bind-now but not _FORTIFY_SOURCE, whose
# checked functions their run-time replaces itself.
option(MOXALO_HARDEN "Build with _FORTIFY_SOURCE=2, full RELRO and bind-now" ON)
if(MOXALO_HARDEN)
  if(NOT (MOXALO_SANITIZE OR MOXALO_SANITIZE_THREAD OR MOXALO_BUILD_FUZZ))
    add_compile_options("$<$<AND:$<COMPILE_LANGUAGE:C,CXX>,$<NOT:$<CONFIG:Debug>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

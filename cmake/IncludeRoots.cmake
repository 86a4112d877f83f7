# Each library has an include root of its own: a folder in the build tree that holds
# just a link named after the library's folder. `#include "engine/..."` resolves
# there, while the repository root is on nobody's include path, so the engine cannot
# include the game, the services or the host, and the game cannot include the host
# (whose root is host/, reached only by the host and its tests).
function(moxalo_include_root out folder)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

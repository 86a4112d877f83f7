# The fuzz targets, which the test suites also replay: the game's string-file parser
# and scrambled-JSON reader, the engine's skeleton JSON and atlas readers, the pack
# manifests and the pack archives, each in <name>_fuzzer.cpp with a seed corpus in
# corpus/<name>/.
#   moxalo_game_fuzzers()       libFuzzer programs fuzz_<name> (clang, MOXALO_BUILD_FUZZ)
#   moxalo_game_fuzz_replays()  the same targets run once over their corpus, as tests
set(MOXALO_GAME_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(MOXALO_GAME_FUZZ_TARGETS string_file json_document skeleton_json texture_atlas update_manifest
    zip_unpacker)
# The committed catalogue source is a real document for the JSON reader too.
set(MOXALO_GAME_FUZZ_SEEDS_json_document ${CMAKE_SOURCE_DIR}/assets/catalogue)

function(moxalo_game_fuzzers)
  foreach(name ${MOXALO_GAME_FUZZ_TARGETS})
    add_executable(fuzz_${name} ${MOXALO_GAME_FUZZ_DIR}/${name}_fuzzer.cpp)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE moxalo_game)
  endforeach()
endfunction()

function(moxalo_game_fuzz_replays)
  foreach(name ${MOXALO_GAME_FUZZ_TARGETS})
    add_executable(fuzz_replay_${name} ${MOXALO_GAME_FUZZ_DIR}/${name}_fuzzer.cpp
                                       ${MOXALO_GAME_FUZZ_DIR}/replay_main.cpp)
    target_link_libraries(fuzz_replay_${name} PRIVATE moxalo_game)
    set(seeds ${MOXALO_GAME_FUZZ_DIR}/corpus/${name})
    foreach(extra ${MOXALO_GAME_FUZZ_SEEDS_${name}})
      if(EXISTS ${extra})
        list(APPEND seeds ${extra})
      endif()
    endforeach()
    add_test(NAME FuzzCorpus.${name} COMMAND fuzz_replay_${name} ${seeds})
  endforeach()
endfunction()

# What the host-bridge tests need beyond their sources.
#
# Java classes the tests put on their embedded VM's class path, and where each test
# program finds them: the engine's probe, the recording host classes that stand in
# for the desktop ones, a host class without methods, and the real desktop jar.
set(MOXALO_TEST_JAR_DIR ${CMAKE_CURRENT_BINARY_DIR}/jars)

add_jar(moxalo_probe_jar
  SOURCES engine/platform/java/moxalo/probe/Probe.java
  OUTPUT_NAME probe OUTPUT_DIR ${MOXALO_TEST_JAR_DIR})
add_jar(moxalo_recording_host_jar
  SOURCES
    src/platform/java/moxalo/testhost/Recorder.java
    src/platform/java/com/velbrook/zqhelper/Helper.java
    src/platform/java/com/velbrook/zqads/Ads.java
  OUTPUT_NAME recording-host OUTPUT_DIR ${MOXALO_TEST_JAR_DIR})
add_jar(moxalo_sparse_host_jar
  SOURCES src/platform/sparse/com/velbrook/zqhelper/Helper.java
  OUTPUT_NAME sparse-host OUTPUT_DIR ${MOXALO_TEST_JAR_DIR})

function(moxalo_test_jars target)
  if(TARGET ${target})
    add_dependencies(${target} moxalo_probe_jar moxalo_recording_host_jar moxalo_sparse_host_jar moxalo_host_jar)
    target_compile_definitions(${target} PRIVATE
      MOXALO_PROBE_JAR="${MOXALO_TEST_JAR_DIR}/probe.jar"
      MOXALO_RECORDING_HOST_JAR="${MOXALO_TEST_JAR_DIR}/recording-host.jar"
      MOXALO_SPARSE_HOST_JAR="${MOXALO_TEST_JAR_DIR}/sparse-host.jar"
      MOXALO_DESKTOP_HOST_JAR="${CMAKE_BINARY_DIR}/bin/${MOXALO_HOST_JAR_NAME}")
  endif()
endfunction()
moxalo_test_jars(engine_tests)
moxalo_test_jars(game_tests)
moxalo_test_jars(host_tests)
moxalo_test_jars(services_tests)

# The launch configuration of the bridge (gamemetadata::initZqServices, initZqAds) is
# linked into the test programs that call it as an object of its own, so that they
# always run these definitions and never the application shell's placeholders of the
# same names.
foreach(target game_tests host_tests)
  if(TARGET ${target})
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/GameMetadata.cpp)
  endif()
endforeach()

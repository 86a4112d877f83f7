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
    # The test programs load libjvm at start-up rather than through the engine's
    # dlopen: the same library then, but with its thread-local storage placed where
    # the sanitizer build's leak checker can read it.
    target_link_libraries(${target} PRIVATE -Wl,--no-as-needed ${JAVA_JVM_LIBRARY} -Wl,--as-needed)
    get_filename_component(jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
    set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH ${jvm_dir})
  endif()
endfunction()
moxalo_test_jars(engine_tests)
moxalo_test_jars(game_tests)
moxalo_test_jars(host_tests)


// The program a flow runs: the desktop `moxalo`, or the Java launcher of the host jar
// over the same libmoxalo when the environment says MOXALO_FLOW_HOST=java (the CTest
// entry flows_through_java_host runs the start-up, home and voice-pack flows so).
// Both take the same options and scripts.
#pragma once

#include <cstdlib>
#include <string>

namespace flowhost {

inline bool javaHost() {
    const char* host = std::getenv("MOXALO_FLOW_HOST");
    return host && std::string(host) == "java";
}

// The JDK's java: the environment's choice, else the one the build found.
inline std::string javaProgram() {
    const char* java = std::getenv("MOXALO_FLOW_JAVA");
    if (java && *java) return java;
#ifdef MOXALO_FLOW_JAVA_DEFAULT
    return MOXALO_FLOW_JAVA_DEFAULT;
#else
    return "java";
#endif
}

// The Java launcher's command line up to its options.
inline std::string javaLauncher() {
    return javaProgram() + " -Djava.library.path=" + MOXALO_TEST_BIN_DIR + "/lib -cp " +
           MOXALO_TEST_BIN_DIR + "/bin/moxalo-host.jar moxalo.host.Launcher";
}

inline std::string program() {
    return javaHost() ? javaLauncher() : std::string(MOXALO_TEST_BIN_DIR) + "/bin/moxalo";
}

}  // namespace flowhost

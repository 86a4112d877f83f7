# The engine's JNI utility: jni.h from the JDK for everyone who includes JniHelper.h,
# and dlopen for the embedded VM (libjvm is loaded at run time, never linked).
target_include_directories(moxalo_engine SYSTEM PUBLIC ${JNI_INCLUDE_DIRS})
target_link_libraries(moxalo_engine PRIVATE ${CMAKE_DL_LIBS})

# Run as: cmake -DLIBRARY=<libmoxalo.so> -P CheckExports.cmake
# The library's dynamic symbols are exactly the list below: the start-up hook and the
# entry points of library/moxalo.h, JNI_OnLoad, the six natives of the two host
# classes, the desktop host class's natives and the Java launcher's. Anything else
# exported is a leak of the engine's insides; anything missing, a host that cannot
# start the game.
set(expected
  JNI_OnLoad
  Java_com_velbrook_zqads_Ads_sharedOnDidDismissInterstitial
  Java_com_velbrook_zqads_Ads_sharedOnPushKeyReceived
  Java_com_velbrook_zqads_Ads_sharedOnVideoRewardReceived
  Java_com_velbrook_zqads_Ads_sharedOnWillPresentInterstitial
  Java_com_velbrook_zqhelper_Helper_sharedOnDialogBoxCallback
  Java_com_velbrook_zqhelper_Helper_sharedSetLastLocalNotificationText
  Java_moxalo_host_DesktopHost_nativeLog
  Java_moxalo_host_DesktopHost_nativeRunOnEngineThread
  Java_moxalo_host_DesktopHost_nativeSetClipboardText
  Java_moxalo_host_DesktopHost_nativeShowMessageBox
  Java_moxalo_host_DesktopHost_nativeWindowSize
  Java_moxalo_host_Launcher_nativeAppInit
  Java_moxalo_host_Launcher_nativeCreateView
  Java_moxalo_host_Launcher_nativeFrame
  Java_moxalo_host_Launcher_nativeHasEnded
  Java_moxalo_host_Launcher_nativeLoadScript
  Java_moxalo_host_Launcher_nativeSetAssetsDir
  Java_moxalo_host_Launcher_nativeSetLanguage
  Java_moxalo_host_Launcher_nativeSetLog
  Java_moxalo_host_Launcher_nativeSetSeed
  Java_moxalo_host_Launcher_nativeSetWritableDir
  Java_moxalo_host_Launcher_nativeShutdown
  Java_moxalo_host_Launcher_nativeStepScript
  Java_moxalo_host_Launcher_nativeUseFrameClock
  Java_moxalo_host_Launcher_nativeWantsRealTime
  moxalo_app_init
  moxalo_back_key
  moxalo_create_view
  moxalo_enter_background
  moxalo_enter_foreground
  moxalo_frame
  moxalo_frame_interval
  moxalo_has_ended
  moxalo_idle_time
  moxalo_log
  moxalo_redraw
  moxalo_resize_view
  moxalo_script_idle_time
  moxalo_script_load
  moxalo_script_set_handler
  moxalo_script_step
  moxalo_script_wants_real_time
  moxalo_set_assets_dir
  moxalo_set_language
  moxalo_set_log
  moxalo_set_safe_margins
  moxalo_set_seed
  moxalo_set_stats_every
  moxalo_set_writable_dir
  moxalo_shutdown
  moxalo_start_java_host
  moxalo_touch
  moxalo_use_frame_clock
  moxalo_view_size)

if(NOT EXISTS "${LIBRARY}")
  message(FATAL_ERROR "no library at ${LIBRARY}")
endif()
execute_process(COMMAND nm -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(actual "")
foreach(line ${lines})
  # "<address> <type> <name>"; the name may carry a version ("name@@V").
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^ @]+)")
    list(APPEND actual "${CMAKE_MATCH_1}")
  endif()
endforeach()
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
foreach(name ${extra})
  message(SEND_ERROR "exported but not an entry point: ${name}")
endforeach()
foreach(name ${missing})
  message(SEND_ERROR "not exported: ${name}")
endforeach()
list(LENGTH actual count)
message(STATUS "${count} symbols exported")

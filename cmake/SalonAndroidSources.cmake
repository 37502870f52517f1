# The native sources of the Android library (libsalon.so): the engine core,
# the engine's Android host, the game, the JNI side of the platform
# services bridge and the Android app's start-up hook. Used by the Android build
# (proj.android) and by the checks that compile the same list for both
# Android ABIs here.
#
# salon_android_sources(<out-var> <repo-root>)
function(salon_android_sources out root)
  # New files are picked up at the next build; script mode (cmake -P) has no build.
  set(_cd CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(_cd)
  endif()
  file(GLOB_RECURSE _engine ${_cd} ${root}/engine/*.cpp)
  # Hosts other than Android's, and backends that other hosts install.
  list(FILTER _engine EXCLUDE REGEX "/engine/hosts/")
  list(FILTER _engine EXCLUDE REGEX "/engine/audio/(sdl|web)/")
  file(GLOB _android ${_cd} ${root}/engine/hosts/android/*.cpp)
  file(GLOB_RECURSE _game ${_cd} ${root}/Classes/*.cpp)
  set(_bridge_dir ${root}/jni/multi/SystemFuction)
  set(_bridge
    ${_bridge_dir}/AndroidLog.cpp
    ${_bridge_dir}/FolderPhotoLibrary.cpp
    ${_bridge_dir}/MediaStorePhotoLibrary.cpp
    ${_bridge_dir}/QZSystemFunction.cpp
    ${_bridge_dir}/SystemFunctionManager_Android.cpp
    ${_bridge_dir}/VY_JNI_Helper.cpp
    ${_bridge_dir}/NativeEntryPoints.cpp
    ${root}/proj.android/app/src/main/cpp/AppMain.cpp)
  set(${out} ${_engine} ${_android} ${_game} ${_bridge} PARENT_SCOPE)
endfunction()

# Include folders of those sources.
function(salon_android_include_dirs out root)
  set(${out} ${root} ${root}/Classes ${root}/jni/multi/SystemFuction
    ${root}/proj.android/app/src/main/cpp PARENT_SCOPE)
endfunction()

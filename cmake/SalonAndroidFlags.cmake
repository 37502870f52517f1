# Compiler and linker flags of the Android library, shared by the Android
# build (proj.android) and the checks that compile its sources here, so
# that both hold the library to the same warnings and the same page size.
#
# SALON_ANDROID_COMPILE_OPTIONS: warnings, with the ones that hide 32-bit
#   truncation and unchecked format strings made errors.
# SALON_ANDROID_LINK_OPTIONS: every native link. Segments aligned for 16 KB
#   memory pages, which newer devices use and the store requires (a library
#   aligned for 4 KB pages does not load there); no undefined symbols left
#   for load time.
set(SALON_ANDROID_COMPILE_OPTIONS
  -Wall -Wextra -Wno-unused-parameter -Wshorten-64-to-32 -Wformat=2
  -Werror=shorten-64-to-32 -Werror=format -Werror=format-security -Werror=format-nonliteral)
set(SALON_ANDROID_LINK_OPTIONS -Wl,-z,max-page-size=16384 -Wl,--no-undefined)

# salon_android_property(<out-var> <repo-root> <name>): one value of
# proj.android/gradle.properties, where the Gradle build keeps its versions,
# SDK levels and ABIs ("a,b,c" comes back as a list).
function(salon_android_property out root name)
  file(STRINGS ${root}/proj.android/gradle.properties _lines REGEX "^${name}=")
  if(NOT _lines)
    message(FATAL_ERROR "proj.android/gradle.properties has no ${name}")
  endif()
  string(REGEX REPLACE "^${name}=" "" _value "${_lines}")
  string(STRIP "${_value}" _value)
  string(REPLACE "," ";" _value "${_value}")
  set(${out} ${_value} PARENT_SCOPE)
endfunction()

# Fails, listing them, when FILE names any source.
file(READ ${FILE} _text)
string(STRIP "${_text}" _text)
if(NOT _text STREQUAL "")
  message(FATAL_ERROR "sources of the engine or game that the Android library lacks:\n${_text}")
endif()
message(STATUS "the Android library has every engine and game source")

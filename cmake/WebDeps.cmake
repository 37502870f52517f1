# The browser build's libraries: imported targets under the names the native
# build gets from find_package, pointing into the web sysroot that
# scripts/web-sysroot.sh builds from Debian's sources (SALON_WEB_SYSROOT).
# GLES 2 is WebGL 1 from emscripten's own library, so its target is empty.
if(NOT SALON_WEB_SYSROOT)
  set(SALON_WEB_SYSROOT ${CMAKE_BINARY_DIR}/sysroot)
endif()
if(NOT EXISTS ${SALON_WEB_SYSROOT}/lib/libpng16.a)
  message(FATAL_ERROR "No web sysroot at ${SALON_WEB_SYSROOT}: run scripts/web-sysroot.sh first")
endif()

function(salon_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${SALON_WEB_SYSROOT}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${SALON_WEB_SYSROOT}/include;${ARGN}")
endfunction()

salon_web_library(ZLIB::ZLIB libz.a)
salon_web_library(PNG::PNG libpng16.a)
set_property(TARGET PNG::PNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
salon_web_library(JPEG::JPEG libjpeg.a)
salon_web_library(pugixml::pugixml libpugixml.a)
salon_web_library(Freetype::Freetype libfreetype.a ${SALON_WEB_SYSROOT}/include/freetype2)
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
# HarfBuzz shapes with the FreeType above (its font functions over FT_Face).
salon_web_library(PkgConfig::HARFBUZZ libharfbuzz.a ${SALON_WEB_SYSROOT}/include/harfbuzz)
set_property(TARGET PkgConfig::HARFBUZZ APPEND PROPERTY INTERFACE_LINK_LIBRARIES Freetype::Freetype)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SALON_WEB_SYSROOT}/include)
add_library(PkgConfig::GLES2 INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

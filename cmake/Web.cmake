# The web build (emscripten): the game as build-web/site/ (page, script, wasm, packed assets) and the headless
# runner as build-web/styleduel-sim.js for Node. scripts/web.sh configures it with
#   emcmake cmake -S . -B build-web -DSTYLEDUEL_WEB_DEPS=<prefix from scripts/web-deps.sh>
#                 -DSTYLEDUEL_WEB_ASSETS=<a desktop build's assets folder>
# The pictures and sounds are drawn by the desktop's artgen (it needs cairo), so the assets come from there.
if(NOT STYLEDUEL_WEB_DEPS OR NOT EXISTS "${STYLEDUEL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "STYLEDUEL_WEB_DEPS must name the libraries built by scripts/web-deps.sh")
endif()
if(NOT STYLEDUEL_WEB_ASSETS OR NOT EXISTS "${STYLEDUEL_WEB_ASSETS}/catalog.json")
  message(FATAL_ERROR "STYLEDUEL_WEB_ASSETS must name a built asset folder (a desktop build's assets/)")
endif()

set(WEB_LIB ${STYLEDUEL_WEB_DEPS}/lib)
add_library(styleduel_web_deps INTERFACE)
target_include_directories(styleduel_web_deps SYSTEM INTERFACE
  ${CMAKE_SOURCE_DIR}/src/platform/web/compat ${STYLEDUEL_WEB_DEPS}/include/SDL2 ${STYLEDUEL_WEB_DEPS}/include)
# Archives after those that use them: the mixer, ttf and image libraries before SDL, their codecs after (the ttf
# library's shaper, HarfBuzz, before the freetype both read the fonts with).
target_link_libraries(styleduel_web_deps INTERFACE
  ${WEB_LIB}/libSDL2_mixer.a ${WEB_LIB}/libSDL2_ttf.a ${WEB_LIB}/libSDL2_image.a ${WEB_LIB}/libSDL2.a
  ${WEB_LIB}/libharfbuzz.a ${WEB_LIB}/libfreetype.a ${WEB_LIB}/libwebp.a ${WEB_LIB}/libpng16.a ${WEB_LIB}/libvorbisfile.a
  ${WEB_LIB}/libvorbis.a ${WEB_LIB}/libogg.a ${WEB_LIB}/libcrypto.a ${WEB_LIB}/libz.a)
# Exceptions are caught (the JSON reader throws on bad data); one thread, no shared memory.
# Its C++ library has coroutines under std::experimental only (compat/coroutine names them in std); two of
# clang's warnings that GCC does not give are left as warnings.
target_compile_options(styleduel_web_deps INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
  -Wno-overloaded-virtual -Wno-unused-private-field)
target_link_options(styleduel_web_deps INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMAXIMUM_MEMORY=1GB -sFORCE_FILESYSTEM=1)

file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER CORE_SOURCES EXCLUDE REGEX ".*/main(_web)?\\.cpp$")
list(FILTER CORE_SOURCES EXCLUDE REGEX ".*/src/sim/.*")
# The page's platform layer (the browser's storage, fetch, share...) is the page's alone: the runner runs on
# Node's file system with the test services.
list(FILTER CORE_SOURCES EXCLUDE REGEX ".*/src/platform/web/.*")
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
add_library(styleduel_core OBJECT ${CORE_SOURCES})
target_include_directories(styleduel_core PUBLIC src)
target_link_libraries(styleduel_core PUBLIC styleduel_web_deps)
# Debian's clang 14 crashes splitting one of this file's routines at -O2 and above (its coroutine pass).
set_source_files_properties(src/shell/UIAnimationsManager.cpp PROPERTIES COMPILE_OPTIONS -Os)

file(GLOB RUNNER_SOURCES CONFIGURE_DEPENDS src/sim/*.cpp)
list(FILTER RUNNER_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(styleduel_runner OBJECT ${RUNNER_SOURCES})
target_link_libraries(styleduel_runner PUBLIC styleduel_core)

# ---- the page: build-web/site/ (laid out by scripts/web-site.mjs from build-web/out/ and web/) ----
add_executable(styleduel src/app/main_web.cpp ${WEB_PLATFORM_SOURCES})
target_link_libraries(styleduel PRIVATE styleduel_core)
target_compile_definitions(styleduel PRIVATE STYLEDUEL_VERSION="${PROJECT_VERSION}")
set_target_properties(styleduel PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/out)
# The assets are not linked in: the page mounts them from packs under /assets (scripts/web-site.mjs, page.js).
target_link_options(styleduel PRIVATE -lidbfs.js -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "--js-library=${CMAKE_SOURCE_DIR}/src/platform/web/library_web.js")
set_property(TARGET styleduel APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/library_web.js)
file(GLOB WEB_SHELL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${STYLEDUEL_WEB_ASSETS}/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND node ${CMAKE_SOURCE_DIR}/scripts/web-site.mjs ${CMAKE_BINARY_DIR}/out ${CMAKE_SOURCE_DIR}/web
          ${STYLEDUEL_WEB_ASSETS} ${CMAKE_BINARY_DIR}/site
  DEPENDS styleduel ${WEB_SHELL_FILES} ${WEB_ASSET_FILES} ${CMAKE_SOURCE_DIR}/scripts/web-site.mjs
  COMMENT "Laying out the web site" VERBATIM)
add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)

# ---- the headless runner on Node's file system ----
add_executable(styleduel-sim src/sim/main.cpp)
target_link_libraries(styleduel-sim PRIVATE styleduel_runner styleduel_core)
set_target_properties(styleduel-sim PROPERTIES SUFFIX ".js")
target_link_options(styleduel-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
  "--pre-js=${CMAKE_SOURCE_DIR}/src/platform/web/runner_pre.js")
set_property(TARGET styleduel-sim APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/runner_pre.js)
add_custom_command(TARGET styleduel-sim POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${STYLEDUEL_WEB_ASSETS} ${CMAKE_BINARY_DIR}/assets VERBATIM)

# ---- the bare page of the web benchmark (bench/web_bench.mjs): build-web/bare/ ----
add_executable(web_trivial EXCLUDE_FROM_ALL bench/web_trivial.c)
target_link_libraries(web_trivial PRIVATE styleduel_web_deps)
set_target_properties(web_trivial PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bare)
target_link_options(web_trivial PRIVATE -sENVIRONMENT=web)

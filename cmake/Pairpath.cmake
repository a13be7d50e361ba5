# Shared compile settings and the two helpers every folder uses.

include(${CMAKE_CURRENT_LIST_DIR}/BuildTime.cmake)

add_library(pairpath_options INTERFACE)
target_compile_options(pairpath_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wno-missing-field-initializers)
if(PAIRPATH_WERROR)
  target_compile_options(pairpath_options INTERFACE -Werror)
endif()
if(PAIRPATH_SANITIZE)
  target_compile_options(pairpath_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(pairpath_options INTERFACE -fsanitize=address,undefined)
endif()
if(PAIRPATH_FUZZ)
  # Every library is instrumented for libFuzzer's coverage and checked by the sanitizers; only the fuzz
  # programs themselves link libFuzzer's main.
  target_compile_options(pairpath_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pairpath_options INTERFACE -fsanitize=address,undefined)
endif()
# The test programs and other code that runs once (the command line) are built for a quick compile: the
# time of a test build goes into optimising and describing the GoogleTest expansions, while the tests spend
# their running time in the game's libraries, which keep the build type's flags. Line tables stay for
# backtraces. GCC takes the last -O and -g given, so these win over the build type's.
set(PAIRPATH_QUICK_COMPILE_OPTIONS -Og -g1)

target_compile_definitions(pairpath_options INTERFACE
  PAIRPATH_VERSION="${PROJECT_VERSION}"
  PAIRPATH_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")

# The target made for src/<folder>: engine/core becomes pairpath_engine_core.
function(pairpath_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} pairpath_${name} PARENT_SCOPE)
endfunction()

# pairpath_library(<folder> [deps...]): one static library for src/<folder> and everything below it, using
# the libraries of the folders it names (each declared before it: a misspelt or later folder is an error).
# A target sees only its own headers and those of the targets it declares: its include root holds just a
# link to its own folder, so `#include "board/..."` fails to compile in a folder that did not declare board.
function(pairpath_library folder)
  pairpath_target_name(${folder} target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  if(sources)
    set(scope PUBLIC)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC pairpath_options)
  else()
    set(scope INTERFACE)
    add_library(${target} INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  foreach(dep IN LISTS ARGN)
    pairpath_target_name(${dep} dep_target)
    if(NOT TARGET ${dep_target})
      message(FATAL_ERROR "pairpath_library(${folder}): '${dep}' is not a folder declared before it")
    endif()
    target_link_libraries(${target} ${scope} ${dep_target})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PAIRPATH_LAYERS "${folder}:${ARGN}")
  if(sources)
    pairpath_private_deps(${folder} ${target})
  endif()
endfunction()

# The whole engine as one dependency for the game's layers above it.
function(pairpath_engine_bundle)
  add_library(pairpath_engine INTERFACE)
  foreach(part IN LISTS ARGN)
    target_link_libraries(pairpath_engine INTERFACE pairpath_engine_${part})
  endforeach()
endfunction()

# Heavy headers (SDL, JSON, curl, SQLite) stay inside the .cpp files: they are private to the folder that
# uses them.
function(pairpath_private_deps folder target)
  if(folder STREQUAL "engine/log")
    target_link_libraries(${target} PRIVATE spdlog::spdlog)
  elseif(folder STREQUAL "engine/json")
    target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
  elseif(folder STREQUAL "engine/storage")
    target_link_libraries(${target} PRIVATE SQLite::SQLite3)
  elseif(folder STREQUAL "engine/core")
    # The build time the game reports ("Build identifier ..."): when the game's sources last changed.
    file(GLOB_RECURSE game_sources ${PROJECT_SOURCE_DIR}/src/*)
    pairpath_write_build_time(${PROJECT_BINARY_DIR}/generated/engine/core/BuildTime.h ${game_sources})
    target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
  elseif(folder STREQUAL "engine/net")
    target_link_libraries(${target} PRIVATE CURL::libcurl Threads::Threads)
  elseif(folder STREQUAL "engine/input")
    target_link_libraries(${target} PRIVATE SDL2::SDL2)
  elseif(folder STREQUAL "engine/render")
    target_link_libraries(${target} PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image PkgConfig::SDL2_GFX
      X11::X11)
  elseif(folder STREQUAL "engine/audio")
    target_link_libraries(${target} PRIVATE SDL2::SDL2 SDL2_mixer::SDL2_mixer ALSA::ALSA)
  elseif(NOT folder MATCHES "^engine/")
    target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
  endif()
  if(folder STREQUAL "engine/tween" OR NOT folder MATCHES "^engine/")
    target_link_libraries(${target} PUBLIC fmt::fmt)
  endif()
  if(folder STREQUAL "app")
    target_link_libraries(${target} PRIVATE CLI11::CLI11)
  endif()
  if(folder STREQUAL "sdk")
    # The analytics queue in SQLite, desktop notifications over D-Bus.
    target_link_libraries(${target} PRIVATE SQLite::SQLite3 PkgConfig::LIBNOTIFY)
  endif()
endfunction()

# pairpath_test(<folder>): one GoogleTest program for the files directly in tests/<folder> (a folder with
# subfolders of its own, as tests/engine, gets one program per subfolder), linked with the folder's library.
function(pairpath_test folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "${folder}")
  set(target test_${name})
  pairpath_target_name(${folder} library)
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${PAIRPATH_QUICK_COMPILE_OPTIONS})
  target_precompile_headers(${target} REUSE_FROM pairpath_test_common)
  target_link_libraries(${target} PRIVATE ${library} pairpath_test_common GTest::gtest GTest::gmock
    nlohmann_json::nlohmann_json)
  if(folder STREQUAL "sdk")
    # The notification tests run a notification service of their own over D-Bus.
    target_link_libraries(${target} PRIVATE PkgConfig::LIBNOTIFY)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software")
endfunction()

# Shared compile settings and the two helpers every folder uses.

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
target_compile_definitions(pairpath_options INTERFACE
  PAIRPATH_VERSION="${PROJECT_VERSION}"
  PAIRPATH_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")

# pairpath_library(<folder> [public deps...]): one static library for src/<folder> and everything below it.
# The private libraries each folder needs are attached in cmake/Pairpath.cmake's per-folder list below.
function(pairpath_library folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
  set(target pairpath_${folder})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC pairpath_options)
    foreach(dep IN LISTS ARGN)
      if(TARGET pairpath_${dep})
        target_link_libraries(${target} PUBLIC pairpath_${dep})
      endif()
    endforeach()
    pairpath_private_deps(${folder} ${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    foreach(dep IN LISTS ARGN)
      if(TARGET pairpath_${dep})
        target_link_libraries(${target} INTERFACE pairpath_${dep})
      endif()
    endforeach()
  endif()
endfunction()

# Heavy headers (SDL, JSON, curl) stay inside the .cpp files: they are private to the folder that uses them.
function(pairpath_private_deps folder target)
  if(folder STREQUAL "engine")
    target_link_libraries(${target} PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer
      SDL2_image::SDL2_image PkgConfig::SDL2_GFX nlohmann_json::nlohmann_json spdlog::spdlog
      CURL::libcurl SQLite::SQLite3 Threads::Threads)
    target_link_libraries(${target} PUBLIC fmt::fmt)
    # The build time the game reports ("Build identifier ..."), taken when the build is configured.
    string(TIMESTAMP build_time "%Y-%m-%d %H:%M:%S UTC" UTC)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/engine/BuildTime.h
      CONTENT "#pragma once\n#define PAIRPATH_BUILD_TIME \"${build_time}\"\n")
    target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
  else()
    target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
  endif()
  if(folder STREQUAL "app")
    target_link_libraries(${target} PRIVATE CLI11::CLI11)
  endif()
endfunction()

# pairpath_test(<folder>): one GoogleTest program for tests/<folder>, linked with the folder's library.
function(pairpath_test folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE pairpath_${folder} pairpath_test_common GTest::gtest GTest::gmock
    nlohmann_json::nlohmann_json)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software")
endfunction()

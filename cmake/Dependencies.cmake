# Every library comes from the distribution's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG) # no version: its version file is broken on Debian 12
find_package(nlohmann_json REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED CONFIG)
find_package(X11 REQUIRED)  # the window destroyed from outside
find_package(ALSA REQUIRED) # ALSA's messages kept off stderr
pkg_check_modules(SDL2_GFX REQUIRED IMPORTED_TARGET SDL2_gfx)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
if(PAIRPATH_TESTS)
  find_package(GTest REQUIRED CONFIG)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(PAIRPATH_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()

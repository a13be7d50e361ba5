# The build time the game reports ("Build identifier ..."): the modification time of the newest source
# file, not the time of the configure. The header is written only when that time moves, so configuring
# again over unchanged sources (every scripts/build does) rebuilds and relinks nothing.

# pairpath_write_build_time(<header> <sources...>): writes #define PAIRPATH_BUILD_TIME "<newest time>".
function(pairpath_write_build_time header)
  set(newest "")
  foreach(source IN LISTS ARGN)
    file(TIMESTAMP "${source}" stamp "%Y-%m-%d %H:%M:%S UTC" UTC)
    if(stamp STRGREATER newest)
      set(newest "${stamp}")
    endif()
  endforeach()
  if(newest STREQUAL "")
    set(newest "unknown")
  endif()
  set(content "#pragma once\n#define PAIRPATH_BUILD_TIME \"${newest}\"\n")
  if(EXISTS "${header}")
    file(READ "${header}" current)
    if(current STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${header}" "${content}")
endfunction()

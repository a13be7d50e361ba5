# The build time header follows the newest source and is left alone while the sources stand still, so a
# configure over unchanged sources rebuilds nothing. Run as: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P this
include(${SOURCE_DIR}/cmake/BuildTime.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(header ${WORK_DIR}/BuildTime.h)
set(older ${WORK_DIR}/Older.cpp)
set(newer ${WORK_DIR}/Newer.h)
file(WRITE ${older} "int a;\n")
file(WRITE ${newer} "int b;\n")

function(set_time file time)
  execute_process(COMMAND touch -d "${time}" ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "touch could not set the time of ${file}")
  endif()
endfunction()

function(expect_header text)
  file(READ ${header} content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected ${text} in the header, found: ${content}")
  endif()
endfunction()

function(expect_header_year year why)
  file(TIMESTAMP ${header} written "%Y" UTC)
  if(NOT written STREQUAL year)
    message(FATAL_ERROR "${why}: the header was written in ${written}, expected ${year}")
  endif()
endfunction()

set_time(${older} "2020-01-02 03:04:05 UTC")
set_time(${newer} "2021-05-06 07:08:09 UTC")
pairpath_write_build_time(${header} ${older} ${newer})
expect_header("#define PAIRPATH_BUILD_TIME \"2021-05-06 07:08:09 UTC\"")

# Configured again over the same sources: the header keeps its old time, so nothing depending on it rebuilds.
set_time(${header} "2000-01-01 00:00:00 UTC")
pairpath_write_build_time(${header} ${older} ${newer})
expect_header_year(2000 "unchanged sources")

# A source changes: the build time moves with it.
set_time(${older} "2022-03-04 05:06:07 UTC")
pairpath_write_build_time(${header} ${older} ${newer})
expect_header("\"2022-03-04 05:06:07 UTC\"")
file(TIMESTAMP ${header} written "%Y" UTC)
if(written STREQUAL "2000")
  message(FATAL_ERROR "a changed source did not rewrite the header")
endif()
file(REMOVE_RECURSE ${WORK_DIR})

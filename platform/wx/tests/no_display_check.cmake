# A program of the screen layer started without a display says so in one
# line on standard error and ends with status 1 (no toolkit trap, no dialog).
#   cmake -DPROGRAM=<path> -P no_display_check.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${PROGRAM} --quit-after 100
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 30)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "exit status ${status}, expected 1; standard error:\n${errors}")
endif()
string(REGEX MATCHALL "\n" line_ends "${errors}")
list(LENGTH line_ends lines)
if(NOT lines EQUAL 1 OR NOT errors MATCHES "no display")
  message(FATAL_ERROR "expected one line saying there is no display, got:\n${errors}")
endif()
message(STATUS "without a display: ${errors}")

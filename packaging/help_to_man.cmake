cmake_minimum_required(VERSION 3.25)
# Writes the manual page of a program from its own --help text, so the page
# and the program's usage are one text:
#   cmake -DPROGRAM=<file> -DNAME=<name> -DOUTPUT=<page.1> -P help_to_man.cmake
# The help text's layout: "Usage: <name> <synopsis>" (indented lines go on
# with it), lines of description,
# "Options:", then one "  --option  text" line per option.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)

# roff: backslashes escaped, hyphens as minus signs, no line starting with a
# control character.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(description "")
set(options "")
set(part usage)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  if(part STREQUAL "usage")
    string(REGEX REPLACE "^Usage: *[^ ]+ *" "" synopsis "${line}")
    roff_text("${synopsis}" synopsis)
    set(part "synopsis")
  elseif(part STREQUAL "synopsis" AND line MATCHES "^ ")
    # An indented line goes on with the usage.
    string(STRIP "${line}" line)
    roff_text("${line}" line)
    string(APPEND synopsis "\n.br\n${line}")
  elseif(line STREQUAL "Options:")
    set(part options)
  elseif(part STREQUAL "synopsis" OR part STREQUAL "description")
    set(part "description")
    string(STRIP "${line}" line)
    roff_text("${line}" line)
    string(APPEND description "${line}\n")
  elseif(line MATCHES "^ +(-[^ ]*( [A-Z]+)?)  +(.*)$")
    roff_text("${CMAKE_MATCH_1}" option)
    roff_text("${CMAKE_MATCH_3}" text)
    string(APPEND options ".TP\n.B ${option}\n${text}\n")
  endif()
endforeach()
# The NAME line: the first sentence of the description.
string(REGEX MATCH "^[^.:;\n]+" summary "${description}")

string(TOUPPER "${NAME}" title)
string(REPLACE "_" "\\_" title "${title}")
file(WRITE ${OUTPUT}
".TH ${title} 1 \"\" \"${version}\" \"User Commands\"\n"
".SH NAME\n${NAME} \\- ${summary}\n"
".SH SYNOPSIS\n.B ${NAME}\n${synopsis}\n"
".SH DESCRIPTION\n${description}"
".SH OPTIONS\n${options}")

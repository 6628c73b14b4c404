# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Helpers of the node tests: SOLVE is marvisto-solve, WORK a folder the test may fill.
if(NOT SOLVE OR NOT WORK)
  message(FATAL_ERROR "run with -DSOLVE=<marvisto-solve> -DWORK=<folder>")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# solve(<prefix> ARGS ... [INPUT file] [OUTPUT file]): runs the tool; <prefix>_OUT, _ERR and
# _CODE hold its standard output and error and its exit code.
function(solve prefix)
  cmake_parse_arguments(S "" "INPUT;OUTPUT" "ARGS" ${ARGN})
  set(redirect)
  if(S_INPUT)
    list(APPEND redirect INPUT_FILE ${S_INPUT})
  endif()
  if(S_OUTPUT)
    list(APPEND redirect OUTPUT_FILE ${S_OUTPUT})
  else()
    list(APPEND redirect OUTPUT_VARIABLE out)
  endif()
  execute_process(COMMAND ${SOLVE} ${S_ARGS} ${redirect} ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 240)
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
  set(${prefix}_ERR "${err}" PARENT_SCOPE)
  set(${prefix}_CODE "${code}" PARENT_SCOPE)
endfunction()

# expect_equal(<what> <actual> <expected>): fails the test with what, when the two differ.
function(expect_equal what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: \"${actual}\", expected \"${expected}\"")
  endif()
endfunction()

# expect_match(<what> <actual> <regex>)
function(expect_match what actual regex)
  if(NOT "${actual}" MATCHES "${regex}")
    message(FATAL_ERROR "${what}: \"${actual}\" does not match \"${regex}\"")
  endif()
endfunction()

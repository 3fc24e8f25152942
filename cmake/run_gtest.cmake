# Runs a GoogleTest executable as one test. The test fails when the program's exit code is not 0
# and, whatever that code, when
# - the program ended before GoogleTest's summary: every exit of the kit (the error handler's stop
#   box, a main window's close, the session end) ends the process with exit code 0;
# - GoogleTest reported a failed test (a kit exit after the summary has code 0 too);
# - it ran no test (a filter that selects none, say of a suite renamed, or every test skipped),
#   which GoogleTest ends with exit code 0;
# - it ran for TIME_LIMIT seconds: it is stopped;
# - a program of the build that it started still runs after it: that is stopped.
#   cmake -DRUNNING_FILE=<path here> -DRUNNING_FILE_FOR_TEST=<the same as the test sees it>
#         -DOUTPUT_FILE=<path> -DTIME_LIMIT=<seconds> -DPROGRAMS_DIR=<the build tree>
#         -P run_gtest.cmake -- [EMULATOR...] EXECUTABLE [ARGUMENTS...]
# GoogleTest deletes the file named by TEST_PREMATURE_EXIT_FILE once its tests have ended
# normally, and its death-test children leave it alone. It makes that file only when its tests
# start, so this script makes it before the program starts, for a program that ends earlier (in a
# static constructor, or in a set-up before the tests).
# The program's standard output and error go to one file, which follows as this script's output
# once the program has ended: a process that outlived the program would hold a pipe open, and
# this script would wait for it until the time limit.
# What the program started runs on without it under Wine (a Windows process outlives the one that
# started it): the processes that run an .exe of the build tree and did not run before the program
# (as the Wine keep-alive of tools/with-wine did) are stopped once it has ended, so that no clock
# is left on the display of the tests that follow.
cmake_minimum_required(VERSION 3.25)
foreach(variable RUNNING_FILE RUNNING_FILE_FOR_TEST OUTPUT_FILE TIME_LIMIT PROGRAMS_DIR)
    if(NOT ${variable})
        message(FATAL_ERROR "run_gtest.cmake: ${variable} is required")
    endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/command_after_dashes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/running_programs.cmake)
command_after_dashes(command)
if(NOT command)
    message(FATAL_ERROR "run_gtest.cmake: no command after --")
endif()

running_programs(programs_before "${PROGRAMS_DIR}")
file(WRITE "${RUNNING_FILE}" "0")
set(ENV{TEST_PREMATURE_EXIT_FILE} "${RUNNING_FILE_FOR_TEST}")
execute_process(COMMAND ${command} RESULT_VARIABLE exit_code TIMEOUT ${TIME_LIMIT}
                OUTPUT_FILE "${OUTPUT_FILE}" ERROR_FILE "${OUTPUT_FILE}")
set(timed_out FALSE)
if(exit_code MATCHES "timeout")
    set(timed_out TRUE)
endif()

# What the program started may take a moment to end with it; a program that hangs has had its
# time.
set(left_running)
foreach(attempt RANGE 50)
    programs_started_since(left_running "${PROGRAMS_DIR}" "${programs_before}")
    if(timed_out OR NOT left_running)
        break()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
endforeach()
stop_programs("${PROGRAMS_DIR}" "${left_running}")

file(READ "${OUTPUT_FILE}" output)
message("${output}")

# Each on one line, unwrapped, for whoever reads the output by pattern.
set(faults)
macro(add_fault)
    string(CONCAT fault ${ARGN})
    list(APPEND faults "${fault}")
endmacro()
if(timed_out)
    add_fault("The tests did not end within their time limit of ${TIME_LIMIT} s and were "
              "stopped.")
elseif(EXISTS "${RUNNING_FILE}")
    add_fault("The tests ended before GoogleTest's summary (exit code ${exit_code}): the tests "
              "after the last one started did not run.")
elseif(output MATCHES "(^|\n)\\[  FAILED  \\]")
    add_fault("GoogleTest reported a failed test (exit code ${exit_code}).")
elseif(output MATCHES "(^|\n)\\[  PASSED  \\] 0 tests\\.")
    add_fault("The tests ran no test.")
elseif(NOT exit_code STREQUAL "0")
    add_fault("The tests ended with exit code ${exit_code}.")
endif()
if(left_running)
    string(REPLACE ";" ", " left_running "${left_running}")
    add_fault("Still running after the tests, and stopped: ${left_running}.")
endif()
file(REMOVE "${RUNNING_FILE}")

if(faults)
    foreach(fault IN LISTS faults)
        message("${fault}")
    endforeach()
    message(FATAL_ERROR "The tests failed.")
endif()

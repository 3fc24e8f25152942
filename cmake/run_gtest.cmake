# Runs a GoogleTest executable as one test and fails it when the program ended before
# GoogleTest's summary, whatever its exit code: every exit of the kit (the error handler's stop
# box, a main window's close, the session end) ends the process with exit code 0.
#   cmake -DRUNNING_FILE=<path here> -DRUNNING_FILE_FOR_TEST=<the same as the test sees it>
#         -P run_gtest.cmake -- [EMULATOR...] EXECUTABLE [ARGUMENTS...]
# GoogleTest creates the file named by TEST_PREMATURE_EXIT_FILE when its tests start and deletes
# it once they have ended normally; its death-test children leave it alone. The program's output
# goes to this script's output unchanged, for ctest's patterns.
if(NOT RUNNING_FILE OR NOT RUNNING_FILE_FOR_TEST)
    message(FATAL_ERROR "run_gtest.cmake: RUNNING_FILE and RUNNING_FILE_FOR_TEST are required")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/command_after_dashes.cmake)
command_after_dashes(command)
if(NOT command)
    message(FATAL_ERROR "run_gtest.cmake: no command after --")
endif()

# A file left by an earlier run that ended early would fail this one.
file(REMOVE "${RUNNING_FILE}")
set(ENV{TEST_PREMATURE_EXIT_FILE} "${RUNNING_FILE_FOR_TEST}")
execute_process(COMMAND ${command} RESULT_VARIABLE exit_code)

if(EXISTS "${RUNNING_FILE}")
    file(REMOVE "${RUNNING_FILE}")
    # On one line, unwrapped, for whoever reads the output by pattern.
    message("The tests ended before GoogleTest's summary (exit code ${exit_code}): the tests "
            "after the last one started did not run.")
    message(FATAL_ERROR "Ended early.")
endif()
if(NOT exit_code STREQUAL "0")
    message(FATAL_ERROR "The tests ended with exit code ${exit_code}.")
endif()

# Runs the suite that ends early (ends_early_test.cpp) with the command of every suite, given after
# "--", and passes only when that command failed it for ending early: the program ended with exit
# code 0 after its first test, before GoogleTest's summary. Were the wrapper to stop telling an
# early end from a normal one, this test would fail.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/command_after_dashes.cmake)
command_after_dashes(command)

execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
message("${output}")
if(code STREQUAL "0")
    message(FATAL_ERROR "The suite that ends early passed: an early end goes unseen.")
endif()
foreach(expected "[       OK ] EndsEarly.RunsBeforeTheError"
                 "[ RUN      ] EndsEarly.RaisesAnErrorOfTheKit"
                 "ended before GoogleTest's summary (exit code 0)")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "Not in the output: ${expected}")
    endif()
endforeach()
foreach(unexpected "EndsEarly.NeverRuns" "[  PASSED  ]" "[  FAILED  ]")
    string(FIND "${output}" "${unexpected}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "In the output: ${unexpected}")
    endif()
endforeach()

# Runs the suites with faults (faulty_suite_test.cpp) with the command of every suite, given after
# "--", and passes only when that command fails each for its own reason, passes the case without a
# fault, and leaves nothing of them running. Were the wrapper to let one of these faults through,
# this test would fail.
#   cmake -DPROGRAMS_DIR=<the build tree> -P expect_faulty_suites_fail.cmake -- COMMAND...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/command_after_dashes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/running_programs.cmake)
command_after_dashes(command)
running_programs(programs_before "${PROGRAMS_DIR}")

set(mismatches)

# check_case(DESCRIPTION PASSES|FAILS ARGUMENTS... [SHOWN TEXT...] [NOT_SHOWN TEXT...]): the suite
# run with ARGUMENTS passes or fails, with each SHOWN text in its output and no NOT_SHOWN one.
function(check_case description result)
    cmake_parse_arguments(PARSE_ARGV 2 case "" "" "ARGUMENTS;SHOWN;NOT_SHOWN")
    message("---- ${description}")
    execute_process(COMMAND ${command} ${case_ARGUMENTS} RESULT_VARIABLE code
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    message("${output}")
    set(found)
    if(result STREQUAL "PASSES" AND NOT code STREQUAL "0")
        list(APPEND found "failed (${code})")
    elseif(result STREQUAL "FAILS" AND code STREQUAL "0")
        list(APPEND found "passed")
    endif()
    foreach(expected IN LISTS case_SHOWN)
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            list(APPEND found "not in the output: ${expected}")
        endif()
    endforeach()
    foreach(unexpected IN LISTS case_NOT_SHOWN)
        string(FIND "${output}" "${unexpected}" at)
        if(NOT at EQUAL -1)
            list(APPEND found "in the output: ${unexpected}")
        endif()
    endforeach()
    programs_started_since(left_running "${PROGRAMS_DIR}" "${programs_before}")
    if(left_running)
        list(APPEND found "left running: ${left_running}")
        stop_programs("${PROGRAMS_DIR}" "${left_running}")
    endif()
    foreach(mismatch IN LISTS found)
        list(APPEND mismatches "${description}: ${mismatch}")
    endforeach()
    set(mismatches "${mismatches}" PARENT_SCOPE)
endfunction()

check_case("a suite without a fault" PASSES
           ARGUMENTS --gtest_filter=EndsEarly.RunsBeforeTheError
           SHOWN "[  PASSED  ] 1 test."
           NOT_SHOWN "[  FAILED  ]")
check_case("an error of the kit ends the tests" FAILS
           ARGUMENTS --gtest_filter=EndsEarly.*
           SHOWN "[       OK ] EndsEarly.RunsBeforeTheError"
                 "[ RUN      ] EndsEarly.RaisesAnErrorOfTheKit"
                 "ended before GoogleTest's summary (exit code 0)"
           NOT_SHOWN "EndsEarly.NeverRuns" "[  PASSED  ]" "[  FAILED  ]")
check_case("the process ends before the tests start" FAILS
           ARGUMENTS --end-before-the-tests
           SHOWN "ended before GoogleTest's summary (exit code 0)"
           NOT_SHOWN "[ RUN      ]")
check_case("a test fails, then the process ends with code 0" FAILS
           ARGUMENTS --gtest_filter=FailsThenEndsWithCodeZero.*
           SHOWN "[  PASSED  ] 1 test." "[  FAILED  ] FailsThenEndsWithCodeZero.Fails"
                 "GoogleTest reported a failed test (exit code 0)")
check_case("no test runs" FAILS
           ARGUMENTS --gtest_filter=NoSuchSuite.*
           SHOWN "The tests ran no test.")
# A death test's child leaves GoogleTest's running file alone: an early end after it is seen.
check_case("the process ends after a death test" FAILS
           ARGUMENTS --gtest_filter=DeathTestFirst.*
           SHOWN "[       OK ] DeathTestFirst.PassesInAProcessOfItsOwn"
                 "ended before GoogleTest's summary (exit code 0)")
check_case("a hang, with a copy started" FAILS
           ARGUMENTS --gtest_filter=Hangs.*
           SHOWN "started a copy of the suite" "did not end within their time limit"
                 "Still running after the tests, and stopped: " "faulty_suite_tests.exe")
# With Wine's crash dialog up, the suite would wait for it until its time limit.
check_case("a crash" FAILS
           ARGUMENTS --gtest_filter=Crashes.* --gtest_catch_exceptions=0
           SHOWN "[ RUN      ] Crashes.WritingThroughANullPointer"
                 "ended before GoogleTest's summary"
           NOT_SHOWN "time limit")

running_programs(programs_after "${PROGRAMS_DIR}")
foreach(program IN LISTS programs_before)
    if(NOT program IN_LIST programs_after)
        list(APPEND mismatches "stopped although it ran before the suites: ${program}")
    endif()
endforeach()

if(mismatches)
    foreach(mismatch IN LISTS mismatches)
        message("${mismatch}")
    endforeach()
    message(FATAL_ERROR "A fault of a suite went unseen.")
endif()

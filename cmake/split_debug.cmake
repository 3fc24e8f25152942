# Post-build step of a release executable: its debug information moves into FILE.debug beside
# it, the executable is stripped and names that file (.gnu_debuglink), and it must stay within
# LIMIT bytes.
#   cmake -DOBJCOPY=... -DFILE=... -DLIMIT=... -P split_debug.cmake
string(REGEX REPLACE "\\.exe$" ".debug" debug_file "${FILE}")
foreach(step "--only-keep-debug;${FILE};${debug_file}" "--strip-all;${FILE}"
             "--add-gnu-debuglink=${debug_file};${FILE}")
    execute_process(COMMAND ${OBJCOPY} ${step} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "objcopy ${step} failed")
    endif()
endforeach()
file(SIZE "${FILE}" size)
if(size GREATER LIMIT)
    message(FATAL_ERROR "${FILE} is ${size} bytes, more than ${LIMIT}")
endif()

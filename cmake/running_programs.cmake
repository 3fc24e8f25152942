# For the scripts that run the tests: the processes that run a program of the build tree, found by
# the executable file each has mapped (under Wine the process of a Windows program maps its .exe,
# whoever started it: a test, the shell, or faketime), and their end. Linux only; elsewhere none
# are found.

# running_programs(OUT DIRECTORY): the processes running an .exe under DIRECTORY, outside the Wine
# prefix, as a list of "PID PATH".
function(running_programs out directory)
    set(running)
    file(GLOB maps LIST_DIRECTORIES false /proc/[0-9]*/maps)
    if(maps)
        # -s: a process that ended meanwhile has no maps to read.
        execute_process(COMMAND grep -s -H -F "${directory}/" ${maps} OUTPUT_VARIABLE lines)
        string(REPLACE "\n" ";" lines "${lines}")
        foreach(line IN LISTS lines)
            if(line MATCHES "^/proc/([0-9]+)/maps:.* (/.*\\.exe)( \\(deleted\\))?$")
                string(FIND "${CMAKE_MATCH_2}" "$ENV{WINEPREFIX}/" in_prefix)
                if(NOT DEFINED ENV{WINEPREFIX} OR NOT in_prefix EQUAL 0)
                    list(APPEND running "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
                endif()
            endif()
        endforeach()
        list(REMOVE_DUPLICATES running)
    endif()
    set(${out} "${running}" PARENT_SCOPE)
endfunction()

# The process ids of a list of running_programs.
function(process_ids out programs)
    set(ids)
    foreach(program IN LISTS programs)
        string(REGEX MATCH "^[0-9]+" id "${program}")
        list(APPEND ids ${id})
    endforeach()
    set(${out} "${ids}" PARENT_SCOPE)
endfunction()

# running_programs of DIRECTORY not in the list BEFORE.
function(programs_started_since out directory before)
    running_programs(now "${directory}")
    set(started)
    foreach(program IN LISTS now)
        if(NOT program IN_LIST before)
            list(APPEND started "${program}")
        endif()
    endforeach()
    set(${out} "${started}" PARENT_SCOPE)
endfunction()

# Kills the processes of a list of running_programs of DIRECTORY and waits, for up to 10 s, until
# they have gone (the Wine server then destroys their windows).
function(stop_programs directory programs)
    process_ids(ids "${programs}")
    if(NOT ids)
        return()
    endif()
    execute_process(COMMAND kill -KILL ${ids} ERROR_QUIET)
    foreach(attempt RANGE 100)
        running_programs(running "${directory}")
        process_ids(running_ids "${running}")
        set(left)
        foreach(id IN LISTS ids)
            if(id IN_LIST running_ids)
                list(APPEND left ${id})
            endif()
        endforeach()
        if(NOT left)
            return()
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
    endforeach()
    message("Processes still there 10 s after they were killed: ${left}")
endfunction()

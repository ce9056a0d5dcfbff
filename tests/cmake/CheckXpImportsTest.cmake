# The XP import check (cmake/CheckXpImports.cmake) on its two fixtures:
#   cmake -DOBJDUMP=<objdump> -DCHECK=<check script> -DALLOWED=<module>
#         -DREFUSED=<module> -P CheckXpImportsTest.cmake
# The allowed module passes; the refused one fails, and the failure names
# each of its offending imports and nothing the list allows.
foreach(var OBJDUMP CHECK ALLOWED REFUSED)
    if(NOT ${var})
        message(FATAL_ERROR "CheckXpImportsTest: ${var} is required")
    endif()
endforeach()

function(run_check module rc_var text_var)
    execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DMODULE=${module} -P ${CHECK}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${rc_var} "${rc}" PARENT_SCOPE)
    set(${text_var} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(${ALLOWED} rc text)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The check refused a module that imports only what the list allows:\n${text}")
endif()

run_check(${REFUSED} rc text)
if(rc EQUAL 0)
    message(FATAL_ERROR "The check passed a module with imports that the list does not allow:\n${text}")
endif()
# The offenders stand one a line, each starting with its library.
string(REPLACE ";" "," lines "${text}")
string(REPLACE "\n" ";" lines "${lines}")
set(named "")
foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^[a-z0-9_.-]+\\.dll[! ]")
        list(APPEND named "${line}")
    endif()
endforeach()
set(expected
    "comctl32.dll!<ordinal 345>"
    "kernel32.dll!PowerCreateRequest"
    "version.dll (no function of it is on the list)"
    "version.dll!GetFileVersionInfoSizeA")
list(SORT named)
if(NOT named STREQUAL expected)
    list(JOIN expected "\n  " want)
    message(FATAL_ERROR "The refusal should name\n  ${want}\nbut it reads:\n${text}")
endif()

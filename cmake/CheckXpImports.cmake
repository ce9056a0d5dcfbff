# Fails when a module imports anything that is not known to exist on
# Windows XP SP3 (the deliverables must load there). Run after each
# deliverable is linked:
#   cmake -DOBJDUMP=<objdump> -DMODULE=<file> -P CheckXpImports.cmake
# The import table comes from `objdump -p`; each import, by name or by
# ordinal, must stand in the allow-list XpImports.txt beside this script
# (its notation is described at its top). A library without any entry there
# is refused as well. A function newer than XP must be reached through
# GetProcAddress.
if(NOT OBJDUMP OR NOT MODULE)
    message(FATAL_ERROR "CheckXpImports: OBJDUMP and MODULE are required")
endif()

set(allow_file "${CMAKE_CURRENT_LIST_DIR}/XpImports.txt")
file(STRINGS "${allow_file}" entries REGEX "^[^#]")
set(allowed "")
set(allowed_libraries "")
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^([^!]+)!(.+)$")
        message(FATAL_ERROR "CheckXpImports: ${allow_file}: not \"library!function\": ${entry}")
    endif()
    string(TOLOWER "${CMAKE_MATCH_1}" library)
    # Both are looked up as variable names: a lookup costs the same however
    # long the list grows.
    set("xp_allowed:${library}!${CMAKE_MATCH_2}" TRUE)
    set("xp_library:${library}" TRUE)
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "CheckXpImports: ${OBJDUMP} -p ${MODULE} failed: ${err}")
endif()

string(REPLACE ";" "," dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")
set(in_imports FALSE)
set(library "")
set(found "")
set(imports 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^The Import Tables")
        set(in_imports TRUE)
    elseif(line MATCHES "^The ")
        set(in_imports FALSE)
    elseif(in_imports AND line MATCHES "^\tDLL Name: (.+)$")
        string(TOLOWER "${CMAKE_MATCH_1}" library)
        if(NOT DEFINED "xp_library:${library}")
            list(APPEND found "${library} (no function of it is on the list)")
        endif()
    elseif(in_imports AND library AND line MATCHES "^\t([0-9a-fA-F]+)\t +[0-9a-fA-F]+ +([^ \t]+)")
        math(EXPR imports "${imports} + 1")
        set(thunk "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        # By ordinal: the thunk's top bit is set and its low 16 bits are the
        # ordinal (objdump prints the number beside it in decimal for PE32
        # and in hex for PE32+, so it is read from the thunk).
        string(LENGTH "${thunk}" digits)
        if(name STREQUAL "<none>" AND (digits EQUAL 8 OR digits EQUAL 16) AND thunk MATCHES "^[89a-fA-F]")
            math(EXPR digits "${digits} - 4")
            string(SUBSTRING "${thunk}" ${digits} 4 low)
            math(EXPR ordinal "0x${low}")
            set(name "<ordinal ${ordinal}>")
        endif()
        set(import "${library}!${name}")
        if(NOT DEFINED "xp_allowed:${import}")
            list(APPEND found "${import}")
        endif()
    endif()
endforeach()

if(imports EQUAL 0)
    message(FATAL_ERROR "CheckXpImports: no imports read from ${MODULE}")
endif()
if(found)
    list(REMOVE_DUPLICATES found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "${MODULE} imports what is not known to exist on Windows XP SP3 "
                        "(${allow_file}; reach it through GetProcAddress, or drop it):\n  ${text}")
endif()

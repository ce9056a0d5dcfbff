# The three deliverables must load on Windows XP and later.
# kes_deliverable(<target>): links the module's own GetTickCount64 slot
# (framework/win/TickCount64.cpp) and checks the import table after every
# link; the build fails on an import that is not on the list of those known
# to exist on XP (CheckXpImports.cmake, XpImports.txt).
if(NOT CMAKE_OBJDUMP)
    find_program(CMAKE_OBJDUMP NAMES ${KES_MINGW_TRIPLE}-objdump objdump REQUIRED)
endif()

function(kes_deliverable target)
    target_link_libraries(${target} PRIVATE framework_xp)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DMODULE=$<TARGET_FILE:${target}>
                -P ${CMAKE_SOURCE_DIR}/cmake/CheckXpImports.cmake
        COMMENT "Checking the imports of ${target} against Windows XP"
        VERBATIM)
    # A change of the check or of its list checks the module again.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/CheckXpImports.cmake
                 ${CMAKE_SOURCE_DIR}/cmake/XpImports.txt)
endfunction()

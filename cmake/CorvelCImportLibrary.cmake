# corvel.lib: an import library of corvel.dll's C functions for the
# linkers of MSVC's ABI (link.exe, lld-link), made by llvm-dlltool from
# corvel.def, which lists the C functions that the built DLL exports. Both
# go to lib/ with the rest of the Windows package. Without llvm-dlltool
# the build goes on and says so.
#
# Run as a script (cmake -DDLL=... -DOBJDUMP=... -DDEF=... -P this file),
# it writes that .def from the DLL's export table.

if(CMAKE_SCRIPT_MODE_FILE)
    execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(.*)" table "${dump}")
    string(REGEX MATCHALL "\n\t\\[[^\n]* (corvel_[A-Za-z0-9_]+)" entries "\n${CMAKE_MATCH_1}")
    set(names "")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE ".* " "" name "${entry}")
        string(APPEND names "    ${name}\n")
    endforeach()
    if(names STREQUAL "")
        message(FATAL_ERROR "${DLL} exports no C function")
    endif()
    get_filename_component(dll_name ${DLL} NAME)
    file(WRITE ${DEF} "LIBRARY ${dll_name}\nEXPORTS\n${names}")
    return()
endif()

get_target_property(corvel_type corvel TYPE)
if(NOT WIN32 OR NOT corvel_type STREQUAL "SHARED_LIBRARY")
    return()
endif()
find_program(CORVEL_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 llvm-dlltool-15 llvm-dlltool-16
    PATHS /usr/lib/llvm-14/bin NO_CMAKE_FIND_ROOT_PATH)
if(NOT CORVEL_LLVM_DLLTOOL)
    corvel_missing_dependency(llvm-dlltool llvm "corvel.lib, the import library for MSVC, is not made")
    return()
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CORVEL_DLLTOOL_MACHINE i386:x86-64)
else()
    set(CORVEL_DLLTOOL_MACHINE i386)
endif()
set(CORVEL_C_DEF ${PROJECT_BINARY_DIR}/corvel.def)
set(CORVEL_C_IMPORT_LIBRARY ${PROJECT_BINARY_DIR}/corvel.lib)
add_custom_command(OUTPUT ${CORVEL_C_DEF} ${CORVEL_C_IMPORT_LIBRARY}
    COMMAND ${CMAKE_COMMAND} -DDLL=$<TARGET_FILE:corvel> -DOBJDUMP=${CMAKE_OBJDUMP} -DDEF=${CORVEL_C_DEF}
        -P ${CMAKE_CURRENT_LIST_FILE}
    COMMAND ${CORVEL_LLVM_DLLTOOL} -m ${CORVEL_DLLTOOL_MACHINE} -d ${CORVEL_C_DEF} -l ${CORVEL_C_IMPORT_LIBRARY}
    DEPENDS corvel ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "corvel.lib from the C functions that corvel.dll exports"
    VERBATIM
)
add_custom_target(corvel_c_import_library ALL DEPENDS ${CORVEL_C_IMPORT_LIBRARY})
if(CORVEL_INSTALL)
    install(FILES ${CORVEL_C_IMPORT_LIBRARY} ${CORVEL_C_DEF} DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

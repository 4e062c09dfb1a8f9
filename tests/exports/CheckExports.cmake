# cmake -DLIBRARY=... -DPLATFORM=linux|windows -DEXPORTS=cmake/exports.txt
#       -DRECORDS=abi -DARCH=x64|x86 -DVERSION=X.Y.Z -DNM=nm -DOBJDUMP=objdump
#       -DCXXFILT=c++filt -P CheckExports.cmake
#
# Fails when LIBRARY exports a name that cmake/exports.txt does not list,
# when a listed class lacks its virtual table or type information, or a
# value type one of its three destructors; on Linux also when a symbol lies
# outside the version node CORVEL_1. And every symbol that a release up to
# VERSION exported must still be there: on Linux those of the ELF symbols of
# RECORDS/libcorvel.so.1.*.abi (recorded on x86-64, compared on any target
# with std::size_t spelled alike), on Windows the names of
# RECORDS/corvel.dll.ARCH.exports.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CorvelExports.cmake)
set(CORVEL_EXPORTS_LIST ${EXPORTS})
corvel_read_exports()

# The exported names, mangled.
set(exported "")
set(problems "")
if(PLATFORM STREQUAL "linux")
    execute_process(COMMAND ${NM} -D --defined-only --with-symbol-versions ${LIBRARY}
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" lines "${listing}")
    foreach(line IN LISTS lines)
        # "address type name@@version"; the version node is an absolute symbol.
        if(line MATCHES "^[0-9a-fA-F]+ A ")
            continue()
        elseif(line MATCHES "^[0-9a-fA-F]+ . ([^@ ]+)@@CORVEL_1$")
            list(APPEND exported "${CMAKE_MATCH_1}")
        else()
            list(APPEND problems "outside the version node CORVEL_1: ${line}")
        endif()
    endforeach()
    file(GLOB records ${RECORDS}/libcorvel.so.1.*.abi)
    set(released "")
    foreach(record IN LISTS records)
        string(REGEX REPLACE ".*/libcorvel\\.so\\.(.+)\\.abi$" "\\1" release "${record}")
        if(release VERSION_GREATER VERSION)
            continue()
        endif()
        file(STRINGS ${record} record_lines REGEX "<elf-symbol name='")
        foreach(line IN LISTS record_lines)
            string(REGEX REPLACE ".*<elf-symbol name='([^']+)'.*" "\\1" name "${line}")
            list(APPEND released "${name}")
        endforeach()
    endforeach()
else()
    execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY}
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" lines "${listing}")
    set(in_table FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "\\[Ordinal/Name Pointer\\] Table")
            set(in_table TRUE)
        elseif(in_table AND line MATCHES "^\t\\[ *[0-9]+\\] (.+)$")
            list(APPEND exported "${CMAKE_MATCH_1}")
        elseif(in_table)
            set(in_table FALSE)
        endif()
    endforeach()
    file(STRINGS ${RECORDS}/corvel.dll.${ARCH}.exports record_lines REGEX "^[^#]")
    set(released "")
    foreach(line IN LISTS record_lines)
        if(line MATCHES "^([^ ]+) (.+)$" AND NOT CMAKE_MATCH_2 VERSION_GREATER VERSION)
            list(APPEND released "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endif()
list(REMOVE_DUPLICATES exported)
list(REMOVE_DUPLICATES released)
list(LENGTH exported count)
if(count EQUAL 0)
    message(FATAL_ERROR "${LIBRARY} exports nothing")
endif()

# demangle(NAMES OUT): the names demangled, one for one.
function(demangle names out)
    list(JOIN ${names} "\n" text)
    string(RANDOM LENGTH 8 tag)
    set(names_file ${CMAKE_CURRENT_BINARY_DIR}/exports-${tag}.txt)
    file(WRITE ${names_file} "${text}\n")
    execute_process(COMMAND ${CXXFILT} INPUT_FILE ${names_file}
        OUTPUT_VARIABLE demangled_text COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${names_file})
    string(REGEX MATCHALL "[^\n]+" demangled "${demangled_text}")
    set(${out} "${demangled}" PARENT_SCOPE)
endfunction()
demangle(exported demangled)

# Each exported name belongs to a listed entry.
set(owners "")
foreach(owner IN LISTS CORVEL_EXPORT_CLASSES CORVEL_EXPORT_NAMESPACES)
    list(APPEND owners "${owner}::")
endforeach()
set(whole_names ${CORVEL_EXPORT_FUNCTIONS})
foreach(class IN LISTS CORVEL_EXPORT_CLASSES)
    foreach(prefix "typeinfo for " "typeinfo name for " "vtable for ")
        list(APPEND whole_names "${prefix}${class}")
    endforeach()
endforeach()
foreach(symbol name IN ZIP_LISTS exported demangled)
    set(listed FALSE)
    if(name IN_LIST whole_names)
        set(listed TRUE)
    endif()
    foreach(start IN LISTS owners CORVEL_EXPORT_C_PREFIXES)
        string(FIND "${name}" "${start}" at)
        if(at EQUAL 0)
            set(listed TRUE)
            break()
        endif()
    endforeach()
    if(NOT listed)
        list(APPEND problems "not listed in cmake/exports.txt: ${name} (${symbol})")
    endif()
endforeach()

# Each listed class whole, the inline destructors of the value types
# included.
foreach(class IN LISTS CORVEL_EXPORT_CLASSES)
    corvel_mangle_class("${class}" type scope)
    set(wanted "_ZTV${type}" "_ZTI${type}")
    if(class IN_LIST CORVEL_EXPORT_VALUES)
        list(APPEND wanted "_Z${scope}D0Ev" "_Z${scope}D1Ev" "_Z${scope}D2Ev")
    endif()
    foreach(symbol IN LISTS wanted)
        if(NOT symbol IN_LIST exported)
            list(APPEND problems "${class} without ${symbol}")
        endif()
    endforeach()
endforeach()

# std::size_t and std::uint64_t, the parameter types whose spelling depends
# on the target (unsigned long on LP64, unsigned int or unsigned long long
# on 32-bit, unsigned long long on 64-bit Windows), spelled alike wherever
# they stand among the parameters of the functions of namespace corvel.
function(same_size_t names out)
    list(TRANSFORM ${names} REPLACE "unsigned (long long|long|int)([,)])" "std::size_t\\2" REGEX "^corvel::")
    set(${out} "${${names}}" PARENT_SCOPE)
endfunction()
same_size_t(demangled exported_same)
demangle(released released_demangled)
same_size_t(released_demangled released_same)
foreach(symbol name IN ZIP_LISTS released released_same)
    if(NOT symbol IN_LIST exported AND NOT (name MATCHES "std::size_t" AND name IN_LIST exported_same))
        list(APPEND problems "exported by an earlier release but no longer: ${name} (${symbol})")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "${LIBRARY}:\n  ${text}")
endif()
list(LENGTH released wanted)
message(STATUS "${count} symbols exported, all listed; all ${wanted} of the releases up to ${VERSION} among them")

# Install rules: headers, the library (with its import library on Windows),
# a CMake package with the target corvel::corvel, and corvel.pc.

include(CMakePackageConfigHelpers)

set(CORVEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/corvel CACHE STRING
    "Where the CMake package files go, relative to the prefix")
set(CORVEL_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig CACHE STRING
    "Where corvel.pc goes, relative to the prefix")
option(CORVEL_INSTALL_RUNTIME "Install the compiler's runtime DLLs beside corvel.dll" ON)
# Components: Runtime (the library), Development (headers, link library,
# CMake package, corvel.pc) and, in a Python build, Python (the module).
# A plain `cmake --install` of a Python build installs only what the module
# needs; `--component Development` adds the rest.
if(CORVEL_BUILD_PYTHON)
    set(corvel_install_development_default OFF)
else()
    set(corvel_install_development_default ON)
endif()
option(CORVEL_INSTALL_DEVELOPMENT "Let a plain cmake --install install the Development component"
    ${corvel_install_development_default})
if(CORVEL_INSTALL_DEVELOPMENT)
    set(corvel_development COMPONENT Development)
else()
    set(corvel_development COMPONENT Development EXCLUDE_FROM_ALL)
endif()

install(TARGETS corvel
    EXPORT corvel-targets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_SKIP
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} ${corvel_development}
)
install(TARGETS corvel
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} ${corvel_development} NAMELINK_ONLY
)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/corvel
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    ${corvel_development}
    FILES_MATCHING PATTERN "*.h"
)
install(FILES ${PROJECT_BINARY_DIR}/include/corvel/corvel_export.h ${PROJECT_BINARY_DIR}/include/corvel/version.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/corvel
    ${corvel_development}
)
if(CORVEL_INSTALL_RUNTIME AND CORVEL_RUNTIME_DLLS)
    install(FILES ${CORVEL_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
endif()

install(EXPORT corvel-targets
    NAMESPACE corvel::
    FILE corvel-targets.cmake
    DESTINATION ${CORVEL_INSTALL_CMAKEDIR}
    ${corvel_development}
)
configure_package_config_file(
    ${CMAKE_CURRENT_LIST_DIR}/templates/corvel-config.cmake.in
    ${PROJECT_BINARY_DIR}/corvel-config.cmake
    INSTALL_DESTINATION ${CORVEL_INSTALL_CMAKEDIR}
)
# Same major version; the check of CMAKE_SIZEOF_VOID_P also keeps a 32-bit
# package away from a 64-bit consumer and the other way round.
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/corvel-config-version.cmake
    COMPATIBILITY SameMajorVersion
)
install(FILES
    ${PROJECT_BINARY_DIR}/corvel-config.cmake
    ${PROJECT_BINARY_DIR}/corvel-config-version.cmake
    DESTINATION ${CORVEL_INSTALL_CMAKEDIR}
    ${corvel_development}
)

# corvel.pc finds its prefix from its own place, so that the package can be
# installed with --prefix or moved as a whole.
file(RELATIVE_PATH CORVEL_PC_RELATIVE_PREFIX
    /prefix/${CORVEL_INSTALL_PKGCONFIGDIR} /prefix)
string(REGEX REPLACE "/$" "" CORVEL_PC_RELATIVE_PREFIX "${CORVEL_PC_RELATIVE_PREFIX}")
# On Windows the DLL's import library is named as a file: with -static,
# MinGW's linker looks for -lcorvel as a static library and would take
# corvel.lib, the C functions' import library for MSVC's linker, first.
get_target_property(corvel_pc_type corvel TYPE)
if(WIN32 AND corvel_pc_type STREQUAL "SHARED_LIBRARY")
    set(CORVEL_PC_LIBS "\${libdir}/${CMAKE_IMPORT_LIBRARY_PREFIX}corvel${CMAKE_IMPORT_LIBRARY_SUFFIX}")
else()
    set(CORVEL_PC_LIBS "-L\${libdir} -lcorvel")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/corvel.pc.in ${PROJECT_BINARY_DIR}/corvel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvel.pc DESTINATION ${CORVEL_INSTALL_PKGCONFIGDIR} ${corvel_development})

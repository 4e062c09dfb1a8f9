# A ZIP archive per Windows target, made by CPack from the install rules:
#
#   cmake --build <dir> --target package     (or: cd <dir> && cpack)
#
# gives <dir>/corvel-<version>-windows-<x64|x86>.zip with one top folder of
# the same name: bin/corvel.dll (beside it, on x86, the runtime DLLs it
# shares with the program), lib/libcorvel.dll.a, include/corvel,
# lib/cmake/corvel, lib/pkgconfig, the MinGW-w64 toolchain files in
# share/corvel/toolchains, and README.md with the docs/ pages it links to,
# CHANGELOG.md and LICENSE.
# Linux is packaged from debian/.

if(WIN32)
    install(FILES
        ${PROJECT_SOURCE_DIR}/README.md
        ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION .
    )
    # The pages the README links to, beside it.
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.svg")
    # The MinGW-w64 toolchain files, so that a program can be built from the
    # unpacked archive alone, with CMAKE_TOOLCHAIN_FILE given by absolute path.
    install(FILES
        ${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-w64.cmake
        ${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-x86_64.cmake
        ${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-i686.cmake
        DESTINATION ${CMAKE_INSTALL_DATADIR}/corvel/toolchains
    )
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME corvel)
    set(CPACK_PACKAGE_VENDOR "The corvel developers")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_FILE_NAME corvel-${PROJECT_VERSION}-windows-${CORVEL_WINDOWS_ARCH})
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
    # The DLLs without their debug information: CPack strips corvel.dll, and
    # the compiler's runtime DLLs (21 MB of debug sections in libstdc++-6.dll)
    # are stripped where they are installed, for the archive and for
    # `cmake --install --strip`. The unwind tables stay.
    set(CPACK_STRIP_FILES ON)
    if(CORVEL_INSTALL_RUNTIME AND CORVEL_RUNTIME_DLLS AND CMAKE_STRIP)
        foreach(dll_path IN LISTS CORVEL_RUNTIME_DLLS)
            get_filename_component(dll_name "${dll_path}" NAME)
            install(CODE "
                if(CMAKE_INSTALL_DO_STRIP)
                    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${dll_name}\"
                        COMMAND_ERROR_IS_FATAL ANY)
                endif()
            ")
        endforeach()
    endif()
    set(CPACK_SOURCE_GENERATOR "")
    include(CPack)
endif()

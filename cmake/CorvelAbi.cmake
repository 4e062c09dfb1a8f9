# The binary interface against the records of the releases in abi/
# (tools/abi.sh says what is compared):
#
#   ctest -R '^abi-check$'                      # in the test and Windows presets
#   cmake --build <dir> --target abi-check      # the same, by hand
#   cmake --build <dir> --target abi-record     # tools/release.sh alone
#
# Linux x86-64 compares abidw's description of libcorvel.so (the build needs
# debug information: RelWithDebInfo, as the test preset, or Debug); Windows
# compares corvel.dll's export table. Additions are listed and pass; a break
# fails. Recording refuses a released version (abi/released.txt). Neither
# target is part of `all`.
#
# The test released-records (tools/records.sh) fails when a record of a
# released version changes, when abi/ records a version that is not
# released, and when the version and the changelogs disagree; the test
# release-checks gives both checks a fault at a time.

set(corvel_abi_arguments "")
if(CORVEL_LIBRARY_TYPE STREQUAL "SHARED")
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CORVEL_X86 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(corvel_abi_arguments
            --headers ${PROJECT_SOURCE_DIR}/include
            --headers ${PROJECT_BINARY_DIR}/include)
    elseif(MINGW)
        set(corvel_abi_arguments --objdump ${CMAKE_OBJDUMP} --arch ${CORVEL_WINDOWS_ARCH})
    endif()
endif()

# A sanitizer's build has other code, not another interface; the plain
# builds check it.
if(CORVEL_BUILD_TESTS AND corvel_abi_arguments AND NOT CORVEL_SANITIZE)
    set(corvel_abi_test_default ON)
else()
    set(corvel_abi_test_default OFF)
endif()
option(CORVEL_ABI_CHECK "Run abi-check as a test (Linux x86-64 and Windows shared builds with tests)" ${corvel_abi_test_default})

if(corvel_abi_arguments)
    find_program(CORVEL_ABI_BASH bash REQUIRED)
    # target name, then the action of tools/abi.sh
    foreach(target_action IN ITEMS "abi-check;check" "abi-record;record")
        list(GET target_action 0 target)
        list(GET target_action 1 action)
        add_custom_target(${target}
            COMMAND ${CORVEL_ABI_BASH} ${PROJECT_SOURCE_DIR}/tools/abi.sh ${action}
                --library $<TARGET_FILE:corvel> --version ${PROJECT_VERSION} ${corvel_abi_arguments}
            DEPENDS corvel
            COMMENT "${target}: corvel ${PROJECT_VERSION}"
            USES_TERMINAL
            VERBATIM
        )
    endforeach()
    if(CORVEL_ABI_CHECK AND CORVEL_BUILD_TESTS)
        add_test(NAME abi-check
            COMMAND ${CORVEL_ABI_BASH} ${PROJECT_SOURCE_DIR}/tools/abi.sh check
                --library $<TARGET_FILE:corvel> --version ${PROJECT_VERSION} ${corvel_abi_arguments})
        # Without abigail-tools, outside CI.
        set_tests_properties(abi-check PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endif()

if(CORVEL_BUILD_TESTS AND NOT CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    find_program(CORVEL_ABI_BASH bash REQUIRED)
    add_test(NAME released-records
        COMMAND ${CORVEL_ABI_BASH} ${PROJECT_SOURCE_DIR}/tools/records.sh check --version ${PROJECT_VERSION})
    # The checks themselves, on copies of the records with a fault each.
    add_test(NAME release-checks
        COMMAND ${CORVEL_ABI_BASH} ${PROJECT_SOURCE_DIR}/tests/release/release_checks.sh
            ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
endif()

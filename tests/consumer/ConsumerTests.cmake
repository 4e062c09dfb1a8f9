# Tests of the package this build installs, each building a program the way
# the README tells a user to and running it (under the build's emulator for
# a cross build):
#   consumer-install     cmake --install into <build>/consumer/prefix
#   consumer             tests/consumer with find_package, on Linux with
#                        pkg-config too, and with an impostor library loaded
#                        first
#   consumer-wrong-width a 64-bit configure refuses a 32-bit Linux package
#   consumer-c           the C checks against a static install, with CMake
#                        (LANGUAGES C) and pkg-config --static (native)
#   quick-start          the README's quick start, as written (native)
#   zip-archive          the Windows ZIP archive, unpacked and built against
#                        alone (CORVEL_TEST_PACKAGE)
#   docs-blocks          the command blocks of README.md and docs/*.md, run
#                        as written (tools/docblocks.py): the C, C++ and
#                        Python programs in a native shared build, every
#                        block in the Python build, and with the x64 archive
#                        the blocks that need it
# Included by the top-level CMakeLists.txt after the install rules.

set(consumer_root ${PROJECT_BINARY_DIR}/consumer)
set(consumer_prefix ${consumer_root}/prefix)
get_target_property(consumer_library_type corvel TYPE)

# What a program needs to be built as the README says, per target.
set(consumer_options -DCMAKE_BUILD_TYPE=Release)
if(CMAKE_TOOLCHAIN_FILE)
    list(APPEND consumer_options -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
endif()
if(MINGW AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    # x64: the program carries its own C++ runtime and needs only corvel.dll.
    list(APPEND consumer_options -DCMAKE_EXE_LINKER_FLAGS=-static)
endif()

# corvel_consumer_test(NAME SOURCE BINARY OPTION...) : the test NAME, which
# configures SOURCE into BINARY with this build's generator and the given
# options, builds it and runs its own tests.
function(corvel_consumer_test name source binary)
    add_test(NAME ${name}
        COMMAND ${CMAKE_CTEST_COMMAND}
            --build-and-test ${source} ${binary}
            --build-generator ${CMAKE_GENERATOR}
            --build-makeprogram ${CMAKE_MAKE_PROGRAM}
            --build-options ${ARGN}
            --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure --no-tests=error
    )
endfunction()

if(CORVEL_BUILD_TESTS AND CORVEL_SANITIZE)
    message(STATUS "corvel: the consumer tests are left out of sanitized builds; the other presets run them")
elseif(CORVEL_BUILD_TESTS)
    add_test(NAME consumer-install
        COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DPREFIX=${consumer_prefix}
            -DLIBRARY_TYPE=${consumer_library_type} -P ${CMAKE_CURRENT_LIST_DIR}/Install.cmake
    )
    set_tests_properties(consumer-install PROPERTIES FIXTURES_SETUP corvel-installed)

    set(options ${consumer_options})
    if(CMAKE_CROSSCOMPILING)
        list(APPEND options -DCMAKE_FIND_ROOT_PATH=${consumer_prefix})
    else()
        list(APPEND options -DCMAKE_PREFIX_PATH=${consumer_prefix})
    endif()
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        find_program(CORVEL_PKG_CONFIG pkg-config)
        if(CORVEL_PKG_CONFIG)
            list(APPEND options -DCONSUMER_PKG_CONFIG=ON "-DPKG_CONFIG_EXECUTABLE=${CORVEL_PKG_CONFIG}")
        else()
            corvel_missing_dependency(pkg-config pkg-config "the consumer is built with find_package only")
        endif()
        if(consumer_library_type STREQUAL "SHARED_LIBRARY")
            list(APPEND options -DCONSUMER_IMPOSTOR=ON)
        endif()
    endif()
    corvel_consumer_test(consumer ${CMAKE_CURRENT_LIST_DIR} ${consumer_root}/program ${options})
    set_tests_properties(consumer PROPERTIES
        FIXTURES_REQUIRED corvel-installed
        ENVIRONMENT PKG_CONFIG_PATH=${consumer_prefix}/${CMAKE_INSTALL_LIBDIR}/pkgconfig)

    if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SIZEOF_VOID_P EQUAL 4)
        # Configured for the host, without the toolchain.
        add_test(NAME consumer-wrong-width
            COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${consumer_root}/wrong-width
                -G ${CMAKE_GENERATOR} -DCMAKE_PREFIX_PATH=${consumer_prefix}
        )
        set_tests_properties(consumer-wrong-width PROPERTIES
            FIXTURES_REQUIRED corvel-installed
            PASS_REGULAR_EXPRESSION "not accepted")
    endif()

    # A shared build runs the C checks against its install in tests/c_api.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CROSSCOMPILING
       AND consumer_library_type STREQUAL "STATIC_LIBRARY")
        enable_language(C)
        add_test(NAME consumer-c
            COMMAND ${CMAKE_COMMAND} -DPREFIX=${consumer_prefix} -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
                -DWORK=${consumer_root}/c -DCC=${CMAKE_C_COMPILER} -DGENERATOR=${CMAKE_GENERATOR}
                -DCHECKS=${PROJECT_SOURCE_DIR}/tests/c_api -P ${CMAKE_CURRENT_LIST_DIR}/CConsumer.cmake
        )
        set_tests_properties(consumer-c PROPERTIES FIXTURES_REQUIRED corvel-installed)
    endif()

    if(NOT CMAKE_CROSSCOMPILING AND consumer_library_type STREQUAL "SHARED_LIBRARY")
        add_test(NAME quick-start
            COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${consumer_root}/quick-start
                -DGENERATOR=${CMAKE_GENERATOR} -P ${CMAKE_CURRENT_LIST_DIR}/QuickStart.cmake
        )
    endif()
endif()

if(CORVEL_TEST_PACKAGE)
    if(NOT WIN32)
        message(FATAL_ERROR "CORVEL_TEST_PACKAGE tests the Windows ZIP archive; Linux is packaged from debian/")
    endif()
    string(REPLACE ";" "|" options "${consumer_options}")
    add_test(NAME zip-archive
        COMMAND ${CMAKE_COMMAND}
            -DPACKAGES=${PROJECT_BINARY_DIR}
            -DWORK=${consumer_root}/zip
            -DCONSUMER=${CMAKE_CURRENT_LIST_DIR}
            -DGENERATOR=${CMAKE_GENERATOR}
            -DOBJDUMP=${CMAKE_OBJDUMP}
            "-DRUNTIME_DLLS=${CORVEL_RUNTIME_DLLS}"
            "-DOPTIONS=${options}"
            -P ${CMAKE_CURRENT_LIST_DIR}/ZipArchive.cmake
    )
endif()

# The command blocks of the docs. A native shared build compiles and runs
# the programs against its install; the Python build also runs every shell
# block (each builds what it needs, so it takes minutes); the x64 archive
# runs the blocks that need it.
set(docs_blocks ${PROJECT_SOURCE_DIR}/tools/docblocks.py --work ${consumer_root}/docs-blocks)
# The programs are built with the flags of pkg-config, whose absence is
# reported above.
if(CORVEL_BUILD_TESTS AND CORVEL_CHECK_DOCS AND NOT CORVEL_SANITIZE AND NOT CMAKE_CROSSCOMPILING AND CORVEL_PKG_CONFIG
   AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND consumer_library_type STREQUAL "SHARED_LIBRARY")
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    if(CORVEL_BUILD_PYTHON)
        add_test(NAME docs-blocks
            COMMAND ${Python3_EXECUTABLE} ${docs_blocks} --build ${PROJECT_BINARY_DIR}
                --python-path ${PROJECT_BINARY_DIR}/python --python ${Python3_EXECUTABLE})
        set_tests_properties(docs-blocks PROPERTIES TIMEOUT 3600)
    else()
        add_test(NAME docs-blocks
            COMMAND ${Python3_EXECUTABLE} ${docs_blocks} --build ${PROJECT_BINARY_DIR} --no-shell)
    endif()
endif()
if(CORVEL_TEST_PACKAGE AND CORVEL_CHECK_DOCS AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    add_test(NAME docs-blocks
        COMMAND ${Python3_EXECUTABLE} ${docs_blocks}
            --zip ${PROJECT_BINARY_DIR}/corvel-${PROJECT_VERSION}-windows-${CORVEL_WINDOWS_ARCH}.zip)
    set_tests_properties(docs-blocks PROPERTIES TIMEOUT 1200)
endif()

# cmake -DPACKAGES=<build> -DWORK=<folder> -DCONSUMER=<tests/consumer> -DGENERATOR=<generator>
#       -DOBJDUMP=<objdump> -DRUNTIME_DLLS=<dll;...> -DOPTIONS=<option|...> -P ZipArchive.cmake
#
# The Windows ZIP archive that the target package made in PACKAGES: its
# contents, then a consumer built from the unpacked archive alone with the
# OPTIONS the README gives (the toolchain file, on x64 -static), and a C
# program of the C interface's checks: both programs and corvel.dll import
# nothing that the archive's bin or Windows itself lacks, and the consumer
# runs under Wine with only that bin on the search path.
file(GLOB ARCHIVE ${PACKAGES}/corvel-*-windows-*.zip)
list(LENGTH ARCHIVE archives)
if(NOT archives EQUAL 1)
    message(FATAL_ERROR "not one archive in ${PACKAGES} but '${ARCHIVE}': build the target package first")
endif()
get_filename_component(top ${ARCHIVE} NAME_WLE)
file(REMOVE_RECURSE ${WORK})
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${WORK}/unpacked)
set(prefix ${WORK}/unpacked/${top})

set(expected bin/corvel.dll lib/libcorvel.dll.a lib/corvel.lib lib/corvel.def include/corvel/corvel.h
    include/corvel/c_api.h include/corvel/version.h include/corvel/corvel_export.h
    lib/cmake/corvel/corvel-config.cmake lib/cmake/corvel/corvel-targets.cmake README.md LICENSE
    share/corvel/toolchains/mingw-w64.cmake share/corvel/toolchains/mingw-x86_64.cmake
    share/corvel/toolchains/mingw-i686.cmake docs/install.md)
foreach(dll IN LISTS RUNTIME_DLLS)
    get_filename_component(name ${dll} NAME)
    list(APPEND expected bin/${name})
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "${ARCHIVE} lacks ${top}/${file}")
    endif()
endforeach()
file(GLOB_RECURSE programs ${WORK}/unpacked/*.exe)
if(programs)
    message(FATAL_ERROR "${ARCHIVE} holds programs: ${programs}")
endif()

string(REPLACE "|" ";" options "${OPTIONS}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${CONSUMER} -B ${WORK}/consumer -G ${GENERATOR} ${options}
        -DCMAKE_FIND_ROOT_PATH=${prefix}
    COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${WORK}/consumer/CMakeCache.txt corvel_dir REGEX "^corvel_DIR:")
if(NOT corvel_dir MATCHES "=${prefix}/")
    message(FATAL_ERROR "the consumer found corvel outside the archive: ${corvel_dir}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/consumer COMMAND_ERROR_IS_FATAL ANY)
# The C checks, built by the C compiler of the same toolchain against the
# archive alone.
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${CONSUMER}/../c_api/consumer -B ${WORK}/c-consumer -G ${GENERATOR} ${options}
        -DCMAKE_FIND_ROOT_PATH=${prefix}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/c-consumer COMMAND_ERROR_IS_FATAL ANY)

foreach(module IN ITEMS ${WORK}/consumer/consumer.exe ${WORK}/c-consumer/c_consumer.exe ${prefix}/bin/corvel.dll)
    execute_process(COMMAND ${OBJDUMP} -p ${module} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    list(TRANSFORM imports REPLACE "^DLL Name: " "")
    foreach(import IN LISTS imports)
        string(TOLOWER "${import}" system)
        if(NOT system MATCHES "^(kernel32|msvcrt|user32|advapi32)\\.dll$" AND NOT EXISTS ${prefix}/bin/${import})
            message(FATAL_ERROR "${module} imports ${import}, which the archive does not hold")
        endif()
    endforeach()
    message(STATUS "${module} imports ${imports}")
endforeach()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure --no-tests=error
    WORKING_DIRECTORY ${WORK}/consumer COMMAND_ERROR_IS_FATAL ANY)

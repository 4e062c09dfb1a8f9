# cmake -DPREFIX=<installed prefix> -DLIBDIR=<lib dir name> -DWORK=<empty dir> -DCC=<C compiler>
#       -DGENERATOR=<generator> -DCHECKS=<tests/c_api> -P CConsumer.cmake
#
# The C checks of the C interface built against an installed static corvel,
# as a C user builds them: a CMake project of LANGUAGES C with
# find_package, and cc with the flags of pkg-config --static. The C
# compiler links neither the C++ runtime by itself, so both routes must get
# it from the package.
file(REMOVE_RECURSE ${WORK})

function(run)
    execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

run(${CMAKE_COMMAND} -S ${CHECKS}/consumer -B ${WORK}/cmake -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_COMPILER=${CC} -DCMAKE_PREFIX_PATH=${PREFIX})
run(${CMAKE_COMMAND} --build ${WORK}/cmake)
run(${WORK}/cmake/c_consumer)

set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
execute_process(COMMAND pkg-config --static --cflags --libs corvel OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CC} -std=c99 -Wall -Wextra -pedantic -Werror ${CHECKS}/c/hosted.c ${CHECKS}/c/checks.c ${flags}
    -o ${WORK}/pkg-config-consumer)
run(${WORK}/pkg-config-consumer)

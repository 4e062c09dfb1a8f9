# cmake -DSOURCE=<tree> -DWORK=<folder> -DGENERATOR=<generator> -P MissingDependency.cmake
#
# Configures the tree's tests twice with {fmt} hidden: with CI=true the
# configure step must fail and name the package; without CI it must pass and
# say in one line what is left out.
function(configure ci variable)
    file(REMOVE_RECURSE ${WORK})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env CI=${ci}
            ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR} -DCORVEL_BUILD_TESTS=ON
            -DCORVEL_BUILD_EXAMPLES=OFF -DCMAKE_DISABLE_FIND_PACKAGE_fmt=ON
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${variable}_status ${status} PARENT_SCOPE)
    set(${variable}_output "${output}" PARENT_SCOPE)
endfunction()

configure(true ci)
if(ci_status EQUAL 0 OR NOT ci_output MATCHES "apt-get install libfmt-dev")
    message(FATAL_ERROR "with CI=true and no {fmt}, the configure step does not fail naming libfmt-dev:\n${ci_output}")
endif()
configure(false developer)
string(REGEX MATCHALL "corvel: no {fmt}[^\n]*" lines "${developer_output}")
list(LENGTH lines count)
if(NOT developer_status EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "without CI and {fmt}, the configure step does not pass with one line saying so:\n${developer_output}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "${lines}")

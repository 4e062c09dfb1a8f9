# corvel_missing_dependency(WHAT PACKAGE CONSEQUENCE) : a tool that an
# optional check needs is missing. On a developer's machine the check is
# left out, with one line saying so; under CI (the environment's CI set to
# true, as .ci/run sets it) the configure step fails instead, naming the
# Debian package, so that a machine without it cannot pass a smaller suite.
function(corvel_missing_dependency what package consequence)
    if(DEFINED ENV{CI} AND NOT "$ENV{CI}" MATCHES "^(|0|[Ff]alse|[Nn]o|[Oo]ff)$")
        message(FATAL_ERROR "corvel: ${what} is missing; CI runs every check: apt-get install ${package}")
    endif()
    message(STATUS "corvel: no ${what} (apt-get install ${package}): ${consequence}")
endfunction()

# corvel_missing_dependency(WHAT PACKAGE CONSEQUENCE) : a tool that an
# optional check needs is missing. On a developer's machine the check is
# left out, with one line saying so; with CORVEL_REQUIRE_CHECKS (the
# default under CI, where the environment's CI is true, as .ci/run sets it)
# the configure step fails instead, naming the Debian package, so that a
# machine without it cannot pass a smaller suite.
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" MATCHES "^(|0|[Ff]alse|[Nn]o|[Oo]ff)$")
    set(corvel_require_checks_default ON)
else()
    set(corvel_require_checks_default OFF)
endif()
option(CORVEL_REQUIRE_CHECKS "Fail the configure step when a tool an optional check needs is missing"
    ${corvel_require_checks_default})

function(corvel_missing_dependency what package consequence)
    if(CORVEL_REQUIRE_CHECKS)
        message(FATAL_ERROR "corvel: ${what} is missing; CI runs every check: apt-get install ${package} "
            "(or configure with -DCORVEL_REQUIRE_CHECKS=OFF to leave the check out)")
    endif()
    message(STATUS "corvel: no ${what} (apt-get install ${package}): ${consequence}")
endfunction()

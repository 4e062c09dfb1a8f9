# Fails when the object of the AVX2 kernels defines an external function
# other than those kernels. Such a symbol is an inline function or template
# compiled for AVX2 under a name that other units share, and the linker may
# keep that copy for every caller, on processors without AVX2 too. Two kinds
# are safe and pass: data (the same bytes whatever the instruction set, such
# as a table of the correctly rounded functions), and a template instance
# whose signature holds a vector of four doubles (its mangled name has
# "Dv4_d"), which only code with 256-bit registers can call.
#
# OBJECTS: the objects of corvel_batch_kernels, separated by "|"; NM: nm.
string(REPLACE "|" ";" objects "${OBJECTS}")
list(FILTER objects INCLUDE REGEX "Avx2Kernel")
if(NOT objects)
    message(FATAL_ERROR "no object of Avx2Kernel.cpp among ${OBJECTS}")
endif()
execute_process(
    COMMAND ${NM} --defined-only --extern-only ${objects}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE failed
)
if(failed)
    message(FATAL_ERROR "${NM} failed on ${objects}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(strays "")
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]+ [TtWwi] (.+)$")
        set(symbol "${CMAKE_MATCH_1}")
        # GCC's position-independent code on 32-bit x86 shares the thunks
        # that load the instruction pointer (a move and a return), and
        # unwinding code shares DW.ref pointers to the personality routine
        # (data, no instructions).
        if(NOT symbol MATCHES "Avx2" AND NOT symbol MATCHES "Dv4_d" AND NOT symbol MATCHES "^__x86\\.get_pc_thunk\\." AND NOT symbol MATCHES "^DW\\.ref\\.")
            list(APPEND strays "${symbol}")
        endif()
    endif()
endforeach()
if(strays)
    list(JOIN strays "\n  " strays)
    message(FATAL_ERROR "Avx2Kernel.cpp defines symbols that other units may share:\n  ${strays}")
endif()

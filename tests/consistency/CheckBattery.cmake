# cmake -DBATTERY=<program> -DCOMPARE=<program> -DEMULATOR=<command;...> -DREFERENCE=<file>
#       -DOUTPUT=<file> -DEXACT=<ON|OFF> [-DBYTE_FOR_BYTE=<ON|OFF>] -DTARGET=<name>
#       -P CheckBattery.cmake
#
# Runs the battery (under EMULATOR, when the build has one) into OUTPUT and
# compares it with the committed x86-64 REFERENCE: every line to the last
# bit when EXACT (the library's own trigonometry), the trigonometric ones
# within the comparison's tolerance otherwise. With BYTE_FOR_BYTE the whole
# output must also be the reference's very bytes.
execute_process(COMMAND ${EMULATOR} ${BATTERY} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the battery stopped with ${status}")
endif()
set(mode "")
if(EXACT)
    set(mode --trig-exact)
endif()
execute_process(COMMAND ${EMULATOR} ${COMPARE} ${mode} reference=${REFERENCE} ${TARGET}=${OUTPUT}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the battery differs from ${REFERENCE}. If the battery itself changed, "
        "write the reference again from a native build with correctly rounded trigonometry: "
        "cmake --build <build> --target battery-reference")
endif()
if(BYTE_FOR_BYTE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${REFERENCE} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OUTPUT} is not byte for byte ${REFERENCE}")
    endif()
endif()

# cmake -DNPM=<npm> -DTARBALL=<corvel-x.y.z.tgz> -DFOLDER=<dir> -DTESTS=<npm/test>
#       -P InstallTarball.cmake
#
# A fresh FOLDER with the tarball installed as a user installs it (no
# registry needed: the package depends on nothing), the package's tests and
# page beside it, the battery's reference for them to compare with, and the
# web example.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
file(WRITE ${FOLDER}/package.json "{\"name\": \"corvel-consumer\", \"private\": true, \"type\": \"module\"}\n")
execute_process(COMMAND ${NPM} install --silent --offline --no-audit --no-fund ${TARBALL}
    WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "npm install ${TARBALL} failed")
endif()
foreach(file IN ITEMS battery-lines.mjs package.test.mjs require.test.cjs page.html types.ts tsconfig.json)
    file(COPY ${TESTS}/${file} DESTINATION ${FOLDER})
endforeach()
file(COPY ${TESTS}/../../tests/consistency/reference.txt DESTINATION ${FOLDER})
# The web example, as its user runs it: beside node_modules/corvel.
file(COPY ${TESTS}/../../examples/web/index.html ${TESTS}/../../examples/web/example.mjs DESTINATION ${FOLDER})

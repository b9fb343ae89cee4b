# Installs the build in BUILD_DIR into a scratch prefix and uses it as another
# project would: the installed layout, the installed command run from the
# installed tree, and consumer/ configured with find_package(tavro 2.0),
# built and run on an example and on a refused input.
cmake_minimum_required(VERSION 3.24)
foreach(var BUILD_DIR SCRATCH CONSUMER_SOURCE EXAMPLES GENERATOR CXX LIBDIR VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ConsumerTest.cmake needs -D${var}=...")
  endif()
endforeach()

# Runs a command and stops the test on a status other than `expected`,
# showing what the command printed. Leaves its output in `out`.
function(run expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors
    WORKING_DIRECTORY ${workdir})
  if(NOT "${status}" STREQUAL "${expected}")
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "${command}\nexited ${status}, expected ${expected}\n${output}\n${errors}")
  endif()
  set(out "${output}${errors}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: no match for \"${pattern}\" in\n${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/run)
set(prefix ${SCRATCH}/prefix)
set(workdir ${SCRATCH})

run(0 ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

string(REGEX MATCH "^[0-9]+" major "${VERSION}")
foreach(path bin/tavro include/tavro/Analysis.h include/tavro/tavro.h ${LIBDIR}/libtavro.so.${VERSION}
    ${LIBDIR}/cmake/tavro/tavroConfig.cmake ${LIBDIR}/cmake/tavro/tavroConfigVersion.cmake
    ${LIBDIR}/cmake/tavro/tavroTargets.cmake)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
foreach(link libtavro.so.${major} libtavro.so)
  if(NOT IS_SYMLINK ${prefix}/${LIBDIR}/${link})
    message(FATAL_ERROR "not installed as a link: ${LIBDIR}/${link}")
  endif()
endforeach()
if(EXISTS ${prefix}/${LIBDIR}/libtavro_core.a OR EXISTS ${prefix}/include/engine)
  message(FATAL_ERROR "the engine's internals were installed")
endif()

# The installed command finds the installed library through its RPATH.
set(workdir ${SCRATCH}/run)
file(COPY ${EXAMPLES}/english_pipe.dat DESTINATION ${workdir})
run(0 ${prefix}/bin/tavro english_pipe.dat)
if(NOT EXISTS ${workdir}/english_pipe.out OR NOT EXISTS ${workdir}/english_pipe.plt)
  message(FATAL_ERROR "the installed command wrote no report or plot file\n${out}")
endif()

set(workdir ${SCRATCH})
run(0 ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${SCRATCH}/build -G ${GENERATOR}
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_FLAGS=${CXX_FLAGS}
  -DCMAKE_BUILD_TYPE=Release)
expect_match("${out}" "tavro ${VERSION} from ${prefix}/" "find_package(tavro)")
run(0 ${CMAKE_COMMAND} --build ${SCRATCH}/build)

run(0 ${SCRATCH}/build/tip_capacity ${EXAMPLES}/english_pipe.dat 4)
expect_match("${out}" "tavro ${VERSION}\nAPI RP 2A: ultimate capacity [0-9.]+ kip with the tip at [0-9.]+ ft" "tip_capacity")
message(STATUS "${out}")

file(WRITE ${SCRATCH}/short.dat "ONE TITLE LINE ONLY\n")
run(3 ${SCRATCH}/build/tip_capacity ${SCRATCH}/short.dat 4)
expect_match("${out}" "^refused \\([^)]+\\): .*short.dat" "a refused input")
message(STATUS "${out}")

# Run by CTest as a script. With MODE FindPackage it installs the built project
# into a fresh prefix and builds the consumer against that prefix; with MODE
# AddSubdirectory it builds the consumer with this checkout as a
# subdirectory. Either way it then runs the consumer and checks its output.
#
# Takes SOURCE_DIR, BUILD_DIR, WORK_DIR, GENERATOR, CXX_COMPILER, CXX_FLAGS,
# LINKER_FLAGS and BUILD_TYPE, so the consumer is built the way the project was.

function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(consumer_args
    -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")
if(MODE STREQUAL "FindPackage")
  run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix")
  list(APPEND consumer_args "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix")
elseif(MODE STREQUAL "AddSubdirectory")
  list(APPEND consumer_args "-DFRACTION_SOURCE_DIR=${SOURCE_DIR}")
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/fraction/tests/package/consumer"
    -B "${WORK_DIR}/build" ${consumer_args})
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/build")
execute_process(
  COMMAND "${WORK_DIR}/build/consumer"
  OUTPUT_VARIABLE output
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output STREQUAL "5 / 6\n")
  message(FATAL_ERROR "consumer gave status ${status} and output '${output}'")
endif()

# PROGRAM --version prints exactly "EXPECTED" on one line, nothing on the error stream, and
# ends with 0.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE code
  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT code STREQUAL "0" OR NOT out STREQUAL "${EXPECTED}\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --version: exit ${code}, output [${out}], errors [${err}];"
    " expected exit 0 and [${EXPECTED}\\n]")
endif()

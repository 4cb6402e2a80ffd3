# Runs COMMAND (a ;-list) and checks its exit code (EXIT), that stdout matches STDOUT_REGEX and that
# stderr holds exactly STDERR_LINES lines.
#   cmake -DCOMMAND=... -DEXIT=0 -DSTDOUT_REGEX=... -DSTDERR_LINES=0 -P CheckCommand.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT_REGEX AND NOT out MATCHES "${STDOUT_REGEX}")
  message(FATAL_ERROR "stdout does not match ${STDOUT_REGEX}:\n${out}")
endif()
if(DEFINED STDERR_LINES)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  if(NOT lines EQUAL STDERR_LINES)
    message(FATAL_ERROR "stderr has ${lines} lines, expected ${STDERR_LINES}:\n${err}")
  endif()
endif()

# Warnings for the project's own targets (not for third-party headers).
function(pianta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(PIANTA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

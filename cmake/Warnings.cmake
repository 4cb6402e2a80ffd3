# Warnings for the project's own targets (not for third-party headers).
function(pianta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports std::string assignments of short literals as overlapping copies at -O2 (its bug
    # 105329, a false positive inside libstdc++).
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # The MinGW build's -O3 makes GCC 12 report the members of a value-initialised options aggregate
    # (a std::function, a std::string) as maybe used uninitialized in their inlined destructors: false
    # positives inside libstdc++ that the Linux build at -O2 does not see.
    if(WIN32)
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
  if(PIANTA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

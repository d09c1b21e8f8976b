# Sanitized builds. Each kind gets its own build directory (make test-asan,
# make fuzz), so none of these flags can leak into the normal build.

if(TAVELO_SANITIZE AND TAVELO_FUZZERS)
  message(FATAL_ERROR "TAVELO_SANITIZE and TAVELO_FUZZERS want separate build directories")
endif()

if(TAVELO_SANITIZE)
  # One report stops the run: a test that goes on after undefined behaviour
  # proves nothing, and CI must fail on it.
  add_compile_options(-fsanitize=${TAVELO_SANITIZE} -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TAVELO_SANITIZE})
endif()

if(TAVELO_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzzers need clang (CXX=clang++), not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  # Every library is instrumented for coverage; only the fuzz targets link
  # libFuzzer's main (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

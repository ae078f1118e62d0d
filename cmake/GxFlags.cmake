# Compiler settings shared by every target.
#
# Lock-step battles need every machine to compute identical results: no
# fused multiply-add contraction, no fast-math reordering, and the x87 80-bit
# long double of x86-64 for the simulation's Real.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
  message(FATAL_ERROR "The game needs x86-64 (its 80-bit long double).")
endif()

add_compile_options(-ffp-contract=off -fno-fast-math -Wall -Wextra -Wno-unused-parameter)
# No math function sets errno (nothing reads it), which lets the compiler
# round with one inline FIST instead of a call to lrint; results are the same.
add_compile_options(-fno-math-errno)
# Bounds of the data model's arrays are checked in every build.
add_compile_definitions(GX_CHECKED=1)

if(GX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing builds instrument every library for coverage; the fuzz targets
# link the fuzzer's own main.
if(GX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# A program of the system: built into the run folder under its own name.
function(gx_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GX_RUN_DIR})
  set_property(GLOBAL APPEND PROPERTY GX_E2E_DEPS ${target})
endfunction()

# Libraries that the unit tests link (each library folder adds its own) and
# targets that must be built before the end-to-end tests run.
function(gx_test_library target)
  set_property(GLOBAL APPEND PROPERTY GX_TEST_LIBS ${target})
endfunction()
function(gx_e2e_dependency target)
  set_property(GLOBAL APPEND PROPERTY GX_E2E_DEPS ${target})
endfunction()

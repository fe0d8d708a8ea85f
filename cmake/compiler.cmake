# Compiler and linker options that every target shares.

option(KIT_WERROR "Treat warnings as errors" OFF)
option(KIT_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(KIT_FUZZ "Build the fuzz targets; needs Clang and KIT_SANITIZE" OFF)

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

# Designated initialisers leave fields to their defaults on purpose. The fuzzers' readers unwind
# out of a fatal error (see fuzz/engines/libfuzzer_main.cc), so their build keeps exceptions.
add_compile_options(-Wall -Wextra -Wshadow -Wno-missing-field-initializers)
if(KIT_FUZZ)
  add_compile_options(-fexceptions)
else()
  add_compile_options(-fno-exceptions)
endif()
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(KIT_WERROR)
  add_compile_options(-Werror)
endif()

if(KIT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
else()
  # A build starts these programs thousands of times; loading the C++ runtime would dominate.
  add_link_options(-static-libstdc++ -static-libgcc LINKER:--as-needed)
endif()

if(KIT_FUZZ)
  # One kind of coverage serves both engines; see fuzz/engines. GCC defines the macro by itself.
  add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table,trace-cmp)
  add_compile_options(-fno-sanitize=vptr,function -D__SANITIZE_ADDRESS__)
endif()

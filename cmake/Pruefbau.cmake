# Builds for finding faults, each in a build folder of its own (scripts/build.sh with
# BUILD_DIR and the options, see scripts/run-tests.sh and scripts/fuzz.sh):
#   KT_SANITIZER  everything built with AddressSanitizer and UndefinedBehaviorSanitizer; every
#                 finding ends the process (leaks included, at its end)
#   KT_FUZZ       the fuzz targets of fuzz/ (clang's libFuzzer); implies KT_SANITIZER, and
#                 every library is built with the fuzzer's coverage so that the targets see it
option(KT_SANITIZER "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KT_FUZZ "Build the fuzz targets (clang and libFuzzer)" OFF)

if(KT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KT_FUZZ needs clang (CXX=clang++)")
    endif()
    set(KT_SANITIZER ON CACHE BOOL "" FORCE)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(KT_SANITIZER)
    set(kt_sanitizer -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${kt_sanitizer})
    add_link_options(${kt_sanitizer})
    # Read by the tests' environment (tests/CMakeLists.txt).
    set(KT_SANITIZER_UMGEBUNG
        "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0")
endif()

# The stand-in back end is a fixture of the tests, not part of the product: in the sanitizer
# build it keeps UndefinedBehaviorSanitizer but not AddressSanitizer, whose allocator makes
# its start (the demo data drawn through Qt) ten times slower, so that the window tests, each
# starting back ends, would run out of their time. Its readers of request fields run under
# AddressSanitizer in their fuzz target.
function(kt_ohne_adresspruefung ziel)
    if(KT_SANITIZER)
        target_compile_options(${ziel} PRIVATE -fno-sanitize=address -fno-sanitize=fuzzer-no-link)
        target_link_options(${ziel} PRIVATE -fno-sanitize=address)
    endif()
endfunction()

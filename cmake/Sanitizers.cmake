# -DKAM_SANITIZE=ON builds everything with the address and undefined-behaviour sanitizers;
# undefined behaviour stops the program, so a test that meets it fails.
# -DKAM_FUZZ=ON (clang only) adds the coverage libFuzzer needs and builds the targets of fuzz/.
option(KAM_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(KAM_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(KAM_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KAM_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(KAM_SANITIZE OR KAM_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(KAM_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

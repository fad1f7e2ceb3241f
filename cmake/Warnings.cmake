# Every target of ours compiles with warnings as errors.
# -Wrestrict is off: g++ 12 reports false overlaps inside std::string at -O2/-O3 (a compiler fault,
# not ours), which would fail release builds of correct code.
function(tapmerge_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# Every target of ours compiles with warnings as errors.
# Two g++ 12 diagnostics are off because they misfire inside the standard library at -O2 and under
# the sanitizers (a compiler fault, not ours) and would fail release builds of correct code:
# -Wrestrict (false overlaps in std::string) and -Wmaybe-uninitialized (std::variant members).
# -Wuninitialized, which is exact, stays on.
function(tapmerge_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-maybe-uninitialized>)
endfunction()

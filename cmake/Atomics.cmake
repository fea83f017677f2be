# Links libatomic into every program when the compiler leaves atomic
# operations to it. Clang does so for an object whose alignment is less
# than its size (two 32-bit numbers swapped as one, for example), GCC
# inlines those; neither driver adds the library by itself.
include(CheckCXXSourceCompiles)
set(qm_atomics_source [[
#include <atomic>
#include <cstdint>
struct Pair { std::uint32_t first, second; };
int main()
{
    Pair shared{1, 2}, seen{}, mine{3, 4};
    __atomic_load(&shared, &seen, __ATOMIC_RELAXED);
    std::atomic<std::uint64_t> count{0};
    ++count;
    return __atomic_compare_exchange(&shared, &seen, &mine, false, __ATOMIC_RELAXED, __ATOMIC_RELAXED) ? 0 : 1;
}
]])
check_cxx_source_compiles("${qm_atomics_source}" QM_ATOMICS_INLINE)
if(NOT QM_ATOMICS_INLINE)
  set(CMAKE_REQUIRED_LIBRARIES atomic)
  check_cxx_source_compiles("${qm_atomics_source}" QM_ATOMICS_IN_LIBATOMIC)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(NOT QM_ATOMICS_IN_LIBATOMIC)
    message(FATAL_ERROR "atomic operations need libatomic, which is missing (tools/deps.sh installs it)")
  endif()
  link_libraries(atomic)
endif()

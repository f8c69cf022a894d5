// What the processor can do.
#include "processor.hpp"

namespace velldoc::platform {

bool DetectAvx2() {
#if defined(VELLDOC_AVX2)
  // The compiler's check reads the processor's features, and the system's saving of the wide registers.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
#else
  return false;
#endif
}

}  // namespace velldoc::platform

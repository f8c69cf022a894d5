// What the processor can do, for the loops that come in a wider form.
#pragma once

namespace velldoc::platform {

// Asks the processor; HasAvx2 remembers the answer.
bool DetectAvx2();

// True where Velldoc was built with its AVX2 forms (VELLDOC_AVX2) and the processor has AVX2 and POPCNT,
// with a system that keeps its registers; asked once, then remembered. Velldoc runs on every x86-64 processor,
// so nothing is compiled for AVX2 but the files of those forms, and only these ask.
inline bool HasAvx2() {
  static const bool has = DetectAvx2();
  return has;
}

}  // namespace velldoc::platform

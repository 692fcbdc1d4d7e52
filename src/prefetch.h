// A read asked for ahead: the walks over a large graph's lists fetch the
// list a few steps before they read it, so that the wait overlaps work.
#pragma once

// Asks the processor to fetch what address holds, where the compiler can.
inline void prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  static_cast<void>(address);
#endif
}

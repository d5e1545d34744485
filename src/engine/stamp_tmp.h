/*
 * Prints a label to stderr with the monotonic time in milliseconds.
 */
#pragma once
#include <time.h>
#include <cstdio>
inline void STAMP(const char* what) {
  timespec ts; clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "STAMP %.3f %s\n", ts.tv_sec * 1e3 + ts.tv_nsec / 1e6, what);
}

#pragma once
// The coroutine library, named in this one place. libstdc++ and libc++ 14 ship the standard
// <coroutine>; libc++ 13 (the one emscripten brings) has only the Coroutines TS header, where
// the same types live in std::experimental. Everything else names engine::coro.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
// Clang warns at every coroutine that it found the TS's traits; with this library they are the
// only ones there are, so the warning says nothing for the rest of the translation unit.
#if defined(__clang__) && __has_warning("-Wdeprecated-experimental-coroutine")
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "the standard library has neither <coroutine> nor <experimental/coroutine>"
#endif

#pragma once
// g++ ships <coroutine>; clang 14's libc++ (the web build) only the experimental header; clang 14
// over g++'s library (the reader fuzzers) takes g++'s.
#if __has_include(<coroutine>) && (!defined(__clang__) || !__has_include(<experimental/coroutine>))
#include <coroutine>
namespace zen::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace zen::coro
#elif __has_include(<coroutine>) && __clang_major__ >= 15
#include <coroutine>
namespace zen::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace zen::coro
#else
#include <experimental/coroutine>
namespace zen::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace zen::coro
#endif

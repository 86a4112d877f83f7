// Whether this build may start threads of its own. A page served without
// cross-origin isolation has none: work that a worker thread does elsewhere runs
// on the frame thread there, a piece at a time.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace engine

# The engine as WebAssembly (emcmake cmake): the same sources and the
# Linux rules over the web platform services. Each program becomes a .js
# loader with its .wasm beside it, which runs in a Web Worker of the page
# or under node. VERDALO_WEB_THREADS (on by default) builds on
# emscripten's POSIX threads, which need a cross-origin isolated page; off
# gives the one-thread program for pages that are not.
option(VERDALO_WEB_THREADS "WebAssembly with threads (shared memory)" ON)
set(VERDALO_TESTS OFF CACHE BOOL "Build the tests" FORCE)
if(VERDALO_WEB_THREADS)
  set(CMAKE_EXECUTABLE_SUFFIX ".js")
else()
  set(CMAKE_EXECUTABLE_SUFFIX "-single.js")
endif()

add_link_options(
  --pre-js ${CMAKE_SOURCE_DIR}/web/engine_host.js
  -sENVIRONMENT=worker,node
  -sEXIT_RUNTIME=1
  -Wno-pthreads-mem-growth
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAXIMUM_MEMORY=2GB
  -sTOTAL_STACK=4MB
  -sEXPORTED_FUNCTIONS=_main,_verdalo_input,_verdalo_input_end,_malloc,_free)
if(VERDALO_WEB_THREADS)
  add_compile_options(-pthread)
  # main() runs on a thread of its own, so that the runtime's thread stays
  # free for the host's messages while the engine waits or searches.
  add_link_options(-pthread -sPROXY_TO_PTHREAD -sDEFAULT_PTHREAD_STACK_SIZE=4MB)
else()
  # A read with nothing queued hands the thread back to the host
  # (platform/input_web.cpp) and resumes when input comes.
  add_link_options(-sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)
endif()

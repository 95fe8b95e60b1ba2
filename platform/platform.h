// Services of the operating system that the search needs while it thinks:
// a millisecond clock and checks, which never block, for waiting input.
#pragma once

#include <cstddef>
#include <cstdint>

// now_ms() reads a millisecond clock. Readings wrap; compare them only
// through ms_since() and ms_reached().
int32_t now_ms();

// Milliseconds from an earlier reading to a later one, correct across a wrap.
inline int32_t ms_since(int32_t earlier, int32_t later) {
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}
// Whether the reading now has come to the deadline or passed it.
inline bool ms_reached(int32_t now, int32_t deadline) { return ms_since(deadline, now) >= 0; }

#if VERDALO_WINDOWS
// input_pending() is the protocol-mode check: nonzero when input waits.
int input_pending();
// console_key_hit() is the console-mode check: a key press is waiting.
int console_key_hit();
#else
// input_waiting() is the protocol-mode check: standard input has data.
int input_waiting();
// key_waiting() is the console-mode check: a typed character can be read
// at once; it stays readable for the next line read.
int key_waiting();
#endif

// The two checks under one name in both builds; each front end asks the
// one of its mode. protocol_input_waiting() is the protocol-mode check,
// console_input_waiting() the console-mode check. Both count what the
// stdin stream already holds as waiting (on Windows the console-mode
// check only sees the console, as before).
int protocol_input_waiting();
int console_input_waiting();

// prepare_standard_input() comes first in main(), before anything reads
// standard input. On Windows an input that is no console is relayed into
// a pipe of the program's own, the one kind of input that the check can
// look into; and standard input is read in binary mode there, every byte as
// it came, as on Linux. On Linux, where select() sees every kind and every
// input is binary, it does nothing.
void prepare_standard_input();

// input_buffered() is the number of bytes that the stdin stream has taken
// in and not handed out yet. The line readers read standard input in
// blocks through the stream, so a line that came in one block with the
// line read before it waits there, not in the system's pipe.
int input_buffered();

// read_input() reads what standard input holds, at most size bytes, and
// waits for at least one; 0 at the end of the input. It bypasses the
// stdin stream, so a reader that uses it must first take what the stream
// holds (input_buffered()) and then use it alone.
int read_input(char* buffer, int size);

// set_text_colour() sets the console's character attribute for the text
// printed next (the Windows board's colours); the Linux console has no
// board, so there it only reports to the hook.
void set_text_colour(int attribute);
// Tests watch the colour changes through this hook; when it is set it is
// called instead of changing the console.
extern void (*text_colour_hook)(int attribute);

// allocate_table() returns a zeroed-or-not block of bytes for a hash table,
// backed by large pages where the system offers them (the table is probed
// at random, so fewer page-table misses make every probe cheaper); nullptr
// when there is no memory. release_table() gives it back.
void* allocate_table(size_t bytes);
void release_table(void* block);

// free_memory_bytes() is the physical memory that the program could take
// now without the system swapping or killing it (what other programs have
// not taken); 0 when the system does not tell.
uint64_t free_memory_bytes();

// Threads. start_thread() runs body(arg) on a new thread and returns its
// handle (nullptr when the system gives no thread); join_thread() waits
// for the thread to end and releases the handle.
using ThreadHandle = void*;
ThreadHandle start_thread(void (*body)(void*), void* arg);
void join_thread(ThreadHandle thread);
// A signal that one thread raises and another waits for, as a pool's
// threads wait between searches: raise_signal() sets it, wait_signal()
// waits until it is set and clears it. make_signal() returns nullptr when
// the system gives none.
using SignalHandle = void*;
SignalHandle make_signal();
void raise_signal(SignalHandle signal);
void wait_signal(SignalHandle signal);
void free_signal(SignalHandle signal);
// processor_count() is the processors this process may run on (at least
// 1). yield_processor() lets another thread that is ready to run have the
// calling thread's processor, if one waits for it.
int processor_count();
void yield_processor();

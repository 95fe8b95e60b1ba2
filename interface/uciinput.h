// The UCI line reader: standard input cut into lines, read whole or only
// as far as it has arrived, and the lines kept for later that came while
// a search ran.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

class UciInput {
public:
    // The longest line read; a game of several thousand moves fits.
    static constexpr size_t MAX_LINE = 1 << 20;

    // next_line() hands out the next line of input. With wait it blocks
    // until one is there; without, it only reads what has already arrived.
    // False when there is no line (at the end of the input, for good). A
    // line that grows past MAX_LINE is dropped, up to its line end, and
    // said.
    bool next_line(std::string& line, bool wait);

    // ended() tells whether the interface has closed the input.
    bool ended() const { return ended_; }

    // defer() keeps a line for after the search; next_deferred() hands
    // the kept lines out in their order, false when none is left.
    void defer(const std::string& line) { deferred_.push_back(line); }
    bool next_deferred(std::string& line);

private:
    // One read of standard input takes at most this much: a long line
    // comes in a few reads, and the block stays small enough for a
    // console, which older Windows versions refuse to read into a large
    // buffer.
    static constexpr size_t READ_BLOCK = 1 << 14;

    void read_more();

    std::string pending_;               // bytes read and not yet served
    size_t open_line_ = 0;              // bytes of pending_ after its last line end
    bool ended_ = false;                // the interface closed the input
    bool skipping_long_line_ = false;   // the rest of an overlong line is dropped
    std::deque<std::string> deferred_;  // lines that came during a search
    char chunk_[READ_BLOCK];
};

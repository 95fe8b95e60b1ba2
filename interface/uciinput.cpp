// The UCI line reader.
#include "interface/uciinput.h"

#include <algorithm>
#include <cstdio>

#include "interface/ucireport.h"
#include "platform/platform.h"

// Takes in one read of standard input.
void UciInput::read_more() {
    // The console loop read "uci" through the stdin stream, which may have
    // taken in lines after it: those come first, without a read.
    const int held = input_buffered();
    const int got = held > 0
                        ? static_cast<int>(std::fread(
                              chunk_, 1, std::min(sizeof chunk_, static_cast<size_t>(held)), stdin))
                        : read_input(chunk_, sizeof chunk_);
    if (got <= 0) {
        ended_ = true;
        open_line_ = 0;
        return;
    }
    for (int i = 0; i < got; i++) {
        if (skipping_long_line_) {
            if (chunk_[i] == '\n') skipping_long_line_ = false;
            continue;
        }
        pending_ += chunk_[i];
        open_line_ = chunk_[i] == '\n' ? 0 : open_line_ + 1;
        if (open_line_ > MAX_LINE) {
            pending_.resize(pending_.size() - open_line_);
            open_line_ = 0;
            skipping_long_line_ = true;
            uci_say("a line longer than " + std::to_string(MAX_LINE) + " bytes is ignored");
        }
    }
}

bool UciInput::next_line(std::string& line, bool wait) {
    for (;;) {
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line.assign(pending_, 0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        if (ended_) {
            // A last line without its line end still counts.
            if (pending_.empty()) return false;
            line.swap(pending_);
            pending_.clear();
            return true;
        }
        if (!wait && !protocol_input_waiting()) return false;
        read_more();
    }
}

bool UciInput::next_deferred(std::string& line) {
    if (deferred_.empty()) return false;
    line = deferred_.front();
    deferred_.pop_front();
    return true;
}

// The console's line reader: prompt, upper-casing, line ends, overlong
// lines and the end of input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interface/console.h"
#include "interface/lineinput.h"
#include "support/console_io.h"

namespace {

// A buffer with guard bytes behind the part the reader may use.
struct GuardedBuffer {
    static constexpr int SIZE = CONSOLE_LINE_SIZE;
    // The 16 bytes past SIZE are never offered to the reader.
    char bytes[SIZE + 16];
    GuardedBuffer() { std::memset(bytes, '@', sizeof bytes); }
    // Looks only behind SIZE, since the reader may fill everything before it. It relies on the
    // test inputs holding no '@', which would pass for an untouched guard.
    bool guard_intact() const {
        for (int i = SIZE; i < SIZE + 16; i++)
            if (bytes[i] != '@') return false;
        return true;
    }
};

TEST(ReadLineUpper, PrintsPromptAndUpperCasesOnlyLetters) {
    // The underscore and the braces lie just outside the range of the small letters in ASCII, and
    // the two escaped bytes are one UTF-8 letter; all of them must come through unchanged.
    feed_stdin("e2e4 xy_{}9\xc3\xb1z\nnext\n");
    GuardedBuffer b;
    char* got = nullptr;
    EXPECT_EQ(captured_output([&] { got = read_line_upper("Su jugada: ", b.bytes, b.SIZE); }),
              "Su jugada: ");
    ASSERT_EQ(got, b.bytes);
    EXPECT_STREQ(b.bytes, "E2E4 XY_{}9\xc3\xb1Z");
    // The second read gets the next line, so the first one stopped exactly at its line end.
    captured_output([&] { read_line_upper("", b.bytes, b.SIZE); });
    EXPECT_STREQ(b.bytes, "NEXT");
}

// An empty line returns the buffer, and so does a last line without a line end; only the end of
// input returns null.
TEST(ReadLineUpper, EmptyLineAndLastLineWithoutLineEnd) {
    feed_stdin("\nlast");
    GuardedBuffer b;
    // Starts as true so that the first read has to clear it.
    bool cut = true;
    captured_output([&] {
        EXPECT_NE(read_line_upper("", b.bytes, b.SIZE, &cut), nullptr);
        EXPECT_STREQ(b.bytes, "");
        EXPECT_FALSE(cut);
        EXPECT_NE(read_line_upper("", b.bytes, b.SIZE, &cut), nullptr);
        EXPECT_STREQ(b.bytes, "LAST");
        EXPECT_EQ(read_line_upper("", b.bytes, b.SIZE, &cut), nullptr);
        EXPECT_FALSE(cut);
        // The end stays the end: no line comes back.
        EXPECT_EQ(read_line_upper("", b.bytes, b.SIZE, &cut), nullptr);
    });
}

TEST(ReadLineUpper, OverlongLineIsConsumedWholeAndReportedCut) {
    // The longest line that fits, with one byte left for the terminating zero.
    const std::string longest(GuardedBuffer::SIZE - 1, 'a');
    // Four lines: far too long, just fitting, one character too long, and short. If the rest of a
    // cut line stayed in the input, a later read would return it instead of the line expected
    // there.
    feed_stdin(std::string(300, 'q') + "\n" + longest + "\n" + longest + "b\nd\n");
    GuardedBuffer b;
    bool cut = false;
    captured_output([&] {
        ASSERT_NE(read_line_upper("", b.bytes, b.SIZE, &cut), nullptr);
        EXPECT_TRUE(cut);
        EXPECT_EQ(std::strlen(b.bytes), static_cast<size_t>(b.SIZE - 1));
        EXPECT_TRUE(b.guard_intact());

        ASSERT_NE(read_line_upper("", b.bytes, b.SIZE, &cut), nullptr);
        EXPECT_FALSE(cut) << "a line that just fits is whole";
        EXPECT_EQ(std::string(b.bytes), std::string(b.SIZE - 1, 'A'));

        ASSERT_NE(read_line_upper("", b.bytes, b.SIZE, &cut), nullptr);
        EXPECT_TRUE(cut);
        EXPECT_TRUE(b.guard_intact());

        ASSERT_NE(read_line_upper("", b.bytes, b.SIZE, &cut), nullptr);
        EXPECT_STREQ(b.bytes, "D");
        EXPECT_FALSE(cut);
    });
}

TEST(ReadLineUpper, CarriageReturnBeforeTheLineEndIsPartOfIt) {
    const std::string longest(GuardedBuffer::SIZE - 1, 'a');
    // The last line fills the buffer before its carriage return. It must still count as whole, so
    // the carriage return may neither take a place in the buffer nor mark the line as cut.
    feed_stdin("dos\r\na\rb\n" + longest + "\r\n");
    GuardedBuffer b;
    bool cut = true;
    captured_output([&] {
        read_line_upper("", b.bytes, b.SIZE, &cut);
        EXPECT_STREQ(b.bytes, "DOS");
        read_line_upper("", b.bytes, b.SIZE, &cut);
        // A carriage return inside a line is kept as an ordinary character.
        EXPECT_STREQ(b.bytes, "A\rB");
        read_line_upper("", b.bytes, b.SIZE, &cut);
        EXPECT_FALSE(cut);
        EXPECT_EQ(std::string(b.bytes), std::string(b.SIZE - 1, 'A'));
    });
}

TEST(ReadLineUpper, SmallBufferKeepsWhatFits) {
    feed_stdin("12345678901234567890123\n");
    // Eight bytes for the reader and four guard bytes behind them.
    char small[8 + 4];
    std::memset(small, '@', sizeof small);
    bool cut = false;
    captured_output([&] { read_line_upper("", small, 8, &cut); });
    // Of the 23 digits seven are kept, as the eighth byte holds the terminating zero; the other 16
    // are read and dropped, which leaves the input empty.
    EXPECT_STREQ(small, "1234567");
    EXPECT_TRUE(cut);
    for (int i = 8; i < 12; i++) EXPECT_EQ(small[i], '@');
    EXPECT_EQ(remaining_stdin(), "");
}

}  // namespace

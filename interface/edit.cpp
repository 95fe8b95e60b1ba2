// Edit mode: the position is built man by man from words on standard
// input, then checked and made the start of a new game record.
#include "interface/edit.h"

#include <cstdio>

#include "interface/engine.h"
#include "position/notation.h"
#include "position/setup.h"

static bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the next blank-separated word into word (the part that fits) and
// gives the character that ended it, or EOF when no word came.
static int read_word(char* word, int size, bool& found) {
    int c;
    do c = std::getchar();
    while (c != EOF && is_blank(c));
    found = c != EOF;
    int len = 0;
    while (c != EOF && !is_blank(c)) {
        if (len < size - 1) word[len++] = static_cast<char>(c);
        c = std::getchar();
    }
    word[len] = '\0';
    return c;
}

// Puts the man that a word such as "Pe2" names, in the colour being
// placed, on its square; words of any other shape change nothing.
static void place_man(Worker& w, const char* word, int colour) {
    if (word[0] == '\0' || word[1] == '\0') return;
    const int file = upper_case(word[1]);
    const int rank = word[2];
    if (file < 'A' || file > 'H' || rank < '1' || rank > '8') return;
    const int man = piece_code(upper_case(word[0]));
    if (man == EMPTY) return;
    engine_put_man(w, (file - 'A' + 1) + 10 * (rank - '1' + 2), man * colour);
}

bool edit_position(Worker& w) {
    int colour = WHITE;
    char word[EDIT_WORD_SIZE];
    for (;;) {
        std::fflush(stdout);
        bool found;
        int ended_by = read_word(word, EDIT_WORD_SIZE, found);
        if (!found) break;
        if (word[0] == '#') {
            engine_clear_board(w);
        } else if (word[0] == 'c' || word[0] == 'C') {
            colour = -colour;
        }
        place_man(w, word, colour);
        if (word[0] == '.') {
            // The rest of the closing line is no command of its own.
            while (ended_by != EOF && ended_by != '\n') ended_by = std::getchar();
            break;
        }
    }

    const bool playable = engine_finish_edit(w);
    if (!playable) std::printf("ERROR, POSICION ILEGAL \n");
    return playable;
}

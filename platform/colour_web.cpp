// The page draws its own board; only the test hook listens.
#include <cstdio>

#include "platform/platform.h"

void (*text_colour_hook)(int attribute);

void set_text_colour(int attribute) {
    std::fflush(stdout);
    if (text_colour_hook) text_colour_hook(attribute);
}

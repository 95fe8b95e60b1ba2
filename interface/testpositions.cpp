// The test positions: studies, endgames, mating attacks and opening
// positions, each with a title that names the move a strong player finds
// (in the console's piece letters: D queen, T rook, A bishop, C knight,
// R king).
#include "interface/testpositions.h"

#include <cstdio>
#include <iterator>

#include "interface/display.h"
#include "interface/engine.h"
#include "interface/session.h"
#include "interface/setboard.h"
#include "interface/tuning.h"
#include "position/setup.h"
#include "position/state.h"
#include "search/limits.h"
#include "search/search.h"

// clang-format off
static constexpr TestPosition windows_test_positions[] = {
    {"\n\nRuriraze 1, ext-jaque,  v  mov = e4-f6+  \n",
     "1rbq1rk1/p1b1nppp/1p2p3/8/1B1pN3/P2B4/1P3PPP/2RQ1R1K w - -"},
    {"\n\n mod-4, mate-11   v  mov = Dh6+!! \n",
     "r1b2r2/3pNpkp/3pn1p1/2pN3P/2PnP3/q3QP2/4BKP1/1R5R w - -"},
    {"\n\n  mate-10   v  mov = Dh5+!! \n",
     "2qbr1n1/3b1kp1/2pBpn1p/1p2PP2/p2P4/1BP5/P3Q1PP/4RRK1 w - -"},
};

// A title is only printed, never compared with the move the engine finds, so a wrong one misleads
// the reader but changes no result. Two entries, "Ruriraze 1" and "mod-4, mate-11", also stand in
// the Windows list, and a correction to either belongs in both. One title is split between two
// question marks because two of them followed by a closing parenthesis form a trigraph; the
// adjacent literals join into the same text.
static constexpr TestPosition linux_test_positions[] = {
    {"\n\n Ruriraze 9,  v   sub-promocion tablas, mov = e8C  \n",
     "2K5/4P1p1/kp6/1p6/1P6/2P1P3/7p/1r6 w - -"},
    {"\n\n  GQ-7 Tablas jaque continuo-ahogado  @@@ mov = ... Tc6-d6 \n",
     "6k1/p3q2p/1nr3pB/8/3Q1P2/6P1/PP5P/3R2K1 b - -"},
    {"\n\n Tablas jaque continuo-ahogado  @@@   mov = ... Txg3+ \n",
     "6rk/7p/5q1P/p1pQ4/P1P2P1R/1P4P1/5PK1/8 b - -"},
    {"\n\n mod-24-3, Tablas JC     mov = ... De3+!! \n",
     "1k6/RP3ppp/1Q6/8/3Pq3/6PP/8/1R4K1 b - -"},
    {"\n\n mod-24, Tablas JC     mov = ... Tb6!! \n",
     "1k6/RP3ppp/4r1r1/8/3Pq3/1Q4PP/5P2/1R4K1 b - -"},
    {"\n\n A+P de Col[A 0 H] Tablas     mov = Rb6 @@@   (Pg2?" "?) \n",
     "8/8/2b5/k7/p7/K5pB/8/8 b - -"},
    {"\n\n Cambiar fichas cuando ventaja     mov = DxD  @@@  \n",
     "8/1Q1qk1p1/8/3B4/7P/7P/5PK1/8 w - -"},
    {"\n\n 2 Peones pasados v Torre     mov = TxA    \n",
     "8/5r2/8/4RbP1/k4P2/6K1/8/8 w - -"},
    {"\n\n Peon pasado imparable     mov = Ag4!    \n",
     "8/5p2/pk2p3/4P2p/2b1pP1P/P3P2B/8/7K w - -"},
    {"\n\n Peon pasado alejado     mov = .. DxP ???    \n",
     "6k1/4qp2/3p4/2pP4/2P4P/2Q5/6KP/8 b - -"},
    {"\n\n 2 Peones pasados v Torre     mov = .. e3 !!    \n",
     "4k3/5p1p/R7/2r2p2/4pP2/8/P6P/K7 b - -"},
    {"\n\n Ruvek-3, a final P-ganado    mov = .. Tg1+ y ..d1=D   \n",
     "8/3R2pp/5k2/7P/4P3/8/3p2r1/1K6 b - -"},
    {"\n\nRuriraze 1, ext-jaque,  v  mov = e4-f6+  \n",
     "1rbq1rk1/p1b1nppp/1p2p3/8/1B1pN3/P2B4/1P3PPP/2RQ1R1K w - -"},
    {"\n\n Ruriraze-15 excitador   v   mov = .. TxC ??    \n",
     "6k1/2q2ppp/2p1b3/1rN1p3/2p1P3/R6P/1P1Q1PP1/6K1 b - -"},
    {"\n\n Ruriraze-17 excitador   v   mov = .. Axb2 ??    \n",
     "r1b1r1k1/1ppn1p1p/3pnqp1/4b3/p1P1P3/5P2/PPNQNBPP/1R2RBK1 b - -"},
    {"\n\n Tamb-15, tactico     mov = Axf5 \n",
     "r2q1r1k/pb3p1p/2n1p2Q/5p2/8/3B2N1/PP3PPP/R3R1K1 w - -"},
    {"\n\n MVX2-13, 2 peones-pasados    mov = .. Cxa2!!    \n",
     "1r2r1k1/4ppbp/B5p1/3P4/pp1qPB2/2n2Q1P/P4PP1/4RRK1 b - -"},
    {"\n\n mod-2, mate-9     mov = .. Dxd5+!! \n",
     "r1bk3r/pp5p/2nN4/3N2qn/2Kbppp1/P7/1PP1B1P1/R1BQ3R b - -"},
    {"\n\n mod-11, mate-6  v   mov = Th8+!! \n",
     "r3rbk1/ppqb1pp1/2p3P1/8/2n3P1/8/PPP2P2/1KQR3R w - -"},
    {"\n\n mod-3, mate-11   v  mov = Df4+!! \n",
     "1kbr3r/pp6/8/P1n2ppq/2N3n1/R3Q1P1/3B1P2/2R2BK1 w - -"},
    {"\n\n mod-4, mate-11   v  mov = Dh6+!! \n",
     "r1b2r2/3pNpkp/3pn1p1/2pN3P/2PnP3/q3QP2/4BKP1/1R5R w - -"},
    {"\n\n mod-5, mate-8     mov = Ac2+!! \n",
     "1b6/2p5/8/2K2B2/k7/8/1P6/8 w - -"},
    {"\n\n mod-7, mate-9     mov = Dc4+!! \n",
     "8/8/8/2Q5/8/3K4/k7/q7 w - -"},
    {"\n\n mod-9, mate-6     mov = Ta2!! \n",
     "8/8/8/8/8/5N2/5R2/3k3K w - -"},
    {"\n\n mod-10, mate-6  v   mov = Th3!! \n",
     "8/1p6/p5b1/8/3N4/r7/p4PnR/k1K2B2 w - -"},
    {"\n\n VMX II Fin 31,  v  , mov = a6  \n",
     "6k1/6p1/7p/P1N5/1r3p2/7P/1b3PP1/3bR1K1 w - -"},
    {"\n\n Final de peones para probar hash      mov = Rb1 \n",
     "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - -"},
    {"\n\n Final un peon      mov = Rc2,b3 \n",
     "5k2/8/8/8/8/2P5/8/3K4 w - -"},
    {"\n\n Final peon V peon     mov = Rb1, \n",
     "8/8/5k2/8/p7/8/1PK5/8 w - -"},
    {"\n\n Final peones -6       mov = Re5(d4,e4)!! \n",
     "8/1p1k4/1P6/2PK4/8/8/8/8 w - -"},
    {"\n\n Final peones -5       mov = f7!! \n",
     "5k2/8/3K1Pp1/6P1/8/8/8/8 w - -"},
    {"\n\n Final peones -9       mov = ...  f4!! \n",
     "8/8/1p1k4/5ppp/PPK1p3/6P1/5PP1/8 b - -"},
    {"\n\n Final peones Ruvek-1       mov =  d5!! \n",
     "8/4kp2/8/4pp1p/3P3P/5PP1/5K2/8 w - -"},
    {"\n\n pos-1,     mov = Ae3! \n",
     "r1bqk1nr/pp1pppbp/2n3p1/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - -"},
    {"\n\n pos-2,     mov = .. Ab6! \n",
     "r1b1k1nr/ppp1qppp/2np4/2b1p3/2BPP3/2P2N2/PP3PPP/RNBQ1RK1 b - -"},
    {"\n\n pos-3,     mov = Ce6! \n",
     "1rbq1r2/4n1bk/1pn3pp/5p2/1p1p1N2/1Q1P2P1/3NPPBP/RR2B1K1 w - -"},
    {"\n\n pos-4,     mov = g4! \n",
     "2r3k1/5p1p/3p1p2/2pP3b/4P3/5N1P/5PP1/2R3K1 w - -"},
    {"\n\n pos-5,     mov = .. Ac8! \n",
     "rn1qkb1r/pp2pppp/5n2/3p1b2/3P4/1QN1P3/PP3PPP/R1B1KBNR b - -"},
};
// clang-format on

const TestPosition* const test_positions =
    build_choice<const TestPosition*>(linux_test_positions, windows_test_positions);
// The size is taken from the arrays, since test_positions is a bare pointer that has lost its
// length. Both choices must name the lists in the same order: the Windows list has 3 entries, and
// pairing it with the Linux count would send the loop in run_tests() past its end.
const int test_position_count =
    build_choice<int>(static_cast<int>(std::size(linux_test_positions)),
                      static_cast<int>(std::size(windows_test_positions)));
// A const at namespace scope is local to its file by default; the extern declaration in the header
// is what lets other files link to this one.
const int TEST_TIME_MS = interface_tuning.test_time_ms;

// The run overwrites the session's level and does not put it back: on return the time budget, the
// depth limit and test_mode still hold the values set here. start_new_game() is one way to clear
// the flag.
void run_tests(Session& s, Worker& w) {
    // Set once, ahead of the loop, because load_fen() leaves the limits to its caller; every
    // position therefore gets the same budget.
    w.limits.time_per_move = TEST_TIME_MS;
    // A depth chosen earlier must not cut the tests short. After level 13 with a ply of 5,
    // depth_limit is 5, and a new time budget alone would leave it there.
    w.limits.depth_limit = DEFAULT_DEPTH_LIMIT;
    s.test_mode = 1;
    for (int i = 0; i < test_position_count; i++) {
        // The title goes through "%s" and is not itself the format, so a percent sign in a title
        // prints as it is.
        std::printf("%s", test_positions[i].title);
        // The result is not looked at: for a refused FEN the initial position is set up, and the
        // run goes on with that under the same title.
        load_fen(w, test_positions[i].fen);
        show_position(s, w);
        // The move made here does not carry over, as the next pass sets up a whole new position.
        engine_play(w);
    }
}

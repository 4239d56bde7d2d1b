// The shared sounds (one play per call, loaded once, each missing file with its own notice) and
// the string utilities.
#include <cstdio>
#include <string>
#include <vector>

#include "shell_program.h"

namespace t = rt::test;

namespace {

// Pairs each shared sound's data file with its play function, so both tests walk all eight sounds.
struct SoundCase {
    const char* file;
    void (*play)();
};

const std::vector<SoundCase> kSounds = {
    {"sounds/click.wav", play_click}, {"sounds/chimes.wav", play_chimes},
    {"sounds/beep.wav", play_beep},   {"sounds/magic.wav", play_magic},
    {"sounds/bounce.wav", play_bounce}, {"sounds/ping.wav", play_ping},
    {"sounds/fail.wav", play_fail},   {"sounds/glass.wav", play_glass},
};

}  // namespace

TEST_F(FrameworkTest, EachSoundPlaysOncePerCallAndLoadsOnce) {
    h.run([&] {
        init_imports();
        set_graphics_or_window();
        std::vector<std::string> expected;
        for (const SoundCase& s : kSounds) {
            SCOPED_TRACE(s.file);
            s.play();
            s.play();  // a quick repeat overlaps on a channel of its own
            // sounds_played accumulates over the whole loop, so the expected list grows by two
            // entries per sound before the file is removed.
            expected.insert(expected.end(), 2, s.file);
            EXPECT_EQ(t::sounds_played(), expected);
            std::remove((h.dir() + s.file).c_str());
            s.play();  // kept from the first use: the file is not needed again
            expected.push_back(s.file);
            EXPECT_EQ(t::sounds_played(), expected);
        }
    });
}

// Each sound's file is removed in a run of its own. The run must end with code 1 after one shown
// frame, and stderr must hold exactly one line naming that file.
TEST_F(FrameworkTest, EachMissingSoundGivesItsOwnNotice) {
    for (const SoundCase& s : kSounds) {
        SCOPED_TRACE(s.file);
        std::remove((h.dir() + s.file).c_str());
        int frames = 0;
        // The callback answers every shown frame with a key press and counts the frames, so a
        // notice that waits for a press can still end.
        h.on_frame = [&](int) {
            ++frames;
            t::push_key('A');
        };
        testing::internal::CaptureStderr();
        const int code = h.run([&] {
            init_imports();
            load_message_font();
            set_graphics_or_window();
            start_timer();
            s.play();
            ADD_FAILURE() << "played without its file";
        });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_EQ(frames, 1);
        EXPECT_EQ(err, std::string("Can't find ") + s.file + "\n");
        // Restoring the file means the next iteration has only its own sound missing.
        h.copy_data(s.file);
    }
}

// parse_number keeps the digits wherever they stand and skips everything else, the minus sign and
// spaces included. The value wraps modulo 2^32 into an int, so "4294967296" gives 0 and
// "4294967297" gives 1; an empty text gives 0.
TEST(TextUtilities, DigitsCapitalsAndTitles) {
    struct Number {
        std::string text;
        int value;
    };
    for (const Number& c : std::vector<Number>{
             {"", 0}, {"42", 42}, {"a1b2c3", 123}, {"-17", 17}, {" 0 0 7 ", 7},
             {"2147483647", 2147483647}, {"4294967296", 0}, {"4294967297", 1},
             {"12345678901", static_cast<int>(3755744309u)},  // 12345678901 mod 2^32
             {"99999999999999999999", 1661992959}}) {
        EXPECT_EQ(parse_number(c.text), c.value) << c.text;
    }

    struct Words {
        std::string text;
        int keep;
        std::string capitalised;
        std::string titled;
    };
    // capitalise returns only the text before the first space, empty when the text begins with
    // one. It upper-cases the first letter and lower-cases the rest unless keep is 1, so "hELLO"
    // becomes "Hello", or "HELLO" with keep 1. title_case treats every word this way and keeps all
    // spaces.
    for (const Words& c : std::vector<Words>{
             {"", 0, "", ""},
             {"hELLO world", 0, "Hello", "Hello World"},
             {"hELLO world", 1, "HELLO", "HELLO World"},
             {" leading", 0, "", " Leading"},
             {"one two  three ", 0, "One", "One Two  Three "},
             {"fARM aNIMALS", 1, "FARM", "FARM ANIMALS"},
             {"x", 0, "X", "X"},
             {"  two", 0, "", "  Two"},
             {"9 lives", 0, "9", "9 Lives"},
         }) {
        SCOPED_TRACE("'" + c.text + "' keep " + std::to_string(c.keep));
        EXPECT_EQ(capitalise(c.text, c.keep), c.capitalised);
        EXPECT_EQ(title_case(c.text, c.keep), c.titled);
    }
}

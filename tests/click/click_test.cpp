// The click-through pictures: the cross-fade step, the caption file, a whole run of sixteen
// clicks through the loop with pictures of our own, the keys and the missing files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "click.h"
#include "framework.h"
#include "program_test.h"
#include "rt_test.h"

using namespace click;
namespace rtt = rt::test;

namespace {

using suite_test::solid_bmp;

// Picture n is one colour; pure black (picture 15) must show as it is: the pictures are unmasked.
uint32_t picture_colour(int n) { return n == 15 ? 0x000000 : uint32_t(n * 16) << 16 | uint32_t(255 - n * 16) << 8 | 100; }

// Caption line for picture n. It builds the caption file and also gives the text the checks
// expect, so the two always agree.
std::string caption_text(int n) { return "Caption " + std::to_string(n); }

// Writes the data the program reads: the font, one solid 800 by 600 picture per number from 1 to
// n_pics in the colour picture_colour(n), and the caption file as given. One colour per picture
// lets picture_shown tell which picture is on the screen from a single pixel.
void write_data(rtt::Harness& h, const std::string& captions) {
    h.copy_data("fonts/Tahoma.ttf");
    for (int n = 1; n <= n_pics; ++n) {
        h.write_file("images/click/" + std::to_string(n) + ".png", solid_bmp(800, 600, picture_colour(n)));
    }
    h.write_file("text/click.txt", captions);
}

// Builds the caption file with one newline-ended line per picture, in order, so that captions[n]
// should read caption_text(n).
std::string fifteen_captions() {
    std::string text;
    for (int n = 1; n <= n_pics; ++n) text += caption_text(n) + "\n";
    return text;
}

// These are globals of the click namespace and outlive a single Harness. Clearing them keeps text
// from an earlier case out of the next one.
void reset_globals() {
    message = "";
    caption = "";
    captions = {};
}

// Takes the 8-bit channel at the given shift: 16 for red, 8 for green, 0 for blue. The alpha byte
// is never read.
int channel(uint32_t p, int shift) { return int(p >> shift & 0xFF); }

// Compares only red, green and blue, each within tolerance, so a back-buffer pixel with alpha 0xFF
// matches a plain 0xRRGGBB value. For example, 0xFFC70100 against 0xC80000 differs by 1, 1 and 0,
// which is a match.
bool near_colour(uint32_t p, uint32_t rgb, int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(channel(p, shift) - channel(rgb, shift)) > tolerance) return false;
    }
    return true;
}

// The picture shown at a spot clear of the boxes, 0 when it is none of them.
int picture_shown() {
    // Needs an exact match including the 0xFF alpha. A pixel part-way through a fade, or under a
    // box, therefore gives 0.
    const uint32_t p = rt::back_pixel(50, 50);
    for (int n = 1; n <= n_pics; ++n) {
        if (p == (0xFF000000u | picture_colour(n))) return n;
    }
    return 0;
}

// A box over the middle of the screen (the message) or over the bottom (the caption).
bool box_at(int y, int n) {
    int changed = 0;
    // Counts the pixels on row y, between x 300 and 499, that differ from plain picture n. More
    // than 50 of those 200 counts as a box, so a few stray pixels do not.
    for (int x = 300; x < 500; ++x) changed += rt::back_pixel(x, y) != (0xFF000000u | picture_colour(n));
    return changed > 50;
}
bool message_box(int n) { return box_at(300, n); }
// The caption box is looked for on row 540, which is 600 - 80 + 20.
bool caption_box(int n) { return box_at(600 - 80 + 20, n); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cross-fade step

struct FadeCase {
    float pct;
    float shown;  // the share of b that shows
};

class ClickFade : public ::testing::TestWithParam<FadeCase> {};

// Draws a solid blue b over a solid red a, both at 200, with the share taken from pct. The
// expected mix is red 200·(1−share) and blue 200·share, rounded. For pct 50 that gives red 100 and
// blue 100.
TEST_P(ClickFade, DrawsBOverAAtTheLimitedShare) {
    const FadeCase c = GetParam();
    rtt::Harness h;
    h.write_file("a.bmp", solid_bmp(800, 600, 0xC80000));
    h.write_file("b.bmp", solid_bmp(800, 600, 0x0000C8));
    h.run([&] {
        init_imports();
        set_graphics_or_window();
        rt::ImageRef a = rt::load_image("a.bmp", 0);
        rt::ImageRef b = rt::load_image("b.bmp", 0);
        rt::set_color(10, 20, 30);  // a tint left by earlier drawing does not tint the pictures
        cross_fade(a, b, c.pct);
        // Worked case: pct 1 gives a share of 0.01, so red is int(198 + 0.5) = 198 and blue is
        // int(2 + 0.5) = 2.
        const int red = int(200 * (1 - c.shown) + 0.5f);
        const int blue = int(200 * c.shown + 0.5f);
        // Two opposite corners and the centre, so the fade must cover the whole 800 by 600 screen.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{400, 300}, std::pair{799, 599}}) {
            EXPECT_TRUE(near_colour(rt::back_pixel(x, y), uint32_t(red) << 16 | uint32_t(blue)))
                << std::hex << rt::back_pixel(x, y);
        }
        // cross_fade leaves the blend mode at Alpha and the alpha at the share it drew with.
        EXPECT_EQ(rt::get_blend(), rt::Blend::Alpha);
        EXPECT_NEAR(rt::get_alpha(), c.shown, 1e-6);
    });
}

// The share is pct/100 held between 0.01 and 1. Zero and negative values draw at 0.01, and
// anything above 100 draws at 1.0.
INSTANTIATE_TEST_SUITE_P(Shares, ClickFade,
                         ::testing::Values(FadeCase{-5, 0.01f}, FadeCase{0, 0.01f}, FadeCase{1, 0.01f},
                                           FadeCase{50, 0.5f}, FadeCase{99, 0.99f},
                                           FadeCase{100, 1.0f}, FadeCase{250, 1.0f}));

// ---------------------------------------------------------------------------------------------
// The caption file

struct CaptionCase {
    // Used by PrintTo and by the test-name generator at the end of the suite.
    const char* name;
    std::string file;
    // Entry n-1 holds caption n. An empty string means the picture has no line.
    std::vector<std::string> expected;  // captions 1 to 15
};

// Makes gtest print the case's name instead of dumping the struct's bytes.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class ClickCaptions : public ::testing::TestWithParam<CaptionCase> {};

// Captions are read into slots 1 to n_pics. Slot 0 is preset to "untouched" to check that
// load_captions never writes it.
TEST_P(ClickCaptions, ReadsTheFirstFifteenLines) {
    const CaptionCase& c = GetParam();
    rtt::Harness h;
    h.write_file("text/click.txt", c.file);
    h.run([&] {
        reset_globals();
        captions[0] = "untouched";
        load_captions();
        EXPECT_EQ(captions[0], "untouched");
        for (int n = 1; n <= n_pics; ++n) EXPECT_EQ(captions[n], c.expected[n - 1]) << "line " << n;
    });
}

// Gives n_pics entries, with the first count filled with caption_text and the rest left empty. A
// count above n_pics is capped by the loop's second bound.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines(n_pics);
    for (int n = 1; n <= count && n <= n_pics; ++n) lines[n - 1] = caption_text(n);
    return lines;
}

// Joins count caption lines, each followed by ending. Passing "\r\n" checks that carriage returns
// do not end up in the captions.
std::string numbered_file(int count, const char* ending) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += caption_text(n) + ending;
    return text;
}

// Lines past the fifteenth are ignored, a short or empty file leaves the later slots empty, and a
// last line without a newline is still read. An empty line keeps its slot empty and bars are kept
// as read.
INSTANTIATE_TEST_SUITE_P(
    Files, ClickCaptions,
    ::testing::Values(
        CaptionCase{"Fifteen", numbered_file(15, "\n"), numbered(15)},
        CaptionCase{"CarriageReturns", numbered_file(15, "\r\n"), numbered(15)},
        CaptionCase{"LongerFile", numbered_file(30, "\n"), numbered(15)},
        CaptionCase{"ShorterFile", numbered_file(4, "\n"), numbered(4)},
        CaptionCase{"NoLastLineEnd", "Caption 1\nCaption 2", numbered(2)},
        CaptionCase{"Empty", "", numbered(0)},
        CaptionCase{"EmptyLineAndQuotes", "A |cow|\n\nThree\n",
                    [] {
                        std::vector<std::string> v(n_pics);
                        v[0] = "A |cow|";
                        v[2] = "Three";
                        return v;
                    }()}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A whole run through the program's main

TEST(ClickSession, SixteenClicksGoRoundOnceAndThenShowCaptions) {
    // Drives click_main event by event. Each frame checks the screen against a model of the state,
    // then pushes the next event only when the program is waiting for one.
    rtt::Harness h;
    write_data(h, fifteen_captions());
    reset_globals();
    // The events in turn; each redraw shows the state from before its event.
    enum Kind { Left, Right, Key, Move };
    struct Step {
        Kind kind;
        int key;
    };
    // Holds 16 left presses in all: 14 to reach the last picture, one to wrap to picture 1 and one
    // more after the about text. That gives the 16 fades counted at the end.
    std::vector<Step> steps;
    for (int i = 0; i < 14; ++i) steps.push_back({Left, 0});   // pictures 2 to 15
    steps.push_back({Right, 0});                                // no change
    steps.push_back({Move, 0});
    steps.push_back({Left, 0});                                 // back to 1, captions on
    steps.push_back({Move, 0});                                 // shows caption 1
    steps.push_back({Key, 'X'});                                // the about text, shown next time
    steps.push_back({Move, 0});
    steps.push_back({Left, 0});                                 // clears it, shows it once more
    steps.push_back({Move, 0});
    steps.push_back({Key, rt::kKeyEscape});

    // Index of the next step to push. steps[next - 1] is the event whose redraw is being checked.
    size_t next = 0;
    int fade_frames = -1;  // the frames of the fade still to come, -1 when no fade runs
    // The state after the events taken so far.
    int pic = 1;
    int mode = 1;
    bool msg = false;
    int fades = 0;

    // Fails the case if the program waits for more events than the list holds. Each move uses next
    // as its x, so no two moves go to the same spot.
    auto push_next = [&] {
        ASSERT_LT(next, steps.size());
        const Step& s = steps[next++];
        switch (s.kind) {
            case Left: rtt::push_mouse_down(1); break;
            case Right: rtt::push_mouse_down(2); break;
            case Key: rtt::push_key(s.key); break;
            case Move: rtt::push_mouse_move(int(next), 7); break;
        }
    };
    // on_frame is called once for each frame shown, with its 1-based number.
    h.on_frame = [&](int frame) {
        if (frame == 1) {  // the start-up frame: picture 1 alone
            EXPECT_EQ(picture_shown(), 1);
            EXPECT_FALSE(caption_box(1));
            push_next();
            return;
        }
        // A fade spans 101 frames after the redraw of the left press. Counting fade_frames down
        // from 101 makes step run from 0 to 100.
        if (fade_frames > 0) {
            --fade_frames;
            const int step = 100 - fade_frames;  // 0 to 100
            // Halfway through, the green channel should be the mean of the old and new pictures.
            // Picture 1 comes from picture n_pics when the loop wraps. Example for pic 2: (239 +
            // 223) / 2 = 231.
            if (step == 50) {
                const uint32_t from = picture_colour(pic == 1 ? n_pics : pic - 1);
                const uint32_t to = picture_colour(pic);
                const int green = (channel(from, 8) + channel(to, 8)) / 2;
                EXPECT_NEAR(channel(rt::back_pixel(50, 50), 8), green, 2) << "fade " << fades;
            }
            // The last fade frame is the one where the program waits again, so the next event is
            // pushed only here.
            if (fade_frames == 0) {
                // the last step: the new picture alone, no message, no caption
                EXPECT_EQ(picture_shown(), pic);
                EXPECT_FALSE(caption_box(pic));
                EXPECT_FALSE(message_box(pic));
                fade_frames = -1;
                push_next();
            }
            return;
        }
        // The redraw of the event just taken shows the state from before it.
        EXPECT_EQ(picture_shown(), pic) << "frame " << frame;
        EXPECT_EQ(caption_box(pic), mode == 2) << "frame " << frame;
        EXPECT_EQ(message_box(pic), msg) << "frame " << frame;
        if (mode == 2) {
            EXPECT_EQ(caption, caption_text(pic));
        }
        const Step& taken = steps[next - 1];
        switch (taken.kind) {
            // A left press clears the message and starts a fade. Passing n_pics wraps to 1 and
            // turns captions on (mode 2). It returns without pushing, because the next event waits
            // for the fade's last frame.
            case Left:
                msg = false;
                ++fades;
                if (++pic > n_pics) {
                    pic = 1;
                    mode = 2;
                }
                fade_frames = 101;
                return;
            case Right: msg = false; break;
            // Only 'X' leaves a message. Escape, the last step, clears it, and the program then
            // ends.
            case Key: msg = taken.key == 'X'; break;
            case Move: break;
        }
        // After Escape nothing is pushed, and click_main is expected to return.
        if (next < steps.size()) push_next();
    };
    const int code = h.run(click_main);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(next, steps.size());
    EXPECT_EQ(fades, 16);
    // Sixteen advances from 1 go round to 1 after 15 and end on 2, with captions on.
    EXPECT_EQ(pic_index, 2);
    EXPECT_EQ(caption_mode, 2);
    EXPECT_EQ(rtt::window_title(), "Click");
    EXPECT_EQ(version, "1.5");
    EXPECT_TRUE(rtt::sounds_played().empty());
    // One start-up frame, 101 fade frames for each of the 16 fades, and one redraw for each of the
    // 23 steps, Escape included.
    EXPECT_EQ(rtt::frames_shown(), 1 + 16 * 101 + int(steps.size()));
}

TEST(ClickSession, TheCloseRequestEndsTheProgramInEitherState) {
    // With 15 clicks the loop has wrapped back to picture 1 with captions on. With 0 it is still
    // on the first pass.
    for (const int clicks : {0, 15}) {
        rtt::Harness h;
        write_data(h, fifteen_captions());
        reset_globals();
        int pushed = 0;
        h.on_frame = [&](int) {
            // the start-up frame and the last frame of each fade wait for the next event
            if (rtt::pending_events() > 0) return;
            if (pushed < clicks) {
                // Each click costs one redraw plus 101 fade frames, that is 102 frames. The
                // program therefore waits only on frame 1 and on frames 1 + 102k, and the events
                // are pushed on those frames alone.
                if (rtt::frames_shown() == 1 || (rtt::frames_shown() - 1) % 102 == 0) {
                    rtt::push_mouse_down(1);
                    ++pushed;
                }
                return;
            }
            // The close request comes once all clicks are done, on a frame where the program
            // waits.
            if (rtt::frames_shown() == 1 || (rtt::frames_shown() - 1) % 102 == 0) rtt::push_close();
        };
        EXPECT_EQ(h.run(click_main), 0);
        // Both runs end on picture 1, and only the wrapped run has captions on.
        EXPECT_EQ(caption_mode, clicks == 15 ? 2 : 1);
        EXPECT_EQ(pic_index, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Captions on the screen

class ClickScreen : public ::testing::Test {
protected:
    // Sets up the program the way the main does before its loop, on picture 1 in mode 1. It then
    // runs body inside the harness and expects a zero exit code.
    void run(const std::string& captions_file, const std::function<void()>& body) {
        write_data(h, captions_file);
        const int code = h.run([&] {
            reset_click_state();
            init_imports();
            set_title_and_version("Click", "1.5");
            load_message_font();
            set_graphics_or_window();
            load_captions();
            pic_index = 1;
            caption_mode = 1;
            cur_img = load_click_picture(1);
            body();
        });
        EXPECT_EQ(code, 0);
    }
    rtt::Harness h;
};

TEST_F(ClickScreen, ABarShowsAsADoubleQuote) {
    run("say |hi|\nsay \"hi\"\n", [] {
        caption_mode = 2;
        draw_click();
        const std::vector<uint32_t> with_bars = rtt::back_buffer();
        EXPECT_TRUE(caption_box(1));
        captions[1] = captions[2];
        draw_click();
        EXPECT_EQ(rtt::back_buffer(), with_bars);
    });
}

// Picture 2 has an empty line, and pictures 4 and 15 lie past the file's end. Each of them draws
// no box and leaves the caption global at "". Picture 3 has text and gets a box.
TEST_F(ClickScreen, PicturesWithoutALineHaveNoCaptionBox) {
    run("one\n\nthree", [] {
        caption_mode = 2;
        for (int n : {2, 4, 15}) {
            pic_index = n;
            cur_img = load_click_picture(n);
            draw_click();
            EXPECT_FALSE(caption_box(n)) << "picture " << n;
            EXPECT_EQ(caption, "");
        }
        pic_index = 3;
        cur_img = load_click_picture(3);
        draw_click();
        EXPECT_TRUE(caption_box(3));
    });
}

// In mode 1 no caption box is drawn, even though the caption global still holds text.
TEST_F(ClickScreen, NoCaptionDuringTheFirstPass) {
    run(fifteen_captions(), [] {
        caption = "left over";
        for (int n = 1; n <= n_pics; ++n) {
            pic_index = n;
            cur_img = load_click_picture(n);
            draw_click();
            EXPECT_FALSE(caption_box(n)) << "picture " << n;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Keys and presses

struct EventCase {
    const char* name;
    rt::Event event;
    // An empty prefix would match any message, so the case also checks that the message is exactly
    // "".
    const char* message;  // what message starts with afterwards; "" for cleared
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// Reuses ClickScreen's setup and adds the case parameter.
class ClickEvent : public ClickScreen, public ::testing::WithParamInterface<EventCase> {};

// Starts on picture 4 with message "old". The frame count before and after shows that click_event
// draws nothing itself. No event changes the picture or the mode, and none turns help_on on.
TEST_P(ClickEvent, ClearsTheMessageAndLeavesThePicture) {
    const EventCase c = GetParam();
    run(fifteen_captions(), [&] {
        pic_index = 4;
        message = "old";
        const int frames = rtt::frames_shown();
        click_event(c.event);
        // rfind with position 0 only matches at the start, so this checks that c.message is a
        // prefix of the message.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        if (std::string(c.message).empty()) {
            EXPECT_EQ(message, "");
        }
        EXPECT_EQ(pic_index, 4);
        EXPECT_EQ(caption_mode, 1);
        EXPECT_EQ(help_on, 0);
        EXPECT_EQ(rtt::frames_shown(), frames);
    });
}

// Movement is the one event that keeps "old". F1 and Space clear the message like the presses do,
// and F12 shows a text starting "width:800".
INSTANTIATE_TEST_SUITE_P(
    Table, ClickEvent,
    ::testing::Values(EventCase{"About", {rt::EventType::KeyDown, 'X'}, "Click 1.5 from "},
                      EventCase{"Graphics", {rt::EventType::KeyDown, rt::kKeyF12}, "width:800"},
                      EventCase{"NoKeyList", {rt::EventType::KeyDown, rt::kKeyF1}, ""},
                      EventCase{"Space", {rt::EventType::KeyDown, rt::kKeySpace}, ""},
                      EventCase{"RightPress", {rt::EventType::MouseDown, 2}, ""},
                      EventCase{"MiddlePress", {rt::EventType::MouseDown, 3}, ""},
                      EventCase{"Movement", {rt::EventType::MouseMove, 0}, "old"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Missing files

using suite_test::FileCase;

// Left presses, each once the one before has been answered, before the file is needed.
std::function<bool(int)> presses(int n) {
    // Returns true while a press is pending or has just been pushed. It returns false once all n
    // presses have been pushed and taken. Each press waits for the one before it to be taken.
    return [n, pushed = 0](int) mutable {
        if (rtt::pending_events() > 0) return true;
        if (pushed == n) return false;
        ++pushed;
        rtt::push_mouse_down(1);
        return true;
    };
}

class ClickFiles : public suite_test::FileCaseTest {};

// Each case starts from the full data set with clear globals and runs click_main.
TEST_P(ClickFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(
        GetParam(),
        [](rtt::Harness& h) {
            write_data(h, fifteen_captions());
            reset_globals();
        },
        click_main);
}

// The second and third pictures are reached after one and two left presses. The third is given
// broken bytes rather than removed.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickFiles,
    ::testing::Values(FileCase{.name = "Captions", .path = "text/click.txt"},
                      FileCase{.name = "FirstPicture", .path = "images/click/1.png"},
                      FileCase{.name = "SecondPicture", .path = "images/click/2.png", .lead = presses(1)},
                      FileCase{.name = "BrokenPicture", .path = "images/click/3.png", .bytes = "BM truncated",
                               .lead = presses(2)}),
    suite_test::file_case_name);

// ---------------------------------------------------------------------------------------------
// The default data

TEST(ClickData, FifteenFullScreenPicturesEachWithACaption) {
    // Checks the data that ships with the program: every picture is exactly 800 by 600 and every
    // line from 1 to n_pics has text.
    rtt::Harness h;
    h.copy_data("images/click");
    h.copy_data("text/click.txt");
    h.run([] {
        reset_click_state();
        init_imports();
        set_graphics_or_window();
        load_captions();
        for (int n = 1; n <= n_pics; ++n) {
            const rt::ImageRef img = load_click_picture(n);
            EXPECT_EQ(rt::image_width(img), 800) << "picture " << n;
            EXPECT_EQ(rt::image_height(img), 600) << "picture " << n;
            EXPECT_FALSE(captions[n].empty()) << "caption " << n;
        }
    });
}

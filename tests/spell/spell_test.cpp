// The spelling keyboard: the keyboard, a whole session through the loop, the starting text, the
// keys and the key presses, the colour pick, the full-screen switch and the missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework.h"
#include "program_test.h"
#include "rt_test.h"
#include "spell.h"

using namespace spell;
namespace rtt = rt::test;

namespace {

using suite_test::click_button;
using suite_test::count_sounds;
using suite_test::find_button;

// Copies the font, pointer, button pictures, click sound and the images/spell folder into the
// harness folder; every test here that runs spell_main or builds the keys calls it first.
void copy_program_data(rtt::Harness& h) {
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp", "images/button.png",
                              "images/button_right.png", "sounds/click.wav", "images/spell"});
}

// Packs a colour as 0xAARRGGBB with full alpha, so opaque(0, 128, 0) is 0xFF008000.
uint32_t opaque(int r, int g, int b) {
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// The leftmost and rightmost columns of pixels of exactly one colour in the text's rows.
std::pair<int, int> text_columns(uint32_t argb) {
    // Scans rows 427 to 519; left starts at 800 and right at -1, so a colour found nowhere gives
    // {800, -1}, and the tests read a right edge of -1 as "no text in that colour".
    int left = 800, right = -1;
    for (int y = 427; y < 520; ++y)
        for (int x = 0; x < 800; ++x)
            if (rt::back_pixel(x, y) == argb) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

// A pixel map of its own for the picks: red and green tell the column, blue the row.
rt::PixmapRef numbered_pixmap(int w, int h) {
    // Pixel (x, y) holds alpha 0x7F, red x & 0xFF, green x >> 8 and blue y: pixel (350, 40) is
    // 0x7F5E0128, so a pick sets red 94, green 1, blue 40, from which the tests work back to the
    // column and row.
    rt::PixmapRef pm = rt::create_pixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rt::write_pixel(pm, x, y, 0x7F000000u | uint32_t(x & 0xFF) << 16 | uint32_t(x >> 8) << 8 | uint32_t(y));
    return pm;
}

// The background colour, checked at points that text, rainbow and message do not cover.
constexpr uint32_t kPaleYellow = 0xFFFFFFCCu;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The keyboard

namespace {

// Each test gets its own harness; run performs the program's start-up steps and then body inside
// that harness, and expects the run to end with 0.
class SpellKeyboard : public ::testing::Test {
protected:
    void run(const std::function<void()>& body) {
        copy_program_data(h);
        // The steps run in the program's start-up order, ending with spell_setup, so body sees the
        // 41 keys it builds.
        EXPECT_EQ(h.run([&] {
            reset_spell_state();
            init_imports();
            set_title_and_version("Spell", "1.11");
            load_message_font();
            set_graphics_or_window();
            load_pointer();
            load_buttons(false);
            load_spell_font();
            load_rainbow();
            spell_setup();
            body();
        }),
                  0);
    }

    rtt::Harness h;
};

}  // namespace

// Digits come first with 1 to 9 then 0 (k % 10), centred 75 apart from 60; letters follow in rows
// of nine keys 85 apart, the third row shifted to 102. For example S is k 19: row 2, column 0,
// centre 102, y1 98 + 170 = 268.
TEST_F(SpellKeyboard, FortyOneKeysInFiveRows) {
    run([] {
        ASSERT_EQ(button_list.size(), 41u);
        const auto centre = [](const button_type& b) { return (b.x1 + b.x2) / 2.0; };
        for (int k = 1; k <= 10; ++k) {
            const button_type& b = button_list[k - 1];
            EXPECT_EQ(b.name, std::to_string(k % 10));
            EXPECT_NEAR(centre(b), 60 + 75 * (k - 1), 1.0) << b.name;
            EXPECT_EQ(b.y1, 13);
        }
        for (int k = 1; k <= 26; ++k) {
            const button_type& b = button_list[10 + k - 1];
            EXPECT_EQ(b.name, std::string(1, char('A' + k - 1)));
            EXPECT_EQ(b.label, b.name);
            const int row = (k - 1) / 9;
            const int col = (k - 1) % 9;
            EXPECT_NEAR(centre(b), (row == 2 ? 102 : 60) + 85 * col, 1.0) << b.name;
            EXPECT_EQ(b.y1, 98 + 85 * row) << b.name;
        }
        const char* names[] = {"yes", "no", "clear", "space", "backspace"};
        const char* labels[] = {"Yes", "No", "Clear", "Space", "Backspace"};
        // The bottom row is laid left to right from x 40 with a 21-pixel gap: each key's x1 is the
        // previous key's x2 plus 21.
        int x = 40;
        for (int i = 0; i < 5; ++i) {
            const button_type& b = button_list[36 + i];
            EXPECT_EQ(b.name, names[i]);
            EXPECT_EQ(b.label, labels[i]);
            EXPECT_EQ(b.x1, x);
            EXPECT_EQ(b.y1, 353);
            x = b.x2 + 21;
        }
        EXPECT_LT(button_list.back().x1, 760);  // Backspace can be clicked
        for (const button_type& b : button_list) EXPECT_EQ(b.active, 1) << b.name;
    });
}

// ---------------------------------------------------------------------------------------------
// A whole session through the loop

TEST(SpellProgram, SessionClickByClick) {
    rtt::Harness h;
    copy_program_data(h);
    int step = 0;
    // While skip is above zero the next frame is passed over, so the checks see the screen after
    // the pressed look has gone.
    int skip = 0;  // the pressed look of a clicked key is one frame of its own
    const auto click = [&](const std::string& name) {
        click_button(name);
        skip = 1;
    };
    const uint32_t green = opaque(0, 128, 0);
    int cat_right = 0;
    h.on_frame = [&](int) {
        // Frames pass unchecked while events are still queued or while the keyboard is not yet
        // built; each settled frame then advances step by one.
        if (rtt::pending_events() > 0 || button_list.size() < 41) return;
        if (skip > 0) {
            --skip;
            return;
        }
        switch (step++) {
            case 0:
                EXPECT_EQ(rtt::window_title(), "Spell");
                EXPECT_EQ(version, "1.11");
                EXPECT_EQ(text, "");
                EXPECT_EQ(text_x, 60);
                EXPECT_EQ(rt::back_pixel(400, 500), kPaleYellow);
                click("C");
                break;
            case 1: click("A"); break;
            case 2: click("T"); break;
            case 3: {
                EXPECT_EQ(text, "CAT");
                // The text starts at the left, so the first green column lies between 60 and 74.
                const auto [left, right] = text_columns(green);
                EXPECT_GE(left, 60);
                EXPECT_LT(left, 75);
                cat_right = right;
                click("space");
                break;
            }
            case 4: click("S"); break;
            case 5: {
                EXPECT_EQ(text, "CAT S");
                // The space must push S at least 40 pixels past the right edge of CAT.
                EXPECT_GT(text_columns(green).second, cat_right + 40);
                // C switches colour mode on, which case 6 checks by finding the rainbow drawn at
                // kRainbowX, kRainbowY with background in the row above it.
                rtt::push_key('C');
                break;
            }
            case 6:
                EXPECT_EQ(colour_mode, 1);
                EXPECT_EQ(rt::back_pixel(kRainbowX, kRainbowY), rt::image_pixel(img_rainbow, 0, 0));
                EXPECT_EQ(rt::back_pixel(kRainbowX + 350, kRainbowY + 35),
                          rt::image_pixel(img_rainbow, 350, 35));
                EXPECT_EQ(rt::back_pixel(kRainbowX, kRainbowY - 1), kPaleYellow);
                rtt::push_click(400, 560);  // a pick: the colour of the picture row drawn below
                break;
            case 7: {
                // A click at (400, 560) picks pixel (350, 40) of rainbow_pixmap; its alpha is
                // forced to FF before the colours are compared.
                const uint32_t picked = rt::read_pixel(rainbow_pixmap, 350, 40);
                EXPECT_EQ(opaque(text_r, text_g, text_b), picked | 0xFF000000u);
                // Five clicks so far (C, A, T, space, S): the pick added no click sound because it
                // hit no key.
                EXPECT_EQ(count_sounds("click.wav"), 5);  // the pick hit no key
                EXPECT_GT(text_columns(picked | 0xFF000000u).second, 0);
                // No green is left, so the whole text was redrawn in the picked colour.
                EXPECT_EQ(text_columns(green).second, -1);
                click("backspace");
                break;
            }
            case 8:
                EXPECT_EQ(text, "CAT ");
                click("yes");
                break;
            case 9:
                EXPECT_EQ(text, "Yes");
                EXPECT_EQ(text_x, 60);
                // M sets the text to be centred at the next draw, which case 10 checks against the
                // width of "Yes" in font72.
                rtt::push_key('M');
                break;
            case 10: {
                rt::set_font(font72);
                EXPECT_EQ(text_x, (800 - rt::text_width("Yes")) / 2);
                click("clear");
                break;
            }
            case 11:
                EXPECT_EQ(text, "");
                EXPECT_EQ(text_x, 60);
                EXPECT_NE(opaque(text_r, text_g, text_b), green);  // Clear keeps the colour
                rtt::push_key('X');
                break;
            case 12:
                // X puts the about text in message, beginning with the title and version.
                EXPECT_EQ(message, about_text());
                EXPECT_EQ(message.rfind("Spell 1.11 from ", 0), 0u);
                rtt::push_key(rt::kKeyEscape);
                break;
            default: break;
        }
    };
    EXPECT_EQ(h.run(spell_main), 0);
    // Reaching 13 shows that every case ran before Escape ended the program.
    EXPECT_EQ(step, 13);
}

// Only the first argument is taken. It is centred once: typing S keeps text_x at the place centred
// for "cat" until M centres "catS".
TEST(SpellProgram, TheArgumentIsTheStartingTextCentredOnce) {
    rtt::Harness h;
    copy_program_data(h);
    int step = 0;
    int skip = 0;
    int centred_x = 0;
    h.on_frame = [&](int) {
        if (rtt::pending_events() > 0 || button_list.size() < 41) return;
        if (skip > 0) {
            --skip;
            return;
        }
        rt::set_font(font72);
        switch (step++) {
            case 0:
                EXPECT_EQ(text, "cat");
                centred_x = (800 - rt::text_width("cat")) / 2;
                EXPECT_EQ(text_x, centred_x);
                click_button("S");
                skip = 1;
                break;
            case 1:
                EXPECT_EQ(text, "catS");
                EXPECT_EQ(text_x, centred_x);
                rtt::push_key('M');
                break;
            case 2:
                EXPECT_EQ(text_x, (800 - rt::text_width("catS")) / 2);
                rtt::push_close();
                break;
            default: break;
        }
    };
    EXPECT_EQ(h.run(spell_main, {"cat", "dog"}), 0);
    EXPECT_EQ(step, 3);
}

// Backspace removes all the bytes of the last character, so "Zoë" becomes "Zo"; take_starting_text
// leaves text_x at -1, to be centred at the next draw.
TEST(SpellProgram, BackspaceTakesAWholeCharacterOfTheArgument) {
    rtt::Harness h;
    h.run([] {
        reset_spell_state();
        take_starting_text();
        EXPECT_EQ(text, "Zoë");
        EXPECT_EQ(text_x, -1);
        spell_button("backspace");
        EXPECT_EQ(text, "Zo");
    }, {"Zoë"});
}

// ---------------------------------------------------------------------------------------------
// Key presses

namespace {

struct PressCase {
    const char* name;
    const char* text_before;
    int x_before;
    const char* press;
    const char* text_after;
    int x_after;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class SpellPresses : public ::testing::TestWithParam<PressCase> {};

}  // namespace

// The colour is fixed at 10, 20, 30 before each press and must come out unchanged, so no press
// picks a colour; a press of "" names no key.
TEST_P(SpellPresses, ChangeTheText) {
    const PressCase& c = GetParam();
    rtt::Harness h;
    h.run([&] {
        reset_spell_state();
        text = c.text_before;
        text_x = c.x_before;
        text_r = 10, text_g = 20, text_b = 30;
        spell_button(c.press);
        EXPECT_EQ(text, c.text_after);
        EXPECT_EQ(text_x, c.x_after);
        EXPECT_EQ(opaque(text_r, text_g, text_b), opaque(10, 20, 30));
    });
}

// Clear puts the text back at x 60; Yes and No replace the text but keep its x, and a backspace on
// empty text leaves it empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SpellPresses,
    ::testing::Values(PressCase{"Letter", "DO", 60, "G", "DOG", 60},
                      PressCase{"Digit", "", 60, "7", "7", 60},
                      PressCase{"Zero", "1", 60, "0", "10", 60},
                      PressCase{"Space", "A", 200, "space", "A ", 200},
                      PressCase{"Backspace", "CAT", 60, "backspace", "CA", 60},
                      PressCase{"BackspaceOnEmpty", "", 60, "backspace", "", 60},
                      PressCase{"ClearPutsTheTextBackAtTheLeft", "cat", 311, "clear", "", 60},
                      PressCase{"YesReplacesAll", "HELLO", 311, "yes", "Yes", 311},
                      PressCase{"NoReplacesAll", "HELLO", 60, "no", "No", 60},
                      PressCase{"NoPickWithoutColourMode", "AB", 60, "", "AB", 60}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

namespace {

struct KeyCase {
    const char* name;
    int key;
    int mode_before;
    int mode_after;
    // -1 means centred at the next draw.
    int x_after;         // text_x after, from 60
    const char* message;  // "" or "about" or the message itself
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SpellKeys : public ::testing::TestWithParam<KeyCase> {};

}  // namespace

// Each key may change only colour mode, text_x and message; text and help_on must stay as set, and
// message ends as "" unless the case names another.
TEST_P(SpellKeys, OnlyTheirOwnEffect) {
    const KeyCase& c = GetParam();
    rtt::Harness h;
    h.run([&] {
        reset_spell_state();
        init_imports();
        set_title_and_version("Spell", "1.11");
        set_graphics_or_window();
        colour_mode = c.mode_before;
        text = "DOG";
        text_x = 60;
        help_on = 0;
        message = "old";
        spell_key(c.key);
        EXPECT_EQ(colour_mode, c.mode_after);
        EXPECT_EQ(text_x, c.x_after);
        EXPECT_EQ(text, "DOG");
        EXPECT_EQ(help_on, 0);
        EXPECT_EQ(message, std::string(c.message) == "about" ? about_text() : c.message);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpellKeys,
    ::testing::Values(KeyCase{"CShowsTheRainbow", 'C', 0, 1, 60, ""},
                      KeyCase{"CHidesTheRainbow", 'C', 1, 0, 60, ""},
                      KeyCase{"MCentresAtTheNextDraw", 'M', 0, 0, -1, ""},
                      KeyCase{"F1OnlyClears", rt::kKeyF1, 0, 0, 60, ""},
                      KeyCase{"HOnlyClears", 'H', 1, 1, 60, ""},
                      KeyCase{"LetterKeyOnlyClears", 'A', 0, 0, 60, ""},
                      KeyCase{"XAbout", 'X', 0, 0, 60, "about"},
                      KeyCase{"F12GraphicsInfo", rt::kKeyF12, 0, 0, 60,
                              "width:800 height:600 depth:0 freq:60"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Escape must end the run with 0 without spell_key returning; the failure after it is never
// reached.
TEST(SpellKeys, EscapeEnds) {
    rtt::Harness h;
    EXPECT_EQ(h.run([] { spell_key(rt::kKeyEscape); ADD_FAILURE() << "still running"; }), 0);
}

TEST(SpellKeys, FSwitchesToTheWindowAndBack) {
    rtt::Harness h;
    // One full-screen mode of depth 16 is offered; the window reports depth 0.
    rtt::set_display_modes({{800, 600, 16, 0}});
    h.run([] {
        reset_spell_state();
        init_imports();
        full_screen = 1;
        set_graphics_or_window();
        ASSERT_EQ(rt::graphics_depth(), 16);
        spell_key('F');
        EXPECT_EQ(full_screen, 0);
        EXPECT_EQ(rt::graphics_depth(), 0);
        spell_key('F');
        EXPECT_EQ(full_screen, 1);
        EXPECT_EQ(rt::graphics_depth(), 16);
        // This F goes back to the window; once no full-screen mode is offered, the next F cannot
        // leave it.
        spell_key('F');
        rtt::set_display_modes({});
        spell_key('F');  // no full-screen mode any more: the window stays
        EXPECT_EQ(full_screen, 0);
        EXPECT_TRUE(rt::graphics_open());
        EXPECT_EQ(rt::graphics_depth(), 0);
    });
}

// F held as a keyboard holds it: each switch gives the keyboard to a new window, and SDL lets go
// of the key as the old one goes, so that the next auto-repeat of F comes to it as a new press.
// One press switches once, however long it is held; the next press switches again.
TEST(SpellKeys, AHeldFSwitchesOnce) {
    rtt::Harness h;
    copy_program_data(h);
    rtt::set_display_modes({{800, 600, 16, 0}});
    // Every change of full_screen is recorded, and each one after the first pushes a keyboard
    // loss, as the new window would.
    std::vector<int> modes;  // full_screen after each frame, when it changed
    int step = 0;
    h.on_frame = [&](int) {
        if (modes.empty() || modes.back() != full_screen) {
            modes.push_back(full_screen);
            if (modes.size() > 1) rtt::push_window_keyboard_lost();  // a new window
        }
        if (rtt::pending_events() > 0 || button_list.size() < 41) return;
        ++step;
        if (step == 1) {
            rtt::set_keyboard_key("F", true);
            rtt::push_window_key("F");
        } else if (step < 40) {
            // Steps 2 to 39 keep F held with repeats; the third argument is false on each fifth
            // step, which the comment calls a press. A release comes at 40 and a fresh press at
            // 41, so modes must be 1, then 0, then 1 again.
            rtt::push_window_key("F", true, step % 5 != 0);  // repeats, now and then as a press
        } else if (step == 40) {
            rtt::set_keyboard_key("F", false);
            rtt::push_window_key("F", false);
        } else if (step == 41) {
            rtt::set_keyboard_key("F", true);
            rtt::push_window_key("F");
        } else if (step == 42) {
            rtt::push_key(rt::kKeyEscape);
        }
    };
    EXPECT_EQ(h.run(spell_main), 0);
    EXPECT_EQ(modes, (std::vector<int>{1, 0, 1}));
}

// ---------------------------------------------------------------------------------------------
// The colour pick

namespace {

struct PickCase {
    const char* name;
    int map_w, map_h;
    int colour_mode;
    int x, y;
    int px, py;  // the pixel picked, or -1 for none
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class SpellPicks : public ::testing::TestWithParam<PickCase> {};

}  // namespace

// With colour mode on, a pick takes the pixel at the pointer less (50, 520) when it lies inside
// the pixmap: BottomRight (749, 589) picks (699, 69), and (750, 560) falls one column outside a
// 700-wide map.
TEST_P(SpellPicks, TakeThePixelUnderThePointer) {
    const PickCase& c = GetParam();
    rtt::Harness h;
    h.run([&] {
        reset_spell_state();
        init_imports();
        set_graphics_or_window();
        rainbow_pixmap = numbered_pixmap(c.map_w, c.map_h);
        colour_mode = c.colour_mode;
        text_r = 0, text_g = 128, text_b = 0;
        rtt::set_mouse(c.x, c.y);
        // spell_setup did not run, so no keys exist and the press can only pick.
        spell_mouse_down(1);  // no keys made: the press hits none
        if (c.px < 0) {
            EXPECT_EQ(opaque(text_r, text_g, text_b), opaque(0, 128, 0));
        } else {
            EXPECT_EQ(text_r, c.px & 0xFF);
            EXPECT_EQ(text_g, c.px >> 8);
            EXPECT_EQ(text_b, c.py);
        }
    });
}

// With a 100 x 10 map the area shrinks with it: x 150 is column 100 and y 530 is row 10, both
// outside.
INSTANTIATE_TEST_SUITE_P(
    Table, SpellPicks,
    ::testing::Values(PickCase{"TopLeft", 700, 70, 1, 50, 520, 0, 0},
                      PickCase{"BottomRight", 700, 70, 1, 749, 589, 699, 69},
                      PickCase{"Middle", 700, 70, 1, 400, 560, 350, 40},
                      PickCase{"RightOfTheArea", 700, 70, 1, 750, 560, -1, -1},
                      PickCase{"BelowTheArea", 700, 70, 1, 400, 590, -1, -1},
                      PickCase{"AboveTheArea", 700, 70, 1, 400, 519, -1, -1},
                      PickCase{"LeftOfTheArea", 700, 70, 1, 49, 560, -1, -1},
                      PickCase{"RainbowHidden", 700, 70, 0, 400, 560, -1, -1},
                      PickCase{"SmallPictureInside", 100, 10, 1, 149, 529, 99, 9},
                      PickCase{"SmallPictureRightOfIt", 100, 10, 1, 150, 525, -1, -1},
                      PickCase{"SmallPictureBelowIt", 100, 10, 1, 60, 530, -1, -1}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// A press on a key types its letter and leaves the colour even though the pixmap lies under the
// pointer; a second-button press adds neither text nor a click sound, so only one click sound is
// heard.
TEST_F(SpellKeyboard, AKeyNeverPicksAColour) {
    run([] {
        rainbow_pixmap = numbered_pixmap(700, 800);  // a picture reaching up under the keys
        colour_mode = 1;
        text = "";
        text_r = 0, text_g = 128, text_b = 0;
        const button_type* a = find_button("A");
        rtt::set_mouse(a->x1 + 4, a->y1 + 4);
        spell_mouse_down(1);
        EXPECT_EQ(text, "A");
        EXPECT_EQ(opaque(text_r, text_g, text_b), opaque(0, 128, 0));
        rtt::set_mouse(a->x1 + 4, a->y1 + 4);
        spell_mouse_down(2);  // another button only clears the message
        EXPECT_EQ(text, "A");
        EXPECT_EQ(count_sounds("click.wav"), 1);
    });
}

// ---------------------------------------------------------------------------------------------
// The frame

TEST_F(SpellKeyboard, FrameDrawsTheTextTheRainbowAndTheMessage) {
    run([] {
        text = "HI";
        // text_x of -1 makes draw_spell centre the text and store the centred x; the text's pixels
        // must lie within that span.
        text_x = -1;
        text_r = 200, text_g = 0, text_b = 100;
        colour_mode = 0;
        draw_spell();
        rt::set_font(font72);
        const int x = (800 - rt::text_width("HI")) / 2;
        EXPECT_EQ(text_x, x);
        const auto [left, right] = text_columns(opaque(200, 0, 100));
        EXPECT_GE(left, x);
        EXPECT_LE(right, x + rt::text_width("HI"));
        EXPECT_EQ(rt::back_pixel(kRainbowX + 10, kRainbowY + 10), kPaleYellow);
        // Drawing leaves masked blending and white as the current colour.
        EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);
        EXPECT_EQ(rt::get_color(), (rt::Color{255, 255, 255}));

        // With colour mode on, the rainbow picture's pixels appear at its corners and middle.
        colour_mode = 1;
        draw_spell();
        for (int y : {0, 35, 69})
            for (int px : {0, 350, 699})
                EXPECT_EQ(rt::back_pixel(kRainbowX + px, kRainbowY + y), rt::image_pixel(img_rainbow, px, y));

        message = "hello";
        draw_spell();
        // A message draws a box over the middle of the screen.
        EXPECT_NE(rt::back_pixel(400, 300), kPaleYellow);  // the message box in the middle
    });
}

// The rainbow is 700 x 70, each pixel fully opaque and none with red, green and blue all zero, and
// it holds more than 1000 distinct colours.
TEST(SpellData, TheRainbowIsOpaqueAndHasNoMaskColour) {
    rtt::Harness h;
    h.copy_data("images/spell/rainbow.png");
    h.run([] {
        const rt::PixmapRef pm = rt::load_pixmap("images/spell/rainbow.png");
        ASSERT_NE(pm, nullptr);
        EXPECT_EQ(rt::pixmap_width(pm), 700);
        EXPECT_EQ(rt::pixmap_height(pm), 70);
        std::vector<uint32_t> colours;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 700; ++x) {
                const uint32_t p = rt::read_pixel(pm, x, y);
                ASSERT_EQ(p >> 24, 0xFFu);
                ASSERT_NE(p & 0xFFFFFF, 0u) << x << "," << y;
                colours.push_back(p);
            }
        std::sort(colours.begin(), colours.end());
        EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000);
    });
}

// ---------------------------------------------------------------------------------------------
// Missing and broken files

namespace {

using suite_test::FileCase;

class SpellFiles : public suite_test::FileCaseTest {};

}  // namespace

// Each case is handed, with copy_program_data and spell_main, to expect_fatal_notice.
TEST_P(SpellFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(GetParam(), copy_program_data, spell_main);
}

// Rainbow names only the picture's path; BrokenRainbow also gives bytes to put in that file.
INSTANTIATE_TEST_SUITE_P(
    Table, SpellFiles,
    ::testing::Values(FileCase{.name = "Rainbow", .path = "images/spell/rainbow.png"},
                      FileCase{.name = "BrokenRainbow", .path = "images/spell/rainbow.png", .bytes = "GIF89a"}),
    suite_test::file_case_name);

// Every button of every program lies wholly on its screen with the shipped fonts: each program
// runs on the built default data set to the screens where it makes its buttons (its start-up and
// set-up, past a picture chooser where it has one), and every button's picture, x1 .. x2 - 1 by
// y1 .. y2 - 1, must lie within the 800 x 600 screen (the picture jigsaw's 1024 x 768).
//
// Some programs share global names (each is its own process), so this file is built into one test
// executable per group of programs that can be linked together; SCREEN_GROUP picks the group.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework.h"
#include "rt_test.h"

#if SCREEN_GROUP == 1
#include "lights.h"
#include "pendra.h"
#include "spell.h"
#include "sums.h"
#elif SCREEN_GROUP == 2
#include "crayon.h"
#include "quillo.h"
#include "swap.h"
#elif SCREEN_GROUP == 3
#include "duet.h"
#include "pairs.h"
#include "quiz.h"
#include "recall.h"
#endif

namespace rtt = rt::test;

namespace {

struct Rect {
    std::string name;
    int x1, y1, x2, y2;  // the picture spans x1 .. x2 - 1 and y1 .. y2 - 1
};

struct ProgramCase {
    const char* name;
    void (*entry)();
    int width, height;
    int pick_x, pick_y;               // a picture chooser comes first: a click on its first thumbnail
                                      // (0, 0: none)
    std::vector<int> exit_keys;       // what ends it once its buttons are made
    std::vector<Rect> (*extra)();     // pictures it places as buttons outside button_list
    int buttons;                      // how many it makes, those pictures included
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

std::vector<Rect> no_extra() { return {}; }

#if SCREEN_GROUP == 1
// The picture jigsaw's end buttons: pictures drawn by their top-left corner.
std::vector<Rect> end_buttons() {
    std::vector<Rect> out;
    for (auto [name, b] : {std::pair{"gold", &btn_gold}, {"green", &btn_green}, {"blue", &btn_blue}})
        if (b->img)
            out.push_back({name, b->x, b->y, b->x + rt::image_width(b->img), b->y + rt::image_height(b->img)});
    return out;
}
#endif

const ProgramCase kPrograms[] = {
#if SCREEN_GROUP == 1
    {"pendra", pendra_main, 1024, 768, 200, 150, {rt::kKeyEscape, rt::kKeyEscape}, end_buttons, 4},
    {"sums", sums_main, 800, 600, 0, 0, {rt::kKeyEscape}, no_extra, 12},
    {"spell", spell_main, 800, 600, 0, 0, {rt::kKeyEscape}, no_extra, 41},
    {"lights", lights_main, 800, 600, 0, 0, {rt::kKeyEscape}, no_extra, 2},
#elif SCREEN_GROUP == 2
    {"quillo", quillo_main, 800, 600, 60, 60, {rt::kKeyEscape}, no_extra, 1},
    {"swap", swap_main, 800, 600, 60, 60, {rt::kKeyEscape}, no_extra, 1},
    {"crayon", crayon_main, 800, 600, 0, 0, {rt::kKeyEscape}, no_extra, 1},
#elif SCREEN_GROUP == 3
    {"quiz", quiz_main, 800, 600, 0, 0, {rt::kKeyEscape}, no_extra, 20},
    {"duet", duet_main, 800, 600, 0, 0, {rt::kKeyEscape}, no_extra, 8},
    {"pairs", pairs_main, 800, 600, 0, 0, {rt::kKeyEscape}, no_extra, 2},
    {"recall", recall_main, 800, 600, 0, 0, {rt::kKeyEscape}, no_extra, 5},
#endif
};

class ButtonsOnScreen : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ButtonsOnScreen, EveryButtonLiesWhollyOnTheScreen) {
    const ProgramCase& c = GetParam();
    rtt::Harness h;
    // The whole default data set, as it lies beside the programs.
    for (const char* folder : {"fonts", "images", "sounds", "jigsaw", "text"})
        if (std::filesystem::exists(rtt::Harness::data_dir() + folder))
            std::filesystem::create_directory_symlink(rtt::Harness::data_dir() + folder, h.dir() + folder);
    std::vector<Rect> seen;
    int graphics_w = 0, graphics_h = 0;
    h.on_frame = [&](int frame) {
        // buttons are never removed: the list as it stands after the last frame holds them all
        seen.clear();
        for (const button_type& b : button_list) seen.push_back({b.name, b.x1, b.y1, b.x2, b.y2});
        for (const Rect& r : c.extra()) seen.push_back(r);
        graphics_w = rt::graphics_width();
        graphics_h = rt::graphics_height();
        if (frame == 1 && c.pick_x > 0) rtt::push_click(c.pick_x, c.pick_y);
        if (frame == 8)
            for (int key : c.exit_keys) rtt::push_key(key);
    };
    EXPECT_EQ(h.run(c.entry), 0);
    EXPECT_EQ(graphics_w, c.width);
    EXPECT_EQ(graphics_h, c.height);
    EXPECT_EQ(int(seen.size()), c.buttons) << "not every screen with buttons was reached";
    for (const Rect& r : seen) {
        SCOPED_TRACE(r.name);
        EXPECT_GE(r.x1, 0);
        EXPECT_GE(r.y1, 0);
        EXPECT_LE(r.x2, c.width) << "right edge";
        EXPECT_LE(r.y2, c.height) << "bottom edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ButtonsOnScreen, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

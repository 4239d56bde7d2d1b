// The uncover puzzle: loading a picture folder, the pixel-exact choice of the piece under the
// pointer, drawing the template or the final picture, the keys, a whole session through the
// program's main and the missing files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework.h"
#include "picture_files.h"
#include "program_test.h"
#include "rt_test.h"
#include "uncover.h"

using namespace uncover;
namespace rtt = rt::test;

namespace {

// Pure black is the colour the pieces and the template leave transparent, so the test pixels below
// it show what lies underneath.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kTemplateInk = 0xFF102030u;
constexpr uint32_t kFinal = 0xFF30C060u;
constexpr uint32_t kGrey = 0xFFD1D1D1u;

// Opaque, with red 40k, green 0x80 and blue 200 - 20k, so the first pieces differ from each other.
// For k = 2 that is red 80, green 128, blue 160, giving 0xFF5080A0.
uint32_t piece_colour(int k) { return 0xFF000000u | uint32_t(40 * k) << 16 | 0x8000u | uint32_t(200 - 20 * k); }

// A piece 100 by 100: a coloured disc of radius 40 round its centre, pure black outside it.
std::string piece_bmp(int k) {
    // A pixel is inside the disc when dx² + dy² ≤ 1600. So (90, 50) is on the rim, while (95, 50)
    // and the corners are black although they are still inside the 100 by 100 picture.
    return fixture::bmp(100, 100, [k](int x, int y) {
        const int dx = x - 50, dy = y - 50;
        return dx * dx + dy * dy <= 40 * 40 ? piece_colour(k) : kBlack;
    });
}

// One integer per line, each ending in a newline, in the form the piece list is read in.
std::string lines(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += std::to_string(v) + "\n";
    return text;
}

// "images/uncover/<name>/": a thumbnail, a template whose ink is a band at y 0 to 19 (pure black,
// transparent, below it), the final picture in one colour, the pieces and the piece list.
void write_folder(rtt::Harness& h, const std::string& name, const std::string& list, int pictures) {
    const std::string dir = "images/uncover/" + name + "/";
    h.write_file(dir + "tn.png", fixture::png(20, 20, fixture::solid(0xFF808080u)));
    // The ink covers only rows 0 to 19. Sampling (400, 10) shows whether the template or the final
    // picture is on top, and lower pixels show the pieces or the background.
    h.write_file(dir + "template.png",
                 fixture::png(800, 600, [](int, int y) { return y < 20 ? kTemplateInk : kBlack; }));
    h.write_file(dir + "final.png", fixture::png(800, 600, fixture::solid(kFinal)));
    h.write_file(dir + "pieces.txt", list);
    for (int k = 1; k <= pictures; ++k) h.write_file(dir + std::to_string(k) + ".bmp", piece_bmp(k));
}

// Three pieces: 1 at (200, 200), 2 at (250, 200) overlapping it, 3 at (600, 400); a background.
const std::string kThreeList = lines({1, 3, 0, 0, 200, 200, 250, 200, 600, 400, 10, 20, 30});

// Besides the font and pointer, the program needs the one-pixel white.bmp in the uncover folder.
// Its absence is the "Probe" file case below, which ends through the fatal notice.
void copy_program_data(rtt::Harness& h) {
    suite_test::copy_data(h, {"fonts/Tahoma.ttf", "images/pointer.bmp"});
    h.write_file("images/uncover/white.bmp", fixture::bmp(1, 1, fixture::solid(0xFFFFFFFFu)));
}

// The program's start-up in a window, with one picture folder, up to the loaded picture.
class Uncover : public ::testing::Test {
protected:
    // Each test gets a fresh harness with the shared data, and run adds the picture folder.
    void SetUp() override { copy_program_data(h); }

    // The start-up steps run in the order the program takes them, after reset_uncover_state clears
    // the globals a previous test left. The body therefore checks the state just after the folder
    // has loaded. The return value is the harness's result.
    int run(const std::string& list, int pictures, const std::function<void()>& body) {
        write_folder(h, "one", list, pictures);
        return h.run([&] {
            reset_uncover_state();
            init_imports();
            set_graphics_or_window();
            uncover_start_up();
            load_message_font();
            start_timer();
            help_lines = {"N - New picture", "R - Reset"};
            uncover_choose_picture();
            load_uncover();
            body();
        });
    }

    rtt::Harness h;
};

// Calls the press handler directly rather than queueing an event, so the effect is visible as soon
// as this returns. Button 1 is the left button.
void click(int x, int y, int button = 1) {
    rtt::set_mouse(x, y);
    uncover_mouse_down(button);
}

// Pieces are numbered from 1 to n_pieces. "U.." means only piece 1 is uncovered.
std::string visibility() {
    std::string text;
    for (int k = 1; k <= n_pieces; ++k) text += pieces[k].visible ? 'U' : '.';
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(Uncover, LoadsThePiecesCoveredAtTheirCentresAndTheBackground) {
    // The list's last three lines give the background (10, 20, 30). A handle of 50 on a 100-wide
    // piece means each piece's x and y are its centre.
    run(kThreeList, 3, [] {
        EXPECT_EQ(picture_name, "one");
        EXPECT_EQ(picture_path, "images/uncover/one");
        EXPECT_EQ(n_pieces, 3);
        EXPECT_EQ(pieces[2].x, 250);
        EXPECT_EQ(pieces[3].y, 400);
        EXPECT_EQ(visibility(), "...");
        EXPECT_EQ(bg_colour, (rt::Color{10, 20, 30}));
        EXPECT_EQ(rt::image_handle_x(pieces[1].img), 50);
    });
}

namespace {

struct list_case {
    const char* name;
    std::string list;
    int pictures;
    int n_pieces;
    rt::Color background;
};

void PrintTo(const list_case& c, std::ostream* os) { *os << c.name; }

class UncoverList : public Uncover, public ::testing::WithParamInterface<list_case> {};

}  // namespace

// With no pieces there is nothing to uncover, so all_uncovered is already 1 after loading.
TEST_P(UncoverList, CountAndBackground) {
    const list_case& c = GetParam();
    run(c.list, c.pictures, [&] {
        EXPECT_EQ(n_pieces, c.n_pieces);
        EXPECT_EQ(bg_colour, c.background);
        EXPECT_EQ(all_uncovered(), c.n_pieces == 0 ? 1 : 0);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, UncoverList,
    ::testing::Values(
        list_case{"NoColourLines", lines({1, 1, 0, 0, 300, 300}), 1, 1, {0, 0, 77}},
        list_case{"OneEmptyLine", lines({1, 1, 0, 0, 300, 300}) + "\n", 1, 1, {0, 0, 0}},
        list_case{"OnlyRed", lines({1, 1, 0, 0, 300, 300, 99}), 1, 1, {99, 0, 0}},
        list_case{"ProductOfTheFirstTwo", lines({2, 3, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}), 6, 6,
                  {0, 0, 77}},
        list_case{"ZeroPieces", lines({0, 5, 0, 0, 1, 2, 3}), 0, 0, {1, 2, 3}},
        list_case{"NegativeCount", lines({-2, 3, 0, 0}), 0, 0, {0, 0, 77}},
        list_case{"EmptyList", "", 0, 0, {0, 0, 77}},
        list_case{"FortyEight", [] {
                      // 6 × 8 = 48 pieces; piece k stands at (10k, 5k).
                      std::vector<int> v = {6, 8, 0, 0};
                      for (int k = 1; k <= 48; ++k) v.insert(v.end(), {k * 10, k * 5});
                      return lines(v);
                  }(),
                  48, 48, {0, 0, 77}}),
    [](const ::testing::TestParamInfo<list_case>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Uncovering

TEST_F(Uncover, APressUncoversTheFirstPieceInListOrderWithAnOpaquePixelThere) {
    run(kThreeList, 3, [] {
        // (230, 200) is 30 right of piece 1's centre and 20 left of piece 2's, so it lies inside
        // both discs.
        click(230, 200);  // on both discs: piece 1 comes first
        EXPECT_EQ(visibility(), "U..");
        // The press goes to the uncovered piece 1, so piece 2 beneath it stays covered.
        click(230, 200);  // piece 1 is uncovered already and still takes the press
        EXPECT_EQ(visibility(), "U..");
        // 85 from piece 1's centre is outside its 100-pixel picture, and 35 from piece 2's is
        // inside its disc.
        click(285, 200);  // piece 2 alone
        EXPECT_EQ(visibility(), "UU.");
        // 45 from the centre is inside piece 3's picture but outside its radius-40 disc. The black
        // pixel there does not count, so nothing is uncovered.
        click(600 + 45, 400);  // inside piece 3's picture, on its black corner
        click(200, 400);       // on no piece
        EXPECT_EQ(visibility(), "UU.");
        click(600, 400, 2);  // the right button does nothing
        EXPECT_EQ(visibility(), "UU.");
        // Uncovering a piece clears any message.
        message = "hi";
        click(600, 400);
        EXPECT_EQ(message, "");
        EXPECT_EQ(visibility(), "UUU");
        EXPECT_EQ(all_uncovered(), 1);
    });
}

TEST_F(Uncover, DrawsCoveredPiecesUnderTheTemplateThenTheFinalPicture) {
    run(kThreeList, 3, [] {
        draw_uncover();
        // 0xFF0A141E is the list's background (10, 20, 30) showing through where piece 3 is still
        // covered.
        EXPECT_EQ(rt::back_pixel(600, 400), 0xFF0A141Eu);  // the background: piece 3 is covered
        EXPECT_EQ(rt::back_pixel(400, 10), kTemplateInk);
        EXPECT_EQ(rt::back_pixel(0, 300), kGrey);  // the frame round the screen
        EXPECT_EQ(rt::back_pixel(799, 599), kGrey);
        click(200, 200);
        click(285, 200);
        draw_uncover();
        // Piece 2 is drawn after piece 1, so at (230, 200), inside both discs, its colour wins. At
        // (170, 200) only piece 1 is there.
        EXPECT_EQ(rt::back_pixel(230, 200), piece_colour(2));  // later pieces lie on top
        EXPECT_EQ(rt::back_pixel(170, 200), piece_colour(1));
        EXPECT_EQ(rt::back_pixel(600, 400), 0xFF0A141Eu);
        EXPECT_EQ(rt::back_pixel(400, 10), kTemplateInk);
        click(600, 400);  // the last piece
        draw_uncover();
        // Once every piece is uncovered, the final picture replaces the template and the grey
        // frame across the whole screen.
        EXPECT_EQ(rt::back_pixel(400, 10), kFinal);
        EXPECT_EQ(rt::back_pixel(0, 300), kFinal);
        // Drawing leaves the blend mode masked and the colour white for whatever draws next.
        EXPECT_EQ(rt::get_blend(), rt::Blend::Masked);
        EXPECT_EQ(rt::get_color(), (rt::Color{255, 255, 255}));
    });
}

// ---------------------------------------------------------------------------------------------
// Keys

namespace {

struct key_case {
    const char* name;
    int key;
    int help_on;
    const char* visibility;
    bool message;
};

void PrintTo(const key_case& c, std::ostream* os) { *os << c.name; }

class UncoverKey : public Uncover, public ::testing::WithParamInterface<key_case> {};

}  // namespace

// From the key list on, piece 1 uncovered.
TEST_P(UncoverKey, Dispatch) {
    // The key list is switched on before the press so each key's effect on it can be seen.
    const key_case& c = GetParam();
    run(kThreeList, 3, [&] {
        help_on = 1;
        click(200, 200);
        EXPECT_EQ(help_on, 1);  // presses leave the key list alone
        uncover_key(c.key);
        EXPECT_EQ(help_on, c.help_on);
        EXPECT_EQ(visibility(), c.visibility);
        EXPECT_EQ(!message.empty(), c.message) << message;
        draw_uncover();
        // When a key set a message, drawing turns the key list off. Otherwise it keeps the value
        // the key left.
        EXPECT_EQ(help_on, c.message ? 0 : c.help_on);  // any message hides the key list
    });
}

// F1 and H hide the key list, and R also covers every piece again. N with only one folder changes
// nothing, an unknown key does nothing, and X and F12 each set a message.
INSTANTIATE_TEST_SUITE_P(
    Table, UncoverKey,
    ::testing::Values(key_case{"F1", rt::kKeyF1, 0, "U..", false},
                      key_case{"H", 'H', 0, "U..", false},
                      key_case{"Reset", 'R', 0, "...", false},
                      key_case{"NewPictureWithOnlyOne", 'N', 1, "U..", false},
                      key_case{"About", 'X', 1, "U..", true},
                      key_case{"GraphicsInfo", rt::kKeyF12, 1, "U..", true},
                      key_case{"OtherKey", 'A', 1, "U..", false}),
    [](const ::testing::TestParamInfo<key_case>& info) { return std::string(info.param.name); });

TEST_F(Uncover, ResetAfterCompletionBringsBackTheTemplate) {
    // A single piece at (300, 300) with no colour lines, so the background is the default (0, 0,
    // 77).
    run(lines({1, 1, 0, 0, 300, 300}), 1, [] {
        click(300, 300);
        draw_uncover();
        EXPECT_EQ(rt::back_pixel(400, 10), kFinal);
        uncover_key('R');
        draw_uncover();
        EXPECT_EQ(rt::back_pixel(400, 10), kTemplateInk);
        // 0xFF00004D is that default background, visible because the piece is covered again.
        EXPECT_EQ(rt::back_pixel(300, 300), 0xFF00004Du);
    });
}

// ---------------------------------------------------------------------------------------------
// The whole program

TEST(UncoverProgram, ChooseUncoverEverythingThenAnotherPicture) {
    rtt::Harness h;
    copy_program_data(h);
    write_folder(h, "a", kThreeList, 3);
    write_folder(h, "b", lines({1, 1, 0, 0, 400, 300}), 1);
    // Each stage acts at most once per frame, and only on frames with no events still waiting.
    enum { Choosing, Wait, Uncovering, Grid, WaitAgain, Loaded, End } stage = Choosing;
    const std::vector<std::pair<int, int>> presses = {{200, 200}, {285, 200}, {600, 400}};
    size_t next = 0;
    h.on_frame = [&](int) {
        // Waiting until the queue is empty makes each step see the frame after its event has been
        // handled.
        if (rtt::pending_events() > 0) return;
        switch (stage) {
            case Choosing:
                rtt::push_click(100, 100);  // the first thumbnail
                stage = Wait;
                break;
            // The chooser draws one "please wait" frame before the picture loads.
            case Wait:  // the chooser's "please wait"
                stage = Uncovering;
                break;
            case Uncovering:
                EXPECT_EQ(picture_name, "a");
                if (next < presses.size()) {
                    EXPECT_EQ(rt::back_pixel(400, 10), kTemplateInk);
                    EXPECT_EQ(rt::back_pixel(0, 300), kGrey);
                    rtt::push_click(presses[next].first, presses[next].second);
                    ++next;
                    break;
                }
                // The last piece is uncovered: this frame shows the final picture.
                EXPECT_EQ(visibility(), "UUU");
                EXPECT_EQ(rt::back_pixel(400, 10), kFinal);
                EXPECT_EQ(rt::back_pixel(0, 300), kFinal);
                rtt::push_key('N');
                stage = Grid;
                break;
            case Grid:
                // picture_name stays "a" until the chooser clears it, so this stage waits for
                // that.
                if (!picture_name.empty()) break;  // the chooser's first "please wait"
                rtt::push_click(400, 100);       // the second thumbnail
                stage = WaitAgain;
                break;
            case WaitAgain:
                stage = Loaded;
                break;
            case Loaded:
                stage = End;
                EXPECT_EQ(picture_name, "b");
                EXPECT_EQ(n_pieces, 1);
                EXPECT_EQ(visibility(), ".");
                EXPECT_EQ(rt::back_pixel(400, 10), kTemplateInk);
                // Folder b's single piece sits at (400, 300) and is covered, so the default
                // background shows there.
                EXPECT_EQ(rt::back_pixel(400, 300), 0xFF00004Du);
                rtt::push_key(rt::kKeyEscape);
                break;
            case End: break;
        }
    };
    // Escape ends the main loop, and uncover_main returns 0.
    EXPECT_EQ(h.run(uncover_main), 0);
    EXPECT_EQ(stage, End);
    EXPECT_EQ(rtt::window_title(), "Uncover");
    EXPECT_EQ(version, "1.4");
    EXPECT_TRUE(rtt::sounds_played().empty());
}

TEST(UncoverProgram, WindowCloseEndsTheProgram) {
    rtt::Harness h;
    copy_program_data(h);
    write_folder(h, "a", kThreeList, 3);
    // Closing the window on frame 3 must also let uncover_main return 0.
    h.on_frame = [](int frame) {
        if (frame == 3) rtt::push_close();
    };
    EXPECT_EQ(h.run(uncover_main), 0);
}

// ---------------------------------------------------------------------------------------------
// Missing and broken files

namespace {

using suite_test::FileCase;

class UncoverFiles : public suite_test::FileCaseTest {};

// A piece list of its own in place of folder a's.
std::function<void(rtt::Harness&)> piece_list(const std::string& text) {
    // The replacement piece list is written over folder a's.
    return [text](rtt::Harness& h) { h.write_file("images/uncover/a/pieces.txt", text); };
}

}  // namespace

// Each case breaks folder a's data in its own way and expects the program to end through the fatal
// notice, showing the given text where one is set.
TEST_P(UncoverFiles, EndsThroughTheFatalNotice) {
    suite_test::expect_fatal_notice(
        GetParam(),
        [](rtt::Harness& h) {
            copy_program_data(h);
            write_folder(h, "a", kThreeList, 3);
        },
        uncover_main);
}

// The last two cases break only the count. 7 × 7 = 49 exceeds the 48 pieces FortyEight loads, and
// 99999999999 is beyond an int.
INSTANTIATE_TEST_SUITE_P(
    Table, UncoverFiles,
    ::testing::Values(
        FileCase{.name = "PieceList", .path = "images/uncover/a/pieces.txt", .notice = "Unable to find a jigsaw"},
        FileCase{.name = "NoFolder", .path = "images/uncover/a", .notice = "Unable to find a picture"},
        FileCase{.name = "Probe", .path = "images/uncover/white.bmp"},
        FileCase{.name = "Template", .path = "images/uncover/a/template.png"},
        FileCase{.name = "Final", .path = "images/uncover/a/final.png", .bytes = "\x89PNG\r\n\x1a\n bad"},
        FileCase{.name = "Piece", .path = "images/uncover/a/3.bmp"},
        FileCase{.name = "MoreThanFortyEight", .notice = "Unable to find a jigsaw",
                 .arrange = piece_list(lines({7, 7, 0, 0}))},
        FileCase{.name = "HugeCounts", .notice = "Unable to find a jigsaw",
                 .arrange = piece_list("99999999999\n99999999999\n0\n0\n")}),
    suite_test::file_case_name);

// ---------------------------------------------------------------------------------------------
// The default data set

TEST(UncoverData, EveryFolderLoadsAndItsPiecesCoverTheWholeScreen) {
    rtt::Harness h;
    // Uses the shipped picture folders rather than the fixtures above.
    h.copy_data("images/uncover");
    h.run([] {
        reset_uncover_state();
        init_imports();
        set_graphics_or_window();
        uncover_start_up();
        const std::vector<std::pair<std::string, int>> folders = {
            {"garden", 6}, {"night", 9}, {"pond", 12}, {"toys", 16}};
        for (const auto& [name, count] : folders) {
            // Setting the name directly skips the chooser, and load_uncover then reads that
            // folder.
            picture_name = name;
            load_uncover();
            EXPECT_EQ(n_pieces, count) << name;
            EXPECT_EQ(rt::image_width(img_final), 800) << name;
            // Every pixel of the screen belongs to a piece: none shows the magenta background.
            rt::set_cls_color(255, 0, 255);
            rt::cls();
            for (int k = 1; k <= n_pieces; ++k) rt::draw_image(pieces[k].img, pieces[k].x, pieces[k].y);
            int holes = 0;
            for (uint32_t px : rtt::back_buffer())
                if (px == 0xFFFF00FFu) ++holes;
            EXPECT_EQ(holes, 0) << name;
            // A press on a piece's centre uncovers a piece.
            rtt::set_mouse(pieces[1].x, pieces[1].y);
            EXPECT_NE(uncover_piece_under_mouse(), 0) << name;
        }
        // Each load sets bg_colour, so after the loop it holds the one from toys, the last folder.
        EXPECT_EQ(bg_colour, (rt::Color{70, 110, 170}));  // the last folder's own background
    });
}

// A letters jigsaw in a fixture folder: the framework's data copied from the default data set, and
// pictures of our own whose twelve pieces are 128 by 128 pictures with a black (transparent)
// margin of 10 pixels round a 108 by 108 coloured middle, so that the pieces at home tile the
// board in three rows of four. The template is a white line across the board at y 128; the seven
// flash frames are 16 by 16 white squares.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "framework.h"
#include "picture_files.h"
#include "program_test.h"
#include "quillo.h"
#include "rt_test.h"

namespace letters_test {

constexpr int kPiece = 128, kMargin = 10;

inline uint32_t piece_colour(int k) {
    return 0xFF000000u | (uint32_t(20 * k) << 16) | (uint32_t(250 - 20 * k) << 8) | 0x60u;
}

// Home offset of piece k from the board's corner.
inline int home_dx(int k) { return 64 + 128 * ((k - 1) % 4); }
inline int home_dy(int k) { return 64 + 128 * ((k - 1) / 4); }

inline std::string picture_dir(const std::string& name) { return "images/tavi_AL/" + name + "/"; }

inline void write_piece(rt::test::Harness& h, const std::string& name, int k,
                        const std::string& ext) {
    const uint32_t colour = piece_colour(k);
    auto px = [colour](int x, int y) {
        const bool inside = x >= kMargin && y >= kMargin && x < kPiece - kMargin && y < kPiece - kMargin;
        return inside ? colour : 0xFF000000u;
    };
    const std::string path = picture_dir(name) + std::to_string(k) + ext;
    h.write_file(path, ext == ".bmp" ? fixture::bmp(kPiece, kPiece, px) : fixture::png(kPiece, kPiece, px));
}

// The piece list of the homes above, its first four lines as given.
inline std::string piece_list_text(const std::string& head = "3\n4\n0\n0\n") {
    std::string list = head;
    for (int k = 1; k <= 12; ++k) list += std::to_string(home_dx(k)) + "\n" + std::to_string(home_dy(k)) + "\n";
    return list;
}

// "images/tavi_AL/<name>/": thumbnail, piece list, the twelve pieces and the template.
inline void write_picture(rt::test::Harness& h, const std::string& name, const std::string& ext = ".bmp") {
    const std::string dir = picture_dir(name);
    h.write_file(dir + "tn.png", fixture::png(256, 192, fixture::solid(0xFF336699u)));
    h.write_file(dir + "pieces.txt", piece_list_text());
    for (int k = 1; k <= 12; ++k) write_piece(h, name, k, ext);
    h.write_file(dir + "template.bmp", fixture::bmp(512, 384, [](int, int y) {
                     return y == 128 || y == 129 ? 0xFFFFFFFFu : 0xFF000000u;
                 }));
}

inline void write_flash_frames(rt::test::Harness& h) {
    for (int k = 1; k <= 7; ++k)
        h.write_file(flash_frame_path(k), fixture::png(16, 16, fixture::solid(0xFFFFFFFFu)));
}

// The framework's files: fonts, pointer, probe, button pictures and sounds.
inline void copy_framework_data(rt::test::Harness& h) {
    for (const char* path :
         {"fonts", "sounds", "images/pointer.bmp", "images/white.bmp", "images/button.png",
          "images/button_right.png", "images/button50.png", "images/button50_right.png",
          "images/button30.png", "images/button30_right.png"})
        h.copy_data(path);
}

inline void remove_file(rt::test::Harness& h, const std::string& rel) {
    std::remove((h.dir() + rel).c_str());
}

class Letters : public ::testing::Test {
protected:
    rt::test::Harness h;

    void SetUp() override {
        copy_framework_data(h);
        write_flash_frames(h);
        h.frame_limit = 100000;
    }

    // Runs the start-up with one picture "one" (taken without a grid), then body.
    int start(const std::function<void()>& body) {
        write_picture(h, "one");
        return h.run([&] {
            letters_start_up();
            body();
        });
    }
};

// A left click at (x, y) as the loop handles it (without waiting for the event).
inline void click_at(int x, int y) {
    rt::test::set_mouse(x, y);
    letters_mouse_down(1);
}

// A click on piece k's tray letter.
inline void click_letter(int k) { click_at(pieces[k].lx, pieces[k].ly); }

inline bool near(uint32_t a, uint32_t b, int tolerance = 3) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// A colour mixed as the alpha blend draws a at alpha over b.
inline uint32_t mix(uint32_t a, uint32_t b, double alpha) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double v = alpha * ((a >> shift) & 0xFF) + (1 - alpha) * ((b >> shift) & 0xFF);
        out |= uint32_t(int(v + 0.5)) << shift;
    }
    return out;
}

constexpr uint32_t kBoardGrey = 0xFF646464u;

}  // namespace letters_test

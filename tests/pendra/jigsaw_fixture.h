// A picture jigsaw in a fixture folder: the program's data copied from the default data set, and
// puzzles of our own whose pieces are 100 by 80 pictures with a black (transparent) margin of 10
// pixels around an 80 by 60 coloured middle, so that pieces at home tile the board exactly.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "framework.h"
#include "pendra.h"
#include "picture_files.h"
#include "program_test.h"
#include "rt_test.h"

namespace jigsaw_test {

constexpr int kPieceW = 100, kPieceH = 80, kMargin = 10;

inline uint32_t piece_colour(int k) {
    return 0xFF000000u | (uint32_t(20 * k) << 16) | (uint32_t(255 - 20 * k) << 8) | 0x60u;
}

// Home offset from the board's corner of the piece in row r, column c.
inline int home_x(int c) { return 40 + (c - 1) * 80; }
inline int home_y(int r) { return 30 + (r - 1) * 60; }

inline std::string count(int v) { return std::to_string(v) + "\n"; }

// Piece k of puzzle name, with extension ext.
inline void write_piece(rt::test::Harness& h, const std::string& name, int k,
                        const std::string& ext) {
    const uint32_t colour = piece_colour(k);
    auto px = [colour](int x, int y) {
        const bool inside =
            x >= kMargin && y >= kMargin && x < kPieceW - kMargin && y < kPieceH - kMargin;
        return inside ? colour : 0xFF000000u;
    };
    const std::string path = "jigsaw/" + name + "/" + std::to_string(k) + ext;
    h.write_file(path, ext == ".bmp" ? fixture::bmp(kPieceW, kPieceH, px)
                                     : fixture::png(kPieceW, kPieceH, px));
}

// "jigsaw/<name>/" with its thumbnail, pieces.txt (rows and cols as given, then tail after the
// pairs) and the piece pictures with extension ext.
inline void write_puzzle(rt::test::Harness& h, const std::string& name, int rows, int cols,
                         const std::string& ext = ".bmp", const std::string& tail = "") {
    const std::string dir = "jigsaw/" + name + "/";
    h.write_file(dir + "tn.png", fixture::png(264, 198, fixture::solid(0xFF336699u)));
    std::string list = count(rows) + count(cols) + "0\n0\n";
    for (int r = 1; r <= std::max(rows, 0); ++r)
        for (int c = 1; c <= std::max(cols, 0); ++c) list += count(home_x(c)) + count(home_y(r));
    h.write_file(dir + "pieces.txt", list + tail);
    for (int k = 1; k <= std::max(rows, 0) * std::max(cols, 0); ++k) write_piece(h, name, k, ext);
}

// The program's own data: fonts, pictures and sounds of the default data set.
inline void copy_program_data(rt::test::Harness& h) {
    for (const char* path : {"fonts", "images", "sounds"}) h.copy_data(path);
}

class Jigsaw : public ::testing::Test {
protected:
    rt::test::Harness h;

    void SetUp() override { copy_program_data(h); }

    void write_puzzle(const std::string& name, int rows, int cols, const std::string& ext = ".bmp",
                      const std::string& tail = "") {
        jigsaw_test::write_puzzle(h, name, rows, cols, ext, tail);
    }

    // Runs the program's start-up (one puzzle is taken without a grid), then body.
    int start(const std::function<void()>& body) {
        return h.run([&] {
            jigsaw_start_up();
            body();
        });
    }
};

// Puts piece k's centre at its home moved by (dx, dy).
inline void put_near_home(int k, int dx, int dy) {
    pieces[k].x = pieces[k].x0 + dx;
    pieces[k].y = pieces[k].y0 + dy;
}

// A left click at (x, y) as the loop handles it (without waiting for the event).
inline void click_at(int x, int y) {
    rt::test::set_mouse(x, y);
    jigsaw_mouse_down(1);
    jigsaw_after_event();
}

// Picks piece k up by its centre and drops it with its centre at (x, y).
inline void carry(int k, int x, int y) {
    click_at(pieces[k].x, pieces[k].y);
    ASSERT_EQ(drag_piece, k);
    rt::test::set_mouse(x, y);
    jigsaw_after_event();
    click_at(x, y);
}

inline int count_sounds(const std::string& path) {
    const auto& played = rt::test::sounds_played();
    return int(std::count(played.begin(), played.end(), path));
}

inline bool near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

}  // namespace jigsaw_test

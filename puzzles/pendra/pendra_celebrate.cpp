// The picture jigsaw's reward: the music, a fresh shuffle onto the slots, the glide of every piece
// to its home, the frame around the finished picture and the three end buttons.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework.h"
#include "pendra.h"

piece_anim_type anims[max_pieces + 1];
int anim_steps;
rt::SoundRef music;
rt::Channel music_channel;
double music_volume;

void reset_celebration_state() {
    std::fill(std::begin(anims), std::end(anims), piece_anim_type{});
    anim_steps = 200;
    music = nullptr;
    music_channel = rt::Channel{};
    music_volume = 1.0;
}

namespace {
constexpr const char* kMusic = "sounds/music.ogg";
}

// ---------------------------------------------------------------------------------------------
// When the loop celebrates

bool celebration_due() { return puzzle_solved() != 0 && sparkles.empty() && won == 0; }

void run_celebration() {
    help_on = 0;
    picture.visible = 0;
    celebrate();
    won = 1;
    if (several_jigsaws == 1) btn_green.visible = 1;
    btn_gold.visible = 1;
    btn_blue.visible = 1;
}

void celebrate() {
    // Without its music file the celebration runs silently.
    if (!music) music = rt::load_sound(kMusic, false);
    if (music && (!music_channel.valid() || !rt::channel_playing(music_channel)))
        music_channel = rt::play_sound(music);
    if (music_channel.valid()) rt::set_channel_volume(music_channel, music_volume);
    place_all_home();
    load_jigsaw();
    solve_puzzle();
    place_all_home();
}

void solve_puzzle() {
    tween_pieces_home();
    place_all_home();
}

void place_all_home() {
    for (int i = 1; i <= n_pieces; ++i) {
        pieces[i].x = pieces[i].x0;
        pieces[i].y = pieces[i].y0;
        pieces[i].gp = 1;
    }
}

// ---------------------------------------------------------------------------------------------
// The glide

void tween_pieces_home() {
    for (int i = 1; i <= n_pieces; ++i) {
        piece_anim_type& a = anims[i];
        a.anim = 1;
        a.x1 = float(pieces[i].x);
        a.y1 = float(pieces[i].y);
        a.x2 = float(pieces[i].x0);
        a.y2 = float(pieces[i].y0);
        a.dx = (a.x2 - a.x1) / float(anim_steps);
        a.dy = (a.y2 - a.y1) / float(anim_steps);
    }
    for (;;) {
        const int t0 = rt::millisecs();
        if (interrupted() != 0) {
            stop_music();
            return;
        }
        const bool moving = glide_step();
        // Paced to about 50 frames a second; the wait sleeps a millisecond at a time.
        for (;;) {
            const int now = rt::millisecs();
            if (now - t0 > 20 || now < t0) break;
            rt::delay(1);
        }
        if (!moving) return;
    }
}

bool glide_step() {
    bool moving = false;
    for (int i = 1; i <= n_pieces; ++i) {
        piece_anim_type& a = anims[i];
        if (a.anim != 1) continue;
        moving = true;
        a.x1 += a.dx;
        a.y1 += a.dy;
        pieces[i].x = int(a.x1);
        pieces[i].y = int(a.y1);
        // Far from the screen the steps add up with rounding errors of more than a pixel, so a
        // piece may pass its home without coming within a pixel of it: there it stops as well.
        const bool passed = (a.x2 - a.x1) * a.dx <= 0 && (a.y2 - a.y1) * a.dy <= 0;
        if ((std::fabs(a.x1 - a.x2) < 1 && std::fabs(a.y1 - a.y2) < 1) || passed) {
            a.anim = 0;
            pieces[i].x = int(a.x2);
            pieces[i].y = int(a.y2);
        }
    }
    draw_jigsaw();
    rt::flip();
    return moving;
}

void stop_music() {
    if (music_channel.valid() && rt::channel_playing(music_channel)) rt::stop_channel(music_channel);
}

// ---------------------------------------------------------------------------------------------
// End buttons

void setup_end_buttons() {
    const int w = rt::graphics_width();
    const int h = rt::graphics_height();
    jigsaw_path = "jigsaw/" + jigsaw_name;
    auto make = [](img_type& button, const std::string& path) {
        button = img_type{};
        button.img = rt::load_image(path, rt::kMasked);
        if (!button.img) jigsaw_fatal_message("Can't find " + path);
    };
    make(btn_gold, "images/gold.png");
    const int s = rt::image_width(btn_gold.img);
    btn_gold.x = w - s - 10;
    btn_gold.y = h - s - 10;
    make(btn_green, "images/green.png");
    btn_green.x = w - s - 10;
    btn_green.y = 10;
    make(btn_blue, "images/blue.png");
    btn_blue.x = 10;
    btn_blue.y = h - s - 10;
}

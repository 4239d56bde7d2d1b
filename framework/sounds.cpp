// The eight shared feedback sounds, each loaded on its first use and kept for the whole run.
#include <string>

#include "framework.h"

namespace {

rt::SoundRef click_sound, chimes_sound, beep_sound, magic_sound, bounce_sound, ping_sound,
    fail_sound, glass_sound;

// Plays the sound on a new channel, loading it first when it has not been loaded yet.
void play_shared(rt::SoundRef& sound, const std::string& path) {
    if (!sound) sound = rt::load_sound(path, false);
    if (!sound) fatal_message("Can't find " + path);
    rt::play_sound(sound);
}

}  // namespace

void reset_sounds() {
    for (rt::SoundRef* sound : {&click_sound, &chimes_sound, &beep_sound, &magic_sound,
                                &bounce_sound, &ping_sound, &fail_sound, &glass_sound}) {
        *sound = nullptr;
    }
}

void play_click() { play_shared(click_sound, "sounds/click.wav"); }
void play_chimes() { play_shared(chimes_sound, "sounds/chimes.wav"); }
void play_beep() { play_shared(beep_sound, "sounds/beep.wav"); }
void play_magic() { play_shared(magic_sound, "sounds/magic.wav"); }
void play_bounce() { play_shared(bounce_sound, "sounds/bounce.wav"); }
void play_ping() { play_shared(ping_sound, "sounds/ping.wav"); }
void play_fail() { play_shared(fail_sound, "sounds/fail.wav"); }
void play_glass() { play_shared(glass_sound, "sounds/glass.wav"); }

// Sounds and channels over SDL_mixer.
//
// SDL_mixer hands out channel numbers again as soon as a sound ends, so a Channel carries the
// generation of its channel: the generation moves on when a sound is started on the channel and
// when the mixer reports the channel finished (on the audio thread), and a handle whose
// generation is no longer the channel's answers "not playing" and is ignored.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>

#include "internal.h"

namespace rt {

class Sound {
public:
    Sound(Mix_Chunk* chunk, std::string path, bool loop)
        : chunk_(chunk), path_(std::move(path)), loop_(loop) {}
    ~Sound() { Mix_FreeChunk(chunk_); }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    Mix_Chunk* chunk() const { return chunk_; }
    const std::string& path() const { return path_; }
    bool loop() const { return loop_; }

private:
    Mix_Chunk* chunk_;
    std::string path_;
    bool loop_;
};

namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

std::array<std::atomic<uint32_t>, kMaxChannels> generations{};
int channels = 0;
// The sound last started on each channel: a playing sound stays loaded even when the program
// has let go of it (program thread only).
std::array<SoundRef, kMaxChannels> playing_sounds;
bool audio_open = false;

void channel_finished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) generations[channel].fetch_add(1);
}

bool try_open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The channel of a handle while the handle is still the channel's latest; -1 otherwise.
int live(const Channel& ch) {
    if (!audio_open || ch.index < 0 || ch.index >= channels) return -1;
    if (generations[ch.index].load() != ch.generation) return -1;
    return ch.index;
}

}  // namespace

namespace detail {

// With no usable audio device the dummy driver takes over, so that sounds still load and play
// silently.
void open_audio() {
    if (audio_open) return;
    if (!try_open()) {
        std::fprintf(stderr, "no audio device (%s); sounds play silently\n", Mix_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!try_open()) {
            std::fprintf(stderr, "cannot start sound: %s\n", Mix_GetError());
            return;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    audio_open = true;
    channels = Mix_AllocateChannels(kStartChannels);
    Mix_ChannelFinished(channel_finished);
}

void close_audio() {
    if (!audio_open) return;
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_open = false;
    for (auto& snd : playing_sounds) snd.reset();
    // Handles of this run must not match channels of the next one.
    for (auto& g : generations) g.fetch_add(1);
    channels = 0;
}

}  // namespace detail

SoundRef load_sound(const std::string& path, bool loop) {
    init();
    if (!audio_open) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return nullptr;
    return std::make_shared<Sound>(chunk, path, loop);
}

Channel play_sound(const SoundRef& snd) {
    if (!snd || !audio_open) return Channel{};
    int ch = Mix_PlayChannel(-1, snd->chunk(), snd->loop() ? -1 : 0);
    if (ch < 0 && channels < kMaxChannels) {
        // Every channel busy: take more.
        channels = Mix_AllocateChannels(std::min(kMaxChannels, channels * 2));
        ch = Mix_PlayChannel(-1, snd->chunk(), snd->loop() ? -1 : 0);
    }
    if (ch < 0 || ch >= kMaxChannels) return Channel{};
    Mix_Volume(ch, MIX_MAX_VOLUME);  // a reused channel keeps the volume it was last given
    playing_sounds[ch] = snd;
    detail::sound_played(snd->path());
    uint32_t generation = generations[ch].fetch_add(1) + 1;
    return Channel{ch, generation};
}

void stop_channel(const Channel& ch) {
    int c = live(ch);
    if (c >= 0) Mix_HaltChannel(c);
}

void pause_channel(const Channel& ch) {
    int c = live(ch);
    if (c >= 0) Mix_Pause(c);
}

void resume_channel(const Channel& ch) {
    int c = live(ch);
    if (c >= 0) Mix_Resume(c);
}

void set_channel_volume(const Channel& ch, double volume) {
    int c = live(ch);
    if (c < 0) return;
    volume = std::clamp(volume, 0.0, 1.0);
    Mix_Volume(c, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5));
}

bool channel_playing(const Channel& ch) {
    int c = live(ch);
    return c >= 0 && Mix_Playing(c) != 0;
}

}  // namespace rt

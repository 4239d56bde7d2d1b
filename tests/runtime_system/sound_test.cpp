// Sounds with no audio device: loading, playing, channel handles and the mixer's reuse of
// channel numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "rt.h"
#include "rt_test.h"
#ifdef HAVE_DATAGEN
#include "gen.h"
#endif

namespace {

namespace t = rt::test;

// A mono 16-bit PCM WAV of the given length.
std::string wav(int ms, int rate = 22050) {
    // Sample count is rate*ms/1000, so 5000 ms at 22050 Hz gives 110,250 samples, or 220,500
    // bytes. The header declares PCM format 1, one channel, a byte rate of rate*2, a block of 2
    // and 16 bits. The RIFF size is 36 plus the data size.
    int samples = rate * ms / 1000;
    std::string pcm;
    for (int i = 0; i < samples; ++i) {
        auto v = static_cast<int16_t>(8000 * std::sin(i * 0.1));
        pcm.append(reinterpret_cast<const char*>(&v), 2);
    }
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + u32(static_cast<uint32_t>(36 + pcm.size())) + "WAVEfmt " + u32(16) + u16(1) +
           u16(1) + u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate * 2)) +
           u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(pcm.size())) + pcm;
}

class Sounds : public ::testing::Test {
protected:
    // The sound files are written before rt::init, into a harness that was already built with the
    // fixture.
    void SetUp() override {
        h.write_file("sounds/long.wav", wav(5000));
        h.write_file("sounds/other.wav", wav(4000));
        rt::init();
    }
    t::Harness h;
};

// Each bad input gives nullptr: a missing path, an empty file, plain text, a WAV cut to its first
// 30 bytes, and a folder named like a WAV. Playing nullptr gives an invalid channel.
TEST_F(Sounds, MissingOrUnreadableFilesGiveNoSound) {
    h.write_file("sounds/empty.wav", "");
    h.write_file("sounds/garbage.wav", "this is not a sound file at all, only text\n");
    h.write_file("sounds/cut.wav", wav(500).substr(0, 30));
    h.write_file("sounds/folder.wav/x", "");
    for (const char* path : {"sounds/none.wav", "sounds/empty.wav", "sounds/garbage.wav",
                             "sounds/cut.wav", "sounds/folder.wav"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(rt::load_sound(path), nullptr);
    }
    EXPECT_FALSE(rt::play_sound(nullptr).valid());
}

// Loading and playing work with no audio device. The channel reports playing until it is stopped,
// and the play is recorded by its path.
TEST_F(Sounds, LoadsAndPlaysWithNoAudioDevice) {
    rt::SoundRef snd = rt::load_sound("sounds/long.wav");
    ASSERT_NE(snd, nullptr);
    rt::Channel ch = rt::play_sound(snd);
    ASSERT_TRUE(ch.valid());
    EXPECT_TRUE(rt::channel_playing(ch));
    rt::stop_channel(ch);
    EXPECT_FALSE(rt::channel_playing(ch));
    EXPECT_EQ(t::sounds_played(), (std::vector<std::string>{"sounds/long.wav"}));
}

TEST_F(Sounds, PausedChannelCountsAsPlayingUntilStopped) {
    // A paused channel still reports playing. Only stop_channel ends it.
    rt::Channel ch = rt::play_sound(rt::load_sound("sounds/long.wav", true));
    rt::pause_channel(ch);
    EXPECT_TRUE(rt::channel_playing(ch));
    rt::resume_channel(ch);
    rt::set_channel_volume(ch, 0.25);
    EXPECT_TRUE(rt::channel_playing(ch));
    rt::stop_channel(ch);
    EXPECT_FALSE(rt::channel_playing(ch));
}

TEST_F(Sounds, OldHandleIgnoresTheNextSoundOnItsChannelNumber) {
    // After the stop, the next play gets the same index. The old handle still reports not playing,
    // and stop, pause and resume on it leave the new sound alone.
    rt::SoundRef a = rt::load_sound("sounds/long.wav");
    rt::SoundRef b = rt::load_sound("sounds/other.wav");
    rt::Channel first = rt::play_sound(a);
    rt::stop_channel(first);
    rt::Channel second = rt::play_sound(b);
    ASSERT_EQ(second.index, first.index);  // the mixer hands out the lowest free channel
    EXPECT_FALSE(rt::channel_playing(first));
    EXPECT_TRUE(rt::channel_playing(second));
    rt::stop_channel(first);
    rt::pause_channel(first);
    EXPECT_TRUE(rt::channel_playing(second));
    rt::resume_channel(first);
    rt::stop_channel(second);
    EXPECT_FALSE(rt::channel_playing(second));
}

TEST_F(Sounds, EachPlayTakesANewChannelBeyondThirtyTwo) {
    // All 40 plays are playing at once on distinct indexes.
    rt::SoundRef snd = rt::load_sound("sounds/long.wav");
    std::vector<rt::Channel> channels;
    for (int i = 0; i < 40; ++i) channels.push_back(rt::play_sound(snd));
    for (size_t i = 0; i < channels.size(); ++i) {
        ASSERT_TRUE(rt::channel_playing(channels[i])) << i;
        for (size_t j = 0; j < i; ++j) ASSERT_NE(channels[i].index, channels[j].index);
    }
    EXPECT_EQ(t::sounds_played().size(), 40u);
}

TEST_F(Sounds, DefaultHandleIsNoChannel) {
    // A default-built channel is invalid. Asking about it, stopping it and setting its volume all
    // return without throwing.
    rt::Channel none;
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(rt::channel_playing(none));
    rt::stop_channel(none);
    rt::set_channel_volume(none, 1.0);
}

#ifdef HAVE_DATAGEN
TEST_F(Sounds, OggVorbisLoadsAndLoops) {
    // 44100/5 = 8820 samples, a fifth of a second at 44100 Hz. gen::save_ogg writes the file into
    // the fixture folder, and the test is built only when HAVE_DATAGEN is defined.
    std::vector<float> samples(44100 / 5);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(i * 0.05f);
    ASSERT_TRUE(gen::save_ogg(h.dir() + "sounds/music.ogg", samples));
    rt::SoundRef snd = rt::load_sound("sounds/music.ogg", true);
    ASSERT_NE(snd, nullptr);
    rt::Channel ch = rt::play_sound(snd);
    EXPECT_TRUE(rt::channel_playing(ch));
}
#endif

}  // namespace

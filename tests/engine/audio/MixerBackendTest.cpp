// The SDL_mixer output on SDL's dummy driver: a real device thread mixing into nothing.

#include "engine/audio/MixerBackend.h"

#include "SoundFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>

using engine::EffectParams;
using engine::EffectState;
using engine::MixerBackend;
using engine::MusicState;

namespace {

// A looping effect holds its channel until it is stopped, so the state checks below do not race
// against the device thread reaching the end of the sound.
const EffectParams LOOP{.loop = true};
const EffectParams ONCE{};

class MixerBackendTest : public testing::Test {
protected:
    // ASSERT_TRUE needs a function that returns void, so a failed open is only recorded here and a
    // null pointer comes back. Callers therefore assert on the result before they use it.
    std::unique_ptr<MixerBackend> open(int channels = 32)
    {
        std::string error;
        auto mixer = MixerBackend::open({.channels = channels}, &error);
        EXPECT_TRUE(mixer) << error;
        return mixer;
    }

    // Must stay declared before tone: members are initialised in declaration order, and tone
    // writes its file into this folder.
    audiotest::ScratchDir dir;
    // 4800 frames at 48000 Hz last 0.1 s.
    std::string tone = audiotest::writeWav(dir.file("tone.wav"), 4800);
};

TEST_F(MixerBackendTest, opens_the_device_in_the_asked_format)
{
    auto mixer = open();
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->deviceFrequency(), 48000);
    EXPECT_EQ(mixer->deviceChannels(), 2);
    EXPECT_EQ(mixer->allocatedChannels(), 32);
}

TEST_F(MixerBackendTest, a_second_output_cannot_open_while_one_is_open)
{
    auto first = open();
    ASSERT_TRUE(first);
    std::string error;
    EXPECT_FALSE(MixerBackend::open(&error));
    EXPECT_FALSE(error.empty());

    // Destroying the first output releases the device; while it is held, the open below would fail
    // like the one above.
    first.reset();
    EXPECT_TRUE(MixerBackend::open());
}

TEST_F(MixerBackendTest, plays_pauses_resumes_and_stops_by_id)
{
    auto mixer = open();
    ASSERT_TRUE(mixer);
    ASSERT_TRUE(mixer->playEffect(7, tone, LOOP));
    // Kept in a local because channelOf gives -1 once the effect is stopped, and the last check
    // still has to ask SDL_mixer about this very channel.
    int channel = mixer->channelOf(7);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_EQ(mixer->effectState(7), EffectState::Playing);
    EXPECT_TRUE(mixer->isEffectLooping(7));

    mixer->pauseEffect(7);
    EXPECT_EQ(mixer->effectState(7), EffectState::Paused);
    mixer->resumeEffect(7);
    EXPECT_EQ(mixer->effectState(7), EffectState::Playing);

    mixer->stopEffect(7);
    EXPECT_EQ(mixer->effectState(7), EffectState::Gone);
    EXPECT_EQ(mixer->channelOf(7), -1);
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(MixerBackendTest, all_effects_pause_resume_and_stop_together)
{
    auto mixer = open();
    ASSERT_TRUE(mixer);
    ASSERT_TRUE(mixer->playEffect(1, tone, LOOP));
    ASSERT_TRUE(mixer->playEffect(2, tone, LOOP));
    // Distinct channels matter here: if both ids shared one, the checks on the second would prove
    // nothing about the calls that act on all effects.
    EXPECT_NE(mixer->channelOf(1), mixer->channelOf(2));

    mixer->pauseAllEffects();
    EXPECT_EQ(mixer->effectState(1), EffectState::Paused);
    EXPECT_EQ(mixer->effectState(2), EffectState::Paused);
    mixer->resumeAllEffects();
    EXPECT_EQ(mixer->effectState(1), EffectState::Playing);
    EXPECT_EQ(mixer->effectState(2), EffectState::Playing);
    mixer->stopAllEffects();
    EXPECT_EQ(mixer->effectState(1), EffectState::Gone);
    EXPECT_EQ(mixer->effectState(2), EffectState::Gone);
    // With -1 Mix_Playing counts the busy channels of the whole mixer, so 0 also rules out a
    // channel that plays on without an id.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerBackendTest, a_stopped_id_does_not_reach_the_next_sound_on_its_channel)
{
    // A single channel forces the second effect onto the one the first has just left, which the
    // ASSERT_EQ below confirms.
    auto mixer = open(1);
    ASSERT_TRUE(mixer);
    ASSERT_TRUE(mixer->playEffect(1, tone, LOOP));
    int channel = mixer->channelOf(1);
    mixer->stopEffect(1);

    ASSERT_TRUE(mixer->playEffect(2, tone, LOOP));
    ASSERT_EQ(mixer->channelOf(2), channel);
    // Id 1 is stale by now. A backend that still mapped it to its old channel would pause or stop
    // effect 2 here.
    mixer->pauseEffect(1);
    mixer->stopEffect(1);
    EXPECT_EQ(mixer->effectState(2), EffectState::Playing);
    EXPECT_TRUE(Mix_Playing(channel));
}

// The one test that waits for the device thread: a 5 ms effect has to end by itself for
// its channel to be reported free from the audio thread. The deadline only bounds a hang.
TEST_F(MixerBackendTest, a_finished_id_does_not_reach_the_next_sound_on_its_channel)
{
    auto mixer = open(1);
    ASSERT_TRUE(mixer);
    std::string blip = audiotest::writeWav(dir.file("blip.wav"), 240);
    ASSERT_TRUE(mixer->playEffect(1, blip, ONCE));
    // Polls with at least 1 ms between looks, so a hang gives up after 10000 rounds, roughly ten
    // seconds or a little more. The assertion after the loop tells a finished effect from an
    // expired wait.
    for (int waited = 0; mixer->effectState(1) != EffectState::Gone && waited < 10000; ++waited)
        SDL_Delay(1);
    ASSERT_EQ(mixer->effectState(1), EffectState::Gone);

    ASSERT_TRUE(mixer->playEffect(2, tone, LOOP));
    // The only channel is number 0, so getting it again shows that the finished effect gave it
    // back.
    EXPECT_EQ(mixer->channelOf(2), 0);
    mixer->pauseEffect(1);
    mixer->stopEffect(1);
    EXPECT_EQ(mixer->effectState(2), EffectState::Playing);
}

TEST_F(MixerBackendTest, grows_its_channels_when_all_are_busy)
{
    // Two channels for three looping effects: none ends by itself, so the third can play only if
    // the mixer allocates more. The first two must survive that growth, hence the state check on
    // the three ids.
    auto mixer = open(2);
    ASSERT_TRUE(mixer);
    for (unsigned id = 1; id <= 3; ++id)
        ASSERT_TRUE(mixer->playEffect(id, tone, LOOP));
    EXPECT_GE(mixer->allocatedChannels(), 3);
    EXPECT_EQ(Mix_Playing(-1), 3);
    for (unsigned id = 1; id <= 3; ++id)
        EXPECT_EQ(mixer->effectState(id), EffectState::Playing);
}

TEST_F(MixerBackendTest, an_unreadable_effect_fails_once_on_stderr_and_plays_nothing)
{
    auto mixer = open();
    ASSERT_TRUE(mixer);
    std::string missing = dir.file("missing.ogg");
    // The capture spans three attempts on one path, two plays and a preload. Counting newlines
    // then shows that the failure is reported the first time and stays silent afterwards.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(mixer->playEffect(1, missing, ONCE));
    EXPECT_FALSE(mixer->playEffect(2, missing, ONCE));
    EXPECT_FALSE(mixer->preloadEffect(missing));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("missing.ogg"), std::string::npos);
    EXPECT_EQ(mixer->effectState(1), EffectState::Gone);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerBackendTest, unloading_stops_the_file_and_the_next_play_loads_it_again)
{
    auto mixer = open();
    ASSERT_TRUE(mixer);
    std::string other = audiotest::writeWav(dir.file("other.wav"), 4800);
    ASSERT_TRUE(mixer->preloadEffect(tone));
    ASSERT_TRUE(mixer->playEffect(1, tone, LOOP));
    // An effect from a second file is the control: unloading tone must end id 1 and leave id 2
    // alone.
    ASSERT_TRUE(mixer->playEffect(2, other, LOOP));

    mixer->unloadEffect(tone);
    EXPECT_EQ(mixer->effectState(1), EffectState::Gone);
    EXPECT_EQ(mixer->effectState(2), EffectState::Playing);
    // Playing by path needs no new preload after the unload.
    EXPECT_TRUE(mixer->playEffect(3, tone, LOOP));
}

TEST_F(MixerBackendTest, effect_volume_is_gain_times_the_effects_volume_also_while_playing)
{
    auto mixer = open();
    ASSERT_TRUE(mixer);
    ASSERT_TRUE(mixer->playEffect(1, tone, {.loop = true, .gain = 0.5f}));
    int channel = mixer->channelOf(1);
    // A volume of -1 only queries. MIX_MAX_VOLUME is 128, so gain 0.5 gives 64, and halving the
    // effects volume below brings the channel that is already playing to 32.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    mixer->setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(MixerBackendTest, music_pauses_resumes_and_stops)
{
    auto mixer = open();
    ASSERT_TRUE(mixer);
    // The same sequence runs for an MP3 and an Ogg file; the trace names the one that failed.
    for (const char* name : {"tune.mp3", "blip.ogg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(mixer->playMusic(audiotest::fixture(name), true));
        EXPECT_EQ(mixer->musicState(), MusicState::Playing);
        mixer->pauseMusic();
        EXPECT_EQ(mixer->musicState(), MusicState::Paused);
        mixer->resumeMusic();
        EXPECT_EQ(mixer->musicState(), MusicState::Playing);
        mixer->stopMusic();
        EXPECT_EQ(mixer->musicState(), MusicState::Stopped);
        // Stopped is final for a track: resuming afterwards must not bring it back, unlike
        // resuming from Paused.
        mixer->resumeMusic();
        EXPECT_EQ(mixer->musicState(), MusicState::Stopped);
    }
}

TEST_F(MixerBackendTest, missing_or_broken_music_fails_cleanly_and_stops_the_old_track)
{
    auto mixer = open();
    ASSERT_TRUE(mixer);
    // Gives the first failing load a playing track to stop. In the second round the music is
    // already stopped and has to stay so.
    ASSERT_TRUE(mixer->playMusic(audiotest::fixture("tune.mp3"), true));
    std::string broken = audiotest::writeText(dir.file("broken.mp3"), "this is not a sound");
    for (const std::string& path : {dir.file("missing.mp3"), broken}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(mixer->playMusic(path, true));
        EXPECT_NE(testing::internal::GetCapturedStderr().find(path), std::string::npos);
        EXPECT_EQ(mixer->musicState(), MusicState::Stopped);
        // With no track loaded, resume and pause must both leave the state at Stopped rather than
        // move it to Playing or Paused.
        mixer->resumeMusic();
        mixer->pauseMusic();
        EXPECT_EQ(mixer->musicState(), MusicState::Stopped);
    }
    // A failed load leaves the output usable for the next good track.
    EXPECT_TRUE(mixer->playMusic(audiotest::fixture("tune.mp3"), true));
}

TEST_F(MixerBackendTest, can_decode_tells_sound_from_everything_else)
{
    struct Case {
        std::string path;
        bool decodes;
    };
    // The false cases fail at different points: no file, an Ogg signature followed by junk, no
    // bytes at all, and a well-formed WAV header that announces zero frames. The last one shows
    // that a readable header is not enough; there must be sound behind it.
    const Case cases[] = {
        {tone, true},
        {audiotest::fixture("blip.ogg"), true},
        {audiotest::fixture("tune.mp3"), true},
        {dir.file("missing.ogg"), false},
        {audiotest::writeText(dir.file("text.ogg"), "OggS but not really"), false},
        {audiotest::writeText(dir.file("empty.ogg"), ""), false},
        {audiotest::writeWav(dir.file("silent.wav"), 0), false},
    };
    // Without an open output the check opens one of its own, and closes it again.
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier failure cannot satisfy the next
        // check.
        std::string error;
        EXPECT_EQ(MixerBackend::canDecodeFile(c.path, &error), c.decodes) << c.path << ": " << error;
        // Reads as an implication: a file that does not decode must come with a reason, while for
        // a decodable one the text is not checked.
        EXPECT_TRUE(c.decodes || !error.empty()) << c.path;
    }
    auto mixer = open();
    ASSERT_TRUE(mixer);
    for (const Case& c : cases)
        EXPECT_EQ(MixerBackend::canDecodeFile(c.path), c.decodes) << c.path;
    // The checks above ran while this output was open; it must still play, so they may not have
    // closed it along with their own work.
    EXPECT_TRUE(mixer->playEffect(1, tone, LOOP));
}

} // namespace

// With no device to open, the drivers SDL tries say nothing of their own: the caller's one
// line is all a player sees. ALSA, asked for a device that does not exist, is the talkative
// case.
TEST(MixerBackendQuietTest, a_missing_device_leaves_the_error_stream_to_the_caller)
{
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from SDL_getenv need not stay valid once the
    // variable is set again.
    const std::string savedDriver = driver ? driver : "";
    SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
    SDL_setenv("AUDIODEV", "wexmoor-no-such-device", 1);
    // Starts before the open and ends right after it, so the captured text holds just what was
    // written during the attempt.
    testing::internal::CaptureStderr();
    std::string error;
    std::unique_ptr<MixerBackend> mixer = MixerBackend::open({}, &error);
    const std::string said = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole test process. It is put back before the skip and the
    // checks, so no way out of the test leaves later ones with the changed driver.
    if (savedDriver.empty())
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
    else
        SDL_setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    SDL_setenv("AUDIODEV", "", 1);
    if (mixer) GTEST_SKIP() << "this machine opened a device by that name";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(said, "");
}

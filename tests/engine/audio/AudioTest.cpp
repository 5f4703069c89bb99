/*
 * Drives the audio player through its public calls and checks ids, path resolution, clamping,
 * volumes and states. Most tests install a silent backend that records calls, and read back what
 * reached it; others open the real device to check failure handling and the switch between
 * outputs. One table of calls runs on both outputs, which keeps the silent one a faithful
 * substitute. Tests that redirect stderr do so just before the calls that print and take it back
 * right after.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"

#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Audio;
using engine::EffectState;
using engine::MixerBackend;
using engine::MusicState;
using engine::SilentBackend;
using Kind = engine::SilentBackend::CallKind;

namespace {

// Installs a recording silent backend and keeps a pointer to read it.
SilentBackend* installSilent(Audio& audio)
{
    auto silent = std::make_unique<SilentBackend>();
    // The player takes ownership, so the pointer is read before the move. It is good only until
    // the player gets another backend or is destroyed.
    SilentBackend* seen = silent.get();
    audio.setBackend(std::move(silent));
    return seen;
}

TEST(AudioTest, ids_count_up_from_one_and_are_never_reused)
{
    Audio audio;
    installSilent(audio);
    Audio::EffectId a = audio.playEffect("a.ogg");
    audio.stopEffect(a);
    // An empty name gives no effect and uses up no id: the next sound gets 2, not 3.
    EXPECT_EQ(audio.playEffect(""), Audio::NO_EFFECT);
    Audio::EffectId b = audio.playEffect("a.ogg");
    // The new backend ends the effects of the old one, but the count lives in the player and goes
    // on at 3, so an old id cannot name a new sound.
    installSilent(audio);
    Audio::EffectId c = audio.playEffect("a.ogg");

    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 3u);
    EXPECT_EQ(audio.getEffectState(a), EffectState::Gone);
    EXPECT_EQ(audio.getEffectState(b), EffectState::Gone); // ended with its backend
    EXPECT_EQ(audio.getEffectState(c), EffectState::Playing);
    EXPECT_EQ(audio.getEffectState(Audio::NO_EFFECT), EffectState::Gone);
}

TEST(AudioTest, every_file_goes_through_the_path_resolver)
{
    Audio audio([](const std::string& f) { return "/assets/hdpi/" + f; });
    SilentBackend* silent = installSilent(audio);
    audio.playMusic("music/track-main.mp3");
    audio.preloadEffect("sounds/a.ogg");
    audio.playEffect("sounds/a.ogg", true);
    // Unloading has to resolve the name just as loading did, or the backend would look for a file
    // it never loaded.
    audio.unloadEffect("sounds/a.ogg");

    std::vector<std::string> files;
    for (const auto& call : silent->calls())
        if (!call.file.empty()) files.push_back(call.file);
    EXPECT_EQ(files,
              (std::vector<std::string>{"/assets/hdpi/music/track-main.mp3", "/assets/hdpi/sounds/a.ogg",
                                        "/assets/hdpi/sounds/a.ogg", "/assets/hdpi/sounds/a.ogg"}));

    // Without a resolver names pass through unchanged.
    audio.setPathResolver(nullptr);
    EXPECT_EQ(audio.resolvePath("sounds/a.ogg"), "sounds/a.ogg");
}

TEST(AudioTest, effect_parameters_are_clamped_on_the_way_to_the_backend)
{
    struct Case {
        float pitch, pan, gain;
        float wantPan, wantGain;
    };
    // Pan is held to -1..1 and gain to 0..1, so pan -3 and gain 4 arrive as -1 and 1. The pitches
    // pass through as given.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 0.0f, 1.0f},
        {0.5f, -0.25f, 0.5f, -0.25f, 0.5f},
        {2.0f, -3.0f, 4.0f, -1.0f, 1.0f},
        {1.0f, 3.0f, -1.0f, 1.0f, 0.0f},
    };
    Audio audio;
    SilentBackend* silent = installSilent(audio);
    for (const Case& c : cases)
        audio.playEffect("a.ogg", false, c.pitch, c.pan, c.gain);

    auto plays = silent->callsOf(Kind::PlayEffect);
    // Stops the test on a mismatch, since the loop below pairs plays and cases by index.
    ASSERT_EQ(plays.size(), std::size(cases));
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_FLOAT_EQ(plays[i].effect.pitch, cases[i].pitch);
        EXPECT_FLOAT_EQ(plays[i].effect.pan, cases[i].wantPan);
        EXPECT_FLOAT_EQ(plays[i].effect.gain, cases[i].wantGain);
    }
}

TEST(AudioTest, volumes_are_clamped_and_carried_to_a_new_backend)
{
    Audio audio;
    // Set before the backend is installed, so the values read from it later can only have been
    // handed over on installation.
    audio.setMusicVolume(1.5f);
    audio.setEffectsVolume(-0.5f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);

    audio.setEffectsVolume(0.25f);
    SilentBackend* silent = installSilent(audio);
    EXPECT_FLOAT_EQ(silent->musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(silent->effectsVolume(), 0.25f);
}

// The silent output stands in for the real one in every game test, so both must end
// up in the same state after the same calls.
TEST(AudioTest, the_same_calls_leave_the_silent_and_the_real_output_in_the_same_state)
{
    audiotest::ScratchDir dir;
    std::string tone = audiotest::writeWav(dir.file("tone.wav"), 4800);
    std::string tune = audiotest::fixture("tune.mp3");

    using G = EffectState;
    using M = MusicState;
    // One call and the states expected after it. The ids come as a reference to the array, so a
    // step can store new ones for later steps to use.
    struct Step {
        const char* what;
        std::function<void(Audio&, Audio::EffectId (&)[2])> run;
        MusicState music;
        EffectState a, b;
    };
    // The steps build on each other: each starts from the state the one before left, so inserting
    // or moving one changes what the later rows must expect.
    const Step steps[] = {
        {"play music", [](Audio& au, auto&) { au.playMusic("tune"); }, M::Playing, G::Gone, G::Gone},
        {"pause music", [](Audio& au, auto&) { au.pauseMusic(); }, M::Paused, G::Gone, G::Gone},
        {"pause again", [](Audio& au, auto&) { au.pauseMusic(); }, M::Paused, G::Gone, G::Gone},
        {"resume music", [](Audio& au, auto&) { au.resumeMusic(); }, M::Playing, G::Gone, G::Gone},
        {"stop music", [](Audio& au, auto&) { au.stopMusic(); }, M::Stopped, G::Gone, G::Gone},
        {"resume stopped", [](Audio& au, auto&) { au.resumeMusic(); }, M::Stopped, G::Gone, G::Gone},
        {"pause stopped", [](Audio& au, auto&) { au.pauseMusic(); }, M::Stopped, G::Gone, G::Gone},
        {"play again", [](Audio& au, auto&) { au.playMusic("tune"); }, M::Playing, G::Gone, G::Gone},
        {"two loops",
         [](Audio& au, auto& id) {
             // Loops, because a short tone played once could end by itself on the real device
             // before its state is read.
             id[0] = au.playEffect("tone", true);
             id[1] = au.playEffect("tone", true);
         },
         M::Playing, G::Playing, G::Playing},
        {"pause a", [](Audio& au, auto& id) { au.pauseEffect(id[0]); }, M::Playing, G::Paused, G::Playing},
        {"pause all", [](Audio& au, auto&) { au.pauseAllEffects(); }, M::Playing, G::Paused, G::Paused},
        {"resume b", [](Audio& au, auto& id) { au.resumeEffect(id[1]); }, M::Playing, G::Paused, G::Playing},
        {"resume all", [](Audio& au, auto&) { au.resumeAllEffects(); }, M::Playing, G::Playing, G::Playing},
        {"stop a", [](Audio& au, auto& id) { au.stopEffect(id[0]); }, M::Playing, G::Gone, G::Playing},
        {"resume stopped a", [](Audio& au, auto& id) { au.resumeEffect(id[0]); }, M::Playing, G::Gone,
         G::Playing},
        {"unload", [](Audio& au, auto&) { au.unloadEffect("tone"); }, M::Playing, G::Gone, G::Gone},
        {"loop again", [](Audio& au, auto& id) { id[0] = au.playEffect("tone", true); }, M::Playing,
         G::Playing, G::Gone},
        {"stop all", [](Audio& au, auto&) { au.stopAllEffects(); }, M::Playing, G::Gone, G::Gone},
        {"missing music", [](Audio& au, auto&) { au.playMusic(""); }, M::Stopped, G::Gone, G::Gone},
    };

    for (bool real : {false, true}) {
        SCOPED_TRACE(real ? "SDL_mixer" : "silent");
        // Every name but "tone" maps to the tune, even the empty one. The last step expects
        // Stopped all the same, so an empty name must not play what the resolver returns for it.
        Audio audio([&](const std::string& f) { return f == "tone" ? tone : tune; });
        if (real)
            ASSERT_TRUE(audio.openDevice());
        else
            installSilent(audio);
        // Declared per output, so ids from the silent run do not leak into the real one; until the
        // loops start, both read as Gone.
        Audio::EffectId ids[2] = {Audio::NO_EFFECT, Audio::NO_EFFECT};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.run(audio, ids);
            EXPECT_EQ(audio.getMusicState(), step.music);
            EXPECT_EQ(audio.isMusicPlaying(), step.music == MusicState::Playing);
            EXPECT_EQ(audio.getEffectState(ids[0]), step.a);
            EXPECT_EQ(audio.getEffectState(ids[1]), step.b);
        }
    }
}

TEST(AudioTest, open_device_uses_sdl_mixer_and_shutdown_releases_it)
{
    Audio audio;
    ASSERT_TRUE(audio.openDevice());
    EXPECT_STREQ(audio.getBackend().name(), "SDL_mixer");
    // Opening again reopens rather than failing on the device it holds.
    EXPECT_TRUE(audio.openDevice());

    audio.shutdown();
    EXPECT_STREQ(audio.getBackend().name(), "silent");
    // Succeeds only if the shutdown let go of the device, because a second output cannot open
    // while one is held.
    EXPECT_TRUE(MixerBackend::open());
}

TEST(AudioTest, without_a_sound_device_the_player_goes_silent_with_one_line)
{
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, as the pointer from getenv may not survive the setenv below.
    std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    Audio audio;
    testing::internal::CaptureStderr();
    bool opened = audio.openDevice();
    std::string err = testing::internal::GetCapturedStderr();
    // Put back before the checks, so later tests in this process get their driver again. An unset
    // variable is removed rather than set to an empty string.
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(opened);
    // Exactly one line is wanted: the failure has to be reported, but not repeated.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_STREQ(audio.getBackend().name(), "silent");
    // Callers get ordinary ids even without a device, so game code needs no special path.
    Audio::EffectId id = audio.playEffect("sounds/a.ogg", true);
    EXPECT_NE(id, Audio::NO_EFFECT);
    audio.stopEffect(id);
}

TEST(AudioTest, a_file_the_device_cannot_play_gives_no_effect)
{
    audiotest::ScratchDir dir;
    std::string tone = audiotest::writeWav(dir.file("tone.wav"), 4800);
    Audio audio;
    ASSERT_TRUE(audio.openDevice());

    testing::internal::CaptureStderr();
    // The real device is needed here, since the player must pass on the backend's refusal instead
    // of returning an id that plays nothing.
    EXPECT_EQ(audio.playEffect(dir.file("missing.ogg")), Audio::NO_EFFECT);
    EXPECT_FALSE(audio.preloadEffect(dir.file("missing.ogg")));
    testing::internal::GetCapturedStderr();

    // The failed play must not disturb the next one. It loops so that it cannot end before its
    // state is read.
    Audio::EffectId id = audio.playEffect(tone, true);
    EXPECT_NE(id, Audio::NO_EFFECT);
    EXPECT_EQ(audio.getEffectState(id), EffectState::Playing);
    audio.stopEffect(id);
    EXPECT_EQ(audio.getEffectState(id), EffectState::Gone);
}

TEST(AudioTest, can_decode_resolves_the_name_whatever_the_backend)
{
    audiotest::ScratchDir dir;
    audiotest::writeWav(dir.file("tone.wav"), 4800);
    Audio audio([&](const std::string& f) { return dir.file(f); });

    EXPECT_TRUE(audio.canDecode("tone.wav"));
    testing::internal::CaptureStderr();
    // The message names the file, so the person reading the log can tell which one failed.
    EXPECT_FALSE(audio.canDecode("nothing.ogg"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing.ogg"), std::string::npos);

    // The same answer is expected with the device open, when the check has to get along with an
    // output already in use.
    ASSERT_TRUE(audio.openDevice());
    EXPECT_TRUE(audio.canDecode("tone.wav"));
}

} // namespace

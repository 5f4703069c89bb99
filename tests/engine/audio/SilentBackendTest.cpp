// The silent output as the game's tests see it: through the player facade.

#include "engine/audio/SilentBackend.h"

#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using engine::Audio;
using engine::EffectState;
using engine::MusicState;
using engine::SilentBackend;
using Kind = engine::SilentBackend::CallKind;

namespace {

// Wires an Audio facade to a SilentBackend and keeps a second, raw pointer to that backend, so a
// test can act through the facade and look at the result from behind. With `record` false the same
// wiring runs without a call log.
struct Player {
    explicit Player(bool record = true)
    {
        auto backend = std::make_unique<SilentBackend>(record);
        // Has to come before the move below, which leaves `backend` null.
        silent = backend.get();
        audio.setBackend(std::move(backend));
        // Left in, these entries would come first in calls() and in callsOf(SetMusicVolume), and
        // both the full comparison and the at(0) lookups would read the wrong ones.
        silent->clearCalls(); // the volumes handed over on installation
    }
    Audio audio;
    // Not owned: the backend belongs to `audio`, so the pointer is good only while that backend
    // stays installed.
    SilentBackend* silent;
};

TEST(SilentBackendTest, records_every_call_in_order)
{
    Player p;
    Audio& a = p.audio;
    a.playMusic("music/m.mp3");
    a.preloadEffect("sounds/x.ogg");
    // The ids are taken from the facade and put into the expected rows, so the test does not
    // depend on how ids are numbered.
    Audio::EffectId x = a.playEffect("sounds/x.ogg", true);
    Audio::EffectId y = a.playEffect("sounds/y.ogg");
    a.pauseEffect(x);
    a.resumeEffect(x);
    a.stopEffect(y);
    a.pauseAllEffects();
    a.resumeAllEffects();
    a.pauseMusic();
    a.resumeMusic();
    a.setMusicVolume(0.5f);
    a.setEffectsVolume(0.25f);
    a.unloadEffect("sounds/x.ogg");
    a.stopAllEffects();
    a.stopMusic();

    using Row = std::tuple<Kind, std::string, unsigned, bool>;
    // Fields that a call does not carry stay at "", 0 and false. The true in the PlayMusic row
    // comes from the default of playMusic, which loops, while playEffect plays once unless told
    // otherwise.
    const std::vector<Row> want = {
        {Kind::PlayMusic, "music/m.mp3", 0, true},
        {Kind::PreloadEffect, "sounds/x.ogg", 0, false},
        {Kind::PlayEffect, "sounds/x.ogg", x, true},
        {Kind::PlayEffect, "sounds/y.ogg", y, false},
        {Kind::PauseEffect, "", x, false},
        {Kind::ResumeEffect, "", x, false},
        {Kind::StopEffect, "", y, false},
        {Kind::PauseAllEffects, "", 0, false},
        {Kind::ResumeAllEffects, "", 0, false},
        {Kind::PauseMusic, "", 0, false},
        {Kind::ResumeMusic, "", 0, false},
        {Kind::SetMusicVolume, "", 0, false},
        {Kind::SetEffectsVolume, "", 0, false},
        {Kind::UnloadEffect, "sounds/x.ogg", 0, false},
        {Kind::StopAllEffects, "", 0, false},
        {Kind::StopMusic, "", 0, false},
    };
    // Rows leave the volume out; the two volume calls are checked separately below.
    std::vector<Row> got;
    for (const auto& call : p.silent->calls())
        got.emplace_back(call.kind, call.file, call.id, call.loop);
    EXPECT_EQ(got, want);
    EXPECT_FLOAT_EQ(p.silent->callsOf(Kind::SetMusicVolume).at(0).volume, 0.5f);
    EXPECT_FLOAT_EQ(p.silent->callsOf(Kind::SetEffectsVolume).at(0).volume, 0.25f);
}

TEST(SilentBackendTest, keeps_which_effects_play_pause_and_loop)
{
    Player p;
    Audio& a = p.audio;
    Audio::EffectId rain = a.playEffect("sounds/rain.ogg", true);
    Audio::EffectId shot = a.playEffect("sounds/shot.ogg");
    // Both effects are listed in the order they were started.
    EXPECT_EQ(p.silent->activeEffects(), (std::vector<unsigned>{rain, shot}));
    EXPECT_TRUE(p.silent->isEffectLooping(rain));
    EXPECT_FALSE(p.silent->isEffectLooping(shot));
    EXPECT_EQ(p.silent->effectFile(rain), "sounds/rain.ogg");

    a.pauseEffect(rain);
    a.pauseEffect(12345); // recorded, changes nothing
    EXPECT_EQ(a.getEffectState(rain), EffectState::Paused);
    EXPECT_EQ(a.getEffectState(shot), EffectState::Playing);

    // Called on the backend, not the facade: it stands for a sound that reaches its end. After it
    // the id is Gone and its file name reads as empty.
    p.silent->finishEffect(shot);
    EXPECT_EQ(a.getEffectState(shot), EffectState::Gone);
    EXPECT_EQ(p.silent->effectFile(shot), "");
    // Resuming an id that has ended must not bring it back to life.
    a.resumeEffect(shot);
    EXPECT_EQ(a.getEffectState(shot), EffectState::Gone);

    // Unloading a file also ends the effects that use it, even the paused loop here, which was the
    // last one active.
    a.unloadEffect("sounds/rain.ogg");
    EXPECT_TRUE(p.silent->activeEffects().empty());
}

TEST(SilentBackendTest, remembers_preloads_until_unloaded)
{
    Player p;
    p.audio.preloadEffect("sounds/a.ogg");
    p.audio.preloadEffect("sounds/b.ogg");
    p.audio.unloadEffect("sounds/a.ogg");
    EXPECT_EQ(p.silent->preloadedEffects(), (std::set<std::string>{"sounds/b.ogg"}));
}

TEST(SilentBackendTest, keeps_the_music_file_and_its_loop_flag)
{
    Player p;
    p.audio.playMusic("music/a.mp3", false);
    EXPECT_EQ(p.silent->musicFile(), "music/a.mp3");
    EXPECT_FALSE(p.silent->musicLoops());
    // Starting a second track without stopping the first replaces both the file and the loop flag.
    p.audio.playMusic("music/b.mp3");
    EXPECT_EQ(p.silent->musicFile(), "music/b.mp3");
    EXPECT_TRUE(p.silent->musicLoops());
    EXPECT_EQ(p.audio.getMusicState(), MusicState::Playing);
}

TEST(SilentBackendTest, one_shots_give_way_to_newer_ones_and_loops_stay)
{
    Player p;
    Audio::EffectId loop = p.audio.playEffect("sounds/rain.ogg", true);
    Audio::EffectId first = p.audio.playEffect("sounds/shot.ogg");
    Audio::EffectId second = p.audio.playEffect("sounds/shot.ogg");
    // Starts ONE_SHOT_LIMIT - 1 more shots on top of `first` and `second`, one more than the limit
    // in total. With a limit of 4 that is 2 + 3 = 5 one-shots, so just the oldest, `first`, has to
    // go.
    for (size_t i = 1; i < SilentBackend::ONE_SHOT_LIMIT; ++i)
        p.audio.playEffect("sounds/shot.ogg");
    EXPECT_EQ(p.audio.getEffectState(first), EffectState::Gone);
    EXPECT_EQ(p.audio.getEffectState(second), EffectState::Playing);
    EXPECT_EQ(p.audio.getEffectState(loop), EffectState::Playing);
    // The looping effect does not count towards the limit, hence the one extra.
    EXPECT_EQ(p.silent->activeEffects().size(), SilentBackend::ONE_SHOT_LIMIT + 1);
}

TEST(SilentBackendTest, a_muted_game_keeps_state_without_a_log)
{
    Player p(false);
    Audio::EffectId rain = p.audio.playEffect("sounds/rain.ogg", true);
    // Comes before playMusic and touches effects only, so the rain is paused while the music still
    // counts as playing.
    p.audio.pauseAllEffects();
    p.audio.playMusic("music/m.mp3");
    EXPECT_TRUE(p.silent->calls().empty());
    EXPECT_EQ(p.audio.getEffectState(rain), EffectState::Paused);
    EXPECT_EQ(p.audio.getMusicState(), MusicState::Playing);
}

} // namespace

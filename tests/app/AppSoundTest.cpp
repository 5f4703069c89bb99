/*
 * Tests the sound layer against a silent backend that records the calls it gets. Single effects
 * play at once; the weapon and warning sounds are requests that update() plays when a channel's
 * countdown runs out, so many requests become one sound. Loops and music have switches and states
 * of their own, and the switches are kept in the store. Most checks count recorded calls, which is
 * why tests clear the record or note its size before the step they look at.
 */
#include "app/AppSound.h"

#include "app/StoredKeys.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentBackend.h"
#include "engine/io/Store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::SilentBackend;
using Kind = engine::SilentBackend::CallKind;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class AppSoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<SilentBackend>();
        // The raw pointer is taken before the move, because the Audio object owns the backend from
        // then on. It stays valid as long as `audio` keeps that backend.
        silent = backend.get();
        audio.setBackend(std::move(backend));
    }

    // The files of the effects started since the last clearCalls(), in order.
    std::vector<std::string> effectsPlayed() const
    {
        std::vector<std::string> files;
        for (const SilentBackend::Call& call : silent->callsOf(Kind::PlayEffect))
            files.push_back(call.file);
        return files;
    }

    // Runs frames of 1/60 s; returns the frame numbers (from 1) at which `file` started.
    std::vector<int> runFrames(AppSound& sound, int frames, const std::string& file)
    {
        std::vector<int> started;
        for (int i = 1; i <= frames; ++i) {
            // The record grows over the whole test, so its size before the update separates this
            // frame's calls from earlier ones.
            std::size_t before = silent->callsOf(Kind::PlayEffect).size();
            time += FRAME;
            sound.update(time, FRAME);
            auto calls = silent->callsOf(Kind::PlayEffect);
            for (std::size_t k = before; k < calls.size(); ++k)
                if (calls[k].file == file) started.push_back(i);
        }
        return started;
    }

    engine::Audio audio;
    SilentBackend* silent = nullptr;
    engine::Store store{":memory:"};
    // Carries on from one runFrames() call to the next, and also serves as the request time. It
    // starts above zero, so a request made at `time` lies before the first updated frame.
    float time = 1.0f;
};

TEST_F(AppSoundTest, creation_preloads_the_game_sounds_and_starts_the_music)
{
    AppSound sound(audio, store);
    std::vector<std::string> preloaded;
    for (const SilentBackend::Call& call : silent->callsOf(Kind::PreloadEffect))
        preloaded.push_back(call.file);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"sounds/collision-warning.ogg",
                                                   "sounds/plane-selected.ogg", "sounds/plane-landed.ogg",
                                                   "sounds/plane-crash.ogg", "sounds/runway-selected.ogg"}));
    // The store is empty here, so the music starts because both switches are on by default.
    EXPECT_EQ(silent->musicFile(), "music/track-main.mp3");
    EXPECT_TRUE(silent->musicLoops());
    EXPECT_EQ(sound.getMusicState(), AppSound::MUSIC_PLAYING);
    EXPECT_TRUE(sound.getSoundStatus());
    EXPECT_TRUE(sound.getMusicStatus());
}

TEST_F(AppSoundTest, stored_switches_are_read_at_creation_and_written_on_change)
{
    {
        // The inner scope ends the first AppSound before the second is built, so the second can
        // learn the switches only from the store.
        AppSound sound(audio, store);
        sound.setSound(false);
        sound.setMusic(false);
    }
    EXPECT_FALSE(StoredKeys::SOUND_ON.get(store));
    EXPECT_FALSE(StoredKeys::MUSIC_ON.get(store));

    // The first AppSound started the music on this backend; without the clearing its PlayMusic
    // call would fail the last check.
    silent->clearCalls();
    AppSound again(audio, store);
    EXPECT_FALSE(again.getSoundStatus());
    EXPECT_FALSE(again.getMusicStatus());
    EXPECT_EQ(again.getMusicState(), AppSound::MUSIC_STOPPED);
    EXPECT_TRUE(silent->callsOf(Kind::PlayMusic).empty());
}

TEST_F(AppSoundTest, an_effect_plays_once_and_not_at_all_with_sound_off)
{
    AppSound sound(audio, store);
    int id = sound.playSound("btn-press");
    EXPECT_GT(id, 0);
    auto plays = silent->callsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, "sounds/btn-press.ogg");
    EXPECT_FALSE(plays[0].effect.loop);
    EXPECT_EQ(plays[0].effect.pitch, 1.0f);
    EXPECT_EQ(plays[0].effect.pan, 0.0f);
    EXPECT_EQ(plays[0].effect.gain, 1.0f);

    sound.setSound(false);
    // With sound off the result is -1 instead of an id, and the count below stays at 1 because the
    // backend is not asked.
    EXPECT_EQ(sound.playSound("btn-press"), -1);
    EXPECT_EQ(silent->callsOf(Kind::PlayEffect).size(), 1u);
}

TEST_F(AppSoundTest, ten_machine_gun_requests_in_one_frame_play_once_at_the_next_tick)
{
    AppSound sound(audio, store);
    // Four frames make 0.0667 s, just short of 0.069 s, and five make 0.0833 s. The run of 30
    // frames spans several more ticks, which shows that the nine other requests leave nothing
    // behind.
    for (int i = 0; i < 10; ++i)
        sound.playMachineGun(time);
    // The countdown starts at 0.069 s: it runs out during the fifth frame.
    EXPECT_EQ(runFrames(sound, 30, "sounds/machine-gun.ogg"), std::vector<int>{5});
}

TEST_F(AppSoundTest, a_steady_stream_of_requests_plays_once_per_interval)
{
    AppSound sound(audio, store);
    std::vector<int> rocket, laser;
    for (int i = 1; i <= 30; ++i) {
        // The requests come before update() in each round, so there is a fresh one waiting
        // whenever a countdown ends.
        sound.playRocket(time);
        sound.playLaser(time);
        std::size_t before = silent->callsOf(Kind::PlayEffect).size();
        time += FRAME;
        sound.update(time, FRAME);
        auto calls = silent->callsOf(Kind::PlayEffect);
        for (std::size_t k = before; k < calls.size(); ++k) {
            if (calls[k].file == "sounds/rocket.ogg") rocket.push_back(i);
            if (calls[k].file == "sounds/laser.ogg") laser.push_back(i);
        }
    }
    // The rocket's 0.238 s run out every 15th frame; the laser's countdown starts at 0, so
    // its first request plays at once, then every 6th frame (0.0915 s).
    EXPECT_EQ(rocket, (std::vector<int>{15, 30}));
    // The countdown starts again from the full interval and drops the overrun. The rocket shows
    // it: 0.238 s take 14.28 frames, rounded up to 15, and the second play comes at 30. Carrying
    // the overrun along would bring it at 29.
    EXPECT_EQ(laser, (std::vector<int>{1, 7, 13, 19, 25}));
}

TEST_F(AppSoundTest, a_warning_is_due_only_after_its_request_time)
{
    AppSound sound(audio, store);
    // Ticks come every 20 frames (0.32 s). A request for a time after the first tick waits
    // for the second.
    sound.playCollisionWarning(time + 21 * FRAME);
    // The ticks fall on frames 20 and 40, and the request is for frame 21. The first tick is a
    // whole frame too early, so rounding in the summed time cannot change the result. The run
    // stops at 45, before a third tick.
    EXPECT_EQ(runFrames(sound, 45, "sounds/collision-warning.ogg"), std::vector<int>{40});
}

TEST_F(AppSoundTest, requests_with_sound_off_are_dropped_and_queued_ones_stay_silent)
{
    AppSound sound(audio, store);
    sound.setSound(false);
    // Dropped at the request itself, so switching the sound on afterwards does not bring it back.
    // Ten frames are 0.167 s, more than two intervals of 0.069 s, so a tick surely falls within
    // the run.
    sound.playMachineGun(time);
    sound.setSound(true);
    EXPECT_TRUE(runFrames(sound, 10, "sounds/machine-gun.ogg").empty());

    // This request is accepted, since the sound is on, and the switch goes off while it waits.
    sound.playMachineGun(time);
    sound.setSound(false);
    EXPECT_TRUE(runFrames(sound, 10, "sounds/machine-gun.ogg").empty());
    sound.setSound(true);
    // The request went when the silent tick passed it.
    EXPECT_TRUE(runFrames(sound, 10, "sounds/machine-gun.ogg").empty());
}

TEST_F(AppSoundTest, channels_due_in_the_same_frame_play_in_a_fixed_order)
{
    AppSound sound(audio, store);
    // Requested in the reverse of the expected order, so the result cannot come from the order of
    // the requests.
    sound.playCollisionWarning(0.0f);
    sound.playMachineGun(0.0f);
    sound.playLaser(0.0f);
    sound.playRocket(0.0f);
    silent->clearCalls();
    // One step of 0.5 s is longer than the longest interval, 0.32 s, so the countdowns of these
    // four channels run out in the same update. The request time of 0 lies before it.
    sound.update(0.5f, 0.5f);
    EXPECT_EQ(effectsPlayed(),
              (std::vector<std::string>{"sounds/rocket.ogg", "sounds/laser.ogg", "sounds/machine-gun.ogg",
                                        "sounds/collision-warning.ogg"}));
}

TEST_F(AppSoundTest, a_loop_asked_for_with_sound_off_starts_at_the_next_resume_with_sound_on)
{
    AppSound sound(audio, store);
    sound.setSound(false);
    sound.playSoundInLoop("heavy-rain-loop");
    // The loop is remembered but not started while the sound is off; a resume in that state must
    // leave it waiting.
    sound.resumeSoundsInLoop();
    EXPECT_TRUE(effectsPlayed().empty());

    sound.setSound(true);
    sound.resumeSoundsInLoop();
    auto plays = silent->callsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, "sounds/heavy-rain-loop.ogg");
    EXPECT_TRUE(plays[0].effect.loop);

    // Started once: a further resume only resumes it.
    sound.resumeSoundsInLoop();
    EXPECT_EQ(silent->callsOf(Kind::PlayEffect).size(), 1u);
}

TEST_F(AppSoundTest, loops_pause_resume_and_stop_together)
{
    AppSound sound(audio, store);
    sound.playSoundInLoop("heavy-rain-loop");
    sound.playSoundInLoop("engine-loop");
    auto ids = silent->activeEffects();
    ASSERT_EQ(ids.size(), 2u);

    sound.pauseSoundsInLoop();
    for (unsigned id : ids)
        EXPECT_EQ(audio.getEffectState(id), engine::EffectState::Paused);
    sound.resumeSoundsInLoop();
    for (unsigned id : ids)
        EXPECT_EQ(audio.getEffectState(id), engine::EffectState::Playing);

    // With sound off a resume keeps them paused.
    sound.setSound(false);
    // The loops were playing up to here, so this resume must not be taken as leave to go on: the
    // switch outranks it.
    sound.resumeSoundsInLoop();
    for (unsigned id : ids)
        EXPECT_EQ(audio.getEffectState(id), engine::EffectState::Paused);

    // Asked for with sound off, so it waits to be started. The stop has to forget it along with
    // the two real loops, or the last resume would start it.
    sound.playSoundInLoop("pending-loop");
    sound.stopSoundsInLoop();
    EXPECT_TRUE(silent->activeEffects().empty());
    sound.setSound(true);
    // Cleared after the switch goes on, so the final check covers the resume alone.
    silent->clearCalls();
    sound.resumeSoundsInLoop();
    EXPECT_TRUE(silent->calls().empty()); // nothing left to resume or start
}

TEST_F(AppSoundTest, music_states)
{
    AppSound sound(audio, store);
    sound.pauseMusic();
    EXPECT_EQ(sound.getMusicState(), AppSound::MUSIC_PAUSED);
    EXPECT_EQ(silent->musicState(), engine::MusicState::Paused);

    // Switched off while paused: stopped. Switched on again: started from the beginning.
    silent->clearCalls();
    sound.setMusic(false);
    EXPECT_EQ(sound.getMusicState(), AppSound::MUSIC_STOPPED);
    sound.setMusic(true);
    EXPECT_EQ(sound.getMusicState(), AppSound::MUSIC_PLAYING);
    // The kinds are compared as a whole list, which rules out a ResumeMusic: switching off gives
    // up the paused position.
    std::vector<Kind> kinds;
    for (const SilentBackend::Call& call : silent->calls())
        kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::StopMusic, Kind::PlayMusic}));

    // Playing music asked to play again: nothing happens.
    silent->clearCalls();
    // Neither call may reach the backend while the music plays, since a second PlayMusic would be
    // recorded as a restart.
    sound.playMusic();
    sound.resumeMusic();
    EXPECT_TRUE(silent->calls().empty());

    // Paused music resumes rather than restarts.
    sound.pauseMusic();
    sound.resumeMusic();
    EXPECT_EQ(silent->callsOf(Kind::ResumeMusic).size(), 1u);
    EXPECT_EQ(silent->callsOf(Kind::PlayMusic).size(), 0u);
}

TEST_F(AppSoundTest, with_music_off_background_and_foreground_leave_it_stopped)
{
    // Stored before AppSound is built, because the switch is read at creation.
    StoredKeys::MUSIC_ON.set(false, store);
    AppSound sound(audio, store);
    silent->clearCalls();
    sound.pauseMusic();
    // A resume goes on with paused music only. Here the state is stopped, and the pause before it
    // did not change that, so coming to the foreground does not start music the player switched
    // off.
    sound.resumeMusic();
    EXPECT_EQ(sound.getMusicState(), AppSound::MUSIC_STOPPED);
    EXPECT_TRUE(silent->calls().empty());
    sound.stopMusic();
    EXPECT_TRUE(silent->calls().empty());
}

} // namespace

// How soon an effect sounds after the game asks for it. The mixer is opened as the game
// opens it (MixerBackend's defaults: 48000 Hz stereo, a buffer of 256 frames asked for, 512 where
// the device refuses it) on
// the driver SDL_AUDIODRIVER names; when it is unset, SDL's default device, and when that
// cannot be opened, SDL's dummy driver, which paces its buffers like a device and plays
// nothing. The label names the driver used.
//
// Measured: the frequency and channels the mixer reports (Mix_QuerySpec), the frames it
// mixes per callback (buffer_frames, seen by a post-mix hook), the period between those
// callbacks (period_ms), and request_to_mix_ms, from playEffect of a preloaded effect to the
// start of the first callback whose buffer holds the effect's samples (mean and max over
// the plays, each request at a different point of the buffer cycle).
//
// Computed: latency_ms = buffer / frequency for the buffer being played when the effect is
// asked for, plus one buffer of queueing; the worst case of a request that just missed a
// callback. The goal is 20 ms. What a real device's driver queues beyond the mixer's
// buffer is not visible here.
#include "engine/audio/MixerBackend.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Written by the audio thread's post-mix hook, read by the benchmark.
struct MixProbe {
    std::atomic<int> bufferBytes{0};
    std::atomic<long> callbacks{0};
    std::atomic<int64_t> firstCallbackNs{0};
    std::atomic<int64_t> lastCallbackNs{0};
    std::atomic<bool> listening{false};
    std::atomic<int64_t> heardNs{0};
};
MixProbe probe;

void postMix(void*, Uint8* stream, int length)
{
    int64_t now = nowNs();
    probe.bufferBytes = length;
    if (probe.callbacks++ == 0) probe.firstCallbackNs = now;
    probe.lastCallbackNs = now;
    if (!probe.listening || probe.heardNs.load() != 0) return;
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < length / 2; ++i)
        if (samples[i] != 0) {
            probe.heardNs = now;
            return;
        }
}

// 100 ms of a loud square wave at the device's rate: a sound with no quiet lead-in, so its
// first mixed buffer is plainly not silence.
fs::path writeClick(int frequency)
{
    const fs::path path =
        fs::temp_directory_path() / ("wexmoor-bench-click-" + std::to_string(getpid()) + ".wav");
    const uint32_t frames = uint32_t(frequency) / 10, channels = 2, bytes = frames * channels * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(frequency));
    u32(uint32_t(frequency) * channels * 2);
    u16(uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        int16_t v = (i / 48) % 2 ? 12000 : -12000;
        for (uint32_t c = 0; c < channels; ++c)
            out.write(reinterpret_cast<const char*>(&v), 2);
    }
    return path;
}

std::unique_ptr<engine::MixerBackend> openMixer(std::string& error)
{
    std::unique_ptr<engine::MixerBackend> mixer = engine::MixerBackend::open(&error);
    if (mixer || std::getenv("SDL_AUDIODRIVER")) return mixer;
    // No device here: the dummy driver still runs the mixer at the device's pace.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer = engine::MixerBackend::open(&error);
    unsetenv("SDL_AUDIODRIVER");
    return mixer;
}

void BM_AudioLatency(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<engine::MixerBackend> mixer = openMixer(error);
    if (!mixer) {
        state.SkipWithError(("no audio output: " + error).c_str());
        return;
    }
    const std::string driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const fs::path click = writeClick(frequency);
    if (!mixer->preloadEffect(click.string())) {
        state.SkipWithError("the mixer cannot read the test sound");
        return;
    }
    probe.callbacks = 0;
    Mix_SetPostMix(postMix, nullptr);
    // A few buffers to learn the period.
    while (probe.callbacks < 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double period =
        double(probe.lastCallbackNs - probe.firstCallbackNs) / double(probe.callbacks - 1) / 1e6;

    constexpr int PLAYS = 16;
    double sum = 0, worst = 0;
    int heard = 0;
    unsigned id = 1;
    for (auto _ : state) {
        for (int play = 0; play < PLAYS; ++play) {
            mixer->stopAllEffects();
            // Wait past a callback, then a different share of the period each time.
            std::this_thread::sleep_for(
                std::chrono::duration<double, std::milli>(period * (1.5 + double(play) / PLAYS)));
            probe.heardNs = 0;
            probe.listening = true;
            int64_t asked = nowNs();
            mixer->playEffect(id++, click.string(), {});
            auto deadline = Clock::now() + std::chrono::milliseconds(500);
            while (probe.heardNs.load() == 0 && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            probe.listening = false;
            if (probe.heardNs.load() == 0) continue;
            double ms = double(probe.heardNs.load() - asked) / 1e6;
            sum += ms;
            worst = std::max(worst, ms);
            ++heard;
        }
    }
    Mix_SetPostMix(nullptr, nullptr);
    mixer->stopAllEffects();
    mixer->unloadEffect(click.string());
    mixer.reset();
    std::error_code ignored;
    fs::remove(click, ignored);
    if (heard == 0) {
        state.SkipWithError("the effect never reached the mixer's output");
        return;
    }

    const int bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    const double frames = double(probe.bufferBytes.load()) / bytesPerFrame;
    state.counters["frequency"] = frequency;
    state.counters["channels"] = channels;
    state.counters["buffer_frames"] = frames;
    state.counters["period_ms"] = period;
    state.counters["request_to_mix_ms"] = sum / heard;
    state.counters["request_to_mix_max_ms"] = worst;
    state.counters["latency_ms"] = 2 * frames / frequency * 1e3;
    state.SetLabel("driver " + driver + "; goal <= 20 ms");
}
BENCHMARK(BM_AudioLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

#pragma once

// Sound files for the audio tests, written at test time into a scratch folder that
// goes away with the test.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace audiotest {

// The audio tests' scratch folder: the shared per-test one.
using ScratchDir = TempDir;

// A mono 16-bit PCM WAV of `frames` frames of a 1 kHz sine at 48000 Hz.
inline std::string writeWav(const std::string& path, uint32_t frames)
{
    const uint32_t rate = 48000;
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, so bytes go out lowest first whatever the host order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.put(char(v & 0xff));
        out.put(char(v >> 8));
    };
    out.write("RIFF", 4);
    // The size after this field: 480 frames give 36 + 960 = 996.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        u16(uint16_t(int16_t(std::lround(9000.0 * std::sin(2.0 * M_PI * 1000.0 * i / rate)))));
    return path;
}

inline std::string writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

inline std::string fixture(const std::string& name)
{
    return std::string(WEXMOOR_FIXTURES) + "/audio/" + name;
}

} // namespace audiotest

// Every sound and music file the build ships decodes through the engine's own audio
// player, in both density folders: a file that exists but will not play is as bad as a
// missing one, and only shows up when a player hears silence.

#include "ContentFiles.h"

#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(SoundContentTest, every_shipped_sound_and_track_decodes)
{
    for (const char* density : content_test::DENSITIES) {
        size_t checked = 0;
        for (const char* folder : {"sounds", "music"}) {
            fs::path dir = content_test::contentRoot(density) / folder;
            ASSERT_TRUE(fs::is_directory(dir)) << dir;
            for (const auto& entry : fs::directory_iterator(dir)) {
                std::string ext = entry.path().extension().string();
                if (ext != ".ogg" && ext != ".mp3") continue;
                EXPECT_TRUE(engine::Audio::getInstance()->canDecode(entry.path().string())) << entry.path();
                ++checked;
            }
        }
        EXPECT_GT(checked, 0u) << density;
    }
}

// Resuming a long game: the bot plays ten minutes of the harbour (level 1) once, untimed, and
// the game it kept for resuming is then brought back again and again as a new launch would
// bring it back: the level's scene built, its first game started from the recording and the
// 36 000 recorded steps run unseen, with the bot's touches handed in before their steps, until
// the game stands paused where it was. The goal is under a second.
//
// Counters: steps (run by each resume), touches (batches handed in), landed (the resumed
// game's landings, as the bot's game had them).
#include "app/AppData.h"
#include "app/StoredKeys.h"
#include "data/LevelCatalogue.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "game/Game.h"
#include "game/GameRecording.h"
#include "progress/GameStatistics.h"
#include "shell/PageTable.h"
#include "tools/Autoplay.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int LEVEL = 1;
constexpr int MINUTES = 10;
constexpr uint64_t STEPS = uint64_t(MINUTES) * 60 * 60;

// The bot's ten-minute game, played once for the process.
class LongGame {
public:
    static LongGame& get()
    {
        static LongGame* game = new LongGame();
        return *game;
    }

    std::optional<GameRecording> recording;
    long landed = 0;
    std::string error;

private:
    LongGame()
    {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(WEXMOOR_BUILD_DIR "/assets/xxhdpi/levels/levels.xml", ec)) {
            error = "no content in " WEXMOOR_BUILD_DIR "/assets (build the wexmoor_content target)";
            return;
        }
        PageTable::install();
        engine::Store::open(":memory:");
        StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
        engine::Files::getInstance().setAssetRoot(WEXMOOR_BUILD_DIR "/assets");
        engine::Files::getInstance().setSearchPath("xxhdpi");
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize({1136, 640});
        director->setDesignResolutionSize({1136, 640});
        director->setAnimationInterval(1.0 / 60);
        AppData::getInstance()->scale = 1;
        AppData::getInstance()->loadData();
        engine::Random::seed(5);
        if (!Game::openLevel(LEVEL)) {
            error = "level 1 does not open";
            return;
        }
        Autoplay bot(LEVEL, 5, float(MINUTES * 60));
        bot.attach();
        const float step = float(director->getAnimationInterval());
        director->step(step);
        Game* game = AppData::getInstance()->currentGame;
        while (game && Game::gameStatus == Game::STATUS_PLAYING && game->getPlaySteps() < STEPS)
            director->step(step);
        if (!game || Game::gameStatus != Game::STATUS_PLAYING) {
            error = "the bot's game ended before ten minutes";
            return;
        }
        recording = game->getReplayDirector().recording();
        landed = game->getStatistics()->getPlanesLanded();
    }
};

void BM_ResumeTenMinuteGame(benchmark::State& state)
{
    LongGame& long_ = LongGame::get();
    if (!long_.recording) {
        state.SkipWithError(long_.error.c_str());
        return;
    }
    long landed = 0;
    for (auto _ : state) {
        if (!Game::openRecording(*long_.recording, Game::Playback::RESUME)) {
            state.SkipWithError("the recording does not resume");
            return;
        }
        Game* game = AppData::getInstance()->currentGame;
        landed = game ? long(game->getStatistics()->getPlanesLanded()) : -1;
        benchmark::DoNotOptimize(landed);
    }
    state.counters["steps"] = double(long_.recording->steps);
    state.counters["touches"] = double(long_.recording->batches.size());
    state.counters["landed"] = double(landed);
    state.counters["bot_landed"] = double(long_.landed);
}
BENCHMARK(BM_ResumeTenMinuteGame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

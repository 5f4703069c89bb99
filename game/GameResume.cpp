#include "game/GameResume.h"

#include "app/StoredKeys.h"
#include "engine/base/Diagnostics.h"
#include "engine/io/Store.h"
#include "game/Game.h"

void GameResume::keep(const GameRecording& recording)
{
    StoredKeys::RESUME_GAME.set(recording.toText());
}

void GameResume::forget()
{
    engine::Store& store = engine::Store::getInstance();
    if (store.hasKey(StoredKeys::RESUME_GAME.name())) store.deleteKey(StoredKeys::RESUME_GAME.name());
}

std::string GameResume::setAsideKey(const std::string& key, const std::string& why)
{
    engine::Store& store = engine::Store::getInstance();
    std::string aside;
    for (int n = 1;; ++n) {
        aside = key + "-set-aside-" + std::to_string(n);
        if (!store.hasKey(aside)) break;
    }
    store.setStringForKey(aside, store.getStringForKey(key));
    store.deleteKey(key);
    engine::diagnostic("the kept game cannot be resumed (%s); set aside as %s in %s", why.c_str(),
                       aside.c_str(), store.getPath().c_str());
    return aside;
}

std::optional<GameRecording> GameResume::find()
{
    engine::Store& store = engine::Store::getInstance();
    const std::string& key = StoredKeys::RESUME_GAME.name();
    if (!store.hasKey(key)) return std::nullopt;
    std::string error;
    std::optional<GameRecording> recording = GameRecording::fromText(StoredKeys::RESUME_GAME.get(), error);
    if (recording) error = recording->checkFits();
    if (!recording || !error.empty()) {
        setAsideKey(key, error);
        return std::nullopt;
    }
    return recording;
}

bool GameResume::open(bool quiet)
{
    std::optional<GameRecording> recording = find();
    if (!recording) {
        if (!quiet) engine::diagnostic("no game to resume");
        return false;
    }
    return Game::openRecording(*recording, Game::Playback::RESUME);
}

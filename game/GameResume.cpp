#include "game/GameResume.h"

#include "app/StoredKeys.h"
#include "engine/base/Diagnostics.h"
#include "engine/io/Store.h"
#include "game/Game.h"

void GameResume::keep(const GameRecording& recording)
{
    engine::Store& store = engine::Store::getInstance();
    // The store may have lost the kept game since (the result of another game stored, the
    // game forgotten): it is kept anew, whole.
    const bool fresh = !started_ || !store.hasKey(pieceKey(0)) || recording.batches.size() < pieceFirstBatch_;
    if (fresh) {
        piece_ = 0;
        pieceFirstBatch_ = 0;
        digestBefore_ = GameRecording::DIGEST_START;
    }
    const std::string text = recording.pieceText(piece_ == 0, pieceFirstBatch_, digestBefore_);
    store.setStringForKey(pieceKey(piece_), text);
    // The parts of the game kept before would not follow on from this one; they go, after
    // it is kept, so that a kill in between leaves one game or the other.
    if (fresh) dropPiecesFrom(1);
    started_ = true;
    // A finished game's piece is its last: nothing may follow its result.
    if (text.size() >= PIECE_BYTES && !recording.result) {
        digestBefore_ = GameRecording::digestAfter(digestBefore_, text);
        pieceFirstBatch_ = recording.batches.size();
        ++piece_;
    }
}

std::string GameResume::pieceKey(size_t n)
{
    const std::string& key = StoredKeys::RESUME_GAME.name();
    return n == 0 ? key : key + "-part-" + std::to_string(n);
}

void GameResume::dropPiecesFrom(size_t n)
{
    engine::Store& store = engine::Store::getInstance();
    size_t end = n;
    while (store.hasKey(pieceKey(end)))
        ++end;
    // The last first: a kill on the way leaves the pieces before it in a row.
    while (end > n)
        store.deleteKey(pieceKey(--end));
}

void GameResume::forget()
{
    engine::Store& store = engine::Store::getInstance();
    // The first piece first: without it nothing is resumed, whatever a kill leaves behind.
    if (store.hasKey(pieceKey(0))) store.deleteKey(pieceKey(0));
    dropPiecesFrom(1);
}

std::optional<std::string> GameResume::keptText(const engine::Store& store)
{
    if (!store.hasKey(pieceKey(0))) return std::nullopt;
    std::string text = store.getStringForKey(pieceKey(0));
    uint64_t digest = GameRecording::digestAfter(GameRecording::DIGEST_START, text);
    for (size_t n = 1; store.hasKey(pieceKey(n)); ++n) {
        const std::string piece = store.getStringForKey(pieceKey(n));
        std::optional<uint64_t> past = GameRecording::digestPast(digest, piece);
        if (!past) break;
        text += piece;
        digest = *past;
    }
    return text;
}

void GameResume::setAside(const std::string& text, const std::string& why)
{
    engine::Store& store = engine::Store::getInstance();
    std::string aside;
    for (int n = 1;; ++n) {
        aside = StoredKeys::RESUME_GAME.name() + "-set-aside-" + std::to_string(n);
        if (!store.hasKey(aside)) break;
    }
    store.setStringForKey(aside, text);
    forget();
    engine::diagnostic("the kept game cannot be resumed (%s); set aside as %s in %s", why.c_str(),
                       aside.c_str(), store.getPath().c_str());
}

std::optional<GameRecording> GameResume::find()
{
    std::optional<std::string> text = keptText(engine::Store::getInstance());
    if (!text) return std::nullopt;
    std::string error;
    std::optional<GameRecording> recording = GameRecording::fromText(*text, error);
    if (recording) error = recording->checkFits();
    if (!recording || !error.empty()) {
        setAside(*text, error);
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

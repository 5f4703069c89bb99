/*
 * Maps a level and a day to one file beside the store and checks what is read back from it. pathOf
 * joins the folder and the file name, and find loads that file and tests it against the level and
 * day asked for. offer goes through find, so a new game is compared only with a kept one that
 * passed those tests. A file that fails goes to setAside, which gives it another name. Without a
 * folder the path is empty, and find, offer and exportTo take that as nothing kept.
 */
#include "game/BestGames.h"

#include "engine/base/Diagnostics.h"
#include "engine/io/Store.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string BestGames::folder()
{
    const engine::Store& store = engine::Store::getInstance();
    if (!store.isPersistent() || store.getPath().empty() || store.getPath() == ":memory:") return "";
    return (fs::path(store.getPath()).parent_path() / FOLDER).string();
}

std::optional<std::string> BestGames::newestReceived()
{
    std::string best = folder();
    if (best.empty()) return std::nullopt;
    fs::path received = fs::path(best).parent_path() / RECEIVED_FOLDER;
    std::error_code ec;
    std::optional<std::string> newest;
    fs::file_time_type newestTime;
    // With the error code, a missing folder gives an empty loop instead of an exception, and the
    // result is nothing.
    for (const auto& entry : fs::directory_iterator(received, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != GameRecording::FILE_SUFFIX) continue;
        fs::file_time_type time = entry.last_write_time(ec);
        // The first file is taken whatever its time; after that only a strictly later one replaces
        // it.
        if (!newest || time > newestTime) {
            newest = entry.path().string();
            newestTime = time;
        }
    }
    return newest;
}

std::string BestGames::fileName(int levelNumber, const std::string& day)
{
    std::string name = "level-" + std::to_string(levelNumber) + GameRecording::FILE_SUFFIX;
    return day.empty() ? name : "daily-" + day + "-" + name;
}

std::string BestGames::pathOf(int levelNumber, const std::string& day)
{
    std::string dir = folder();
    return dir.empty() ? "" : (fs::path(dir) / fileName(levelNumber, day)).string();
}

std::string BestGames::setAside(const std::string& path, const std::string& why)
{
    std::error_code ec;
    std::string aside;
    // Counts up to the first unused name, so earlier files keep theirs: with 1 and 2 taken, this
    // one gets 3.
    for (int n = 1;; ++n) {
        aside = path + ".set-aside-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path, aside, ec);
    engine::diagnostic("recorded game %s set aside as %s: %s", path.c_str(), aside.c_str(), why.c_str());
    return aside;
}

std::optional<GameRecording> BestGames::find(int levelNumber, const std::string& day)
{
    std::string path = pathOf(levelNumber, day);
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return std::nullopt;
    std::string error;
    std::optional<GameRecording> recording = GameRecording::load(path, error);
    if (recording) {
        error = recording->checkFits();
        // The file name proves nothing about the content: a level 2 recording renamed to level-3
        // loads well but is refused here.
        if (error.empty() &&
            (!recording->result || recording->levelNumber != levelNumber || recording->daily != day))
            error = "it is no finished game of this level";
    }
    if (!recording || !error.empty()) {
        setAside(path, error);
        return std::nullopt;
    }
    return recording;
}

bool BestGames::offer(const GameRecording& recording)
{
    if (!recording.result) return false;
    std::string path = pathOf(recording.levelNumber, recording.daily);
    if (path.empty()) return false;
    std::optional<GameRecording> kept = find(recording.levelNumber, recording.daily);
    // find returns no recording without a result, so the kept one can be read directly. A tie
    // keeps the older game: 12 against 12 returns false.
    if (kept && kept->result->total() >= recording.result->total()) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string error;
    if (!recording.save(path, error)) {
        engine::diagnostic("the best game is not kept: %s", error.c_str());
        return false;
    }
    return true;
}

bool BestGames::exportTo(int levelNumber, const std::string& path, std::string& error)
{
    // Read, not only copied: a damaged file is set aside rather than sent to someone.
    std::optional<GameRecording> kept;
    std::string from = pathOf(levelNumber, "");
    std::error_code ec;
    if (!from.empty() && fs::exists(from, ec)) {
        std::string problem;
        // Loaded directly and not through find, which would set aside a game that reads well but
        // does not fit this build.
        kept = GameRecording::load(from, problem);
        if (!kept) setAside(from, problem);
    }
    if (!kept) {
        error = "no best game of level " + std::to_string(levelNumber) + " is kept" +
                (folder().empty() ? " (the store is in memory)" : " in " + folder());
        return false;
    }
    return kept->save(path, error);
}

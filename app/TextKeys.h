#pragma once

#include <string>

// The texts the game shows, each a key of a section of the language files
// ("languages/<language>.xml"). Code asks AppLanguage for these instead of spelling a section
// and a key, so the test of the language files can take every text the game asks for from
// here and find it in all three languages.
namespace Text {

// A text named in the code.
struct Key {
    const char* section;
    const char* key;
};

// A text whose key is made at run time from an id out of a data file: the id followed by the
// suffix ("harbour", "first-landing-title").
struct KeyPattern {
    const char* section;
    const char* suffix;
    std::string key(const std::string& id) const { return id + suffix; }
};

namespace MainButtons {
inline constexpr const char* SECTION = "main-buttons";
inline constexpr Key BACK{SECTION, "back"};
inline constexpr Key EXIT{SECTION, "exit"};
inline constexpr Key ACHIEVEMENTS{SECTION, "achievements"};
inline constexpr Key STATS{SECTION, "stats"};
inline constexpr Key MORE{SECTION, "more"};
inline constexpr Key ON{SECTION, "on"};
inline constexpr Key OFF{SECTION, "off"};
// The more page's button that plays a recorded game received from someone else.
inline constexpr Key WATCH_RECEIVED{SECTION, "watch-received"};
} // namespace MainButtons

namespace StartPage {
inline constexpr const char* SECTION = "start-page";
inline constexpr Key PLAY{SECTION, "play"};
// Brings back the game that was in play when the app was closed.
inline constexpr Key CONTINUE{SECTION, "continue"};
} // namespace StartPage

namespace LevelSelection {
inline constexpr const char* SECTION = "level-selection-page";
inline constexpr Key DIFFICULTY{SECTION, "difficulty"};
// The record formats of the level icons, by the kind of level.
inline constexpr Key TOP_SCORE{SECTION, "top-score"};
inline constexpr Key TOP_SCORE_COMBAT{SECTION, "top-score-combat"};
inline constexpr Key TOP_SCORE_ALIEN_MOTHERSHIP{SECTION, "top-score-alien-mothership"};
inline constexpr Key TOP_SCORE_AIR_TANKERS{SECTION, "top-score-air-tankers"};
// The centred level's buttons: today's challenge, and its best game played back.
inline constexpr Key DAILY_CHALLENGE{SECTION, "daily-challenge"};
inline constexpr Key WATCH_BEST{SECTION, "watch-best"};
// A level's name, keyed by its folder in the level catalogue (levels/levels.xml).
inline constexpr KeyPattern LEVEL_NAME{SECTION, ""};
// Said on a tap on a level still to come: "%s opens in a coming update".
inline constexpr Key OPENS_LATER{SECTION, "opens-later"};
} // namespace LevelSelection

namespace GameInterface {
inline constexpr const char* SECTION = "game-interface";
inline constexpr Key PAUSED{SECTION, "paused"};
inline constexpr Key MENU{SECTION, "menu"};
inline constexpr Key RESUME{SECTION, "resume"};
inline constexpr Key SOUND_FX{SECTION, "sound-fx"};
inline constexpr Key MUSIC{SECTION, "music"};
inline constexpr Key GAME_OVER{SECTION, "game-over"};
inline constexpr Key RETRY{SECTION, "retry"};
inline constexpr Key GAME_OVER_NEW_RECORD{SECTION, "game-over-new-record"};
inline constexpr Key GAME_OVER_LANDED{SECTION, "game-over-landed"};
inline constexpr Key INSTANT_REPLAY{SECTION, "instant-replay"};
// The banner over a recorded game being watched (a best game, one received).
inline constexpr Key WATCHING_RECORDED{SECTION, "watching-recorded"};
inline constexpr Key REPLAY_HALF_SPEED_HINT{SECTION, "replay-half-speed-hint"};
inline constexpr Key REPLAY_NORMAL_SPEED_HINT{SECTION, "replay-normal-speed-hint"};
inline constexpr Key RATE_LIKE{SECTION, "rate-like"};
inline constexpr Key RATE_REQUEST{SECTION, "rate-request"};
inline constexpr Key RATE_YES{SECTION, "rate-yes"};
inline constexpr Key RATE_NO{SECTION, "rate-no"};
} // namespace GameInterface

namespace GameScore {
inline constexpr const char* SECTION = "game-score";
inline constexpr Key PLANES_LANDED{SECTION, "planes-landed"};
inline constexpr Key TOP_SCORE{SECTION, "top-score"};
inline constexpr Key COMBAT{SECTION, "combat"};
inline constexpr Key COMBAT_RECORD{SECTION, "combat-record"};
inline constexpr Key ALIEN_MOTHERSHIP{SECTION, "alien-mothership"};
inline constexpr Key ALIEN_MOTHERSHIP_RECORD{SECTION, "alien-mothership-record"};
inline constexpr Key FIRES_DOWN{SECTION, "fires-down"};
inline constexpr Key FIRES_DOWN_RECORD{SECTION, "fires-down-record"};
} // namespace GameScore

namespace FirstTimeTutorial {
inline constexpr const char* SECTION = "first-time-tutorial";
inline constexpr Key PLAY{SECTION, "play"};
inline constexpr Key COPY{SECTION, "copy"};
inline constexpr Key LANDING{SECTION, "landing"};
inline constexpr Key START{SECTION, "start"};
} // namespace FirstTimeTutorial

namespace StatsPage {
inline constexpr const char* SECTION = "stats-page";
inline constexpr Key STATS{SECTION, "stats"};
inline constexpr Key HIGH_SCORE{SECTION, "high-score"};
inline constexpr Key AVERAGE_SCORE{SECTION, "average-score"};
inline constexpr Key TOP_PLANES_IN_THE_AIR{SECTION, "top-planes-in-the-air"};
inline constexpr Key TOTAL_PLANES_LANDED{SECTION, "total-planes-landed"};
inline constexpr Key GAMES_PLAYED{SECTION, "games-played"};
inline constexpr Key ENEMIES_SHUT_DOWN{SECTION, "enemies-shut-down"};
} // namespace StatsPage

namespace AchievementsPage {
inline constexpr const char* SECTION = "achievements-page";
inline constexpr Key ACHIEVEMENTS{SECTION, "achievements"};
// How many are earned, of how many: "%d / %d earned".
inline constexpr Key EARNED{SECTION, "earned"};
} // namespace AchievementsPage

// An achievement's title and description, keyed by its id (Achievements::IDS and the ids of
// achievements.xml).
namespace Achievements {
inline constexpr const char* SECTION = "achievements";
inline constexpr KeyPattern TITLE{SECTION, "-title"};
inline constexpr KeyPattern DESCRIPTION{SECTION, "-desc"};
} // namespace Achievements

// Every Key above (the patterns aside, whose ids come from the data files).
inline constexpr Key ALL[] = {
    MainButtons::BACK,
    MainButtons::EXIT,
    MainButtons::ACHIEVEMENTS,
    MainButtons::STATS,
    MainButtons::MORE,
    MainButtons::ON,
    MainButtons::OFF,
    MainButtons::WATCH_RECEIVED,
    StartPage::PLAY,
    StartPage::CONTINUE,
    LevelSelection::DIFFICULTY,
    LevelSelection::DAILY_CHALLENGE,
    LevelSelection::WATCH_BEST,
    LevelSelection::TOP_SCORE,
    LevelSelection::TOP_SCORE_COMBAT,
    LevelSelection::TOP_SCORE_ALIEN_MOTHERSHIP,
    LevelSelection::TOP_SCORE_AIR_TANKERS,
    GameInterface::PAUSED,
    GameInterface::MENU,
    GameInterface::RESUME,
    GameInterface::SOUND_FX,
    GameInterface::MUSIC,
    GameInterface::GAME_OVER,
    GameInterface::RETRY,
    GameInterface::GAME_OVER_NEW_RECORD,
    GameInterface::GAME_OVER_LANDED,
    GameInterface::INSTANT_REPLAY,
    GameInterface::WATCHING_RECORDED,
    GameInterface::REPLAY_HALF_SPEED_HINT,
    GameInterface::REPLAY_NORMAL_SPEED_HINT,
    GameInterface::RATE_LIKE,
    GameInterface::RATE_REQUEST,
    GameInterface::RATE_YES,
    GameInterface::RATE_NO,
    GameScore::PLANES_LANDED,
    GameScore::TOP_SCORE,
    GameScore::COMBAT,
    GameScore::COMBAT_RECORD,
    GameScore::ALIEN_MOTHERSHIP,
    GameScore::ALIEN_MOTHERSHIP_RECORD,
    GameScore::FIRES_DOWN,
    GameScore::FIRES_DOWN_RECORD,
    FirstTimeTutorial::PLAY,
    FirstTimeTutorial::COPY,
    FirstTimeTutorial::LANDING,
    FirstTimeTutorial::START,
    StatsPage::STATS,
    StatsPage::HIGH_SCORE,
    StatsPage::AVERAGE_SCORE,
    StatsPage::TOP_PLANES_IN_THE_AIR,
    StatsPage::TOTAL_PLANES_LANDED,
    StatsPage::GAMES_PLAYED,
    StatsPage::ENEMIES_SHUT_DOWN,
    AchievementsPage::ACHIEVEMENTS,
    AchievementsPage::EARNED,
    LevelSelection::OPENS_LATER,
};

} // namespace Text

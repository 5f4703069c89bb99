#pragma once

// The pages of the app by number, as SceneControl::gotoScene takes them. A plain int enum:
// numbers without a page (5, or anything above SCENE_ABOUT) are valid values that build
// nothing. The playing scene is not a page: the level selection builds it and hands it to
// SceneControl::gotoScene(scene) itself.
enum SceneName : int {
    SCENE_LEVEL_SELECTION = 0,
    SCENE_TUTORIAL = 1,
    SCENE_START = 2,
    SCENE_EXIT = 3,
    SCENE_ACHIEVEMENTS = 4,
    // 5 has no page.
    SCENE_MORE = 6,
    SCENE_LANGUAGE = 7,
    SCENE_STATS = 8,
    SCENE_CREDITS = 9,
    SCENE_ABOUT = 10,
};

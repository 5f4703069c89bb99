#pragma once

#include "app/SceneControl.h"

// The app's table of pages: which page each SceneName number builds. The shell hands it to
// SceneControl at start-up (AppDelegate), so the pages can switch to each other by number
// without the switch knowing the pages.
namespace PageTable {

// The factory of every page, indexed by SceneName; null where a number has no page.
const SceneControl::PageTable& pages();
// Gives the table to SceneControl.
void install();

} // namespace PageTable

// Runs in the game's module before main(): the store's folder kept in the browser.
//
// SDL keeps the user's data under /libsdl; that folder is an IndexedDB file system, read
// back before the game starts, and copied out again each time the store has committed a
// write (the store calls Module.wexmoorFlushStore), so that closing the tab loses nothing.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('wexmoor-store');
  FS.syncfs(true, function (error) {
    if (error) console.warn('wexmoor: the saved store cannot be read (' + error + '); starting afresh');
    removeRunDependency('wexmoor-store');
  });
});

// One copy at a time: a write during a copy asks for one more after it, which then takes
// every write made meanwhile.
Module.wexmoorStore = { copying: false, again: false, copies: 0 };
Module.wexmoorFlushStore = function () {
  var store = Module.wexmoorStore;
  if (store.copying) {
    store.again = true;
    return;
  }
  store.copying = true;
  FS.syncfs(false, function (error) {
    store.copying = false;
    if (error) console.warn('wexmoor: the store cannot be saved in the browser (' + error + ')');
    else store.copies++;
    if (store.again) {
      store.again = false;
      Module.wexmoorFlushStore();
    }
  });
};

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

// A replay (the page's ?replay=ADDRESS): the recording is fetched into the file system
// before the game starts. The game takes its art from the density the recording reports
// (more than 240 dpi: xxhdpi, as on the desktop, whose recordings report 339); the page
// carries hdpi only, so the other density comes as a package of its own, fetched for
// such a replay alone. Its script queues itself before the game's start, which waits for
// this dependency, then for the package's.
if (Module.wexmoorReplayAddress) {
  Module.preRun.push(function () {
    addRunDependency('wexmoor-replay');
    var address = Module.wexmoorReplayAddress;
    fetch(address, { cache: 'no-store' })
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP status ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        var file = Module.wexmoorReplayFile;
        FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
        FS.writeFile(file, new Uint8Array(bytes));
        var dpi = /^info dpi (\d+)$/m.exec(new TextDecoder().decode(bytes));
        if (dpi && Number(dpi[1]) > 240) return wexmoorLoadScript('content-xxhdpi.js');
      })
      .then(
        function () {
          removeRunDependency('wexmoor-replay');
        },
        function (error) {
          // Nothing to play: the game is not started, and the page says why.
          console.warn('wexmoor: the replay ' + address + ' cannot be played (' + error.message + ')');
          Module.wexmoorReplayEnded({ file: address, status: 1, error: address + ': ' + error.message });
        });
  });
  // Frames as quickly as they go: the recorded times drive the game, whatever the pace.
  if (Module.wexmoorReplayFast) {
    Module.postRun = Module.postRun || [];
    Module.postRun.push(function () {
      _emscripten_set_main_loop_timing(2 /* EM_TIMING_SETIMMEDIATE */, 0);
    });
  }
}

function wexmoorLoadScript(address) {
  return new Promise(function (resolve, reject) {
    var script = document.createElement('script');
    script.src = address;
    script.onload = resolve;
    script.onerror = function () {
      reject(new Error(address + ' did not load'));
    };
    document.body.appendChild(script);
  });
}

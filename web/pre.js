// Runs inside game.js before the game starts: the save folder lives in the browser's IndexedDB
// and is read into memory before main() runs, so the game's first look at its saves sees them.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/saves");
  FS.mount(IDBFS, {}, "/saves");
  Module.addRunDependency("shindo7-saves");
  FS.syncfs(true, function (err) {
    if (err) {
      // Private windows may refuse storage: the game still runs, and says its saves will not last.
      console.warn("shindo7: the browser's storage cannot be read (" + err + "); saves last until the page closes");
      if (typeof Module.shindo7OnStorageRefused === "function") Module.shindo7OnStorageRefused();
    }
    Module.removeRunDependency("shindo7-saves");
  });
});

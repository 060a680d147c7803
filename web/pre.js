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

// A copy into IndexedDB that the browser aborts after its writes have succeeded (storage full at
// the commit, the tab being closed) ends with the transaction's abort event alone, which the file
// system's sync does not listen for: its callback would never come, and every later save would
// wait behind a copy that will never finish. The abort ends the copy with an error instead.
Module.preRun.unshift(function () {
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    var db = src.type === "remote" ? src.db : dst.db;
    var called = false;
    function once(err) {
      if (called) return;
      called = true;
      callback(err);
    }
    db.transaction = function () {
      delete db.transaction;
      var tx = IDBDatabase.prototype.transaction.apply(db, arguments);
      tx.addEventListener("abort", function () { once(tx.error || new Error("the copy was aborted")); });
      return tx;
    };
    try {
      reconcile(src, dst, once);
    } finally {
      delete db.transaction;
    }
  };
});

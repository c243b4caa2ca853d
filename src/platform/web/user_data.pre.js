// Mounts the user data folder on IndexedDB before main() runs, and writes changes back a
// moment after a file written there is closed, renamed or removed, and when the page is
// hidden. Module.cwUserData tells the program whether the folder is stored.
(function() {
  var dir = '/home/web_user/.local/share/cubewise';
  if (typeof Module['preRun'] == 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    var state = Module['cwUserData'] = {dir: dir, persistent: false, busy: false, again: false,
                                        timer: 0};
    FS.mkdirTree(dir);
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      console.warn('user data: cannot mount IndexedDB (' + e + '); data lasts for this page only');
      return;
    }
    // Storing: a file per transaction and task, so tables of megabytes do not hold up the page
    // all at once; loading stays as it is.
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function(src, dst, callback) {
      if (dst.type !== 'remote') return reconcile.apply(this, arguments);
      var changed = function(key) {
        var e = dst.entries[key];
        return !e || src.entries[key]['timestamp'].getTime() != e['timestamp'].getTime();
      };
      var jobs = Object.keys(src.entries).filter(changed).sort().map(function(path) {
        return {path: path, store: true};
      }).concat(Object.keys(dst.entries).filter(function(key) {
        return !src.entries[key];
      }).sort().reverse().map(function(path) { return {path: path, store: false}; }));
      var next = function(i) {
        if (i == jobs.length) return callback(null);
        setTimeout(function() {
          var job = jobs[i], failed = null;
          var transaction = dst.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
          var done = function(err) {
            if (err && !failed) {
              failed = err;
              transaction.abort();
            }
          };
          transaction.oncomplete = function() { next(i + 1); };
          transaction.onabort = function(e) {
            if (e) e.preventDefault();
            callback(failed || transaction.error || new Error('storing ' + job.path + ' failed'));
          };
          if (!job.store) return IDBFS.removeRemoteEntry(store, job.path, done);
          IDBFS.loadLocalEntry(job.path, function(err, entry) {
            if (err) return done(err);
            IDBFS.storeRemoteEntry(store, job.path, entry, done);
          });
        }, 0);
      };
      next(0);
    };
    state.sync = function() {
      if (!state.persistent) return;
      clearTimeout(state.timer);
      state.timer = 0;
      if (state.busy) {
        state.again = true;
        return;
      }
      state.busy = true;
      FS.syncfs(false, function(err) {
        state.busy = false;
        if (err) console.warn('user data: cannot store in IndexedDB: ' + err);
        if (state.again) {
          state.again = false;
          state.sync();
        }
      });
    };
    var inside = function(path) {
      return typeof path == 'string' && (path == dir || path.indexOf(dir + '/') == 0);
    };
    var soon = function() {
      if (!state.persistent) return;
      clearTimeout(state.timer);
      state.timer = setTimeout(state.sync, 300);
    };
    var close = FS.close;
    FS.close = function(stream) {
      var written = stream && (stream.flags & 3) != 0 && inside(stream.path);
      var result = close.apply(this, arguments);
      if (written) soon();
      return result;
    };
    ['rename', 'unlink', 'rmdir'].forEach(function(name) {
      var original = FS[name];
      FS[name] = function(path, other) {
        var result = original.apply(this, arguments);
        if (inside(path) || inside(other)) soon();
        return result;
      };
    });
    if (typeof document != 'undefined')
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState == 'hidden') state.sync();
      });
    addRunDependency('cw-user-data');
    FS.syncfs(true, function(err) {
      if (err)
        console.warn('user data: IndexedDB unavailable (' + err + '); data lasts for this page only');
      else
        state.persistent = true;
      removeRunDependency('cw-user-data');
    });
  });
})();

// The browser's side of the web platform layer (linked with --js-library): storage in IndexedDB, the page's
// life cycle, the game's files still on their way, fetch, downloads, the share sheet, links and vibration. Each
// function is called from C++ (WebPage.cpp, WebAssets.cpp, WebServices.cpp); completions come back through the
// exported sd_web_* functions.
mergeInto(LibraryManager.library, {
  // ---- storage: one folder of the file system kept in IndexedDB ----
  $webStore: {
    dir: '',
    busy: false,      // a write to IndexedDB is on its way
    again: false,     // something changed while it was
    written: '',      // the folder's signature at the last write that finished
    signature: function () {
      // Paths, sizes and times of every file: equal signatures, nothing to write.
      var out = [];
      var walk = function (path) {
        var names;
        try { names = FS.readdir(path); } catch (e) { return; }
        names.sort();
        for (var i = 0; i < names.length; ++i) {
          if (names[i] === '.' || names[i] === '..') continue;
          var p = path + '/' + names[i];
          var st = FS.stat(p);
          if (FS.isDir(st.mode)) walk(p);
          else out.push(p + ':' + st.size + ':' + st.mtime.getTime());
        }
      };
      walk(webStore.dir);
      return out.join('\n');
    },
    // All the changes since the last write go to IndexedDB in one transaction (IDBFS's reconcile): a tab
    // closed or killed on the way leaves the stored folder as it was before, or as it is now, never a mix.
    flush: function (force) {
      if (!webStore.dir) return;
      if (webStore.busy) { webStore.again = true; return; }
      var sig = webStore.signature();
      if (!force && sig === webStore.written) return;
      webStore.busy = true;
      FS.syncfs(false, function (err) {
        webStore.busy = false;
        if (err) console.warn('storage: the write to IndexedDB failed', err);
        else webStore.written = sig;
        if (webStore.again) { webStore.again = false; webStore.flush(false); }
        if (Module['onStorageWritten']) Module['onStorageWritten'](!err);
      });
    },
  },

  // SDL's audio and timers call these two helpers of emscripten's, which only its own SDL port links.
  sd_web_storage_mount__deps: ['$webStore', '$autoResumeAudioContext', '$dynCall'],
  sd_web_storage_mount: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    webStore.dir = dir;
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
    if (Module['showStatus']) Module['showStatus']('Reading your progress…');
    FS.syncfs(true, function (err) {
      if (err) console.warn('storage: IndexedDB could not be read; starting afresh', err);
      webStore.written = webStore.signature();
      // The page's life cycle: hidden (another tab, the home screen, the phone locked) and shown again; the
      // page going away (a closed tab, a reload) saves as hiding does.
      document.addEventListener('visibilitychange', function () {
        _sd_web_visibility(document.visibilityState === 'hidden' ? 1 : 0);
      });
      window.addEventListener('pagehide', function () { _sd_web_visibility(1); });
      window.addEventListener('pageshow', function (e) { if (e.persisted) _sd_web_visibility(0); });
      _sd_web_storage_ready(err ? 0 : 1);
    });
  },

  sd_web_storage_flush__deps: ['$webStore'],
  sd_web_storage_flush: function (force) { webStore.flush(!!force); },

  sd_web_storage_busy__deps: ['$webStore'],
  sd_web_storage_busy: function () { return webStore.busy ? 1 : 0; },

  // ---- the game's files still on their way (page.js fetches them in packs) ----
  sd_web_asset_coming: function (pathPtr) {
    return Module['assetComing'] && Module['assetComing'](UTF8ToString(pathPtr)) ? 1 : 0;
  },
  sd_web_assets_awaited: function () { return Module['assetsAwaited'] && Module['assetsAwaited']() ? 1 : 0; },
  sd_web_assets_arrived: function () { if (Module['assetsArrived']) Module['assetsArrived'](); },

  // ---- links, downloads, share, vibration ----
  sd_web_open_link: function (urlPtr) {
    var w = window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
    // With noopener the browser returns null even when the tab opened; a blocked pop-up throws nowhere, so
    // the call itself is the answer.
    return w === undefined ? 0 : 1;
  },

  $webDownload: function (blob, name) {
    var url = URL.createObjectURL(blob);
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  },

  sd_web_download__deps: ['$webDownload'],
  sd_web_download: function (ptr, size, namePtr, mimePtr) {
    try {
      var bytes = HEAPU8.slice(ptr, ptr + size);
      webDownload(new Blob([bytes], { type: UTF8ToString(mimePtr) }), UTF8ToString(namePtr));
      return 1;
    } catch (e) {
      console.warn('download failed', e);
      return 0;
    }
  },

  sd_web_share__deps: ['$webDownload'],
  sd_web_share: function (pathsPtr, textPtr) {
    var paths = UTF8ToString(pathsPtr).split('\n').filter(function (p) { return p.length > 0; });
    var text = UTF8ToString(textPtr);
    var files = [];
    try {
      for (var i = 0; i < paths.length; ++i) {
        var name = paths[i].substring(paths[i].lastIndexOf('/') + 1);
        files.push(new File([FS.readFile(paths[i])], name, { type: name.endsWith('.png') ? 'image/png' : '' }));
      }
    } catch (e) {
      console.warn('share: cannot read the files', e);
      return 0;
    }
    var data = { files: files, text: text };
    if (navigator.share && navigator.canShare && navigator.canShare(data)) {
      navigator.share(data).catch(function (e) {
        // The player closed the sheet (AbortError), or the browser refused: the picture is not lost.
        if (e && e.name !== 'AbortError') files.forEach(function (f) { webDownload(f, f.name); });
      });
    } else {
      files.forEach(function (f) { webDownload(f, f.name); });
    }
    return 1;
  },

  sd_web_can_vibrate: function () { return typeof navigator.vibrate === 'function' ? 1 : 0; },
  sd_web_vibrate: function (ms) {
    return typeof navigator.vibrate === 'function' && navigator.vibrate(ms) ? 1 : 0;
  },

  // ---- fetch, with the desktop client's limits ----
  $webFetches: {},
  sd_web_fetch__deps: ['$webFetches', 'malloc', 'free'],
  sd_web_fetch: function (id, urlPtr, cap, totalMs, lowSpeed, lowSeconds) {
    var url = UTF8ToString(urlPtr);
    var controller = new AbortController();
    var why = '';
    var stop = function (reason) { if (!why) { why = reason; controller.abort(); } };
    var total = setTimeout(function () { stop('timed out after ' + totalMs + ' ms'); }, totalMs);
    var windowStart = Date.now(), windowBytes = 0;
    var slow = setInterval(function () {
      if (Date.now() - windowStart < lowSeconds * 1000) return;
      if (windowBytes < lowSpeed * lowSeconds) stop('slower than ' + lowSpeed + ' bytes/s for ' + lowSeconds + ' s');
      windowStart = Date.now();
      windowBytes = 0;
    }, 1000);
    webFetches[id] = controller;
    var finish = function (status, bytes, error) {
      clearTimeout(total);
      clearInterval(slow);
      if (!(id in webFetches)) return;  // cancelled
      delete webFetches[id];
      var n = bytes ? bytes.length : 0;
      var body = _malloc(n + 1);
      if (n) HEAPU8.set(bytes, body);
      var err = error ? allocateUTF8(error) : 0;
      _sd_web_fetch_done(id, status, body, n, err);
      _free(body);
      if (err) _free(err);
    };
    fetch(url, { signal: controller.signal, redirect: 'follow', credentials: 'omit', cache: 'no-store' })
      .then(function (response) {
        // The browser follows redirects itself; where it ended must still be a web address.
        if (!/^https?:/i.test(response.url || url)) throw new Error('redirected away from http and https');
        var length = Number(response.headers.get('Content-Length') || 0);
        if (length > cap) { stop('body larger than ' + cap + ' bytes'); throw new Error(why); }
        var reader = response.body.getReader();
        var chunks = [], size = 0;
        var pump = function () {
          return reader.read().then(function (r) {
            if (r.done) {
              var all = new Uint8Array(size), at = 0;
              chunks.forEach(function (c) { all.set(c, at); at += c.length; });
              finish(response.status, all, '');
              return;
            }
            size += r.value.length;
            windowBytes += r.value.length;
            // A body of unknown length stops at the cap too.
            if (size > cap) { stop('body larger than ' + cap + ' bytes'); throw new Error(why); }
            chunks.push(r.value);
            return pump();
          });
        };
        return pump();
      })
      .catch(function (e) { finish(0, null, why || String(e && e.message || e)); });
  },
  sd_web_fetch_cancel__deps: ['$webFetches'],
  sd_web_fetch_cancel: function (id) {
    var c = webFetches[id];
    delete webFetches[id];
    if (c) c.abort();
  },
});

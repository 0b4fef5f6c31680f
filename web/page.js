// The page around the game: the loading bar while the files download, the game's files in packs (the first
// screens' first, the rest in the background), the canvas over the whole screen, no browser gesture reaching
// the game's page, the phone's keyboard for the name field, and the service worker that keeps the game's files
// for the next start without a network.
'use strict';
(function () {
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  // The game's files sit beside this script, in its version's folder.
  var here = document.currentScript.src.replace(/[^/]*$/, '');

  // No long-press menu, no pinch zoom, no scroll or pull-to-refresh.
  ['contextmenu', 'gesturestart', 'dblclick', 'selectstart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // The phone's keyboard for the game's text field: a hidden input takes the focus while the field has it; what
  // is typed there goes to the game, and the input stays empty. Keys typed there do not also reach SDL's own
  // keyboard listeners on the window.
  var name = document.getElementById('name');
  function typed(key, text) { Module.ccall('sd_web_typed', null, ['number', 'string'], [key, text || '']); }
  name.addEventListener('beforeinput', function (e) {
    e.preventDefault();
    if (e.inputType === 'deleteContentBackward') typed(1);
    else if (e.inputType === 'insertLineBreak') typed(2);
    else if (e.data) typed(0, e.data);
  });
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    name.addEventListener(type, function (e) {
      e.stopPropagation();
      if (type === 'keydown' && e.key === 'Enter') { e.preventDefault(); typed(2); }
    });
  });
  // The tap that focuses the field must open the keyboard within the touch: the game runs that frame at once.
  document.addEventListener('touchend', function () {
    if (window.styleDuelStarted && Module._sd_web_touch_ended) Module._sd_web_touch_ended();
  });

  var shown = 0;
  var shown = 0;
  function progress(fraction, text) {
    shown = Math.max(shown, fraction);
    fill.style.width = Math.round(shown * 100) + '%';
    if (text) status.textContent = text;
  }
  var mb = function (n) { return (n / 1048576).toFixed(1); };

  // ---- the game's files: packs of the asset folder, mounted under /assets ----
  // The first pack holds what the first screens need: the game starts on it. The others follow one at a time in
  // the background, in the order of packs.json (what is likely next first). A file the game asks for before its
  // pack is here moves that pack to the front, and the loading bar covers the game until it is mounted.
  var ASSETS = '/assets/';
  var packOf = {};      // an asset's path -> its pack
  var queue = [];       // the packs still to fetch, the next first
  var onItsWay = null;  // the pack being fetched
  var awaited = [];     // the packs the game waits for
  var retryMs = 1000;

  // A pack's bytes, checked against the length its index gives.
  function fetchPack(pack, onBytes) {
    return fetch(here + pack.file).then(function (response) {
      if (!response.ok) throw new Error(pack.file + ': HTTP ' + response.status);
      var bytes = new Uint8Array(pack.bytes), at = 0;
      var reader = response.body.getReader();
      var pump = function () {
        return reader.read().then(function (r) {
          if (r.done) {
            if (at !== pack.bytes) throw new Error(pack.file + ': ' + at + ' bytes of ' + pack.bytes);
            return bytes;
          }
          if (at + r.value.length > pack.bytes) throw new Error(pack.file + ': longer than its index says');
          bytes.set(r.value, at);
          at += r.value.length;
          if (onBytes) onBytes(at);
          return pump();
        });
      };
      return pump();
    });
  }
  // Each file: [path, size, offset in the pack] (files of the same bytes share them).
  function mount(pack, bytes) {
    pack.files.forEach(function (f) {
      var file = ASSETS + f[0];
      Module.FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      Module.FS.writeFile(file, bytes.subarray(f[2], f[2] + f[1]));
    });
    pack.mounted = true;
  }
  function showWait() {
    var want = 0, got = 0;
    awaited.forEach(function (p) { want += p.bytes; got += p.mounted ? p.bytes : (p.got || 0); });
    progress(want ? got / want : 1, 'Loading… ' + mb(got) + ' / ' + mb(want) + ' MB');
  }
  function fetchNext() {
    if (onItsWay || !queue.length) return;
    var pack = onItsWay = queue.shift();
    fetchPack(pack, function (n) { pack.got = n; if (awaited.indexOf(pack) >= 0) showWait(); })
      .then(function (bytes) {
        mount(pack, bytes);
        retryMs = 1000;
        onItsWay = null;
        if (awaited.length) showWait();
        if (queue.length) fetchNext();
        else allHere();
      })
      .catch(function (e) {
        // No network for now: the same pack again a little later; the game goes on with what it has.
        console.warn('the game\'s files: ' + e.message + '; trying again');
        queue.unshift(pack);
        onItsWay = null;
        pack.got = 0;
        if (awaited.length) status.textContent = 'Waiting for the network…';
        setTimeout(fetchNext, retryMs);
        retryMs = Math.min(30000, retryMs * 2);
      });
  }
  // Every file is here: the service worker may now keep this version, from the browser's cache (had it started
  // on the first visit, it would have fetched the packs a second time beside the page).
  function allHere() {
    window.styleDuelFilesHere = performance.now();
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy:', e); });
    }
  }
  // The index and the first pack are fetched at once, beside the game's script.
  var first = fetch(here + 'packs.json').then(function (r) {
    if (!r.ok) throw new Error('packs.json: HTTP ' + r.status);
    return r.json();
  }).then(function (packs) {
    packs.forEach(function (pack) { pack.files.forEach(function (f) { packOf[ASSETS + f[0]] = pack; }); });
    queue = packs.slice(1);
    return fetchPack(packs[0], function (n) {
      progress(0.95 * n / packs[0].bytes, 'Loading… ' + mb(n) + ' / ' + mb(packs[0].bytes) + ' MB');
    }).then(function (bytes) { return { pack: packs[0], bytes: bytes }; });
  });

  // SDL's audio opens on this context, made while the files download: making one holds the page for tens of ms.
  // Browsers keep it silent until a touch, a click or a key; the first of those starts it.
  var audio = null;
  try {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (Context) audio = new Context();
  } catch (e) {
    console.warn('no sound:', e);
  }
  if (audio) {
    var startSound = function () {
      if (audio.state === 'running') {
        ['touchend', 'mousedown', 'keydown'].forEach(function (t) { document.removeEventListener(t, startSound, true); });
      } else {
        audio.resume();
      }
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function (t) { document.addEventListener(t, startSound, true); });
  }

  window.Module = {
    SDL2: audio ? { audioContext: audio } : undefined,
    canvas: canvas,
    locateFile: function (name) { return here + name; },
    preRun: [function () {
      Module.addRunDependency('start-pack');
      first.then(function (p) {
        mount(p.pack, p.bytes);
        Module.removeRunDependency('start-pack');
      }).catch(function (e) {
        console.warn('the game\'s files: ' + e.message);
        status.textContent = 'Style Duel could not load its files. Check the connection and reload.';
      });
    }],
    // Not setStatus: with that the runtime waits a task before it runs the game.
    showStatus: function (text) { status.textContent = text; },
    onRuntimeInitialized: function () { progress(1, 'Starting…'); },
    setKeyboard: function (on) {
      if (on) { name.value = ''; name.focus({ preventScroll: true }); } else name.blur();
    },
    // The first frame is on the screen: the rest of the files come in the background.
    onGameStarted: function () {
      loading.style.display = 'none';
      window.styleDuelStarted = performance.now();
      fetchNext();
    },
    // The game asks for `file` (a path under /assets): true when its pack is still to come. That pack comes
    // next, and the loading bar covers the game until it is here.
    assetComing: function (file) {
      var pack = packOf[file];
      if (!pack || pack.mounted) return false;
      if (awaited.indexOf(pack) < 0) awaited.push(pack);
      var at = queue.indexOf(pack);
      if (at > 0) queue.unshift(queue.splice(at, 1)[0]);
      shown = 0;
      showWait();
      loading.style.display = '';
      fetchNext();
      return true;
    },
    // Whether a pack the game waits for is still to come.
    assetsAwaited: function () {
      awaited = awaited.filter(function (p) { return !p.mounted; });
      return awaited.length > 0;
    },
    // The game draws again with what it waited for.
    assetsArrived: function () { loading.style.display = 'none'; },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
  };
  window.addEventListener('error', function () { status.textContent = 'Style Duel could not start.'; });
})();

// The page around the game: the loading bar while the files download, the canvas over the whole screen, no
// browser gesture reaching the game's page, the phone's keyboard for the name field, and the service worker
// that keeps the game's files for the next start without a network.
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
  function progress(fraction, text) {
    shown = Math.max(shown, fraction);
    fill.style.width = Math.round(shown * 100) + '%';
    if (text) status.textContent = text;
  }

  window.Module = {
    canvas: canvas,
    locateFile: function (name) { return here + name; },
    // The file packager reports "Downloading data... (done/total)"; the rest is the script's own steps.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress(0.95 * Number(m[1]) / Math.max(1, Number(m[2])), 'Loading… ' +
        Math.round(Number(m[1]) / 1048576) + ' / ' + Math.round(Number(m[2]) / 1048576) + ' MB');
      else if (text) status.textContent = text;
    },
    totalDependencies: 0,
    monitorRunDependencies: function (left) {
      this.totalDependencies = Math.max(this.totalDependencies, left);
    },
    onRuntimeInitialized: function () { progress(1, 'Starting…'); },
    setKeyboard: function (on) {
      if (on) { name.value = ''; name.focus({ preventScroll: true }); } else name.blur();
    },
    // The first frame is on the screen.
    onGameStarted: function () {
      loading.style.display = 'none';
      window.styleDuelStarted = performance.now();
    },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
  };
  window.addEventListener('error', function () { status.textContent = 'Style Duel could not start.'; });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('no offline copy:', e); });
  }
})();

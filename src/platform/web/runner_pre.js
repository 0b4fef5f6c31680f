// The runner under Node (build-web/styleduel-sim.js): the program sees Node's environment, and finds its
// assets beside the script (build-web/assets) as the desktop runner finds them beside its executable.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
  if (!ENV['STYLEDUEL_ASSETS']) ENV['STYLEDUEL_ASSETS'] = require('path').join(__dirname, 'assets');
});

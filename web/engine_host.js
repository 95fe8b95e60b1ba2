// The host side of the engine's standard input and output, put before the
// emscripten runtime (--pre-js). The engine reads and writes as a console
// program does (platform/input_web.cpp, platform/output_web.cpp); here its
// input comes from the page's messages (in the engine's Web Worker) or
// from node's standard input, and its output goes back the same way.
//
// In a Web Worker: post a string of input lines to the worker; the worker
// posts {out: text} for standard output, {err: text} for standard error,
// and {exit: status} when the engine ends.
(function () {
  if (Module['ENVIRONMENT_IS_PTHREAD']) return;
  var onNode = typeof process == 'object' && typeof require == 'function' &&
      typeof process.versions == 'object' && !!process.versions.node;
  var encoder = new TextEncoder();
  var decoders = {1: new TextDecoder(), 2: new TextDecoder()};
  var early = [];  // input that came before the runtime was up
  var running = false;
  var wake = null;

  function feed(bytes) {
    if (!running) { early.push(bytes); return; }
    if (bytes === null) {
      Module['_verdalo_input_end']();
    } else if (bytes.length > 0) {
      var at = Module['_malloc'](bytes.length);
      new Uint8Array(wasmMemory.buffer, at, bytes.length).set(bytes);
      Module['_verdalo_input'](at, bytes.length);
      Module['_free'](at);
    }
    if (wake) { var w = wake; wake = null; w(); }
  }

  // Without threads the engine waits for input here (input_web.cpp).
  Module['verdaloInputCame'] = function () {
    return new Promise(function (resolve) { wake = resolve; });
  };

  Module['verdaloOutput'] = function (fd, at, length) {
    var bytes = new Uint8Array(wasmMemory.buffer, at, length).slice();
    if (onNode) {
      require('fs').writeSync(fd, bytes);
    } else {
      var text = decoders[fd].decode(bytes, {stream: true});
      postMessage(fd == 1 ? {out: text} : {err: text});
    }
  };

  var listening = false;
  Module['verdaloListen'] = function () {
    if (listening || !onNode) return;
    listening = true;
    process.stdin.on('data', function (chunk) { feed(new Uint8Array(chunk)); });
    process.stdin.on('end', function () { feed(null); });
  };

  var before = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    running = true;
    var waiting = early;
    early = [];
    waiting.forEach(feed);
    if (before) before();
  };

  if (onNode) {
    // Node has fetch, but not for a file name: the module is read here.
    var path = require('path');
    Module['wasmBinary'] = require('fs').readFileSync(
        path.join(__dirname, path.basename(__filename, '.js') + '.wasm'));
  } else {
    // A program's arguments in a worker come after the "?" of its script's
    // address, separated by "+" (verdalo-bench.js?9+1).
    if (self.location && self.location.search.length > 1) {
      Module['arguments'] = decodeURIComponent(self.location.search.slice(1)).split('+');
    }
    // The threads' workers are started when a search first wants them,
    // maybe after the network has gone: their two scripts are taken now and
    // kept as blobs. (The one-thread build has no threads.)
    var script = self.location.pathname.split('/').pop();
    if (!/-single\.js$/.test(script)) {
      var take = function (file) {
        var request = new XMLHttpRequest();
        request.open('GET', file, false);
        request.send(null);
        if (request.status != 200) throw new Error('cannot load ' + file);
        return new Blob([request.responseText], {type: 'text/javascript'});
      };
      var workerScript = URL.createObjectURL(take(script.replace(/\.js$/, '.worker.js')));
      Module['mainScriptUrlOrBlob'] = take(script);
      Module['locateFile'] = function (file, directory) {
        return /\.worker\.js$/.test(file) ? workerScript : directory + file;
      };
    }
    self.onmessage = function (e) {
      if (typeof e.data == 'string') feed(encoder.encode(e.data));
    };
    Module['onExit'] = function (status) { postMessage({exit: status}); };
    Module['onAbort'] = function (what) { postMessage({exit: 1, err: String(what)}); };
  }
})();

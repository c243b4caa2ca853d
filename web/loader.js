// Starts the web program (cubewise.js) on this page: checks what the browser must offer,
// shows the loading progress (the program's bytes and the data package's, as they arrive)
// and any error, writes the photos the user picks for
// ?camera=photos into the program's file system, and registers the offline service worker.
'use strict';

(function() {
  var loading = document.getElementById('loading');
  var statusText = document.getElementById('status');
  var progress = document.getElementById('progress');

  function fail(message) {
    loading.hidden = true;
    document.getElementById('photos').hidden = true;
    document.getElementById('problem').textContent = message;
    document.getElementById('problem-cover').hidden = false;
    document.body.dataset.failed = '1';
  }

  // WebAssembly with 128-bit SIMD, and shared memory for the threads (only in a cross-origin
  // isolated page).
  function missing() {
    if (typeof WebAssembly != 'object')
      return 'This browser cannot run WebAssembly, which Cubewise needs. Please use a current ' +
             'browser.';
    var simd = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                               10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);
    if (!WebAssembly.validate(simd))
      return 'This browser runs WebAssembly without SIMD, which Cubewise needs. Please update ' +
             'the browser.';
    if (!window.isSecureContext)
      return 'This page came over plain http from another machine (' + location.host + '), ' +
             'which the browser does not count as a secure page, so it turns off the ' +
             'threads and the camera Cubewise needs; the server is not at fault. Open it ' +
             'over https instead: scripts/serve-web --host 0.0.0.0 --https prints the ' +
             'address to open and the certificate to accept once. On this device, ' +
             'http://localhost works too.';
    if (typeof SharedArrayBuffer == 'undefined' || !self.crossOriginIsolated)
      return 'This page is not cross-origin isolated, so the browser does not allow the ' +
             'threads Cubewise needs. The server must send the headers ' +
             '"Cross-Origin-Opener-Policy: same-origin" and ' +
             '"Cross-Origin-Embedder-Policy: require-corp" (scripts/serve-web does).';
    // Only whether WebGL 2 exists: a trial context would cost as much as the program's own,
    // which says so itself when the browser refuses it.
    if (typeof WebGL2RenderingContext == 'undefined')
      return 'This browser cannot draw the 3D cube: it offers no WebGL 2 here. Turn on ' +
             'hardware acceleration in the browser\'s settings, or try a current browser.';
    return '';
  }

  var params = new URLSearchParams(location.search);
  var cameraName = params.get('camera');

  // The photos for ?camera=photos: the six faces U R F D L B, by their names or else in the
  // order of their file names.
  function askForPhotos() {
    var cover = document.getElementById('photos');
    var input = document.getElementById('photo-files');
    var note = document.getElementById('photo-note');
    loading.hidden = true;
    cover.hidden = false;
    return new Promise(function(resolve) {
      input.onchange = function() {
        var files = Array.prototype.slice.call(input.files);
        if (files.length != 6) {
          note.textContent = 'Please choose exactly six photos (' + files.length + ' chosen).';
          return;
        }
        files.sort(function(a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; });
        var letters = ['U', 'R', 'F', 'D', 'L', 'B'];
        var byName = {}, rest = [];
        files.forEach(function(f) {
          var base = f.name.replace(/\.[^.]*$/, '').toUpperCase();
          if (letters.indexOf(base) >= 0 && !byName[base]) byName[base] = f; else rest.push(f);
        });
        letters.forEach(function(l) { if (!byName[l]) byName[l] = rest.shift(); });
        Promise.all(letters.map(function(l) {
          var f = byName[l];
          var ext = (f.name.match(/\.[^.]*$/) || ['.jpg'])[0].toLowerCase();
          return f.arrayBuffer().then(function(b) {
            return {name: l + ext, data: new Uint8Array(b)};
          });
        })).then(function(photos) {
          cover.hidden = true;
          loading.hidden = false;
          resolve(photos);
        });
      };
    });
  }

  var problem = missing();
  if (problem) {
    fail(problem);
    return;
  }

  var photos = cameraName == 'photos' ? askForPhotos() : null;
  var started = false;

  // Bytes received and expected of the program and of the data package; the bar moves with
  // their sum and reaches its end only when both are in.
  var parts = {program: {got: 0, total: 0}, data: {got: 0, total: 0}};
  function showProgress() {
    if (started) return;
    var got = parts.program.got + parts.data.got;
    var total = parts.program.total + parts.data.total;
    if (parts.program.total && parts.data.total) {
      progress.max = total;
      progress.value = Math.min(got, total);
      statusText.textContent = got >= total ? 'Starting…'
                                            : 'Loading… ' + Math.floor(100 * got / total) + ' %';
    } else {
      progress.removeAttribute('value');
      statusText.textContent = 'Loading… ' + (got / 1e6).toFixed(1) + ' MB';
    }
  }
  // The unpacked size of a response: the server's X-Decoded-Length, else its length when it
  // is sent as it is; 0 when unknown.
  function decodedLength(response) {
    var told = parseInt(response.headers.get('X-Decoded-Length') || '', 10);
    if (told > 0) return told;
    if (response.headers.get('Content-Encoding')) return 0;
    return parseInt(response.headers.get('Content-Length') || '0', 10) || 0;
  }
  // The program compiles while it streams in (in pieces, as they arrive, not all in one
  // task); its bytes are counted on the way.
  function instantiateProgram(imports, receive) {
    fetch('cubewise.wasm', {credentials: 'same-origin'}).then(function(response) {
      if (!response.ok) throw new Error('cubewise.wasm: ' + response.status);
      parts.program.total = decodedLength(response);
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(r) {
            if (r.done) {
              if (!parts.program.total) parts.program.total = parts.program.got;
              showProgress();
              controller.close();
              return;
            }
            parts.program.got += r.value.byteLength;
            showProgress();
            controller.enqueue(r.value);
          });
        }
      });
      var body = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
      return WebAssembly.instantiateStreaming(body, imports);
    }).then(function(result) {
      receive(result.instance, result.module);
    }).catch(function(e) {
      fail('Cubewise could not be loaded (' + e + '). Please reload the page.');
    });
    return {};
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    instantiateWasm: instantiateProgram,
    preRun: [function() {
      if (!photos) return;
      addRunDependency('cw-photos');
      photos.then(function(list) {
        FS.mkdirTree('/photos');
        list.forEach(function(p) { FS.writeFile('/photos/' + p.name, p.data); });
        removeRunDependency('cw-photos');
      });
    }],
    setStatus: function(text) {
      if (started) return;
      // "Downloading data... (done/total)" while the data package loads.
      var m = text && text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) {
        parts.data.got = parseInt(m[1], 10);
        parts.data.total = parseInt(m[2], 10);
        showProgress();
      }
    },
    cwStarted: function() {
      started = true;
      loading.hidden = true;
      document.body.dataset.started = '1';
    },
    cwFailed: function(message) { fail(message); },
    onAbort: function(what) { fail('Cubewise stopped: ' + what); },
  };

  window.addEventListener('error', function(e) {
    if (!started) fail('Cubewise could not start: ' + (e.message || e));
  });

  // The program starts once the browser has shown the loading screen (its first contentful
  // paint), so the page's first picture does not wait behind the program's start-up work; a
  // browser that reports no paints starts it after a second.
  function whenLoadingShows(then) {
    var started = false;
    function go() {
      if (started) return;
      started = true;
      setTimeout(then, 0);
    }
    try {
      new PerformanceObserver(function(list, observer) {
        if (!list.getEntriesByName('first-contentful-paint').length) return;
        observer.disconnect();
        go();
      }).observe({type: 'paint', buffered: true});
    } catch (e) {
      go();
    }
    setTimeout(go, 1000);
  }
  // Offline use: only where service workers are allowed (https or localhost), and once the
  // program's own requests are under way, which the worker must not take over.
  function offerOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || params.has('nosw')) return;
    navigator.serviceWorker.register('sw.js').catch(function(e) {
      console.warn('offline use unavailable: ' + e);
    });
  }

  whenLoadingShows(function() {
    var script = document.createElement('script');
    script.src = 'cubewise.js';
    script.onload = offerOffline;
    script.onerror = function() { fail('Cubewise could not be loaded. Please reload the page.'); };
    document.body.appendChild(script);
  });
})();

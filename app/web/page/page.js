// The page around the magazine: loads the program and the issue (the demo beside the page, or
// ?issue=URL on this site, with &tail= as the DOS command tail and &integer=1 for whole-number
// scaling) with their progress shown, opens a file of the user's own from the picker or a drop,
// keeps the canvas's backing store at its box's size in device pixels, fast-forwards while its
// button or F is held, lays the screen's words over the canvas for keyboards and screen readers
// (page-layer.js), offers to skip the intro under reduced motion, offers a fresh start when a
// run ends, goes fullscreen, works offline once visited, and opens each build of an author's
// preview (page-watch.js).
'use strict';

var pageWords = pelkoPageStrings(null);  // until the issue's language is known

var Module = {
  canvas: document.getElementById('screen'),
  pelkoState: 'loading',
  pelkoTimers: 0,
  instantiateWasm: function(imports, receive) {
    Pelko.instantiate(imports, receive);
    return {};
  },
  onRuntimeInitialized: function() { Pelko.programReady(); },
  onRunEnd: function(status, consoleText) { Pelko.ended(status, consoleText); },
  onFirstFrame: function() { Pelko.firstFrame(); },
  onDescribe: function(description, screen) { Pelko.describe(description, screen); },
  onRest: function() { Pelko.rest(); },
  onAbort: function(what) { Pelko.programFailed('pelko.wasm', String(what)); },
};

var Pelko = (function() {
  var kProgram = 'pelko.js';
  var kProgramCode = 'pelko.wasm';
  var kDemoIssue = 'demo-issue.exe';
  var kIssueFolder = '/issues';
  var kKilobyte = 1024;
  var params = new URLSearchParams(location.search);
  var tail = params.get('tail') || '';
  var wholeMultiple = params.get('integer') === '1';
  var running = null;  // the promise of the run in progress
  var lastIssue = null;  // {name, path, file} of the latest run, for a fresh start
  var ready = false;  // the program's runtime is up
  var backing = null;  // the canvas's box in device pixels, [width, height]
  var forwardHeld = false;
  var canvas = Module.canvas;
  var message = document.getElementById('message');
  var again = document.getElementById('again');
  var loading = document.getElementById('loading');
  var failure = document.getElementById('failure');
  var retry = document.getElementById('retry');
  var retryAction = null;
  var programArrived = null;
  var programLoaded = new Promise(function(done) { programArrived = done; });
  var layer = null;
  var skip = document.getElementById('skip');
  var reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
  var introPlaying = false;  // from a run's start to its first menu

  function text(key, values) {
    return pageWords.text[key].replace(/\{(\w+)\}/g, function(all, name) {
      return values && name in values ? values[name] : all;
    });
  }

  // The language's name in the page's words ("Hungarian"), or its tag where the browser has none.
  function languageName(tag) {
    try {
      return new Intl.DisplayNames([pageWords.code], {type: 'language'}).of(tag) || tag;
    } catch (error) {
      return tag;
    }
  }

  // The issue's language (a BCP 47 tag) is its screen's and its words', and the page's own
  // unless the reader's browser asks for another (page-strings.js).
  function speak(language) {
    pageWords = pelkoPageStrings(language);
    canvas.lang = language;
    document.getElementById('page-text').lang = language;
    localize();
  }

  function localize() {
    document.documentElement.lang = pageWords.code;
    var sameLanguage = canvas.lang.split('-')[0].toLowerCase() === pageWords.code;
    var issueLanguage = {language: languageName(canvas.lang)};
    canvas.setAttribute('aria-label',
                        sameLanguage ? text('screen') : text('screenIn', issueLanguage));
    document.querySelectorAll('[data-text]').forEach(function(element) {
      element.textContent = text(element.dataset.text, issueLanguage);
    });
    document.querySelectorAll('[data-label]').forEach(function(element) {
      element.setAttribute('aria-label', text(element.dataset.label));
    });
    document.querySelectorAll('[data-title]').forEach(function(element) {
      element.title = text(element.dataset.title);
    });
  }

  function say(words) {
    message.textContent = words;
  }

  // A fault in loading: what failed, and a way to try again.
  function fail(words, action) {
    loading.hidden = false;
    failure.textContent = words;
    failure.hidden = false;
    retry.hidden = !action;
    retryAction = action;
  }

  function clearFailure() {
    failure.hidden = true;
    retry.hidden = true;
    retryAction = null;
  }

  function showProgress(id, what, got, total) {
    var kilobytes = function(bytes) { return Math.ceil(bytes / kKilobyte).toLocaleString(); };
    var values = {what: text(what), got: kilobytes(got), total: kilobytes(total)};
    document.getElementById(id).textContent =
        text(total >= got && total > 0 ? 'progressOf' : 'progressSoFar', values);
  }

  function Refusal(words) {
    this.words = words;
  }

  // A refusal of count bytes from address where they are more than limit (0: none known).
  function sizeRefusal(address, count, limit) {
    if (!limit || count <= limit) return null;
    return new Refusal(text('tooLarge', {address: address.href, limit: limit}));
  }

  function refusal(key, values) {
    return new Refusal(text(key, values));
  }

  function loadProgram() {
    var script = document.createElement('script');
    script.src = kProgram;
    script.async = true;
    script.onerror = function() { programFailed(kProgram, text('notLoaded')); };
    document.body.appendChild(script);
  }

  function programFailed(file, reason) {
    fail(text('programFailed', {file: file, reason: reason}), function() { location.reload(); });
  }

  // The program's code, compiled as it arrives, with its progress shown.
  async function instantiate(imports, receive) {
    try {
      var response = await fetch(kProgramCode);
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      var result = await WebAssembly.instantiateStreaming(counted(response), imports);
      receive(result.instance, result.module);
    } catch (error) {
      programFailed(kProgramCode, error.message);
    }
  }

  // response's body, counted into the program's progress as it passes, as the code it is
  // (whatever type the server gave it).
  function counted(response) {
    var total = Number(response.headers.get('Content-Length')) || 0;
    var got = 0;
    var reader = response.body.getReader();
    showProgress('progress-program', 'program', 0, total);
    var body = new ReadableStream({
      pull: async function(stream) {
        var part = await reader.read();
        if (part.done) return stream.close();
        got += part.value.length;
        showProgress('progress-program', 'program', got, total);
        stream.enqueue(part.value);
      },
    });
    return new Response(body, {headers: {'Content-Type': 'application/wasm'}});
  }

  function programReady() {
    ready = true;
    if (backing) Module._pelko_set_output_size(backing[0], backing[1]);
    Module._pelko_set_whole_multiple(wholeMultiple ? 1 : 0);
    if (forwardHeld) Module._pelko_set_fast_forward(1);
    programArrived();
  }

  function firstFrame() {
    loading.hidden = true;
    Module.pelkoIssue.fetchRest();
    registerOffline();
  }

  // Letters, digits and a few marks only: the name is shown as the program's path.
  function fileName(name) {
    var plain = name.replace(/^.*[\\/]/, '').replace(/[^A-Za-z0-9._-]/g, '_');
    return plain || 'issue.exe';
  }

  async function stopRun() {
    if (!running) return;
    Module._pelko_stop();
    await running;
  }

  // Whether the file (page-issue.js) may be an issue: a DOS executable, as an issue file is, or
  // a program with a bound program's mark at its end, once those bytes are here. Anything else
  // (a web page, an image) is told in the reader's words; a damaged issue is the program's to
  // judge, with its own message.
  async function mayBeIssue(file) {
    var kExecutableMark = 'MZ', kBoundMark = 'PELKOBND';
    var size = file.size === null ? (await file.whole).length : file.size;
    var head = [0, Math.min(size, kExecutableMark.length)];
    var tail = [Math.max(0, size - kBoundMark.length), size];
    var ends = Promise.all([file.arrived(head[0], head[1]), file.arrived(tail[0], tail[1])]);
    await Promise.race([ends, file.whole]);  // a failure to fetch them is told
    var marked = function(span, mark) {
      return String.fromCharCode.apply(null, file.bytes.subarray(span[0], span[1])) === mark;
    };
    return marked(head, kExecutableMark) || marked(tail, kBoundMark);
  }

  var places = pelkoPlaces(text, say, function(place) {
    if (lastIssue) run(lastIssue, place);
  });

  // Where the program reads the issue.
  function issuePath(issue) {
    return kIssueFolder + '/' + fileName(issue.path);
  }

  // issue: {name (as the user knows it), path (its last part names the program's file), file
  // (page-issue.js)}; place: the path of the place to open at, or null. The places and the
  // language of an issue are known once it has all arrived: a run at a place waits for that.
  async function run(issue, place) {
    await stopRun();
    lastIssue = issue;
    again.hidden = true;
    introPlaying = true;
    offerSkip();
    say('');
    var file = issue.file;
    Module.pelkoIssue = file;
    if (place === undefined) place = null;
    var language = function() { speak(Module.UTF8ToString(Module._pelko_issue_language())); };
    var prepare = function() {
      language();  // again, where its words came later than the file's ends
      places.prepare(issue.name, place);
    };
    language();
    if (place !== null) {
      file.fetchRest();
      await file.whole;
      prepare();
    } else {
      file.whole.then(function() {
        if (Module.pelkoIssue === file) prepare();
      }, function() {});
    }
    var path = issuePath(issue);
    running = Module.ccall('pelko_run', 'number', ['string', 'string'], [path, tail],
                           {async: true});
    var current = running;
    await current;
    if (running === current) running = null;
  }

  function issueAddress() {
    return new URL(params.get('issue') || kDemoIssue, location.href);
  }

  // The issue named by the page's address, on this site only, and no larger than a file the
  // program plays (a bound program), so that a huge download is stopped before it fills the
  // tab's memory. It begins to arrive while the program loads; the program knows that size, so
  // the bytes are counted against it from when it is there. The run begins once the file's ends
  // are here; the rest arrives as it plays.
  var addressIssue = null;  // the file of the latest start from the address
  async function startFromAddress() {
    clearFailure();
    loading.hidden = false;
    var address = issueAddress();
    if (address.origin !== location.origin) {
      fail(text('otherSite', {address: address.href}), null);
      return;
    }
    var largest = function() { return ready ? Module._pelko_largest_file_size() : 0; };
    var progress = function(got, total) { showProgress('progress-issue', 'issue', got, total); };
    if (addressIssue) addressIssue.cancel();
    var file = null;
    try {
      file = addressIssue =
          await pelkoIssue.fetch(address, largest, programLoaded, progress, refusal);
      await programLoaded;
      var tooLarge = sizeRefusal(address, file.size || 0, largest());
      if (tooLarge) throw tooLarge;
      if (!(await mayBeIssue(file))) {
        file.cancel();
        fail(text('notAnIssue', {name: address.href}), null);
        return;
      }
      if (places.requested() !== null) {
        file.fetchRest();
        await file.whole;
      }
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      if (file) file.cancel();
      fail(error.words, startFromAddress);
      return;
    }
    file.whole.catch(function(error) {
      if (addressIssue === file && error instanceof Refusal) fail(error.words, startFromAddress);
    });
    await run({name: address.href, path: address.pathname, file: file}, places.requested());
  }

  // The author's preview (page-watch.js): the issue built again after a save opens where the
  // reader was, or where the save changed.
  async function openBuiltAgain() {
    if (!lastIssue) return startFromAddress();
    var address = issueAddress();
    var progress = function(got, total) { showProgress('progress-issue', 'issue', got, total); };
    var next;
    try {
      var unlimited = function() { return 0; };
      next = await pelkoIssue.fetch(address, unlimited, programLoaded, progress, refusal);
      next.fetchRest();
      await next.whole;
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      say(error.words);
      return;
    }
    await stopRun();  // the program is asked where the reader was once it has stopped
    Module.pelkoIssue = next;
    var place = places.reopening();
    await run({name: address.href, path: address.pathname, file: next}, place);
  }

  // Read here and nowhere else: the file never leaves the device.
  async function openFile(file) {
    if (!file) return;
    var bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      say(text('fileFailed', {name: file.name, reason: error.message}));
      return;
    }
    var whole = pelkoIssue.of(bytes);
    if (!(await mayBeIssue(whole))) {  // the magazine that plays goes on
      say(text('notAnIssue', {name: file.name}));
      return;
    }
    await programLoaded;
    clearFailure();
    await run({name: file.name, path: file.name, file: whole});
  }

  // A failure is told on the console at start-up: the page shows it beside the screen, naming
  // the file as the command's own line does.
  function ended(status, consoleText) {
    again.hidden = false;
    introPlaying = false;
    offerSkip();
    if (status !== 0) {
      var lines = consoleText.trim().split('\n');
      say(lastIssue.name + ': ' + lines[lines.length - 1]);
    }
  }

  function followBox(entries) {
    var entry = entries[entries.length - 1];
    var size = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    var width = size ? size.inlineSize : Math.round(entry.contentRect.width * devicePixelRatio);
    var height = size ? size.blockSize : Math.round(entry.contentRect.height * devicePixelRatio);
    if (backing && backing[0] === width && backing[1] === height) return;
    backing = [width, height];
    canvas.width = width;
    canvas.height = height;
    if (ready) Module._pelko_set_output_size(width, height);
  }

  function setForward(held) {
    if (held === forwardHeld) return;
    forwardHeld = held;
    document.getElementById('forward').classList.toggle('held', held);
    if (ready) Module._pelko_set_fast_forward(held ? 1 : 0);
  }

  // F fast-forwards, a key that moves no focus, so Tab always moves it; not in the help panel,
  // nor with a modifier (Ctrl+F finds).
  function isForwardKey(event) {
    return event.code === 'KeyF' && !event.shiftKey && !event.altKey && !event.ctrlKey &&
           !event.metaKey && !document.getElementById('help').open;
  }

  function listenForward() {
    var button = document.getElementById('forward');
    button.addEventListener('pointerdown', function(event) {
      button.setPointerCapture(event.pointerId);
      setForward(true);
    });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function(type) {
      button.addEventListener(type, function() { setForward(false); });
    });
    button.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    document.addEventListener('keydown', function(event) {
      if (!isForwardKey(event)) return;
      event.preventDefault();
      setForward(true);
    });
    document.addEventListener('keyup', function(event) {
      if (event.code === 'KeyF') setForward(false);
    });
    window.addEventListener('blur', function() { setForward(false); });
  }

  // The hint to turn a phone held upright, until it is turned or put away.
  function listenTurn() {
    var hint = document.getElementById('turn');
    var upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
    var dismissed = false;
    var follow = function() { hint.hidden = dismissed || !upright.matches; };
    upright.addEventListener('change', follow);
    document.getElementById('turn-close').addEventListener('click', function() {
      dismissed = true;
      follow();
    });
    follow();
  }

  function goFullscreen() {
    var stage = document.getElementById('stage');
    stage.requestFullscreen().then(function() {
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock('landscape').catch(function() {});
      }
    }, function() {});
  }

  // Where the reader's system asks for less motion, the intro may be skipped: the choice is the
  // reader's, and the intro plays whole unless asked.
  function offerSkip() {
    var hide = !(introPlaying && reducedMotion.matches);
    if (hide && document.activeElement === skip) canvas.focus({preventScroll: true});
    skip.hidden = hide;
  }

  function describe(description, screen) {
    if (description.kind !== 'start' && description.kind !== 'intro') {
      introPlaying = false;
      offerSkip();
    }
    layer.show(description, screen);
  }

  function listen() {
    reducedMotion.addEventListener('change', offerSkip);
    skip.addEventListener('click', function() {
      if (ready) Module._pelko_skip_intro();
      introPlaying = false;
      offerSkip();
    });
    new ResizeObserver(followBox).observe(canvas, {box: 'device-pixel-content-box'});
    listenForward();
    listenTurn();
    var fullscreen = document.getElementById('fullscreen');
    fullscreen.hidden = !document.fullscreenEnabled;
    fullscreen.addEventListener('click', goFullscreen);
    retry.addEventListener('click', function() {
      if (retryAction) retryAction();
    });
    document.getElementById('help-open').addEventListener('click', function() {
      document.getElementById('help').showModal();
    });
    document.getElementById('picker').addEventListener('change', function(event) {
      openFile(event.target.files[0]);
      event.target.value = '';
    });
    again.addEventListener('click', function() {
      if (lastIssue) run(lastIssue);
    });
    // The right button means "back" in the magazine, never the browser's menu.
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    canvas.addEventListener('pointerdown', function() { canvas.focus({preventScroll: true}); });
    document.addEventListener('dragover', function(event) {
      event.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', function() {
      document.body.classList.remove('dragging');
    });
    document.addEventListener('drop', function(event) {
      event.preventDefault();
      document.body.classList.remove('dragging');
      openFile(event.dataTransfer.files[0]);
    });
  }

  // After the first frame, when the page's own files are in the browser's cache, for the worker
  // to keep without fetching them again. The issue of the address came in ranges, which that
  // cache does not join: once all of it is here, the page hands it over (service-worker.js).
  var offlineRegistered = false;
  function registerOffline() {
    if (offlineRegistered || !('serviceWorker' in navigator) ||
        !/^https?:$/.test(location.protocol)) {
      return;
    }
    offlineRegistered = true;
    var file = addressIssue;
    var handOver = function(bytes) {
      var address = new URL(params.get('issue') || kDemoIssue, location.href);
      var headers = {'Content-Type': 'application/octet-stream', 'Content-Length': bytes.length};
      return caches.open('pelko-handed-over').then(function(cache) {
        return cache.put(address, new Response(bytes, {headers: headers}));
      });
    };
    var kept = navigator.serviceWorker.controller || !file ? Promise.resolve() :
                                                             file.whole.then(handOver);
    kept.then(function() { return navigator.serviceWorker.register('service-worker.js'); })
        .catch(function() {});
  }

  localize();
  layer = pelkoLayer(canvas, text);
  listen();
  pelkoWatch(text, say, openBuiltAgain);
  canvas.focus({preventScroll: true});
  loadProgram();
  startFromAddress();

  return {
    instantiate: instantiate,
    programReady: programReady,
    programFailed: programFailed,
    firstFrame: firstFrame,
    ended: ended,
    describe: describe,
    rest: function() { places.follow(); },
  };
})();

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
  var lastIssue = null;  // {name, bytes} of the latest run, for a fresh start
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

  // The bytes at address, streamed with their progress shown; refused when they come from
  // another site after a redirect, or when there are more than limit() of them (no limit while
  // it answers 0).
  async function fetchBytes(address, limit, progressId, what) {
    var response;
    try {
      response = await fetch(address);
    } catch (error) {
      throw new Refusal(text('fetchFailed', {address: address.href, reason: error.message}));
    }
    var final = new URL(response.url || address.href);
    if (final.origin !== location.origin) {
      if (response.body) response.body.cancel();
      throw new Refusal(text('redirectedAway', {address: address.href, final: final.href}));
    }
    if (!response.ok) {
      var reason = response.status + ' ' + response.statusText;
      throw new Refusal(text('fetchFailed', {address: address.href, reason: reason}));
    }
    var total = Number(response.headers.get('Content-Length')) || 0;
    var early = sizeRefusal(address, total, limit());
    if (early) {
      response.body.cancel();
      throw early;
    }
    var reader = response.body.getReader();
    var chunks = [];
    var got = 0;
    showProgress(progressId, what, 0, total);
    for (;;) {
      var part;
      try {
        part = await reader.read();
      } catch (error) {
        throw new Refusal(text('fetchFailed', {address: address.href, reason: error.message}));
      }
      if (part.done) break;
      got += part.value.length;
      var refusal = sizeRefusal(address, Math.max(got, total), limit());
      if (refusal) {
        reader.cancel();
        throw refusal;
      }
      chunks.push(part.value);
      showProgress(progressId, what, got, total);
    }
    var bytes = new Uint8Array(got);
    var at = 0;
    chunks.forEach(function(chunk) {
      bytes.set(chunk, at);
      at += chunk.length;
    });
    return bytes;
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

  // The program's code, fetched with its progress shown rather than by the runtime itself.
  async function instantiate(imports, receive) {
    try {
      var unlimited = function() { return 0; };
      var bytes = await fetchBytes(new URL(kProgramCode, location.href), unlimited,
                                   'progress-program', 'program');
      var result = await WebAssembly.instantiate(bytes, imports);
      receive(result.instance, result.module);
    } catch (error) {
      if (error instanceof Refusal) {
        fail(error.words, function() { location.reload(); });
      } else {
        programFailed(kProgramCode, error.message);
      }
    }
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

  // Whether the bytes may be an issue: a DOS executable, as an issue file is, or a program with a
  // bound program's mark at its end. Anything else (a web page, an image) is told in the
  // reader's words; a damaged issue is the program's to judge, with its own message.
  function mayBeIssue(bytes) {
    var kExecutableMark = 'MZ', kBoundMark = 'PELKOBND';
    var marked = function(part, mark) { return String.fromCharCode.apply(null, part) === mark; };
    return marked(bytes.subarray(0, kExecutableMark.length), kExecutableMark) ||
           marked(bytes.subarray(Math.max(0, bytes.length - kBoundMark.length)), kBoundMark);
  }

  var places = pelkoPlaces(text, say, function(place) {
    if (lastIssue) run(lastIssue, place);
  });

  // Where the program reads the issue.
  function issuePath(issue) {
    return kIssueFolder + '/' + fileName(issue.path);
  }

  // issue: {name (as the user knows it), path (its last part names the program's file), bytes};
  // place: the path of the place to open at, or null.
  async function run(issue, place) {
    await stopRun();
    lastIssue = issue;
    again.hidden = true;
    introPlaying = true;
    offerSkip();
    say('');
    var FS = Module.FS;
    if (!FS.analyzePath(kIssueFolder).exists) FS.mkdir(kIssueFolder);
    FS.readdir(kIssueFolder).forEach(function(entry) {
      if (entry !== '.' && entry !== '..') FS.unlink(kIssueFolder + '/' + entry);
    });
    var path = issuePath(issue);
    FS.writeFile(path, issue.bytes);
    speak(Module.ccall('pelko_issue_language', 'string', ['string'], [path]));
    places.prepare(path, issue.name, place === undefined ? null : place);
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
  // tab's memory. It is fetched while the program loads; the program knows that size, so the
  // bytes are counted against it from when it is there.
  async function startFromAddress() {
    clearFailure();
    loading.hidden = false;
    var address = issueAddress();
    if (address.origin !== location.origin) {
      fail(text('otherSite', {address: address.href}), null);
      return;
    }
    var largest = function() { return ready ? Module._pelko_largest_file_size() : 0; };
    var bytes;
    try {
      bytes = await fetchBytes(address, largest, 'progress-issue', 'issue');
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      fail(error.words, startFromAddress);
      return;
    }
    await programLoaded;
    var refusal = sizeRefusal(address, bytes.length, largest());
    if (refusal) {
      fail(refusal.words, startFromAddress);
      return;
    }
    if (!mayBeIssue(bytes)) {
      fail(text('notAnIssue', {name: address.href}), null);
      return;
    }
    await run({name: address.href, path: address.pathname, bytes: bytes}, places.requested());
  }

  // The author's preview (page-watch.js): the issue built again after a save opens where the
  // reader was, or where the save changed.
  async function openBuiltAgain() {
    if (!lastIssue) return startFromAddress();
    var address = issueAddress();
    var bytes;
    try {
      bytes = await fetchBytes(address, function() { return 0; }, 'progress-issue', 'issue');
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      say(error.words);
      return;
    }
    await stopRun();  // the program is asked where the reader was once it has stopped
    var next = '/built-again.exe';
    Module.FS.writeFile(next, bytes);
    var place = places.reopening(issuePath(lastIssue), next);
    Module.FS.unlink(next);
    await run({name: address.href, path: address.pathname, bytes: bytes}, place);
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
    if (!mayBeIssue(bytes)) {  // the magazine that plays goes on
      say(text('notAnIssue', {name: file.name}));
      return;
    }
    await programLoaded;
    clearFailure();
    await run({name: file.name, path: file.name, bytes: bytes});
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

  // After the first frame, when the page's own files and the issue are in the browser's cache,
  // for the worker to keep without fetching them again.
  var offlineRegistered = false;
  function registerOffline() {
    if (offlineRegistered || !('serviceWorker' in navigator) ||
        !/^https?:$/.test(location.protocol)) {
      return;
    }
    offlineRegistered = true;
    navigator.serviceWorker.register('service-worker.js').catch(function() {});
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

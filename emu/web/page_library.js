// The page's side of the web backend's waits. The program's stack is set aside while it
// sleeps (ASYNCIFY); a timer, pointer input or more of the issue's bytes bring it back.
// Module.pelkoTimers counts the timers set, so a page can tell that it sleeps without one;
// Module.onRest hears when it rests until input.
mergeInto(LibraryManager.library, {
  $PelkoSleep: {wakeUp: null, timer: null, channel: null, resume: null},

  pelko_sleep__deps: ['$PelkoSleep', 'pelko_wake'],
  pelko_sleep: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      PelkoSleep.wakeUp = wakeUp;
      Module['pelkoState'] = milliseconds < 0 ? 'waiting' : 'running';
      // The program rests until input: the page may look at where it stands, once it has
      // set its stack aside.
      if (milliseconds < 0 && Module['onRest']) Promise.resolve().then(Module['onRest']);
      if (milliseconds >= 0) {
        Module['pelkoTimers'] = (Module['pelkoTimers'] || 0) + 1;
        PelkoSleep.timer = setTimeout(_pelko_wake, milliseconds);
      }
    });
  },

  // Called from compiled code too (input arrived): the program resumes once that call has
  // returned, never inside it.
  pelko_wake__deps: ['$PelkoSleep'],
  pelko_wake: function() {
    var wakeUp = PelkoSleep.wakeUp;
    if (!wakeUp) return;
    PelkoSleep.wakeUp = null;
    clearTimeout(PelkoSleep.timer);
    PelkoSleep.timer = null;
    Module['pelkoState'] = 'running';
    // The program resumes in a message's task rather than the timer's own: a timer set from a
    // timer's task is held to 4 ms at least once they nest, too coarse for the 1.8 ms between
    // fast-forwarded retraces.
    if (!PelkoSleep.channel) {
      PelkoSleep.channel = new MessageChannel();
      PelkoSleep.channel.port1.onmessage = function() {
        var resume = PelkoSleep.resume;
        PelkoSleep.resume = null;
        if (resume) resume();
      };
    }
    PelkoSleep.resume = wakeUp;
    PelkoSleep.channel.port2.postMessage(null);
  },

  // The issue the page hands the program (Module.pelkoIssue, page-issue.js) as it arrives.
  pelko_issue_size: function() {
    var size = Module['pelkoIssue'].size;
    return size === null ? -1 : size;
  },

  pelko_issue_read: function(position, into, count) {
    var bytes = Module['pelkoIssue'].read(position, count);
    if (!bytes) return -1;
    HEAPU8.set(bytes, into);
    return bytes.length;
  },

  pelko_issue_copy: function(into) {
    var bytes = Module['pelkoIssue'].bytes;
    if (bytes) HEAPU8.set(bytes, into);
  },

  pelko_issue_whole: function() {
    var issue = Module['pelkoIssue'];
    if (issue.size !== null && issue.has(0, issue.size)) return 1;
    issue.fetchRest();
    return 0;
  },

  pelko_wait_for_issue__deps: ['$PelkoSleep', 'pelko_wake'],
  pelko_wait_for_issue: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      PelkoSleep.wakeUp = wakeUp;
      Module['pelkoIssue'].onArrival = _pelko_wake;
    });
  },

  // Puts the rows that changed into the canvas, whose backing store the page keeps at the
  // size given. The emulated display's size, and the mouse driver's position (driver units)
  // while its arrow shows, are kept for the page's tests.
  pelko_show_rows: function(pixels, width, height, firstRow, rowCount, displayWidth,
                            displayHeight, arrowShown, pointerX, pointerY) {
    Module['pelkoDisplay'] = [displayWidth, displayHeight];
    Module['pelkoArrow'] = arrowShown ? [pointerX, pointerY] : null;
    var canvas = Module['canvas'];
    if (canvas.width !== width || canvas.height !== height || rowCount === 0) return;
    var rowBytes = width * 4;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + firstRow * rowBytes,
                                      rowCount * rowBytes);
    // Opaque: the compositor then copies the canvas rather than blending it.
    var context = Module['pelkoContext'] ||
                  (Module['pelkoContext'] = canvas.getContext('2d', {alpha: false}));
    context.putImageData(new ImageData(bytes, width, rowCount), 0, firstRow);
    Module['pelkoFramesShown'] = (Module['pelkoFramesShown'] || 0) + 1;
    if (!Module['pelkoFirstFrameAt']) {
      Module['pelkoFirstFrameAt'] = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },

  // A point in the page's client coordinates, relative to the canvas's box, and that box's size.
  pelko_canvas_point: function(clientX, clientY, out) {
    var box = Module['canvas'].getBoundingClientRect();
    HEAP32[out >> 2] = Math.floor(clientX - box.left);
    HEAP32[(out >> 2) + 1] = Math.floor(clientY - box.top);
    HEAP32[(out >> 2) + 2] = Math.round(box.width);
    HEAP32[(out >> 2) + 3] = Math.round(box.height);
  },

  // A new screen's description, for the page's accessible layer.
  pelko_describe: function(json, screen) {
    if (Module['onDescribe']) Module['onDescribe'](JSON.parse(UTF8ToString(json)), screen);
  },

  // The run is over: the page decides what to offer.
  pelko_report_end: function(status, consoleText) {
    Module['pelkoState'] = 'ended';
    if (Module['onRunEnd']) Module['onRunEnd'](status, UTF8ToString(consoleText));
  },
});

// The page around the magazine: fetches the issue (the demo beside the page, or
// ?issue=URL on this site, with &tail= as the DOS command tail), opens a file of the user's
// own from the picker or a drop, offers a fresh start when a run ends, and goes fullscreen.
'use strict';

var Module = {
  canvas: document.getElementById('screen'),
  pelkoState: 'loading',
  pelkoTimers: 0,
  onRuntimeInitialized: function() { Pelko.startFromAddress(); },
  onRunEnd: function(status, consoleText) { Pelko.ended(status, consoleText); },
};

var Pelko = (function() {
  var kDemoIssue = 'demo-issue.exe';
  var kIssueFolder = '/issues';
  var running = null;  // the promise of the run in progress
  var lastIssue = null;  // {name, bytes} of the latest run, for a fresh start
  var tail = '';
  var message = document.getElementById('message');
  var again = document.getElementById('again');

  function say(text) {
    message.textContent = text;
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

  async function run(issue) {
    await stopRun();
    lastIssue = issue;
    again.hidden = true;
    say('');
    var FS = Module.FS;
    if (!FS.analyzePath(kIssueFolder).exists) FS.mkdir(kIssueFolder);
    FS.readdir(kIssueFolder).forEach(function(entry) {
      if (entry !== '.' && entry !== '..') FS.unlink(kIssueFolder + '/' + entry);
    });
    var path = kIssueFolder + '/' + fileName(issue.name);
    FS.writeFile(path, issue.bytes);
    running = Module.ccall('pelko_run', 'number', ['string', 'string'], [path, tail],
                           {async: true});
    var current = running;
    await current;
    if (running === current) running = null;
  }

  // The issue named by the page's address, on this site only.
  async function startFromAddress() {
    var params = new URLSearchParams(location.search);
    tail = params.get('tail') || '';
    var address = new URL(params.get('issue') || kDemoIssue, location.href);
    if (address.origin !== location.origin) {
      say('The issue must come from this site: ' + address.href);
      return;
    }
    var response;
    try {
      response = await fetch(address);
    } catch (error) {
      say('Cannot fetch ' + address.href + ': ' + error.message);
      return;
    }
    if (!response.ok) {
      say('Cannot fetch ' + address.href + ': ' + response.status + ' ' + response.statusText);
      return;
    }
    var bytes = new Uint8Array(await response.arrayBuffer());
    await run({name: address.pathname, bytes: bytes});
  }

  async function openFile(file) {
    if (!file) return;
    var bytes = new Uint8Array(await file.arrayBuffer());
    await run({name: file.name, bytes: bytes});
  }

  // A failure is told on the console at start-up: the page shows it beside the screen.
  function ended(status, consoleText) {
    again.hidden = false;
    if (status !== 0) {
      var lines = consoleText.trim().split('\n');
      say(lines[lines.length - 1]);
    }
  }

  document.getElementById('fullscreen').addEventListener('click', function() {
    document.getElementById('stage').requestFullscreen();
  });
  document.getElementById('picker').addEventListener('change', function(event) {
    openFile(event.target.files[0]);
    event.target.value = '';
  });
  again.addEventListener('click', function() {
    if (lastIssue) run(lastIssue);
  });
  // The right button means "back" in the magazine, never the browser's menu.
  Module.canvas.addEventListener('contextmenu', function(event) {
    event.preventDefault();
  });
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

  return {startFromAddress: startFromAddress, ended: ended};
})();

// The author's preview in the page: scripts/serve-web --watch serves the page with ?watch=1 and
// tells it of every build of the issue from its sources (server-sent events at preview-events).
// A new build is opened again where the reader was, or where the save changed; a failed one is
// told, and the last good issue plays on.
'use strict';

// say(words): tells the reader; openBuiltAgain(): fetches the issue again and opens it.
function pelkoWatch(text, say, openBuiltAgain) {
  if (new URLSearchParams(location.search).get('watch') !== '1') return;
  var events = new EventSource('preview-events');
  // The build the page plays, as the server numbers them: the first told is the one the page
  // fetched as it loaded; none where the first told is a failure.
  var build = null;
  events.addEventListener('built', function(event) {
    if (build !== null && event.data !== build) openBuiltAgain();
    build = event.data;
  });
  events.addEventListener('failed', function(event) {
    if (build === null) build = '';
    say(text('buildFailed', {messages: JSON.parse(event.data).trim()}));
  });
}

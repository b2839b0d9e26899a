// Places of the magazine in the page: the place its address asks for (#open=PATH, the path of
// labels or numbers percent-encoded, as `pelko --open` takes it), a link to the place the reader
// is at, a history entry for each place the reader clicks to (which Back and Forward open again),
// and the offer to resume where the reader was on the last visit of the issue. A frame's own
// address works the same way. Where the
// address says where the issue's web edition is (?edition=URL of its folder), a link leads to
// the edition's page of the place.
'use strict';

// text(key, values): the page's words; say(words): tells the reader; reopen(place): starts the
// run afresh at a place.
function pelkoPlaces(text, say, reopen) {
  var kSavedPrefix = 'pelko-place:';
  var kNoPlace = '\n';
  var copy = document.getElementById('copy-link');
  var resume = document.getElementById('resume');
  var editionLink = document.getElementById('edition-link');
  var edition = new URLSearchParams(location.search).get('edition');
  var issueName = null;
  var shown = null;  // the place the address names
  var opened = false;  // the run has rested at the place it was opened at
  var resumeAt = null;

  function requested() {
    return new URLSearchParams(location.hash.slice(1)).get('open');
  }

  function linkTo(place) {
    var link = new URL(location.href);
    link.hash = 'open=' + encodeURIComponent(place);
    return link.href;
  }

  function saved(name) {
    try {
      return localStorage.getItem(kSavedPrefix + name);
    } catch (error) {
      return null;  // storage turned off
    }
  }

  function save(name, place) {
    try {
      localStorage.setItem(kSavedPrefix + name, place);
    } catch (error) {
    }
  }

  // Once the page's issue has all arrived, before a run at a place or during one from its start:
  // the place to open at, or none; a place that the issue does not have is told, and the run
  // starts at the top menu. Where the reader was on the last visit is offered when the address
  // names no place.
  function prepare(name, place) {
    issueName = name;
    // Called straight while a run sleeps, where ccall would take over the run's own promise; a
    // place is found before its run begins.
    var find = function(at) {
      return at === null ? Module.UTF8ToString(Module._pelko_find_place(0, 0)) :
                           Module.ccall('pelko_find_place', 'string', ['number', 'string'], [1, at]);
    };
    var fault = find(place);
    if (fault && place !== null) {
      say(text('placeRefused', {place: place, fault: fault}));
      find(null);
      place = null;
    }
    shown = requested();  // a place opened again by a save, or resumed, is not the address's
    opened = false;
    resumeAt = place === null ? saved(name) : null;
    resume.hidden = !resumeAt;
    if (resumeAt) resume.textContent = text('resume', {place: resumeAt});
  }

  // Where the issue built again (the page's issue now) opens for the reader of the stopped run
  // of the issue before: null where no place is known.
  function reopening() {
    var place = Module.UTF8ToString(Module._pelko_reopening_place());
    return place === kNoPlace ? null : place;
  }

  function current() {
    var here = Module.UTF8ToString(Module._pelko_current_place());
    return here === kNoPlace ? null : here;
  }

  function followEdition() {
    var page = edition ? Module.UTF8ToString(Module._pelko_edition_page()) : '';
    editionLink.hidden = page === '';
    if (!page) return;
    var folder = edition.endsWith('/') ? edition : edition + '/';
    editionLink.href = new URL(page, new URL(folder, location.href)).href;
  }

  // The place a run was opened at names the address's own entry (it may have been spelt by
  // numbers, or not at all); each place the reader clicks to after it is an entry of its own.
  function follow() {
    var here = current();
    copy.hidden = here === null;
    followEdition();
    if (here === null) return;
    var clicked = opened;
    opened = true;
    if (here === shown) return;
    shown = here;
    if (clicked) {
      history.pushState(null, '', linkTo(here));
    } else {
      history.replaceState(history.state, '', linkTo(here));
    }
    save(issueName, here);
  }

  // Back or Forward to an entry, a new address typed, or a frame's address set by its site: the
  // magazine opens there. Back and Forward between two places tell of both a popped state and
  // a changed hash; the place is opened once.
  function openAddressed() {
    var place = requested();
    if (place === null || place === shown) return;
    shown = place;
    reopen(place);
  }

  async function copyLink() {
    var here = current();
    if (here === null) return;
    var link = linkTo(here);
    try {
      await navigator.clipboard.writeText(link);
      say(text('linkCopied', {link: link}));
    } catch (error) {
      say(text('linkToCopy', {link: link}));  // no clipboard here: the reader copies it
    }
  }

  copy.addEventListener('click', copyLink);
  resume.addEventListener('click', function() {
    resume.hidden = true;
    if (resumeAt) reopen(resumeAt);
  });
  window.addEventListener('popstate', openAddressed);
  window.addEventListener('hashchange', openAddressed);
  // Called while the program rests, waiting for input: the place on the screen then is one
  // the reader has reached. The export is called straight, as ccall would wait for the run.
  return {requested: requested, prepare: prepare, follow: follow, reopening: reopening};
}

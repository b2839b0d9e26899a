// The magazine's screen for keyboards and screen readers: over the canvas, the program's own
// description of each screen (emu/screen_description.h) as a heading, the page's lines as text
// and each choice as a real button over its place, in screen order. A button clicks the
// program at its choice, as the mouse would there; Escape goes back as the right button does.
// The layer takes no pointer input and draws nothing into the canvas: the picture is the same
// with it as without it. New screens are named in a polite live region.
'use strict';

function pelkoLayer(canvas, text) {
  var layer = document.getElementById('layer');
  var heading = document.getElementById('screen-name');
  var choices = document.getElementById('choices');
  var lines = document.getElementById('page-text');
  var announce = document.getElementById('announce');
  var current = null;  // {description, screen}
  // The page's own words for the choices that are not the labels.
  var kRoleWords = {previous: 'previousPage', next: 'nextPage', leave: 'closeArticle'};
  // Lines of the display that a choice's box counts in: the reader's 480, else the menus' 200.
  var kLines = {page: 480};
  var kDriverWidth = 640;
  var kMenuLines = 200;

  function buttons() {
    return Array.prototype.slice.call(choices.querySelectorAll('button'));
  }

  function label(choice, kind) {
    if (choice.role === 'item') return choice.label;
    if (kind === 'picture') return text('backToMenu');
    return text(kRoleWords[choice.role]);
  }

  function place(button, box, lineCount) {
    button.style.left = (100 * box[0] / kDriverWidth) + '%';
    button.style.top = (100 * box[1] / lineCount) + '%';
    button.style.width = (100 * (box[2] - box[0] + 1) / kDriverWidth) + '%';
    button.style.height = (100 * (box[3] - box[1] + 1) / lineCount) + '%';
  }

  // The focus stays on the layer across a new screen: on the same kind of page button, else on
  // the first choice.
  function refocus(role) {
    var all = buttons();
    var same = all.filter(function(button) { return button.dataset.role === role; });
    var target = role !== 'item' && same.length ? same[0] : all[0];
    (target || canvas).focus({preventScroll: true});
  }

  // The screen's name in the page's own words, from the description's parts.
  function said(description) {
    var count = description.choices.length;
    var values = {name: description.name, page: description.page, pages: description.pages,
                  items: count === 1 ? text('oneItem') : text('items', {count: count})};
    var key = {menu: description.name ? 'menuSaid' : 'menuSaidUntitled', page: 'pageSaid',
               picture: 'pictureSaid', intro: 'introSaid', start: 'startSaid',
               farewell: 'farewellSaid'}[description.kind];
    return key ? text(key, values) : description.summary;
  }

  function show(description, screen) {
    var focused = document.activeElement;
    var wasInside = focused && choices.contains(focused);
    var role = wasInside ? focused.dataset.role : null;
    current = {description: description, screen: screen};
    var name = said(description);
    heading.textContent = name;
    var lineCount = kLines[description.kind] || kMenuLines;
    choices.replaceChildren.apply(choices, description.choices.map(function(choice, index) {
      var button = document.createElement('button');
      button.type = 'button';
      var words = document.createElement('span');
      words.className = 'unseen';
      words.textContent = label(choice, description.kind);
      if (choice.role === 'item') words.lang = canvas.lang;  // the issue's own label
      button.appendChild(words);
      button.dataset.index = index;
      button.dataset.role = choice.role;
      place(button, choice.box, lineCount);
      return button;
    }));
    lines.replaceChildren.apply(lines, description.lines.map(function(line) {
      var paragraph = document.createElement('p');
      paragraph.textContent = line || '\u00a0';
      return paragraph;
    }));
    lines.hidden = description.lines.length === 0;
    announce.textContent = name;
    if (wasInside) refocus(role);
  }

  function choose(index) {
    if (current) Module._pelko_choose(current.screen, index);
  }

  function back() {
    if (current && current.description.back) Module._pelko_back();
  }

  function chooseRole(role) {
    var found = buttons().filter(function(button) { return button.dataset.role === role; });
    if (found.length) choose(Number(found[0].dataset.index));
  }

  // Arrows move from choice to choice (from the canvas to the first), Escape goes back, Page Up
  // and Page Down turn an article's pages.
  function onKey(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    var all = buttons();
    var at = all.indexOf(document.activeElement);
    var step = {ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1}[event.key];
    if (step && all.length) {
      var next = at < 0 ? 0 : (at + step + all.length) % all.length;
      all[next].focus({preventScroll: true});
    } else if (event.key === 'Escape') {
      back();
    } else if (event.key === 'PageDown' || event.key === 'PageUp') {
      chooseRole(event.key === 'PageDown' ? 'next' : 'previous');
    } else {
      return;
    }
    event.preventDefault();
  }

  // The layer lies exactly over the canvas's box.
  function follow() {
    layer.style.left = canvas.offsetLeft + 'px';
    layer.style.top = canvas.offsetTop + 'px';
    layer.style.width = canvas.offsetWidth + 'px';
    layer.style.height = canvas.offsetHeight + 'px';
  }

  choices.addEventListener('click', function(event) {
    var button = event.target.closest('button');
    if (button) choose(Number(button.dataset.index));
  });
  [canvas, layer].forEach(function(element) { element.addEventListener('keydown', onKey); });
  new ResizeObserver(follow).observe(canvas);

  return {show: show};
}

// The web page in headless Chromium, judged against the native headless shots of the same
// screens: the top menu, a sub-menu, an article's pages and a picture with the mouse and by
// touch, the farewell, a damaged issue refused, and a menu that waits without a timer; the
// canvas at several pixel densities, fast-forward, loading, refusals, phones, an iframe and
// playing offline.
// PELKO_PAGE_DIR (default build/web/page) and PELKO_NATIVE_BUILD_DIR (build/release) name
// the builds, relative to the repository.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
         writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { chromium } from 'playwright-core';

import { watchIssue } from '../../scripts/issue-watch.mjs';
import { fetchedTwice, onFileSent, startPageServer } from '../../scripts/page-server.mjs';

const { findOnPath } = createRequire(import.meta.url)('../../scripts/headless-chromium.js');

const kRepository = fileURLToPath(new URL('../..', import.meta.url));
const kPageDir = resolve(kRepository, process.env.PELKO_PAGE_DIR || 'build/web/page');
const kNativeDir = resolve(kRepository, process.env.PELKO_NATIVE_BUILD_DIR || 'build/release');
const kScreenTimeout = 60000;
const kPollMilliseconds = 100;
const kIdleMilliseconds = 10000;
// The mouse arrow's box from its tip: the native shots have no cursor.
const kArrowWidth = 12;
const kArrowHeight = 19;

// Positions in mouse driver units: x 0-639 in every mode, y as the mode's lines.
const kHumourLabel = [318, 83];
const kArticleLabel = [320, 43];
const kPageForward = [100, 450];
const kInText = [320, 100];
const kBackLabel = [616, 188];
const kPicturesLabel = [320, 58];
const kPictureLabel = [112, 153];
const kExitLabel = [320, 178];

// The walks through the demo issue: each step a gesture and the screen that must follow it;
// arrow: true, the arrow stands where the gesture was; a position, where the page's pointer is
// in the units of the mode that a mouse reset and a mode change brought meanwhile (the reader
// opens and leaves so). A tap is a left click, a two-finger tap a right click.
const kTouchWalk = [
  { gesture: 'tap', at: kHumourLabel, shot: 'touch-humour', arrow: true },
  { gesture: 'two-finger-tap', at: kInText, shot: 'touch-top' },
];
const kMouseWalk = [
  { gesture: 'left', at: kHumourLabel, shot: 'menu-humour', arrow: true },
  { gesture: 'left', at: kArticleLabel, shot: 'reader-page', arrow: [320, 104] },
  { gesture: 'left', at: kPageForward, shot: 'reader-page-2', arrow: true },
  { gesture: 'right', at: kInText, shot: 'menu-humour-again', arrow: [320, 41] },
  { gesture: 'left', at: kBackLabel, shot: 'menu-top-again' },
  { gesture: 'left', at: kPicturesLabel, shot: 'menu-pictures' },
  { gesture: 'left', at: kPictureLabel, shot: 'picture' },
  { gesture: 'left', at: kInText, shot: 'menu-pictures-again' },
  { gesture: 'left', at: kBackLabel, shot: 'menu-top-last' },
  { gesture: 'left', at: kExitLabel, shot: 'farewell' },
];

// The native run of the same walks; every screen the page is held to comes from it.
function nativeScript() {
  const lines = ['idle', 'shot menu-top'];
  for (const step of [...kTouchWalk, ...kMouseWalk]) {
    const right = step.gesture === 'right' || step.gesture === 'two-finger-tap';
    lines.push(`click ${step.at[0]} ${step.at[1]}${right ? ' right' : ''}`, 'idle',
               `shot ${step.shot}`);
  }
  return lines.join('\n') + '\n';
}

function runNative(shotsDir, issue, script, options = []) {
  const pelko = join(kNativeDir, 'app', 'pelko');
  const result = spawnSync(pelko, ['--headless', ...options, '--issue', issue, '--script', '-',
                                   '--shots', shotsDir], { input: script, encoding: 'utf8' });
  if (result.error) throw result.error;
  return result;
}

// The whole multiple or the largest 4:3 area in a canvas of width x height device pixels,
// as the page lays the picture out.
function pictureArea(width, height, whole) {
  const multiple = Math.min(Math.floor(width / 640), Math.floor(height / 480));
  let w;
  let h;
  if (whole && multiple >= 1) {
    [w, h] = [640 * multiple, 480 * multiple];
  } else if (width * 3 <= height * 4) {
    [w, h] = [width, Math.floor(width * 3 / 4)];
  } else {
    [w, h] = [Math.floor(height * 4 / 3), height];
  }
  return { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), width: w, height: h };
}

// A native shot as the page's canvas must show it at its present size: scaled by the native
// scaler (scale_shot), written beside the shot once a size.
function scaledShot(shotsDir, name, width, height, whole) {
  const scaled = `${name}-${width}x${height}${whole ? '-whole' : ''}`;
  const path = join(shotsDir, `${scaled}.png`);
  if (!existsSync(path)) {
    const args = [join(shotsDir, `${name}.png`), String(width), String(height), path];
    const result = spawnSync(join(kNativeDir, 'tests', 'scale_shot'),
                             whole ? [...args, 'whole'] : args, { encoding: 'utf8' });
    assert.equal(result.status, 0, result.stderr);
  }
  return scaled;
}

// The page's canvas against a native shot scaled to it: the count of differing pixels outside
// the box of the mouse arrow (while it shows, with the pixels its edges blend into), or -1
// while the canvas has no size.
async function differingPixels(page, shotsDir, name) {
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
                                            new URLSearchParams(location.search).get('integer')]);
  if (canvas[0] === 0 || canvas[1] === 0) return -1;
  const whole = canvas[2] === '1';
  const scaled = scaledShot(shotsDir, name, canvas[0], canvas[1], whole);
  const area = pictureArea(canvas[0], canvas[1], whole);
  // The shot goes to the page as data, not fetched: the page may be offline.
  const known = await page.evaluate((scaled) => Boolean(window.pelkoShots?.[scaled]), scaled);
  const png = known ? '' : readFileSync(join(shotsDir, `${scaled}.png`)).toString('base64');
  return page.evaluate(async ([scaled, png, area, box]) => {
    const cache = (window.pelkoShots ||= {});
    if (!cache[scaled]) {
      const bytes = Uint8Array.from(atob(png), (character) => character.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                             { colorSpaceConversion: 'none',
                                               premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      cache[scaled] = context.getImageData(0, 0, bitmap.width, bitmap.height);
    }
    const want = cache[scaled];
    const screen = Module.canvas;
    if (screen.width !== want.width || screen.height !== want.height) return -1;
    const have = screen.getContext('2d').getImageData(0, 0, want.width, want.height).data;
    const [displayWidth, displayHeight] = Module.pelkoDisplay;
    const pointer = Module.pelkoArrow;
    let skip = () => false;
    if (pointer) {
      const x = displayWidth === 320 ? Math.floor(pointer[0] / 2) : pointer[0];
      const across = area.width / displayWidth;
      const down = area.height / displayHeight;
      const left = area.x + Math.floor(x * across) - 1;
      const right = area.x + Math.ceil((x + box.width) * across) + 1;
      const top = area.y + Math.floor(pointer[1] * down) - 1;
      const bottom = area.y + Math.ceil((pointer[1] + box.height) * down) + 1;
      skip = (x, y) => x >= left && x < right && y >= top && y < bottom;
    }
    let differing = 0;
    for (let y = 0; y < want.height; ++y) {
      for (let x = 0; x < want.width; ++x) {
        if (skip(x, y)) continue;
        const i = (y * want.width + x) * 4;
        if (have[i] !== want.data[i] || have[i + 1] !== want.data[i + 1] ||
            have[i + 2] !== want.data[i + 2] || have[i + 3] !== 255) {
          ++differing;
        }
      }
    }
    return differing;
  }, [scaled, png, area, { width: kArrowWidth, height: kArrowHeight }]);
}

// Waits until the program waits for a click (or has ended) with the shot's screen standing.
async function expectScreen(page, shotsDir, name) {
  const deadline = Date.now() + kScreenTimeout;
  let differing = -1;
  for (;;) {
    const state = await page.evaluate(() => Module.pelkoState);
    if (state === 'waiting' || state === 'ended') {
      differing = await differingPixels(page, shotsDir, name);
      if (differing === 0) return;
    }
    if (Date.now() > deadline) {
      assert.fail(`the page never showed ${name}: ${differing} pixels differ, state ${state}`);
    }
    await page.waitForTimeout(kPollMilliseconds);
  }
}

// The arrow stands where the page's pointer went, to the rounding of page to driver units.
function expectArrowAt(arrow, [x, y]) {
  assert.ok(arrow && Math.abs(arrow[0] - x) <= 1 && Math.abs(arrow[1] - y) <= 1,
            `the arrow is at ${arrow}, the pointer at ${x},${y}`);
}

// A driver position as a point in the page.
async function locate(page, [x, y]) {
  return page.evaluate(([x, y]) => {
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + (x + 0.5) * box.width / 640,
             y: box.top + (y + 0.5) * box.height / Module.pelkoDisplay[1] };
  }, [x, y]);
}

async function perform(page, cdp, { gesture, at: position }) {
  const at = await locate(page, position);
  switch (gesture) {
    case 'tap':
      await page.touchscreen.tap(at.x, at.y);
      break;
    case 'two-finger-tap': {
      const fingers = [{ x: at.x, y: at.y, id: 0 }, { x: at.x + 30, y: at.y, id: 1 }];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      break;
    }
    default:
      await page.mouse.click(at.x, at.y, { button: gesture });
  }
}

// Every step's screen stands before the next gesture: a click while the program is busy
// fading is not one the program waits for.
async function walk(page, cdp, shotsDir, steps) {
  for (const step of steps) {
    await perform(page, cdp, step);
    await expectScreen(page, shotsDir, step.shot);
    if (step.arrow) {
      expectArrowAt(await page.evaluate(() => Module.pelkoArrow),
                    step.arrow === true ? step.at : step.arrow);
    }
  }
}

// The choices of the page's accessible layer, by their names, in order.
async function choiceNames(page) {
  return page.locator('#choices button').evaluateAll(
    (buttons) => buttons.map((button) => button.textContent));
}

// Presses key until the focus is on the layer's button whose box holds the driver position.
async function focusChoiceAt(page, position) {
  const at = await locate(page, position);
  for (let presses = 0; presses < 25; ++presses) {
    const found = await page.evaluate(({ x, y }) => {
      const box = document.activeElement.getBoundingClientRect();
      return document.activeElement.closest('#choices') !== null && x >= box.left &&
             x <= box.right && y >= box.top && y <= box.bottom;
    }, at);
    if (found) return;
    await page.keyboard.press('ArrowDown');
  }
  assert.fail(`no choice at ${position}`);
}

async function waitForAnnouncement(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(
    document.getElementById('announce').textContent), pattern.source, { timeout: kScreenTimeout });
}

// axe-core on the page as it stands: nothing above minor.
async function expectAxeClean(page, where) {
  // Evaluated rather than added as a script element, which the page's own policy refuses.
  await page.evaluate(readFileSync(join(kRepository, 'tests/browser/node_modules/axe-core/axe.min.js'),
                                   'utf8'));
  const { violations } = await page.evaluate(() => axe.run(document,
                                                           { resultTypes: ['violations'] }));
  const serious = violations.filter((violation) => violation.impact !== 'minor');
  assert.deepEqual(serious.map((violation) => `${violation.id}: ${violation.help} ` +
                                              violation.nodes.map((node) => node.target).join()),
                   [], where);
}

async function metrics(cdp) {
  const { metrics: list } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(list.map((metric) => [metric.name, metric.value]));
}

// What the test's server answers besides the page's files: a page that frames it, a redirect
// to another site, downloads larger than any issue, an issue that fails once, and the service
// worker of a "next build".
const kLargerThanAnyIssue = 272 * 1024 * 1024;  // past a bound program's 256 MB and an issue
// The download without a size runs on far past the cap, so that one that stops is told apart
// from one that ran to its end however late the refusal reaches the server.
const kStreamedWithoutEnd = 4 * kLargerThanAnyIssue;
const kChunk = Buffer.alloc(1 << 16);

function testAnswers(pageDir, otherOrigin, seen) {
  let flakyAsked = 0;
  return (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    // Every file or span of one whose bytes cross the network.
    if (seen.fetches) onFileSent(response, (span) => seen.fetches.push({ path, span }));
    switch (path) {
      case '/frame.html':
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end('<!DOCTYPE html><html><body style="margin:0">' +
                      '<iframe id="frame" src="index.html?tail=/A" width="640" height="480" ' +
                      'allow="fullscreen" style="border:0"></iframe></body></html>');
        return true;
      case '/redir.exe':
        response.writeHead(302, { Location: `${otherOrigin}/demo-issue.exe` });
        response.end();
        return true;
      case '/huge-streamed.exe':
      case '/huge-sized.exe': {
        const sized = path === '/huge-sized.exe';
        response.writeHead(200, sized ? { 'Content-Length': kLargerThanAnyIssue } : {});
        const total = sized ? kLargerThanAnyIssue : kStreamedWithoutEnd;
        let sent = 0;
        const more = () => {
          while (sent < total && !response.destroyed) {
            sent += kChunk.length;
            if (!response.write(kChunk)) return;
          }
          if (!response.destroyed) response.end();
        };
        response.on('drain', more);
        if (!sized) response.on('close', () => { seen.streamedSent = sent; });
        more();
        return true;
      }
      case '/flaky.exe':
        if (flakyAsked++ === 0) {
          response.writeHead(503, { 'Content-Type': 'text/plain' });
          response.end('busy\n');
          return true;
        }
        response.writeHead(200, { 'Content-Type': 'application/octet-stream' });
        response.end(readFileSync(join(pageDir, 'demo-issue.exe')));
        return true;
      case '/service-worker.js':
        if (!seen.nextBuild) return false;
        response.writeHead(200, { 'Content-Type': 'text/javascript', 'Cache-Control': 'no-cache' });
        response.end(readFileSync(join(pageDir, 'service-worker.js'), 'utf8')
          .replace(/var kCache = 'pelko-([0-9a-f]+)'/, "var kCache = 'pelko-$1-next'"));
        return true;
      default:
        if (path.startsWith('/slow/')) return answerSlowly(pageDir, path.slice(5), response);
        return false;
    }
  };
}

// The page's files under /slow/ at 1.6 Mbit/s, in chunks, each with its length.
const kSlowChunk = 10000;
const kSlowChunkMilliseconds = 50;

function answerSlowly(pageDir, path, response) {
  const file = join(pageDir, path);
  if (!existsSync(file)) return false;
  const bytes = readFileSync(file);
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                  '.wasm': 'application/wasm' };
  response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                            'Content-Length': bytes.length });
  let sent = 0;
  const next = () => {
    if (response.destroyed) return;
    response.write(bytes.subarray(sent, sent + kSlowChunk));
    sent += kSlowChunk;
    if (sent < bytes.length) setTimeout(next, kSlowChunkMilliseconds);
    else response.end();
  };
  next();
  return true;
}

// The canvas's box in device pixels as the browser measures it, beside its backing store.
async function boxAndBacking(page) {
  return page.evaluate(() => new Promise((done) => {
    const observer = new ResizeObserver((entries) => {
      observer.disconnect();
      const size = entries[0].devicePixelContentBoxSize[0];
      const css = Module.canvas.getBoundingClientRect();
      done({ box: [size.inlineSize, size.blockSize],
             backing: [Module.canvas.width, Module.canvas.height],
             css: [css.width, css.height] });
    });
    observer.observe(Module.canvas, { box: 'device-pixel-content-box' });
  }));
}

// The canvas's backing store is its box in device pixels: the CSS box times the ratio, to the
// pixel that the browser snaps it to.
function assertBackingIsTheBox(sizes, ratio, what) {
  assert.deepEqual(sizes.backing, sizes.box, what);
  sizes.css.forEach((css, axis) => {
    assert.ok(Math.abs(css * ratio - sizes.backing[axis]) <= 1,
              `${what}: a backing of ${sizes.backing} for ${sizes.css} CSS px at ${ratio}`);
  });
}

async function framesPerSecond(page, milliseconds) {
  const before = await page.evaluate(() => [Module._pelko_frame_count(), performance.now()]);
  await page.waitForTimeout(milliseconds);
  const after = await page.evaluate(() => [Module._pelko_frame_count(), performance.now()]);
  return (after[0] - before[0]) * 1000 / (after[1] - before[1]);
}

// Every control of the page's own that shows, with its box in the viewport's coordinates.
async function controlBoxes(page) {
  return page.evaluate(() => [...document.querySelectorAll('#bar > *, #turn, #turn button')]
    .filter((element) => element.getClientRects().length > 0)
    .map((element) => {
      const box = element.getBoundingClientRect();
      return { id: element.id || element.textContent, control: element.matches('button, label'),
               left: box.left, top: box.top, right: box.right, bottom: box.bottom,
               width: box.width, height: box.height };
    }));
}

test('the web page', async (t) => {
  const work = mkdtempSync(join(tmpdir(), 'pelko-web-'));
  const shots = join(work, 'shots');
  const demo = join(kPageDir, 'demo-issue.exe');
  const native = runNative(shots, demo, nativeScript());
  assert.equal(native.status, 0, native.stderr);
  // A damaged issue: the test word gone.
  const damaged = Buffer.from(readFileSync(demo));
  damaged.writeUInt16LE(0, 28);
  writeFileSync(join(work, 'damaged.exe'), damaged);
  const refusal = runNative(shots, join(work, 'damaged.exe'), '');
  const refusalLines = refusal.stdout.trim().split('\n');
  // What --describe hears on the mouse walk, which the page's layer must name alike.
  const described = runNative(shots, demo, nativeScript(), ['--describe']).stdout.split('\n');
  // The English issue, whose menus are its own: its top menu as the native run shows it.
  const englishDescribed = runNative(shots, join(kPageDir, 'english-issue.exe'),
                                     'idle\nshot english-top\n', ['--describe']).stdout;
  assert.ok(existsSync(join(shots, 'english-top.png')));

  const seen = {};
  const other = await startPageServer([kPageDir], 0, (request, response) => {
    response.setHeader('Access-Control-Allow-Origin', '*');
    return false;
  });
  const otherOrigin = `http://127.0.0.1:${other.address().port}`;
  const server = await startPageServer([kPageDir, work], 0,
                                       testAnswers(kPageDir, otherOrigin, seen));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const executablePath = findOnPath(['chromium', 'chromium-browser']);
  if (!executablePath) throw new Error('none of chromium, chromium-browser is on PATH');
  const browser = await chromium.launch({ executablePath });
  t.after(async () => {
    await browser.close();
    await new Promise((done) => server.close(done));
    await new Promise((done) => other.close(done));
    rmSync(work, { recursive: true, force: true });
  });
  const errors = [];
  // What the page's Content-Security-Policy refused, as Chromium tells its console.
  const policyRefusals = [];
  const newPage = async (options = {}, on = browser) => {
    const context = await on.newContext({ viewport: { width: 1000, height: 800 }, ...options });
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.text().includes('Content Security Policy')) policyRefusals.push(message.text());
    });
    return page;
  };
  const page = await newPage({ hasTouch: true });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(`${origin}/index.html?issue=demo-issue.exe&tail=/A`);

  await t.test('the top menu stands as the native one, scaled to the canvas', async () => {
    await expectScreen(page, shots, 'menu-top');
    const { banner, paint } = await page.evaluate(() => ({
      banner: Module.pelkoFirstFrameAt,
      paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    }));
    t.diagnostic(`first paint (the loading text) ${paint.toFixed(0)} ms, first frame (the ` +
                 `banner) ${banner.toFixed(0)} ms after the page began to load`);
  });

  await t.test('a menu waiting for a click sets no timer and takes no CPU', async () => {
    const timers = await page.evaluate(() => Module.pelkoTimers);
    const before = await metrics(cdp);
    await page.waitForTimeout(kIdleMilliseconds);
    const after = await metrics(cdp);
    assert.equal(await page.evaluate(() => Module.pelkoTimers), timers);
    assert.equal(await page.evaluate(() => Module.pelkoState), 'waiting');
    const busy = after.TaskDuration - before.TaskDuration;
    t.diagnostic(`busy ${(busy * 1000).toFixed(2)} ms in ${kIdleMilliseconds} ms idle`);
    assert.ok(busy < 0.05, `the idle page was busy for ${busy} s`);
  });

  await t.test('by touch: a tap opens a label, a two-finger tap goes back', async () => {
    await walk(page, cdp, shots, kTouchWalk);
  });

  await t.test('with the mouse: an article, its pages, a picture and the farewell', async () => {
    await walk(page, cdp, shots, kMouseWalk);
    assert.equal(await page.locator('#again').isVisible(), true);
  });

  await t.test('by the keyboard: the layer\'s buttons click the program as the mouse does',
               async () => {
    const keys = await newPage();
    await keys.goto(`${origin}/index.html?issue=demo-issue.exe&tail=/A`);
    await expectScreen(keys, shots, 'menu-top');
    // The top menu's items, named by their labels in screen order, as --describe names them.
    const topLine = described.find((line) => / menu, \d+ items: /.test(line));
    assert.deepEqual(await choiceNames(keys), topLine.split(' items: ')[1].split(' | '));
    await waitForAnnouncement(keys, /: menu, 4 items$/);
    assert.equal(await keys.locator('h1').count(), 1);
    await keys.locator('#screen').focus();
    await keys.keyboard.press('Tab');
    assert.equal(await keys.evaluate(() => document.activeElement.textContent),
                 topLine.split(' items: ')[1].split(' | ')[0]);
    // The walk of the mouse test, by keys, to the very screens that its clicks give.
    await focusChoiceAt(keys, kHumourLabel);
    await keys.keyboard.press('Enter');
    await expectScreen(keys, shots, 'menu-humour');
    await waitForAnnouncement(keys, /^Ez itten a HUMOR rovat: menu, 6 items$/);
    assert.ok(await keys.evaluate(() => document.activeElement.closest('#choices') !== null),
              'the focus stays on the new screen\'s choices');
    await focusChoiceAt(keys, kArticleLabel);
    await keys.keyboard.press(' ');
    await expectScreen(keys, shots, 'reader-page');
    await waitForAnnouncement(keys, /, page 1 of \d+$/);
    const pageLine = described.find((line) => /, page 1 of \d+: /.test(line));
    const firstLine = pageLine.split(': ')[1].split(' / ')[0];
    assert.equal(await keys.locator('#page-text p').first().textContent(), firstLine);
    await keys.keyboard.press('PageDown');
    await expectScreen(keys, shots, 'reader-page-2');
    await waitForAnnouncement(keys, /, page 2 of \d+$/);
    await keys.keyboard.press('Escape');
    await expectScreen(keys, shots, 'menu-humour-again');
    await keys.keyboard.press('Escape');
    await expectScreen(keys, shots, 'menu-top-again');
    await waitForAnnouncement(keys, /: menu, 4 items$/);
    // Tab leaves the magazine for the page's own buttons, and Shift+Tab comes back.
    let reached = false;
    for (let presses = 0; presses < 10 && !reached; ++presses) {
      await keys.keyboard.press('Tab');
      reached = await keys.evaluate(() => document.activeElement.id === 'forward');
    }
    assert.ok(reached, 'Tab never reached the page\'s buttons');
    let back = false;
    for (let presses = 0; presses < 10 && !back; ++presses) {
      await keys.keyboard.press('Shift+Tab');
      back = await keys.evaluate(() => document.activeElement.closest('#choices') !== null);
    }
    assert.ok(back, 'Shift+Tab never came back to the magazine');
    await expectAxeClean(keys, 'the top menu at 1000x800');
    await keys.setViewportSize({ width: 390, height: 844 });
    await expectAxeClean(keys, 'the top menu at 390x844');
    await keys.context().close();
    // A page that speaks Hungarian names the screens in its own words.
    const hungarian = await newPage({ locale: 'hu-HU' });
    await hungarian.goto(`${origin}/index.html?issue=demo-issue.exe&tail=/A`);
    await waitForAnnouncement(hungarian, /: menü, 4 elem$/);
    assert.equal(await hungarian.locator('#screen-name').textContent(),
                 await hungarian.locator('#announce').textContent());
    await hungarian.context().close();
  });

  await t.test('a damaged issue is refused with the start-up message, naming it', async () => {
    // A tree cut short is refused as the program refuses it, not left loading for ever.
    const brokenTree = join(kNativeDir, 'tests', 'broken-tree-issue.exe');
    const brokenPage = await newPage();
    await brokenPage.goto(`${origin}/index.html`);
    await brokenPage.waitForFunction(() => Module.pelkoFirstFrameAt);
    await brokenPage.setInputFiles('#picker', brokenTree);
    await brokenPage.waitForFunction(() => Module.pelkoState === 'ended');
    const brokenLines = runNative(shots, brokenTree, '').stdout.trim().split('\n');
    assert.equal(await brokenPage.locator('#message').textContent(),
                 `broken-tree-issue.exe: ${brokenLines.at(-1)}`);
    await brokenPage.context().close();
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.setInputFiles('#picker', { name: 'damaged.exe', mimeType: 'application/x-dosexec',
                                          buffer: damaged });
    await page.waitForFunction(() => Module.pelkoState === 'ended');
    assert.equal(await page.locator('#message').textContent(),
                 `damaged.exe: ${refusalLines.at(-1)}`);
    assert.deepEqual(requests, [], 'an opened file is read in the page, never sent');
    // The page goes on: the demo issue dropped onto the page starts afresh, and again from
    // the picker while that run is still in its intro.
    await page.evaluate(async () => {
      const bytes = await (await fetch('demo-issue.exe')).arrayBuffer();
      const dropped = new DataTransfer();
      dropped.items.add(new File([bytes], 'demo-issue.exe'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true }));
    });
    await page.waitForFunction(() => Module.pelkoState === 'running');
    assert.equal(await page.locator('#message').textContent(), '');
    const shown = await page.evaluate(() => Module.pelkoFramesShown);
    await page.waitForFunction((shown) => Module.pelkoFramesShown > shown, shown);
    await page.setInputFiles('#picker', join(kPageDir, 'demo-issue.exe'));
    await expectScreen(page, shots, 'menu-top');
    assert.equal(await page.locator('#again').isVisible(), false);
  });

  await t.test('the page\'s policy refuses a fetch from another site and a script of its own making',
               async () => {
    const probe = await (await browser.newContext()).newPage();
    await probe.goto(`${origin}/index.html`);
    const outcome = await probe.evaluate(async (elsewhere) => {
      const fetched = await fetch(`${elsewhere}/LICENSE`).then(() => 'fetched', () => 'refused');
      const script = document.createElement('script');
      script.textContent = 'window.pelkoInjected = true;';
      document.body.append(script);
      return { fetched, injected: window.pelkoInjected === true };
    }, otherOrigin);
    assert.deepEqual(outcome, { fetched: 'refused', injected: false });
    await probe.context().close();
  });

  await t.test('?issue= plays the English issue with its own menus', async () => {
    const english = await newPage();
    await english.goto(`${origin}/index.html?issue=english-issue.exe&tail=/A`);
    await expectScreen(english, shots, 'english-top');
    const top = englishDescribed.split('\n').find((line) => / menu, \d+ items: /.test(line));
    assert.deepEqual(await choiceNames(english), top.split(' items: ')[1].split(' | '));
    const title = top.split(': menu')[0].replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    await waitForAnnouncement(english, new RegExp(`^${title}: menu, `));
    await english.context().close();
  });

  await t.test('the screen speaks the issue\'s language, and so does the page unless the ' +
               'browser\'s first language is one it has', async () => {
    const opens = { en: 'Open an issue file…', hu: 'Lapszám megnyitása…' };
    const cases = [
      { locale: 'de-DE', issue: 'english-issue.exe', page: 'en', screen: 'en',
        label: 'The magazine\'s screen', help: 'articles in English' },
      { locale: 'de-DE', issue: 'demo-issue.exe', page: 'hu', screen: 'hu',
        label: 'A magazin képernyője', help: 'magyar nyelvű cikkekhez' },
      { locale: 'hu-HU', issue: 'english-issue.exe', page: 'hu', screen: 'en',
        label: 'A magazin képernyője (angol nyelvű)', help: 'angol nyelvű cikkekhez' },
      { locale: 'en-GB', issue: 'demo-issue.exe', page: 'en', screen: 'hu',
        label: 'The magazine\'s screen (in Hungarian)', help: 'articles in Hungarian' },
    ];
    for (const c of cases) {
      const spoken = await newPage({ locale: c.locale });
      await spoken.goto(`${origin}/index.html?issue=${c.issue}&tail=/A`);
      await spoken.waitForFunction(() => Module.pelkoFirstFrameAt);
      const heard = await spoken.evaluate(() => ({
        page: document.documentElement.lang,
        screen: Module.canvas.lang,
        text: document.getElementById('page-text').lang,
        label: Module.canvas.getAttribute('aria-label'),
        open: document.getElementById('open').textContent,
        help: document.querySelector('[data-text=helpWhat]').textContent,
      }));
      assert.ok(heard.help.includes(c.help), `${heard.help} in ${c.locale}`);
      delete heard.help;
      assert.deepEqual(heard, { page: c.page, screen: c.screen, text: c.screen, label: c.label,
                                open: opens[c.page] }, `${c.issue} in ${c.locale}`);
      await spoken.context().close();
    }
  });

  // Each place's native screen is the one `--open` shows headless, which the native tests
  // hold to the screen reached by clicking.
  const placesOf = (issue) => {
    const tool = join(kNativeDir, 'tools', 'issue', 'pelko-issue');
    const listed = spawnSync(tool, ['list', '--places', join(kPageDir, issue)], { encoding: 'utf8' });
    assert.equal(listed.status, 0, listed.stderr);
    return listed.stdout.split('\n').slice(0, -1);
  };
  const nativePlace = (issue, path, name) => {
    const pelko = join(kNativeDir, 'app', 'pelko');
    const result = spawnSync(pelko, ['--headless', '--issue', resolve(kPageDir, issue), '--open', path,
                                     '--script', '-', '--shots', shots],
                             { input: `shot ${name}\n`, encoding: 'utf8' });
    assert.equal(result.status, 3, result.stderr);
  };
  const openAddress = (issue, path) =>
    `${origin}/index.html?issue=${issue}&tail=/A#open=${encodeURIComponent(path)}`;

  await t.test('#open= opens every place of both issues as clicked, and the address follows',
               async () => {
    for (const issue of ['demo-issue.exe', 'english-issue.exe']) {
      const paths = placesOf(issue);
      const opened = await newPage();
      const loadStarted = Date.now();
      for (const [i, path] of paths.entries()) {
        const name = `${issue}-place-${i}`;
        nativePlace(issue, path, name);
        if (i === 0) {
          await opened.goto(openAddress(issue, path));
        } else {
          // A frame's site, or a reader, sets the address: the magazine opens there.
          await opened.evaluate((path) => { location.hash = 'open=' + encodeURIComponent(path); },
                                path);
        }
        await expectScreen(opened, shots, name);
        if (i === 0) t.diagnostic(`${issue}: "${path}" stood ${Date.now() - loadStarted} ms after the page began to load`);
        await opened.waitForFunction((path) => decodeURIComponent(location.hash) === `#open=${path}`,
                                     path);
      }
      await opened.context().close();
    }
  });

  await t.test('#open= within 3 s of loading; the place is kept and offered again', async () => {
    const path = 'A humor rovat > Régi QOFek > Graffiti@2';
    nativePlace('demo-issue.exe', path, 'graffiti-2');
    nativePlace('demo-issue.exe', 'A humor rovat > Régi QOFek', 'old-jokes');
    const opened = await newPage();
    await opened.goto(openAddress('demo-issue.exe', path).replace('#', '&edition=edition#'));
    await expectScreen(opened, shots, 'graffiti-2');
    // The site says where its edition is: the edition's page of the place is a link away.
    await opened.waitForFunction(() => document.getElementById('edition-link').href
      .endsWith('/edition/article-40.html'));
    const standing = await opened.evaluate(() => performance.now());
    t.diagnostic(`"${path}" stood ${standing.toFixed(0)} ms after the page began to load`);
    // The reader leaves the article: the address and the link follow.
    await opened.mouse.click(...Object.values(await locate(opened, [600, 456])));
    await expectScreen(opened, shots, 'old-jokes');
    await opened.waitForFunction(() => decodeURIComponent(location.hash) ===
                                       '#open=A humor rovat > Régi QOFek');
    assert.equal(await opened.locator('#copy-link').isVisible(), true);
    // The next visit without a place offers to resume there.
    await opened.goto(`${origin}/index.html?issue=demo-issue.exe&tail=/A`);
    await opened.locator('#resume').waitFor({ state: 'visible' });
    assert.match(await opened.locator('#resume').textContent(), /A humor rovat > Régi QOFek$/);
    await opened.locator('#resume').click();
    await expectScreen(opened, shots, 'old-jokes');
    await opened.context().close();
  });

  await t.test('Back and Forward open the places the reader clicked to, each an entry',
               async () => {
    const walked = await newPage();
    await walked.goto(openAddress('demo-issue.exe', ''));
    await expectScreen(walked, shots, 'menu-top');
    await walked.locator('#copy-link').waitFor({ state: 'visible' });
    const entries = await walked.evaluate(() => history.length);
    await walk(walked, null, shots, kMouseWalk.slice(0, 2));
    await walked.waitForFunction((entries) => history.length === entries + 2, entries);
    const travels = [['back', 'menu-humour'], ['back', 'menu-top'], ['forward', 'menu-humour'],
                     ['forward', 'reader-page']];
    for (const [way, shot] of travels) {
      await walked.evaluate((way) => history[way](), way);
      await expectScreen(walked, shots, shot);
    }
    // The places opened again by Back and Forward, and the opening's own, made no entry.
    assert.equal(await walked.evaluate(() => history.length), entries + 2);
    await walked.context().close();
  });

  await t.test('#open= of a place the issue lacks says why and starts at the top', async () => {
    const opened = await newPage();
    await opened.goto(openAddress('demo-issue.exe', 'A humor rovat > Nincs ilyen'));
    await expectScreen(opened, shots, 'menu-top');
    assert.match(await opened.locator('#message').textContent(),
                 /"Nincs ilyen" is not in "A humor rovat": QOFes kis történetek, /);
    await opened.context().close();
  });

  await t.test('the author\'s preview: a save shows where the reader was, or where it changed ' +
               'alone; a failed build is told and the screen stays', async () => {
    const tool = join(kNativeDir, 'tools', 'issue', 'pelko-issue');
    const made = spawnSync(tool, ['new', 'watched', '-q'], { cwd: work, encoding: 'utf8' });
    assert.equal(made.status, 0, made.stderr);
    const sources = join(work, 'watched');
    const manifest = join(sources, 'manifest.toml');
    const preview = await watchIssue(manifest, tool);
    const watching = await startPageServer([kPageDir], 0, preview.answer);
    const reading = 'Reading an issue > The menus';
    const other = 'Making an issue > Build and share';
    // The screen of the place in the issue that the sources build now, as the native run shows it.
    let builds = 0;
    const nativeNow = (path) => {
      const issue = join(work, `watched-${++builds}.exe`);
      const built = spawnSync(tool, ['build', manifest, '-o', issue, '-q'], { encoding: 'utf8' });
      assert.equal(built.status, 0, built.stderr);
      nativePlace(issue, path, `watched-${builds}`);
      return `watched-${builds}`;
    };
    const save = (file, words) => {
      const path = join(sources, 'articles', file);
      writeFileSync(path, `${words}\n${readFileSync(path, 'utf8')}`);
    };
    const author = await newPage();
    try {
      const address = `http://127.0.0.1:${watching.address().port}/index.html?issue=preview.exe` +
                      `&watch=1&tail=/A#open=${encodeURIComponent(reading)}`;
      await author.goto(address);
      await expectScreen(author, shots, nativeNow(reading));
      await author.evaluate(() => {
        const rest = Module.onRest;
        Module.onRest = () => { window.restedAt = Date.now(); rest(); };
      });
      save('11-the-menus.txt', 'A first line of the author\'s own.');
      const saved = Date.now();
      await expectScreen(author, shots, nativeNow(reading));
      t.diagnostic(`a save stood in the page ${await author.evaluate(() => window.restedAt) -
                                                saved} ms later`);
      // Another article changed alone: the page opens there.
      save('17-build-and-share.txt', 'Another line.');
      await expectScreen(author, shots, nativeNow(other));
      await author.waitForFunction((other) => decodeURIComponent(location.hash) ===
                                              `#open=${other}`, other);
      writeFileSync(manifest, `colour = 3\n${readFileSync(manifest, 'utf8')}`);
      await author.waitForFunction(() => /did not build/.test(
        document.getElementById('message').textContent));
      assert.match(await author.locator('#message').textContent(), /manifest\.toml:1: unknown key/);
      await expectScreen(author, shots, `watched-${builds}`);
    } finally {
      await author.context().close();
      preview.close();
      await new Promise((done) => watching.close(done));
    }
  });

  await t.test('at every pixel density the canvas is its box, as the native scaler shows it',
               async () => {
    const cases = [
      { deviceScaleFactor: 1.5, walk: true },
      { deviceScaleFactor: 2, resize: { width: 700, height: 900 } },
      { deviceScaleFactor: 1.25, integer: true, viewport: { width: 1500, height: 1100 } },
    ];
    for (const c of cases) {
      // A context's scale factor alone gives the page its devicePixelRatio but a device-pixel
      // box in CSS pixels: the switch makes the screen itself that dense.
      const dense = await chromium.launch({
        executablePath, args: [`--force-device-scale-factor=${c.deviceScaleFactor}`] });
      try {
        const sharp = await newPage({ deviceScaleFactor: c.deviceScaleFactor,
                                      ...(c.viewport ? { viewport: c.viewport } : {}) }, dense);
        await sharp.goto(`${origin}/index.html?tail=/A${c.integer ? '&integer=1' : ''}`);
        await expectScreen(sharp, shots, 'menu-top');
        const ratio = c.deviceScaleFactor;
        assertBackingIsTheBox(await boxAndBacking(sharp), ratio, `at ${ratio}`);
        if (c.walk) await walk(sharp, null, shots, kMouseWalk.slice(0, 2));
        if (c.resize) {
          await sharp.setViewportSize(c.resize);
          await expectScreen(sharp, shots, 'menu-top');
          assertBackingIsTheBox(await boxAndBacking(sharp), ratio, 'after a resize');
        }
      } finally {
        await dense.close();
      }
    }
  });

  await t.test('fast-forward: held, the top menu comes within 5 s; released, real time',
               async () => {
    const quick = await newPage();
    await quick.goto(`${origin}/index.html`, { waitUntil: 'commit' });
    const button = quick.locator('#forward');
    await button.hover();
    await quick.mouse.down();
    await expectScreen(quick, shots, 'menu-top');
    const reached = await quick.evaluate(() => performance.now());
    await quick.mouse.up();
    t.diagnostic(`the top menu ${reached.toFixed(0)} ms after the page began to load`);
    assert.ok(reached < 5000, `the top menu took ${reached} ms with fast-forward held`);
    await quick.context().close();

    const key = await newPage();
    await key.goto(`${origin}/index.html`);
    await key.waitForFunction(() => Module.pelkoFirstFrameAt);
    await key.keyboard.down('f');
    const held = await framesPerSecond(key, 700);
    await key.keyboard.up('f');
    const released = await framesPerSecond(key, 1000);
    t.diagnostic(`${held.toFixed(0)} frames a second with F held, ${released.toFixed(0)} ` +
                 'after it');
    assert.ok(held > 6 * 70, `${held} frames a second with F held`);
    assert.ok(released > 60 && released < 80, `${released} frames a second in real time`);
    assert.equal(await key.evaluate(() => document.activeElement.id), 'screen',
                 'F moved the focus');
    // Tab is the browser's again: it moves the focus and runs no time faster.
    await key.keyboard.down('Tab');
    const tabbed = await framesPerSecond(key, 500);
    await key.keyboard.up('Tab');
    assert.ok(tabbed < 80, `${tabbed} frames a second with Tab held`);
    assert.notEqual(await key.evaluate(() => document.activeElement.id), 'screen');
    await key.context().close();
  });

  await t.test('under reduced motion the page offers to skip the intro, and only then',
               async () => {
    const calm = await newPage({ reducedMotion: 'reduce' });
    await calm.goto(`${origin}/index.html`);
    await calm.waitForFunction(() => Module.pelkoFirstFrameAt);
    assert.equal(await calm.locator('#skip').isVisible(), true);
    // The frames shown are counted up to the moment the program first rests at the top menu,
    // when the page shows its "Link to here": the bar that changes then may resize the canvas,
    // and the menu is drawn again at its new size.
    const [shown, asked] = await calm.evaluate(() => {
      const copy = document.getElementById('copy-link');
      window.framesAtRest = null;
      new MutationObserver((changes, observer) => {
        if (copy.hidden) return;
        window.framesAtRest = Module.pelkoFramesShown;
        observer.disconnect();
      }).observe(copy, { attributes: true, attributeFilter: ['hidden'] });
      document.getElementById('skip').click();
      return [Module.pelkoFramesShown, performance.now()];
    });
    await expectScreen(calm, shots, 'menu-top');
    const reached = await calm.evaluate(() => performance.now());
    t.diagnostic(`the top menu ${(reached - asked).toFixed(0)} ms after the skip`);
    assert.ok(reached - asked < 5000, `the top menu took ${reached - asked} ms after the skip`);
    // Nothing of the intro was drawn on the way: the next picture was the menu's.
    await calm.waitForFunction(() => window.framesAtRest !== null);
    const drawn = await calm.evaluate(() => window.framesAtRest) - shown;
    assert.ok(drawn <= 2, `${drawn} frames shown between the skip and the top menu`);
    assert.equal(await calm.locator('#skip').isVisible(), false);
    await calm.context().close();

    const plain = await newPage();
    await plain.goto(`${origin}/index.html`);
    await plain.waitForFunction(() => Module.pelkoFirstFrameAt);
    assert.equal(await plain.locator('#skip').isVisible(), false);
    await plain.context().close();
  });

  await t.test('while it loads, the page says so and how much has arrived', async () => {
    const slow = await newPage();
    await slow.goto(`${origin}/slow/index.html?tail=/A`, { waitUntil: 'commit' });
    await slow.waitForFunction(() => /\d+ of \d+ KB/.test(
      document.getElementById('progress-program').textContent));
    assert.equal(await slow.locator('#loading').isVisible(), true);
    assert.match(await slow.locator('#loading').textContent(), /PELKO is loading/);
    assert.equal(await slow.evaluate(() => Module.pelkoFirstFrameAt), undefined);
    await slow.waitForFunction(() => Module.pelkoFirstFrameAt, null, { timeout: kScreenTimeout });
    assert.equal(await slow.locator('#loading').isVisible(), false);
    t.diagnostic(`the banner after ${(await slow.evaluate(() => Module.pelkoFirstFrameAt))
      .toFixed(0)} ms at 1.6 Mbit/s`);
    await slow.context().close();
  });

  await t.test('an issue from elsewhere, or too large, is refused; a failed one tried again',
               async () => {
    const cases = [
      { issue: 'http://example.invalid/issue.exe', says: /must come from this site/ },
      // The page's policy refuses the redirect to another site before the page's own check.
      { issue: '/redir.exe', says: /Cannot fetch .*redir\.exe: Failed to fetch/ },
      { issue: '/huge-streamed.exe', says: /huge-streamed\.exe is larger than an issue/ },
      { issue: '/huge-sized.exe', says: /huge-sized\.exe is larger than an issue/ },
      { issue: '/flaky.exe', says: /Cannot fetch .*flaky\.exe: 503/, retried: true },
      { issue: '/index.html', says: /index\.html is not a PELKO issue\. Open an issue file/ },
    ];
    for (const c of cases) {
      const refused = await newPage();
      await refused.goto(`${origin}/index.html?issue=${c.issue}`);
      await refused.waitForFunction(() => !document.getElementById('failure').hidden);
      assert.match(await refused.locator('#failure').textContent(), c.says, c.issue);
      assert.equal(await refused.evaluate(() => Module.pelkoFramesShown), undefined, c.issue);
      if (c.retried) {
        await refused.locator('#retry').click();
        await refused.waitForFunction(() => Module.pelkoFirstFrameAt);
      }
      await refused.context().close();
    }
    assert.ok(seen.streamedSent < kStreamedWithoutEnd,
              `the download stopped where it was refused, not after ${seen.streamedSent} bytes`);
    // A picked file that is no issue is told in the reader's words, and the magazine goes on.
    const picked = await newPage();
    await picked.goto(`${origin}/index.html`);
    await picked.waitForFunction(() => Module.pelkoFirstFrameAt);
    await picked.setInputFiles('#picker', { name: 'photo.png', mimeType: 'image/png',
                                            buffer: Buffer.from('\x89PNG\r\n\x1a\n no issue') });
    await picked.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await picked.locator('#message').textContent(),
                 /^photo\.png is not a PELKO issue\. Open an issue file/);
    assert.equal(await picked.evaluate(() => Module.pelkoState), 'running');
    await picked.context().close();
  });

  await t.test('on a phone every control is inside the screen and large enough', async () => {
    const cases = [
      { width: 390, height: 844, upright: true },
      { width: 320, height: 568, upright: true },
      { width: 844, height: 390, upright: false },
    ];
    for (const c of cases) {
      const phone = await newPage({ viewport: { width: c.width, height: c.height },
                                    isMobile: true, hasTouch: true, locale: 'hu-HU' });
      await phone.goto(`${origin}/index.html?issue=damaged.exe`);
      await phone.waitForFunction(() => Module.pelkoState === 'ended');
      const where = `at ${c.width}x${c.height}`;
      assert.equal(await phone.locator('#again').isVisible(), true, where);
      assert.equal(await phone.locator('#turn').isVisible(), c.upright, where);
      for (const box of await controlBoxes(phone)) {
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= c.width &&
                  box.bottom <= c.height, `${box.id} lies outside the screen ${where}`);
        if (box.control) {
          assert.ok(box.width >= 44 && box.height >= 44, `${box.id} is too small ${where}`);
        }
      }
      // The 4:3 box takes the whole width upright, the whole height free on its side.
      const fit = await phone.evaluate(() => {
        const screen = Module.canvas.getBoundingClientRect();
        const stage = document.getElementById('stage').getBoundingClientRect();
        return { screen: [screen.width, screen.height], stage: [stage.width, stage.height] };
      });
      const side = c.upright ? 0 : 1;
      assert.ok(Math.abs(fit.screen[side] - fit.stage[side]) < 1, `${where}: ${JSON.stringify(fit)}`);
      // The page speaks the browser's language; the magazine's screen is Hungarian.
      assert.equal(await phone.evaluate(() => document.documentElement.lang), 'hu');
      assert.equal(await phone.locator('#open').textContent(), 'Lapszám megnyitása…');
      assert.equal(await phone.locator('#screen').getAttribute('lang'), 'hu');
      assert.ok(await phone.locator('#screen').getAttribute('aria-label'));
      await phone.locator('#help-open').click();
      assert.equal(await phone.locator('#help').isVisible(), true);
      const help = await phone.locator('#help').boundingBox();
      assert.ok(help.x >= 0 && help.y >= 0 && help.x + help.width <= c.width &&
                help.y + help.height <= c.height, `the help panel lies outside ${where}`);
      await phone.context().close();
    }
  });

  await t.test('in an iframe of any size the page fits without scrollbars', async () => {
    const host = await newPage();
    await host.goto(`${origin}/frame.html`);
    const frame = host.frameLocator('#frame');
    await host.waitForFunction(() => document.getElementById('frame').contentWindow.Module
      ?.pelkoFirstFrameAt);
    for (const [width, height] of [[640, 480], [300, 200], [1000, 300], [320, 700]]) {
      await host.evaluate(([width, height]) => {
        const element = document.getElementById('frame');
        element.width = width;
        element.height = height;
      }, [width, height]);
      await host.waitForTimeout(100);
      const sizes = await frame.locator('html').evaluate((html) => ({
        scroll: [html.scrollWidth, html.scrollHeight], client: [html.clientWidth, html.clientHeight],
        body: [document.body.scrollWidth, document.body.scrollHeight],
      }));
      assert.ok(sizes.scroll[0] <= sizes.client[0] && sizes.scroll[1] <= sizes.client[1] &&
                sizes.body[0] <= sizes.client[0] && sizes.body[1] <= sizes.client[1],
                `${width}x${height}: ${JSON.stringify(sizes)}`);
    }
    await host.context().close();
  });

  await t.test('after one visit, which fetches no file twice, the page plays offline, and a new ' +
               'build replaces its cache', async () => {
    const visit = await newPage();
    seen.fetches = [];
    await visit.goto(`${origin}/index.html?tail=/A`);
    const cached = await visit.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
    });
    assert.ok(cached > 5, `${cached} files cached`);
    const issueSpans = seen.fetches.filter((f) => f.path === '/demo-issue.exe').map((f) => f.span);
    assert.ok(issueSpans.length >= 2 && issueSpans.every(Boolean),
              `the issue comes in spans: ${JSON.stringify(issueSpans)}`);
    assert.equal(issueSpans.reduce((sum, span) => sum + span[1] - span[0], 0),
                 statSync(join(kPageDir, 'demo-issue.exe')).size, 'every byte of the issue');
    const twice = fetchedTwice(seen.fetches);
    seen.fetches = null;
    assert.deepEqual(twice, [], 'files of which a byte was fetched twice on the first visit');
    await visit.context().setOffline(true);
    await visit.reload();
    await visit.waitForFunction(() => Module.pelkoFirstFrameAt);
    await expectScreen(visit, shots, 'menu-top');
    await visit.context().setOffline(false);
    const before = await visit.evaluate(() => caches.keys());
    seen.nextBuild = true;
    const after = await visit.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      await registration.update();
      for (let i = 0; i < 100; ++i) {
        const names = await caches.keys();
        if (names.some((name) => name.endsWith('-next')) && names.length === 1) return names;
        await new Promise((done) => setTimeout(done, 100));
      }
      return caches.keys();
    });
    seen.nextBuild = false;
    assert.deepEqual(after, [`${before[0]}-next`]);
    await visit.context().close();
  });

  await t.test('sizes', () => {
    let raw = 0;
    let gzipped = 0;
    for (const name of readdirSync(kPageDir)) {
      const bytes = readFileSync(join(kPageDir, name));
      const packed = gzipSync(bytes, { level: 9 }).length;
      raw += bytes.length;
      gzipped += packed;
      t.diagnostic(`${name}: ${bytes.length} bytes, ${packed} gzipped`);
    }
    t.diagnostic(`the page: ${raw} bytes, ${gzipped} gzipped`);
  });
  assert.deepEqual(errors, []);
  // The page plays under its own policy: what it refused came from another site (the redirect).
  assert.deepEqual(policyRefusals.filter((text) => !text.includes(otherOrigin)), []);
  assert.ok(policyRefusals.length > 0);
});

// The web page in headless Chromium, judged against the native headless shots of the same
// screens: the top menu, a sub-menu, an article's pages and a picture with the mouse and by
// touch, the farewell, a damaged issue refused, and a menu that waits without a timer.
// PELKO_PAGE_DIR (default build/web/page) and PELKO_NATIVE_BUILD_DIR (build/release) name
// the builds, relative to the repository.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { accessSync, constants, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { chromium } from 'playwright-core';

import { startPageServer } from '../../scripts/page-server.mjs';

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
// where no mouse reset came between, the arrow must stand where the gesture was. A tap is a
// left click, a two-finger tap a right click.
const kTouchWalk = [
  { gesture: 'tap', at: kHumourLabel, shot: 'touch-humour', arrow: true },
  { gesture: 'two-finger-tap', at: kInText, shot: 'touch-top' },
];
const kMouseWalk = [
  { gesture: 'left', at: kHumourLabel, shot: 'menu-humour', arrow: true },
  { gesture: 'left', at: kArticleLabel, shot: 'reader-page' },
  { gesture: 'left', at: kPageForward, shot: 'reader-page-2', arrow: true },
  { gesture: 'right', at: kInText, shot: 'menu-humour-again' },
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

function findOnPath(names) {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of names) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch {
        // not here
      }
    }
  }
  throw new Error(`none of ${names.join(', ')} is on PATH`);
}

function runNative(shotsDir, issue, script) {
  const pelko = join(kNativeDir, 'app', 'pelko');
  const result = spawnSync(pelko, ['--headless', '--issue', issue, '--script', '-', '--shots',
                                   shotsDir], { input: script, encoding: 'utf8' });
  if (result.error) throw result.error;
  return result;
}

// The page's canvas against a native shot: the count of differing pixels outside the box of
// the mouse arrow (while it shows), or -1 while the canvas has another size.
async function differingPixels(page, name) {
  return page.evaluate(async ([name, box]) => {
    const cache = (window.pelkoShots ||= {});
    if (!cache[name]) {
      const blob = await (await fetch(`/shots/${name}.png`)).blob();
      const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none',
                                                     premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      cache[name] = context.getImageData(0, 0, bitmap.width, bitmap.height);
    }
    const want = cache[name];
    const screen = Module.canvas;
    if (screen.width !== want.width || screen.height !== want.height) return -1;
    const have = screen.getContext('2d').getImageData(0, 0, want.width, want.height).data;
    const pointer = Module.pelkoArrow;
    const arrow = pointer && [screen.width === 320 ? Math.floor(pointer[0] / 2) : pointer[0],
                              pointer[1]];
    const skip = (x, y) => arrow && x >= arrow[0] && y >= arrow[1] &&
                           x < arrow[0] + box.width && y < arrow[1] + box.height;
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
  }, [name, { width: kArrowWidth, height: kArrowHeight }]);
}

// Waits until the program waits for a click (or has ended) with the shot's screen standing.
async function expectScreen(page, name) {
  const deadline = Date.now() + kScreenTimeout;
  let differing = -1;
  for (;;) {
    const state = await page.evaluate(() => Module.pelkoState);
    if (state === 'waiting' || state === 'ended') {
      differing = await differingPixels(page, name);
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
             y: box.top + (y + 0.5) * box.height / Module.canvas.height };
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
async function walk(page, cdp, steps) {
  for (const step of steps) {
    await perform(page, cdp, step);
    await expectScreen(page, step.shot);
    if (step.arrow) expectArrowAt(await page.evaluate(() => Module.pelkoArrow), step.at);
  }
}

async function metrics(cdp) {
  const { metrics: list } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(list.map((metric) => [metric.name, metric.value]));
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
  // The English issue, whose menus are its own: its top menu as the native run shows it.
  runNative(shots, join(kPageDir, 'english-issue.exe'), 'idle\nshot english-top\n');
  assert.ok(existsSync(join(shots, 'english-top.png')));

  const server = await startPageServer([kPageDir, work]);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({ executablePath: findOnPath(['chromium',
                                                                      'chromium-browser']) });
  t.after(async () => {
    await browser.close();
    await new Promise((done) => server.close(done));
    rmSync(work, { recursive: true, force: true });
  });
  const context = await browser.newContext({ hasTouch: true,
                                             viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(`${origin}/index.html?issue=demo-issue.exe&tail=/A`);

  await t.test('the top menu stands as the native one', async () => {
    await expectScreen(page, 'menu-top');
    const banner = await page.evaluate(() => Module.pelkoFirstFrameAt);
    t.diagnostic(`first frame (the banner) ${banner.toFixed(0)} ms after the page began to load`);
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
    await walk(page, cdp, kTouchWalk);
  });

  await t.test('with the mouse: an article, its pages, a picture and the farewell', async () => {
    await walk(page, cdp, kMouseWalk);
    assert.equal(await page.locator('#again').isVisible(), true);
  });

  await t.test('a damaged issue is refused with the start-up message', async () => {
    await page.setInputFiles('#picker', { name: 'damaged.exe', mimeType: 'application/x-dosexec',
                                          buffer: damaged });
    await page.waitForFunction(() => Module.pelkoState === 'ended');
    assert.equal(await page.locator('#message').textContent(), refusalLines.at(-1));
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
    await expectScreen(page, 'menu-top');
    assert.equal(await page.locator('#again').isVisible(), false);
  });

  await t.test('a link names an issue on this site only', async () => {
    const other = await context.newPage();
    await other.goto(`${origin}/index.html?issue=http://example.invalid/issue.exe`);
    await other.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await other.locator('#message').textContent(), /must come from this site/);
    assert.equal(await other.evaluate(() => Module.pelkoState), 'loading');
    await other.close();
  });

  await t.test('?issue= plays the English issue with its own menus', async () => {
    const other = await context.newPage();
    await other.goto(`${origin}/index.html?issue=english-issue.exe&tail=/A`);
    await expectScreen(other, 'english-top');
    await other.close();
  });

  await t.test('sizes', () => {
    for (const name of ['pelko.wasm', 'pelko.js']) {
      const bytes = readFileSync(join(kPageDir, name));
      t.diagnostic(`${name}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
    }
  });
  assert.deepEqual(errors, []);
});

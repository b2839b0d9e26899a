// The web edition of the demo issue in headless Chromium, from file:// with no script: the
// image maps clicked from the top menu to every page and back, each area's edges, no axe-core
// violation on any page, every article's text read back from the page, the issue's own font,
// pictures at 4:3.
//
// Environment: PELKO_ISSUE_TOOL (pelko-issue), PELKO_DEMO_ISSUE (the issue file), CHROMIUM
// (default /usr/bin/chromium). Exits 77, which CTest counts as skipped, without the browser or
// `npm ci` in this folder.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

const kSkipped = 77;
const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
const require = createRequire(import.meta.url);
let chromium, axeSource;
try {
  ({ chromium } = require('playwright-core'));
  axeSource = require('axe-core').source;
} catch {
  console.log('skipped: run `npm ci` in tests/browser first');
  process.exit(kSkipped);
}
if (!existsSync(chromiumPath)) {
  console.log(`skipped: no browser at ${chromiumPath}`);
  process.exit(kSkipped);
}

const kScreenWidth = 320, kScreenHeight = 200;
const work = mkdtempSync(join(tmpdir(), 'pelko-edition-'));
const edition = join(work, 'edition');
const sources = join(work, 'sources');
const urlOf = (name) => pathToFileURL(join(edition, name)).href;
const nameOf = (url) => url.slice(url.lastIndexOf('/') + 1);
let browser, page;

before(async () => {
  const tool = process.env.PELKO_ISSUE_TOOL, issue = process.env.PELKO_DEMO_ISSUE;
  execFileSync(tool, ['html', issue, edition]);
  execFileSync(tool, ['extract', issue, sources]);
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
});

after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

const pages = () => readdirSync(edition).filter((name) => name.endsWith('.html')).sort();

// The areas of the menu's image map, coordinates as the page gives them.
const areasOf = () =>
  page.$$eval('map area', (areas) =>
    areas.map((a) => ({ coords: a.coords.split(',').map(Number), href: a.href, alt: a.alt })));

// Where a pixel of the 320x200 screen lies on the page, at its middle.
async function pagePoint(x, y) {
  const box = await page.locator('.screen img').boundingBox();
  return {
    x: box.x + (x + 0.5) * (box.width / kScreenWidth),
    y: box.y + (y + 0.5) * (box.height / kScreenHeight),
  };
}

async function clickTo(url, click) {
  await Promise.all([page.waitForURL(url), click()]);
  assert.equal(page.url(), url);
}

test('pages carry no script', () => {
  for (const name of pages()) {
    assert.doesNotMatch(readFileSync(join(edition, name), 'utf8'), /<script/i, name);
  }
});

test('clicking the image maps reaches every page from the top menu, and every page leads back',
     async () => {
  const reached = new Set(['index.html']);
  async function walk(menu) {
    await page.goto(urlOf(menu));
    for (const area of await areasOf()) {
      if (page.url() !== urlOf(menu)) await page.goto(urlOf(menu));
      const [left, top, right, bottom] = area.coords;
      const middle = await pagePoint(Math.floor((left + right) / 2), Math.floor((top + bottom) / 2));
      await clickTo(area.href, () => page.mouse.click(middle.x, middle.y));
      const target = nameOf(area.href);
      const isMenu = target === 'index.html' || target.startsWith('menu-');
      if (isMenu && !reached.has(target)) {
        reached.add(target);
        await walk(target);
      } else if (!isMenu) {
        reached.add(target);
        assert.equal(await page.title(), area.alt, `${target} is titled by its label`);
        await clickTo(urlOf(target === 'farewell.html' ? 'index.html' : menu),
                      () => page.click('nav.back a'));
      }
    }
  }
  await walk('index.html');
  assert.deepEqual([...reached].sort(), pages());
});

test('each area holds its rectangle\'s edge pixels and nothing beyond them', async () => {
  for (const menu of pages().filter((name) => name === 'index.html' || name.startsWith('menu-'))) {
    await page.goto(urlOf(menu));
    const misses = await page.evaluate(([width, height]) => {
      const box = document.querySelector('.screen img').getBoundingClientRect();
      const hrefAt = (x, y) => document.elementFromPoint(box.x + (x + 0.5) * (box.width / width),
                                                         box.y + (y + 0.5) * (box.height / height))
                                   ?.href;
      const found = [];
      for (const area of document.querySelectorAll('map area')) {
        const [left, top, endX, endY] = area.coords.split(',').map(Number);  // far corner outside
        const probes = [[left, top, true], [endX - 1, endY - 1, true], [left, endY - 1, true],
                        [left - 1, top, false], [left, top - 1, false], [endX, endY - 1, false],
                        [endX - 1, endY, false]];
        for (const [x, y, inside] of probes) {
          if ((hrefAt(x, y) === area.href) !== inside) found.push(`${area.alt} at (${x}, ${y})`);
        }
      }
      return found;
    }, [kScreenWidth, kScreenHeight]);
    assert.deepEqual(misses, [], menu);
  }
});

test('no page has an axe-core violation', async () => {
  for (const name of pages()) {
    await page.goto(urlOf(name));
    await page.addScriptTag({ content: axeSource });
    const { violations } = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
    assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes[0]?.target}`), [], name);
  }
});

test('every article reads back as its extracted text, markers aside', async () => {
  const articles = pages().filter((name) => name.startsWith('article-'));
  assert.equal(articles.length, 44);
  for (const name of articles) {
    const entry = name.match(/\d+/)[0].padStart(3, '0');
    const source = readFileSync(join(sources, `${entry}.txt`), 'utf8');
    const expected = source.replace(/@./gsu, '').replaceAll('|', '');
    await page.goto(urlOf(name));
    const shown = await page.$$eval('.page .text', (texts) => texts.map((t) => t.textContent).join(''));
    assert.equal(shown, expected, name);
  }
});

test('texts are drawn in the issue\'s own font, pixel for pixel', async () => {
  const font = readFileSync(join(sources, '003.bin'));
  const kGlyphRows = 16, kBaselineRow = 12;
  // Characters and the bytes whose glyphs draw them: letters, a line, the framed mark whole.
  const cases = [['A', [0x41]], ['ő', [0x93]], ['Ű', [0x98]], ['═', [0xcd]], ['©', [0xff]],
                 ['◈', [0x01, 0x02, 0x03]]];
  const expected = cases.map(([, bytes]) => Array.from({ length: kGlyphRows }, (_, row) =>
    bytes.map((b) => font[b * kGlyphRows + row].toString(2).padStart(8, '0')).join('')));
  await page.goto(urlOf('farewell.html'));
  const drawn = await page.evaluate(async ([chars, rows, baseline]) => {
    await document.fonts.load('16px "PELKO Issue"');
    return chars.map((c) => {
      const canvas = document.createElement('canvas');
      canvas.width = 24;
      canvas.height = rows;
      const g = canvas.getContext('2d', { willReadFrequently: true });
      g.font = '16px "PELKO Issue"';
      g.fillStyle = '#fff';
      g.fillText(c, 0, baseline);
      const width = Math.round(g.measureText(c).width);
      const pixels = g.getImageData(0, 0, width, rows).data;
      return Array.from({ length: rows }, (_, y) => Array.from({ length: width },
        (_, x) => (pixels[(y * width + x) * 4 + 3] > 127 ? '1' : '0')).join(''));
    });
  }, [cases.map(([c]) => c), kGlyphRows, kBaselineRow]);
  assert.deepEqual(drawn, expected);
});

test('screens and pictures show at 4:3, crisp', async () => {
  for (const name of pages().filter((n) => n.startsWith('picture-') || n.startsWith('menu-'))) {
    await page.goto(urlOf(name));
    const img = page.locator(name.startsWith('menu-') ? '.screen img' : '.shown img');
    const box = await img.boundingBox();
    assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${name}: ${box.width}x${box.height}`);
    const shown = await img.evaluate((i) => [i.naturalWidth, i.naturalHeight,
                                             getComputedStyle(i).imageRendering]);
    assert.deepEqual(shown, [kScreenWidth, kScreenHeight, 'pixelated'], name);
  }
});

// The web edition of the demo issue (and of the English issue, clicked through its own menus)
// in headless Chromium, from file:// with no script: the
// cover, the image maps clicked from the top menu to every page and back, each area's edges,
// the table of contents and the articles' sequence, no axe-core violation on any page, every
// article's text read back from the page, the issue's own font, pictures at 4:3, paragraphs
// that flow on a phone, and no page that moves as it loads.
//
// Environment: PELKO_ISSUE_TOOL (pelko-issue), PELKO_DEMO_ISSUE (the issue file), CHROMIUM
// (default /usr/bin/chromium). Exits 77, which CTest counts as skipped, without the browser or
// `npm ci` in this folder.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync }
  from 'node:fs';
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
const english = join(work, 'english');
const urlOf = (name) => pathToFileURL(join(edition, name)).href;
const nameOf = (url) => url.slice(url.lastIndexOf('/') + 1);
let browser, page, axePage;
// What the pages' Content-Security-Policy refused, as Chromium tells its console.
const refused = [];

before(async () => {
  const tool = process.env.PELKO_ISSUE_TOOL, issue = process.env.PELKO_DEMO_ISSUE;
  execFileSync(tool, ['html', issue, edition]);
  execFileSync(tool, ['html', process.env.PELKO_ENGLISH_ISSUE, english]);
  execFileSync(tool, ['extract', issue, sources]);
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  page.on('console', (message) => {
    if (message.text().includes('Content Security Policy')) refused.push(message.text());
  });
  // axe-core comes in as a script, which the pages' own policy refuses.
  axePage = await browser.newPage({ viewport: { width: 1280, height: 800 }, bypassCSP: true });
});

after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

const pages = (folder = edition) =>
  readdirSync(folder).filter((name) => name.endsWith('.html')).sort();
const kTopMenu = 'menu-1.html';
const isMenu = (name) => name.startsWith('menu-');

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

test('the cover shows the intro\'s pictures in order under the title and leads into the top menu',
     async () => {
  await page.goto(urlOf(kTopMenu));
  const title = await page.title();
  await page.goto(urlOf('index.html'));
  assert.equal(await page.locator('h1').textContent(), title);
  const pictures = await page.$$eval('.intro-pictures img', (imgs) => imgs.map((i) => {
    const box = i.getBoundingClientRect();
    return [i.getAttribute('src'), i.naturalWidth, Math.round(box.width / box.height * 3)];
  }));
  assert.deepEqual(pictures, ['00', '38', '01', '02'].map((n) => [`picture-${n}.png`, 320, 4]));
  for (const target of [kTopMenu, 'contents.html']) {
    await page.goto(urlOf('index.html'));
    await clickTo(urlOf(target), () => page.click(`.ways-in a[href="${target}"]`));
  }
});

// Clicks every area of every menu from the top menu down; every page is reached and leads back.
async function clickThrough(folder) {
  const urlOf = (name) => pathToFileURL(join(folder, name)).href;
  const reached = new Set([kTopMenu]);
  async function walk(menu) {
    await page.goto(urlOf(menu));
    for (const area of await areasOf()) {
      if (page.url() !== urlOf(menu)) await page.goto(urlOf(menu));
      const [left, top, right, bottom] = area.coords;
      const middle = await pagePoint(Math.floor((left + right) / 2), Math.floor((top + bottom) / 2));
      await clickTo(area.href, () => page.mouse.click(middle.x, middle.y));
      const target = nameOf(area.href);
      if (isMenu(target) && !reached.has(target)) {
        reached.add(target);
        await walk(target);
      } else if (!isMenu(target)) {
        reached.add(target);
        assert.equal(await page.title(), area.alt, `${target} is titled by its label`);
        // As in the magazine, a click anywhere on a picture leaves it.
        const back = target.startsWith('picture-') ? '.shown img' : 'nav.back a';
        await clickTo(urlOf(menu), () => page.click(back));
      }
    }
  }
  await walk(kTopMenu);
  assert.deepEqual([...reached].sort(),
                   pages(folder).filter((name) => !['index.html', 'contents.html'].includes(name)));
  return reached;
}

test('clicking the image maps reaches every page from the top menu, and every page leads back',
     async () => {
  await clickThrough(edition);
});

test('the English issue\'s edition follows its own menus: every page reached and left, its own ' +
     'farewell screen', async () => {
  const reached = await clickThrough(english);
  assert.equal([...reached].filter(isMenu).length, 3);
  assert.equal([...reached].filter((name) => name.startsWith('article-')).length, 8);
  await page.goto(pathToFileURL(join(english, 'farewell.html')).href);
  assert.match(await page.locator('.text-screen').textContent(), /^Thanks for reading PELKO\./);
});

test('the contents list every article once under the menu that opens it, in the tree\'s order, ' +
     'and each article leads to the one before and after it', async () => {
  await page.goto(urlOf('contents.html'));
  const sections = await page.$$eval('main section', (all) => all.map((s) => ({
    menu: s.querySelector('h2 a').href,
    title: s.querySelector('h2').textContent,
    articles: [...s.querySelectorAll('li a')].map((a) => a.href),
  })));
  const listed = sections.flatMap((s) => s.articles);
  assert.equal(new Set(listed).size, 44);
  assert.deepEqual([...listed].sort(), pages().filter((n) => n.startsWith('article-')).map(urlOf));
  // Depth first from the top menu: each menu's articles in its labels' order, less those that
  // an earlier menu lists, and the menus in the order the walk of their labels meets them.
  const seen = new Set(), menus = [];
  async function walk(menu) {
    menus.push(urlOf(menu));
    await page.goto(urlOf(menu));
    const title = await page.title();
    const hrefs = await page.$$eval('nav.labels a', (links) => links.map((a) => a.href));
    const mine = hrefs.filter((h) => nameOf(h).startsWith('article-') && !seen.has(h));
    mine.forEach((h) => seen.add(h));
    const section = sections.find((s) => s.menu === urlOf(menu));
    assert.deepEqual(section?.articles ?? [], mine, menu);
    if (section) assert.equal(section.title, title, menu);
    for (const h of hrefs) {
      if (isMenu(nameOf(h)) && !menus.includes(h)) await walk(nameOf(h));
    }
  }
  await walk(kTopMenu);
  assert.deepEqual(sections.map((s) => s.menu), menus.filter((m) => sections.some((s) => s.menu === m)));

  for (const [i, article] of listed.entries()) {
    await page.goto(article);
    const neighbours = await page.$$eval('nav.sequence a[rel]', (links) =>
      links.map((a) => [a.rel, a.href]));
    const expected = [];
    if (i > 0) expected.push(['prev', listed[i - 1]]);
    if (i + 1 < listed.length) expected.push(['next', listed[i + 1]]);
    assert.deepEqual(neighbours, expected, nameOf(article));
  }
  await page.goto(listed[0]);
  await clickTo(urlOf('contents.html'), () => page.click('nav.sequence .to-contents'));
});

test('each area holds its rectangle\'s edge pixels and nothing beyond them', async () => {
  for (const menu of pages().filter(isMenu)) {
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
    await axePage.goto(urlOf(name));
    await axePage.addScriptTag({ content: axeSource });
    const { violations } =
        await axePage.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
    assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes[0]?.target}`), [], name);
  }
});

test('every article reads back as its extracted text, markers aside', async () => {
  const articles = pages().filter((name) => name.startsWith('article-'));
  assert.equal(articles.length, 44);
  // The article sources by entry, as the extracted manifest names them.
  const manifest = readFileSync(join(sources, 'manifest.toml'), 'utf8');
  const sourceOf = new Map([...manifest.matchAll(/index = (\d+)\nkind = "article"\nsource = "([^"]+)"/g)]
    .map(([, index, file]) => [Number(index), file]));
  for (const name of articles) {
    const source = readFileSync(join(sources, sourceOf.get(Number(name.match(/\d+/)[0]))), 'utf8');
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

test('a full-screen picture fits the window\'s height, or its width where that is the less',
     async () => {
  for (const [width, height] of [[1280, 800], [390, 844]]) {
    await page.setViewportSize({ width, height });
    await page.goto(urlOf('picture-34.html'));
    const box = await page.locator('.shown img').boundingBox();
    const fits = Math.min(height, width * 3 / 4);
    assert.ok(Math.abs(box.height - fits) < 1, `${width}x${height}: ${box.width}x${box.height}`);
    assert.ok(box.y >= 0 && box.y + box.height <= height + 0.5, `${width}x${height}: at ${box.y}`);
  }
  await page.setViewportSize({ width: 1280, height: 800 });
});

// Each paragraph's lines, as the browser lays them out: the characters of each.
const shownLines = () => page.$$eval('.text p', (paragraphs) => paragraphs.map((p) => {
  const lines = new Map();
  const walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (let i = 0; i < node.length; ++i) {
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      const rect = range.getClientRects()[0];
      if (!rect || rect.width === 0) continue;
      const top = Math.round(rect.top);
      lines.set(top, (lines.get(top) ?? '') + node.data[i]);
    }
  }
  return { source: p.textContent.split('\n'), shown: [...lines.values()] };
}));

test('at full width a paragraph keeps the reader\'s lines; on a phone its lines flow together',
     async () => {
  const name = 'article-29.html';
  await page.goto(urlOf(name));
  for (const { source, shown } of await shownLines()) {
    assert.deepEqual(shown.map((l) => l.trim()), source.map((l) => l.trim()).filter((l) => l));
  }
  const kPhoneWidth = 390, kGlyphWidth = 8;
  await page.setViewportSize({ width: kPhoneWidth, height: 844 });
  await page.goto(urlOf(name));
  const columns = await page.$eval('.text', (t) => Math.floor(t.clientWidth / 8));
  for (const { source, shown } of await shownLines()) {
    // Every line but the last is full up to a word that did not fit.
    const longestWord = Math.max(...source.join(' ').split(/\s+/).map((w) => w.length));
    for (const line of shown.slice(0, -1)) {
      assert.ok(line.trimEnd().length >= columns - longestWord - 1, `"${line}" of ${columns}`);
    }
    assert.equal(shown.join(' ').replace(/\s+/g, ' ').trim(),
                 source.join(' ').replace(/\s+/g, ' ').trim());
  }
  assert.ok(kGlyphWidth * columns < 640, 'the phone is narrower than the reader');
  await page.setViewportSize({ width: 1280, height: 800 });
});

// The cumulative layout shift of one first visit to a page, as the browser reports it, once the
// fonts are in and two frames more have been drawn.
const layoutShift = (page) => page.evaluate(() => new Promise((resolve) => {
  let total = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) if (!entry.hadRecentInput) total += entry.value;
  }).observe({ type: 'layout-shift', buffered: true });
  document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(
    () => setTimeout(() => resolve(total), 100))));
}));

test('no page moves as it loads, at a phone\'s width or a desktop\'s', async () => {
  const kMostShift = 0.01;
  for (const viewport of [{ width: 412, height: 823 }, { width: 1280, height: 800 }]) {
    const moved = [];
    for (const name of pages()) {
      const context = await browser.newContext({ viewport });
      const visit = await context.newPage();
      await visit.goto(urlOf(name));
      const shift = await layoutShift(visit);
      if (shift > kMostShift) moved.push(`${name} ${shift.toFixed(3)}`);
      await context.close();
    }
    assert.deepEqual(moved, [], `${viewport.width} px wide`);
  }
});

test('screens and pictures show at 4:3, crisp', async () => {
  for (const name of pages().filter((n) => n.startsWith('picture-') || isMenu(n))) {
    await page.goto(urlOf(name));
    const img = page.locator(name.startsWith('menu-') ? '.screen img' : '.shown img');
    const box = await img.boundingBox();
    assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${name}: ${box.width}x${box.height}`);
    const shown = await img.evaluate((i) => [i.naturalWidth, i.naturalHeight,
                                             getComputedStyle(i).imageRendering]);
    assert.deepEqual(shown, [kScreenWidth, kScreenHeight, 'pixelated'], name);
  }
});

// With nothing escaped (a test build of the edition), an article's markup reaches its page as
// markup; the page's policy alone keeps a script element and an onerror attribute from running.
test('markup that reaches a page unescaped runs nothing', async () => {
  const hostileSources = join(work, 'hostile-sources'), hostile = join(work, 'hostile');
  cpSync(sources, hostileSources, { recursive: true });
  writeFileSync(join(hostileSources, '007-ha-halandzsa-ha-nem.txt'),
                '|Hostile|\n\n<script>document.title = "ran"</script>\n' +
                '<img src="missing.png" onerror="document.title = \'ran\'">\n');
  const issue = join(work, 'hostile.exe');
  execFileSync(process.env.PELKO_ISSUE_TOOL,
               ['build', '--quiet', join(hostileSources, 'manifest.toml'), '-o', issue]);
  execFileSync(process.env.PELKO_UNESCAPED_EDITION, [issue, hostile]);
  const article = pathToFileURL(join(hostile, 'article-07.html')).href;
  // Without the policy, both would run: the page's title would be theirs.
  for (const bypassCSP of [false, true]) {
    const hostilePage = await browser.newPage({ bypassCSP });
    const told = [];
    hostilePage.on('console', (message) => told.push(message.text()));
    await hostilePage.goto(article);
    assert.equal(await hostilePage.locator('main script').count(), 1, 'the markup got through');
    assert.equal(await hostilePage.locator('main img[onerror]').count(), 1);
    await hostilePage.waitForTimeout(500);
    assert.equal(await hostilePage.title() === 'ran', bypassCSP);
    assert.equal(told.some((text) => text.includes('Content Security Policy')), !bypassCSP, told);
    await hostilePage.close();
  }
});

// Last, after every page has been shown: the policy that each carries refused nothing of its own
// (its stylesheet, its pictures, its font, the labels' colours).
test('no page needs what its Content-Security-Policy refuses', () => {
  assert.deepEqual(refused, []);
});

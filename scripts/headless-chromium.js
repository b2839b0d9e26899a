// What the scripts that measure the web page need to drive a browser: the system's Chromium
// and the browser tests' playwright-core, or why one of them is missing.
'use strict';
const { accessSync, constants } = require('node:fs');
const { delimiter, join, resolve } = require('node:path');

const kRepository = resolve(__dirname, '..');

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
  return null;
}

// { chromium, executablePath }, or { missing: what to install }.
function headlessChromium() {
  const executablePath = findOnPath(['chromium', 'chromium-browser']);
  if (!executablePath) return { missing: 'needs chromium (apt-get install chromium)' };
  try {
    const { chromium } = require(join(kRepository, 'tests/browser/node_modules/playwright-core'));
    return { chromium, executablePath };
  } catch {
    return { missing: 'needs playwright-core: npm ci in tests/browser (scripts/install-deps does it)' };
  }
}

module.exports = { findOnPath, headlessChromium, kRepository };

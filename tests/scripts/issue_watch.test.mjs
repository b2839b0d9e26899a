// The page's author's preview on the server's side, with a stand-in for pelko-issue that copies
// the manifest to the issue, or fails where the manifest says "fault": every save of the
// sources is built again and told to the page, a failed build is told and the last good issue
// still served, and a page that connects hears of the latest build or failure.
import assert from 'node:assert/strict';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { watchIssue } from '../../scripts/issue-watch.mjs';
import { startPageServer } from '../../scripts/page-server.mjs';

// The events at address, one at a time: next() resolves to { event, data }.
async function listen(address, signal) {
  const response = await fetch(address, { signal });
  const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
  let buffer = '';
  return async function next() {
    for (;;) {
      const end = buffer.indexOf('\n\n');
      if (end >= 0) {
        const block = buffer.slice(0, end);
        buffer = buffer.slice(end + 2);
        return { event: /^event: (.*)$/m.exec(block)[1], data: /^data: (.*)$/m.exec(block)[1] };
      }
      const { value, done } = await reader.read();
      if (done) throw new Error('the events ended');
      buffer += value;
    }
  };
}

test('every save is built again and told; a failed build keeps the last good issue', async () => {
  const work = mkdtempSync(join(tmpdir(), 'pelko-issue-watch-'));
  const tool = join(work, 'pelko-issue');
  writeFileSync(tool, '#!/bin/sh\n# build MANIFEST -o ISSUE -q\n' +
                      'if grep -q fault "$2"; then echo "$2:1: a fault" >&2; exit 1; fi\n' +
                      'cp "$2" "$4"\n');
  chmodSync(tool, 0o755);
  const sources = join(work, 'mag');
  mkdirSync(join(sources, 'articles'), { recursive: true });
  const manifest = join(sources, 'manifest.toml');
  writeFileSync(manifest, 'one\n');
  const preview = await watchIssue(manifest, tool);
  const server = await startPageServer([work], 0, preview.answer);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const issue = async () => (await fetch(`${origin}/preview.exe`)).text();
  const stop = new AbortController();
  try {
    const next = await listen(`${origin}/preview-events`, stop.signal);
    assert.deepEqual(await next(), { event: 'built', data: '1' });
    assert.equal(await issue(), 'one\n');
    writeFileSync(manifest, 'two, longer\n');
    assert.deepEqual(await next(), { event: 'built', data: '2' });
    assert.equal(await issue(), 'two, longer\n');
    writeFileSync(manifest, 'a fault\n');
    const failed = await next();
    assert.equal(failed.event, 'failed');
    assert.equal(JSON.parse(failed.data), `${manifest}:1: a fault\n`);
    assert.equal(await issue(), 'two, longer\n');
    // A page that connects now hears of the failure.
    const later = await listen(`${origin}/preview-events`, stop.signal);
    assert.equal((await later()).event, 'failed');
    // A source in a folder of the manifest's is the issue's too.
    writeFileSync(manifest, 'three\n');
    assert.deepEqual(await next(), { event: 'built', data: '3' });
    writeFileSync(join(sources, 'articles', 'one.txt'), 'words\n');
    assert.deepEqual(await next(), { event: 'built', data: '4' });
    assert.deepEqual(await later(), { event: 'built', data: '3' });
  } finally {
    stop.abort();
    preview.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
});

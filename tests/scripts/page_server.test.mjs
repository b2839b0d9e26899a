// The page's static file server against malformed requests, sent as raw bytes so that no
// client tidies them first: each is answered 400 and the same server goes on serving; a file
// the browser already holds is answered "not modified"; and a span asked for is sent alone.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { startPageServer } from '../../scripts/page-server.mjs';

const kAnswerMilliseconds = 5000;

// The status and body of the answer to one request line.
function rawRequest(port, target) {
  return new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1', () => {
      socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
    });
    let answer = '';
    socket.on('data', (chunk) => { answer += chunk; });
    socket.on('end', () => {
      done({ status: Number(answer.split(' ')[1]), body: answer.split('\r\n\r\n')[1] });
    });
    socket.on('error', fail);
    // A server that died on the request never answers.
    socket.setTimeout(kAnswerMilliseconds, () => {
      socket.destroy();
      fail(new Error(`no answer to ${target}`));
    });
  });
}

test('malformed requests are answered 400 and the server goes on', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'pelko-page-server-'));
  writeFileSync(join(folder, 'index.html'), 'the page\n');
  const server = await startPageServer([folder]);
  const port = server.address().port;
  try {
    const malformed = [
      ['a %-escape cut short', '/%E0%A4%A'],
      ['a %-escape of no hex digits', '/%zz.html'],
      ['.. after decoding', '/%2e%2e%2f%2e%2e%2fetc%2fpasswd'],
      ['.. with an encoded backslash', '/..%5c..%5cindex.html'],
      ['a NUL', '/index.html%00.png'],
      ['an over-long path', '/' + 'a'.repeat(4000)],
      ['an address that is not one', 'http://[/index.html'],
    ];
    for (const [what, target] of malformed) {
      assert.equal((await rawRequest(port, target)).status, 400, what);
    }
    assert.deepEqual(await rawRequest(port, '/'), { status: 200, body: 'the page\n' });
    assert.equal((await rawRequest(port, '/missing.html')).status, 404);
  } finally {
    server.close();
    rmSync(folder, { recursive: true });
  }
});

test('a file asked for with the version the browser holds is answered 304 without its bytes',
     async () => {
  const folder = mkdtempSync(join(tmpdir(), 'pelko-page-server-'));
  writeFileSync(join(folder, 'page.js'), 'one\n');
  const server = await startPageServer([folder]);
  const address = `http://127.0.0.1:${server.address().port}/page.js`;
  try {
    const first = await fetch(address);
    assert.equal(await first.text(), 'one\n');
    const tag = first.headers.get('ETag');
    assert.ok(tag);
    const again = await fetch(address, { headers: { 'If-None-Match': tag } });
    assert.deepEqual([again.status, await again.text()], [304, '']);
    writeFileSync(join(folder, 'page.js'), 'two, longer\n');
    const changed = await fetch(address, { headers: { 'If-None-Match': tag } });
    assert.deepEqual([changed.status, await changed.text()], [200, 'two, longer\n']);
  } finally {
    server.close();
    rmSync(folder, { recursive: true });
  }
});

test('a range of the version asked for is sent as that span; anything else whole', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'pelko-page-server-'));
  writeFileSync(join(folder, 'issue.exe'), '0123456789');
  const server = await startPageServer([folder]);
  const address = `http://127.0.0.1:${server.address().port}/issue.exe`;
  try {
    const tag = (await fetch(address)).headers.get('ETag');
    const cases = [
      ['a span', { Range: 'bytes=2-4' }, 206, '234', 'bytes 2-4/10'],
      ['a span past the end, cut at it', { Range: 'bytes=8-20' }, 206, '89', 'bytes 8-9/10'],
      ['from a byte on', { Range: 'bytes=7-' }, 206, '789', 'bytes 7-9/10'],
      ['the last bytes', { Range: 'bytes=-3' }, 206, '789', 'bytes 7-9/10'],
      ['of the version held', { Range: 'bytes=0-1', 'If-Range': tag }, 206, '01', 'bytes 0-1/10'],
      ['of another version', { Range: 'bytes=0-1', 'If-Range': '"old"' }, 200, '0123456789', null],
      ['two spans', { Range: 'bytes=0-1,4-5' }, 200, '0123456789', null],
      ['no span there', { Range: 'bytes=10-12' }, 416, '', 'bytes */10'],
    ];
    for (const [what, headers, status, body, range] of cases) {
      const answer = await fetch(address, { headers });
      assert.deepEqual([answer.status, await answer.text(), answer.headers.get('Content-Range')],
                       [status, body, range], what);
    }
  } finally {
    server.close();
    rmSync(folder, { recursive: true });
  }
});

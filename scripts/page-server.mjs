// A static file server for the web page, on 127.0.0.1 only, which gives one span of a file where
// a request asks for it (Range), as static hosts do.
// Usage: node scripts/page-server.mjs FOLDER [PORT] [--watch MANIFEST PELKO-ISSUE]
// (PORT 0 or none: 8000); --watch serves the author's preview too (scripts/issue-watch.mjs).
// As a module: startPageServer(folders, port, answer) serves several folders under one root,
// the first that holds a file winning, and resolves to the running http.Server; answer, if
// given, may take a request first (it returns true when it has answered it).
import { createReadStream, fstatSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

import { previewPage, watchIssue } from './issue-watch.mjs';

const kHost = '127.0.0.1';
const kDefaultPort = 8000;
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Longer paths than any file of the page has are refused before they reach the file system.
const kLongestPath = 1024;

// The path that a request names, relative to the folders, or null for one that names no file: a
// malformed address or %-escape, a NUL, a ".." segment or a path longer than kLongestPath.
function requestedPath(requestUrl) {
  let decoded;
  try {
    decoded = decodeURIComponent(new URL(requestUrl, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (decoded.length > kLongestPath || decoded.includes('\0')) return null;
  if (decoded.split(/[/\\]/).includes('..')) return null;
  return normalize(decoded).replace(/^([/\\])+/, '');
}

function findFile(folders, relative) {
  for (const folder of folders) {
    const root = resolve(folder);
    let path = resolve(root, relative);
    if (path !== root && !path.startsWith(root + sep)) continue;
    try {
      if (statSync(path).isDirectory()) path = join(path, 'index.html');
      if (statSync(path).isFile()) return path;
    } catch {
      // not in this folder
    }
  }
  return null;
}

function answerText(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain' });
  response.end(text + '\n');
}

// A file's version as its size and time of change tell it: a browser that holds this version
// asks with it and is answered "not modified", without the bytes again.
function entityTag(stats) {
  return `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}"`;
}

// The one span [start, end] of a file of size bytes that the request's Range asks for, where it
// asks for one of this version (If-Range); 'unsatisfiable' for a span past the end; null to send
// the whole file (no Range, several spans, another version).
function askedRange(request, size, tag) {
  const asked = /^bytes=(\d*)-(\d*)$/.exec(request.headers.range || '');
  const ifRange = request.headers['if-range'];
  if (!asked || (asked[1] === '' && asked[2] === '') || (ifRange && ifRange !== tag)) return null;
  const start = asked[1] === '' ? Math.max(0, size - Number(asked[2])) : Number(asked[1]);
  const end = asked[1] === '' || asked[2] === '' ? size - 1 : Math.min(Number(asked[2]), size - 1);
  return start > end ? 'unsatisfiable' : { start, end };
}

function serveFile(folders, request, response) {
  const relative = requestedPath(request.url);
  if (relative === null) return answerText(response, 400, 'bad request');
  const path = findFile(folders, relative);
  if (path === null) return answerText(response, 404, 'not found');
  const file = createReadStream(path);
  // A file removed or unreadable since it was found ends this answer, not the server.
  file.once('error', () => response.destroy());
  file.once('open', (descriptor) => {
    const stats = fstatSync(descriptor);
    const tag = entityTag(stats);
    if (request.headers['if-none-match'] === tag) {
      file.destroy();
      response.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' });
      return response.end();
    }
    const headers = {
      'Content-Type': kTypes[extname(path)] || 'application/octet-stream',
      'Content-Length': stats.size,
      'Cache-Control': 'no-cache',
      'Accept-Ranges': 'bytes',
      ETag: tag,
    };
    const range = askedRange(request, stats.size, tag);
    if (range === 'unsatisfiable') {
      file.destroy();
      response.writeHead(416, { 'Content-Range': `bytes */${stats.size}` });
      return response.end();
    }
    if (range === null) {
      response.writeHead(200, headers);
      return file.pipe(response);
    }
    file.destroy();
    const part = createReadStream(path, range);
    part.once('error', () => response.destroy());
    response.writeHead(206, {
      ...headers,
      'Content-Length': range.end - range.start + 1,
      'Content-Range': `bytes ${range.start}-${range.end}/${stats.size}`,
    });
    part.pipe(response);
  });
}

// For what counts the bytes a visit fetches: calls seen(span) once response has carried a file
// (span null) or one span of it ([start, end)); answers without a file's bytes are not told.
export function onFileSent(response, seen) {
  let contentRange = '';
  const writeHead = response.writeHead.bind(response);
  response.writeHead = (status, ...rest) => {
    const headers = rest.find((part) => typeof part === 'object');
    contentRange = headers?.['Content-Range'] ?? response.getHeader('Content-Range') ?? '';
    return writeHead(status, ...rest);
  };
  response.once('finish', () => {
    const range = /^bytes (\d+)-(\d+)\//.exec(contentRange);
    if (response.statusCode === 200) seen(null);
    if (response.statusCode === 206 && range) seen([Number(range[1]), Number(range[2]) + 1]);
  });
}

// The paths of answers ({path, span} as onFileSent tells them) that carried a byte twice: a file
// whole twice, a span and the whole, or two spans that meet.
export function fetchedTwice(answers) {
  const byPath = new Map();
  for (const { path, span } of answers) byPath.set(path, [...(byPath.get(path) ?? []), span]);
  return [...byPath].filter(([, spans]) => {
    if (spans.length > 1 && spans.includes(null)) return true;
    const sorted = spans.filter(Boolean).sort((a, b) => a[0] - b[0]);
    return sorted.some((span, i) => i > 0 && span[0] < sorted[i - 1][1]);
  }).map(([path]) => path);
}

export function startPageServer(folders, port = 0, answer = null) {
  const server = createServer((request, response) => {
    if (answer && answer(request, response)) return;
    serveFile(folders, request, response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, kHost, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const watchAt = args.indexOf('--watch');
  const [manifest, tool] = watchAt < 0 ? [] : args.splice(watchAt, 3).slice(1);
  const [folder, port] = args;
  if (!folder || (watchAt >= 0 && !tool)) {
    console.error('usage: node scripts/page-server.mjs FOLDER [PORT] [--watch MANIFEST PELKO-ISSUE]');
    process.exit(2);
  }
  const preview = manifest ? await watchIssue(manifest, tool) : null;
  const server = await startPageServer([folder], Number(port) || kDefaultPort,
                                       preview && preview.answer);
  const page = `http://${kHost}:${server.address().port}/`;
  console.log(`PELKO is at ${page}${preview ? previewPage : ''} (Ctrl+C stops)`);
}

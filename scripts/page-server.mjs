// A static file server for the web page, on 127.0.0.1 only.
// Usage: node scripts/page-server.mjs FOLDER [PORT]  (PORT 0 or none: 8000)
// As a module: startPageServer(folders, port, answer) serves several folders under one root,
// the first that holds a file winning, and resolves to the running http.Server; answer, if
// given, may take a request first (it returns true when it has answered it).
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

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

function findFile(folders, urlPath) {
  const relative = normalize(decodeURIComponent(urlPath)).replace(/^([/\\])+/, '');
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

export function startPageServer(folders, port = 0, answer = null) {
  const server = createServer((request, response) => {
    if (answer && answer(request, response)) return;
    const path = findFile(folders, new URL(request.url, 'http://localhost').pathname);
    if (path === null) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(path)] || 'application/octet-stream',
      'Content-Length': statSync(path).size,
      'Cache-Control': 'no-cache',
    });
    createReadStream(path).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, kHost, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node scripts/page-server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await startPageServer([folder], Number(port) || kDefaultPort);
  console.log(`PELKO is at http://${kHost}:${server.address().port}/ (Ctrl+C stops)`);
}

// The author's preview for the page (scripts/serve-web --watch): the issue is built from its
// manifest by pelko-issue, the manifest's folder is looked at every 50 ms, and every save builds
// it again. The page fetches the issue at /preview.exe and hears of each build at
// /preview-events (server-sent events: "built" with the build's number, "failed" with what
// pelko-issue said); it hears of the latest build, or the latest failure, as it connects.
import { execFile } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

const kPreviewIssue = '/preview.exe';
const kPreviewEvents = '/preview-events';
// The page's address for the preview, from the page's folder.
export const previewPage = `index.html?issue=${kPreviewIssue.slice(1)}&watch=1`;
const kLookMilliseconds = 50;

// Every file under folder, with its size and time of change.
function stamps(folder) {
  const seen = [];
  const walk = (at) => {
    for (const entry of readdirSync(at, { withFileTypes: true })) {
      const path = join(at, entry.name);
      if (entry.isDirectory()) {
        walk(path);
      } else if (entry.isFile()) {
        const stats = statSync(path, { throwIfNoEntry: false });
        if (stats) seen.push(`${path} ${stats.size} ${stats.mtimeMs}`);
      }
    }
  };
  try {
    walk(folder);
  } catch {
    // a folder removed while it was read: the next look sees it as it is then
  }
  return seen.sort().join('\n');
}

// tool: pelko-issue. Resolves once the first build is done, successful or not, to
// { answer(request, response), close() }; answer serves the two paths above and is
// startPageServer's third argument.
export async function watchIssue(manifest, tool) {
  const work = mkdtempSync(join(tmpdir(), 'pelko-preview-'));
  const issue = join(work, 'preview.exe');
  const sources = dirname(manifest);
  const listeners = new Set();
  let build = 0;
  let failure = null;  // what the latest build said, when it failed
  let building = false;
  let savedAgain = false;
  let seen = stamps(sources);

  const tell = (event, data) => {
    for (const response of listeners) response.write(`event: ${event}\ndata: ${data}\n\n`);
  };

  const rebuild = () => new Promise((done) => {
    building = true;
    const next = join(work, 'next.exe');
    const started = Date.now();
    execFile(tool, ['build', manifest, '-o', next, '-q'], (error, stdout, stderr) => {
      if (error) {
        failure = JSON.stringify(stderr || error.message);
        console.error(stderr || error.message);
        tell('failed', failure);
      } else {
        renameSync(next, issue);
        failure = null;
        tell('built', ++build);
        console.log(`built in ${Date.now() - started} ms`);
      }
      building = false;
      done();
    });
  });

  const look = async () => {
    const now = stamps(sources);
    if (now === seen) return;
    seen = now;
    if (building) {
      savedAgain = true;
      return;
    }
    do {
      savedAgain = false;
      await rebuild();
    } while (savedAgain);
  };

  await rebuild();
  const timer = setInterval(look, kLookMilliseconds);

  const answer = (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    if (path === kPreviewIssue) {
      let bytes;
      try {
        bytes = readFileSync(issue);
      } catch {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('the issue has not built yet\n');
        return true;
      }
      response.writeHead(200, { 'Content-Type': 'application/octet-stream',
                                'Content-Length': bytes.length, 'Cache-Control': 'no-store' });
      response.end(bytes);
      return true;
    }
    if (path !== kPreviewEvents) return false;
    response.writeHead(200, { 'Content-Type': 'text/event-stream', 'Cache-Control': 'no-store' });
    response.write(failure ? `event: failed\ndata: ${failure}\n\n` : `event: built\ndata: ${build}\n\n`);
    listeners.add(response);
    request.on('close', () => listeners.delete(response));
    return true;
  };

  const close = () => {
    clearInterval(timer);
    for (const response of listeners) response.end();
    rmSync(work, { recursive: true, force: true });
  };
  return { answer, close };
}

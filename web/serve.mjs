// A small static server for the web build: node web/serve.mjs [FOLDER] [--host H] [--port P].
// Defaults: build-web/web on 127.0.0.1:8080 (port 0 takes any free port). Serves only files
// inside FOLDER, with the MIME types the page needs (application/wasm for streaming compile),
// the build's precompressed copies (NAME.br, NAME.gz) to a browser that accepts them, and the
// caching a static host should give: a versioned game file (NAME?v=HASH) is kept for ever,
// everything else is revalidated (ETag, 304).
import { createServer } from 'node:http';
import { constants as fsConstants, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.ttf': 'font/ttf',
};

// The file a request path names inside root, or null when it would leave root.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// Opens `file` for sending: a regular file whose real path is inside realRoot (a link out of the
// site is refused; a pipe is not waited on), as an open handle with its stat, so a file that is replaced or removed while
// it is sent cannot change under the response. Null when there is no such file.
async function openInside(realRoot, file) {
  let real;
  try {
    real = await fs.realpath(file);
  } catch {
    return null;
  }
  if (real !== realRoot && !real.startsWith(realRoot + path.sep)) return null;
  let handle;
  try {
    handle = await fs.open(real, fsConstants.O_RDONLY | fsConstants.O_NOFOLLOW | fsConstants.O_NONBLOCK);
    const stat = await handle.stat();
    if (stat.isFile()) return { handle, stat };
  } catch {
    // vanished between the two steps, or not ours to read
  }
  await handle?.close();
  return null;
}

// The precompressed copy of `file` the request accepts, if the build wrote one.
async function pickEncoding(req, realRoot, file) {
  const accepted = String(req.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
  for (const [name, suffix] of kEncodings) {
    if (!accepted.includes(name)) continue;
    const opened = await openInside(realRoot, file + suffix);
    if (opened) return { name, ...opened };
  }
  return null;
}

// The file a path names, or its folder's index.html.
async function openPage(realRoot, file) {
  try {
    if ((await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
  } catch {
    return null;
  }
  const opened = await openInside(realRoot, file);
  return opened && { file, ...opened };
}

async function serve(req, res, base, realRoot, onRequest) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let url;
  try {
    url = new URL(req.url, 'http://x');
  } catch {
    res.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request');
    return;
  }
  onRequest(url.pathname, url.search);
  const file = resolveInside(base, url.pathname);
  if (!file) {
    res.writeHead(403).end('forbidden');
    return;
  }
  const page = await openPage(realRoot, file);
  if (!page) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    return;
  }
  const encoded = await pickEncoding(req, realRoot, page.file);
  const sent = encoded || page;
  if (encoded) await page.handle.close();
  const headers = {
    'Content-Type': MIME[path.extname(page.file)] || 'application/octet-stream',
    // A versioned name never changes its content; the rest is checked on every load, so a
    // fresh build shows at once (the service worker keeps the offline copies).
    'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
    Vary: 'Accept-Encoding',
  };
  if (encoded) headers['Content-Encoding'] = encoded.name;
  headers.ETag = `"${sent.stat.size.toString(16)}-${Math.floor(sent.stat.mtimeMs).toString(16)}"`;
  const unchanged = req.headers['if-none-match'] === headers.ETag;
  if (!unchanged) headers['Content-Length'] = sent.stat.size;
  if (unchanged || req.method === 'HEAD') {
    await sent.handle.close();
    res.writeHead(unchanged ? 304 : 200, headers).end();
    return;
  }
  res.writeHead(200, headers);
  // A read that fails half-way ends this response (the browser sees a short body), never the server.
  const stream = sent.handle.createReadStream();
  stream.on('error', () => res.destroy());
  res.on('close', () => stream.destroy());
  stream.pipe(res);
}

// onRequest(pathname, search) is told of every request (the browser tests count them).
export async function startServer({ root, host = '127.0.0.1', port = 0, onRequest = () => {} }) {
  const base = path.resolve(root);
  const realRoot = await fs.realpath(base);
  const server = createServer((req, res) => {
    serve(req, res, base, realRoot, onRequest).catch(() => {
      // Whatever else went wrong stays with this one request.
      if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain' }).end('server error');
      else res.destroy();
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: actual } = server.address();
      resolve({ server, port: actual, url: `http://${host.includes(':') ? `[${host}]` : host}:${actual}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let root = 'build-web/web', host = '127.0.0.1', port = 8080;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--host') host = args[++i];
    else if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i].startsWith('--')) { console.error(`serve.mjs: unknown option ${args[i]}`); process.exit(2); }
    else root = args[i];
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) { console.error('serve.mjs: --port needs a number 0..65535'); process.exit(2); }
  try {
    await fs.access(path.join(root, 'zentrel.js'));
  } catch {
    console.error(`serve.mjs: no web build in ${root} (run scripts/build-web.sh)`);
    process.exit(1);
  }
  const { url } = await startServer({ root, host, port });
  console.log(`Zentrel is served at ${url}`);
  if (host === '0.0.0.0' || host === '::') console.log('(on every network interface: use this machine\'s address from another device)');
}

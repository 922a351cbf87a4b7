// A small static server for the web build: node web/serve.mjs [FOLDER] [--host H] [--port P].
// Defaults: build-web/web on 127.0.0.1:8080 (port 0 takes any free port). Serves only files
// inside FOLDER, with the MIME types the page needs (application/wasm for streaming compile),
// the build's precompressed copies (NAME.br, NAME.gz) to a browser that accepts them, and the
// caching a static host should give: a versioned game file (NAME?v=HASH) is kept for ever,
// everything else is revalidated (ETag, 304).
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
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

// The precompressed copy of `file` the request accepts, if the build wrote one.
async function pickEncoding(req, file) {
  const accepted = String(req.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
  for (const [name, suffix] of kEncodings) {
    if (!accepted.includes(name)) continue;
    try {
      const stat = await fs.stat(file + suffix);
      if (stat.isFile()) return { name, file: file + suffix, stat };
    } catch {
      // no such copy: try the next, or send the file as it is
    }
  }
  return null;
}

// onRequest(pathname, search) is told of every request (the browser tests count them).
export function startServer({ root, host = '127.0.0.1', port = 0, onRequest = () => {} }) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const url = new URL(req.url, 'http://x');
    onRequest(url.pathname, url.search);
    let file = resolveInside(base, url.pathname);
    if (!file) {
      res.writeHead(403).end('forbidden');
      return;
    }
    try {
      let stat = await fs.stat(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fs.stat(file);
      }
      const headers = {
        'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
        // A versioned name never changes its content; the rest is checked on every load, so a
        // fresh build shows at once (the service worker keeps the offline copies).
        'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
        Vary: 'Accept-Encoding',
      };
      const encoded = await pickEncoding(req, file);
      const sent = encoded || { file, stat };
      if (encoded) headers['Content-Encoding'] = encoded.name;
      headers.ETag = `"${sent.stat.size.toString(16)}-${Math.floor(sent.stat.mtimeMs).toString(16)}"`;
      if (req.headers['if-none-match'] === headers.ETag) {
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = sent.stat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else createReadStream(sent.file).pipe(res);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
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

// A small static server for the web build: node web/serve.mjs [FOLDER] [--host H] [--port P].
// Defaults: build-web/web on 127.0.0.1:8080 (port 0 takes any free port). Serves only files
// inside FOLDER, with the MIME types the page needs (application/wasm for streaming compile).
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

export function startServer({ root, host = '127.0.0.1', port = 0 }) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let file = resolveInside(base, new URL(req.url, 'http://x').pathname);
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
      res.writeHead(200, {
        'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',  // a fresh build shows at once; the service worker keeps offline copies
      });
      if (req.method === 'HEAD') res.end();
      else createReadStream(file).pipe(res);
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

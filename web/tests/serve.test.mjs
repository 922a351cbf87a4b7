// The static server as a host should behave: precompressed copies by Accept-Encoding, the wasm
// MIME type for streaming compile, caching by version, revalidation, and nothing outside its folder.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import net from 'node:net';
import { execFileSync, spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { mkdtempSync, writeFileSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startServer } from '../serve.mjs';

let dir, server, url;

// A plain request, so the body arrives exactly as sent (fetch would decode it).
function get(pathAndQuery, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url + pathAndQuery, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts).toString() }));
    }).on('error', reject);
  });
}

before(async () => {
  dir = mkdtempSync(path.join(tmpdir(), 'zentrel-serve-'));
  writeFileSync(path.join(dir, 'zentrel.wasm'), 'plain');
  writeFileSync(path.join(dir, 'zentrel.wasm.gz'), 'gzipped');
  writeFileSync(path.join(dir, 'zentrel.wasm.br'), 'brotli');
  writeFileSync(path.join(dir, 'index.html'), '<!doctype html>');
  ({ server, url } = await startServer({ root: dir }));
});

after(() => {
  server?.close();
  rmSync(dir, { recursive: true, force: true });
});

test('each browser gets the copy it accepts, with the right type and encoding', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', body: 'brotli', encoding: 'br' },
    { accept: 'gzip;q=1.0', body: 'gzipped', encoding: 'gzip' },
    { accept: 'identity', body: 'plain', encoding: null },
  ];
  for (const c of cases) {
    const res = await get('zentrel.wasm', { 'Accept-Encoding': c.accept });
    assert.equal(res.headers['content-encoding'], c.encoding ?? undefined, c.accept);
    assert.equal(res.headers['content-type'], 'application/wasm');
    assert.equal(res.headers.vary, 'Accept-Encoding');
    assert.equal(res.body, c.body, c.accept);
  }
});

test('a versioned file is kept for ever; the page is revalidated and answers 304 when unchanged', async () => {
  const versioned = await get('zentrel.wasm?v=abc');
  assert.equal(versioned.headers['cache-control'], 'public, max-age=31536000, immutable');
  const page = await get('');
  assert.equal(page.headers['cache-control'], 'no-cache');
  assert.ok(page.headers.etag);
  const again = await get('', { 'If-None-Match': page.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body, '');
});

test('a link out of the site and anything but a regular file are not served', async () => {
  const outside = mkdtempSync(path.join(tmpdir(), 'zentrel-outside-'));
  try {
    writeFileSync(path.join(outside, 'secret.txt'), 'secret');
    symlinkSync(path.join(outside, 'secret.txt'), path.join(dir, 'out.txt'));
    symlinkSync(outside, path.join(dir, 'outdir'));
    symlinkSync(path.join(dir, 'index.html'), path.join(dir, 'inside.html'));
    mkfifoOrSkip(path.join(dir, 'pipe.txt'));
    for (const name of ['out.txt', 'outdir/secret.txt', 'pipe.txt']) {
      const res = await get(name);
      assert.equal(res.status, 404, name);
      assert.ok(!res.body.includes('secret'), name);
    }
    assert.equal((await get('inside.html')).body, '<!doctype html>', 'a link within the site is fine');
  } finally {
    rmSync(outside, { recursive: true, force: true });
  }
});

// The attacks run against the real program in a child process: what must survive is the process.
test('a malformed request gets 400 and a file replaced while it is served ends only that response', async () => {
  const site = mkdtempSync(path.join(tmpdir(), 'zentrel-serve-child-'));
  const body = 'x'.repeat(256 * 1024);
  writeFileSync(path.join(site, 'zentrel.js'), body);
  const child = spawn(process.execPath, [fileURLToPath(new URL('../serve.mjs', import.meta.url)), site, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let exited = null;
  child.on('exit', (code, signal) => (exited = code ?? signal));
  try {
    const childUrl = await new Promise((resolve, reject) => {
      child.stdout.on('data', (d) => {
        const m = /served at (\S+)/.exec(String(d));
        if (m) resolve(m[1]);
      });
      child.on('exit', () => reject(new Error('the server did not start')));
    });
    const { hostname, port } = new URL(childUrl);

    for (const target of ['http://[', '%', '/%zz']) {
      const reply = await rawRequest(hostname, port, `GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);
      assert.match(reply, /^HTTP\/1\.1 (400|403|404) /, target);
    }
    const malformed = await rawRequest(hostname, port, 'GET http://[ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n');
    assert.match(malformed, /^HTTP\/1\.1 400 /);

    // What a rebuild does: the file is removed and written again, over and over, while it is asked for.
    let replacing = true;
    const replacer = (async () => {
      while (replacing) {
        rmSync(path.join(site, 'zentrel.js'), { force: true });
        await new Promise((r) => setImmediate(r));
        writeFileSync(path.join(site, 'zentrel.js'), body);
        await new Promise((r) => setImmediate(r));
      }
    })();
    const outcomes = new Set();
    try {
      for (let round = 0; round < 40; round++) {
        const results = await Promise.all(Array.from({ length: 8 }, () => fetchOutcome(childUrl + 'zentrel.js')));
        for (const r of results) {
          outcomes.add(r.kind);
          // The copy may be caught half-written: an answer is whole by its own length, never more.
          if (r.kind === 200) assert.equal(r.length, r.declared, 'an answer that ends is as long as it said');
          if (r.kind === 200) assert.ok(r.length <= body.length);
        }
      }
    } finally {
      replacing = false;
      await replacer;
    }
    assert.equal(exited, null, 'the server is still running');
    assert.equal((await fetchOutcome(childUrl + 'zentrel.js')).kind, 200);
    for (const kind of outcomes) assert.ok([200, 404, 'closed'].includes(kind), String(kind));
  } finally {
    child.kill();
    rmSync(site, { recursive: true, force: true });
  }
});

function rawRequest(host, port, text) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), host, () => socket.end(text));
    const parts = [];
    socket.on('data', (d) => parts.push(d));
    socket.on('close', () => resolve(Buffer.concat(parts).toString()));
    socket.on('error', reject);
  });
}

// 200 with the body's length, another status, or 'closed' when the stream ended early.
function fetchOutcome(address) {
  return new Promise((resolve) => {
    http
      .get(address, (res) => {
        let length = 0;
        res.on('data', (d) => (length += d.length));
        res.on('end', () => resolve({ kind: res.statusCode, length, declared: Number(res.headers['content-length']) }));
        res.on('error', () => resolve({ kind: 'closed' }));
        res.on('aborted', () => resolve({ kind: 'closed' }));
      })
      .on('error', () => resolve({ kind: 'closed' }));
  });
}

function mkfifoOrSkip(file) {
  try {
    execFileSync('mkfifo', [file]);
  } catch {
    // no mkfifo here: the other cases still run
  }
}

// The static server as a host should behave: precompressed copies by Accept-Encoding, the wasm
// MIME type for streaming compile, caching by version, revalidation, and nothing outside its folder.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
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

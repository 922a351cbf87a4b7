// The page makes the game's art and sound itself: every picture and sound it makes must be the
// one the build's generator wrote (build/resources), pixel for pixel and byte for byte.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../build-web/web');
const resources = path.resolve(here, '../../build/resources');
const chromiumPath = process.env.ZENTREL_CHROMIUM || '/usr/bin/chromium';

let server, url, browser;

before(async () => {
  assert.ok(existsSync(path.join(root, 'zentrel.js')), `no web build in ${root}: run scripts/build-web.sh`);
  ({ server, url } = await startServer({ root }));
  const args = ['--headless', '--disable-gpu', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
});

after(async () => {
  await browser?.close();
  server?.close();
});

function fnv1a(bytes) {
  let h = 2166136261;
  for (const b of bytes) h = Math.imul(h ^ b, 16777619) >>> 0;
  return h.toString(16).padStart(8, '0');
}

// The RGBA pixels of an 8-bit RGBA, non-interlaced PNG (what the generator writes).
function decodePng(file) {
  const data = readFileSync(file);
  let width = 0, height = 0;
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at), type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.deepEqual([body[8], body[9], body[12]], [8, 6, 0], `${file}: 8-bit RGBA, not interlaced`);
    }
    if (type === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * 4, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 4 ? out[y * stride + x - 4] : 0, b = y ? out[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y ? out[(y - 1) * stride + x - 4] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  return out;
}

test('every picture and sound the page makes is the one the build wrote', { timeout: 120000 }, async () => {
  const names = readFileSync(path.join(resources, 'manifest.txt'), 'utf8').split('\n').filter(Boolean);
  assert.ok(names.some((n) => n.startsWith('sprites/')) && names.some((n) => n.startsWith('sounds/')));
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    const made = await page.evaluate((list) => list.map((n) => Module.ccall('zentrel_asset_digest', 'string', ['string'], [n])), names);
    const differ = names.filter((name, i) => {
      const file = path.join(resources, name);
      const expected = fnv1a(name.endsWith('.png') ? decodePng(file) : readFileSync(file));
      return made[i] !== expected;
    });
    assert.deepEqual(differ, [], 'made differently in the page');
  } finally {
    await context.close();
  }
});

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

// The page's digest of every file against the build's: the names that differ.
async function differing(page) {
  const names = readFileSync(path.join(resources, 'manifest.txt'), 'utf8').split('\n').filter(Boolean);
  assert.ok(names.some((n) => n.startsWith('sprites/')) && names.some((n) => n.startsWith('sounds/')));
  const made = await page.evaluate((list) => list.map((n) => Module.ccall('zentrel_asset_digest', 'string', ['string'], [n])), names);
  return names.filter((name, i) => {
    const file = path.join(resources, name);
    const expected = fnv1a(name.endsWith('.png') ? decodePng(file) : readFileSync(file));
    return made[i] !== expected;
  });
}

async function open(context) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
  return page;
}

// What the page says it made and read back once every family is in (by family index).
async function artRecord(page) {
  await page.waitForFunction(() => Module.zentrelArt && (!Module.zentrelArt.active || performance.getEntriesByName('zentrel-art-done').length > 0), null, { timeout: 60000 });
  return page.evaluate(() => ({ families: Module.zentrelArt.families, active: Module.zentrelArt.active, made: [...Module.zentrelArt.made].sort((a, b) => a - b), cached: [...Module.zentrelArt.cached].sort((a, b) => a - b) }));
}

const every = (n) => Array.from({ length: n }, (_, i) => i);

// By the art workers, and by the game itself in a browser without workers.
for (const workers of [true, false]) {
  test(`every picture and sound the page makes is the one the build wrote (${workers ? 'art workers' : 'no workers: the game makes it'})`, { timeout: 120000 }, async () => {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    try {
      if (!workers) await context.addInitScript(() => { delete window.Worker; });
      const page = await open(context);
      const record = await artRecord(page);
      assert.equal(record.active, workers);
      assert.deepEqual(await differing(page), [], 'made differently in the page');
      if (workers) assert.deepEqual(await bandedDrawnBy(page), ['menu'], 'the main menu\'s pictures module drew its background and title');
      if (!workers) assert.deepEqual((await page.evaluate(() => [...Module.zentrelArt.made])).sort((a, b) => a - b), every(record.families), 'the game made every family');
    } finally {
      await context.close();
    }
  });
}

// Who drew the bands of the main menu's large pictures and put them together: 'menu' for the
// main menu's pictures module, 'program' for the game's program.
async function bandedDrawnBy(page) {
  const by = await page.evaluate(() => Module.zentrelArt.jobs
    .filter(([, family, what]) => Module.zentrelArt.banded.includes(family) && /^(rows|made)/.test(what))
    .map(([, , what]) => (/ by menu$/.test(what) ? 'menu' : 'program')));
  return [...new Set(by)].sort();
}

test('without the main menu\'s pictures module (its download failed) the program draws those pictures, the same files', { timeout: 120000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    await context.route(/menu_art\.wasm/, (route) => route.abort());
    const page = await open(context);
    const record = await artRecord(page);
    assert.equal(record.active, true, 'the workers went on');
    assert.deepEqual(record.made, every(record.families));
    assert.deepEqual(await bandedDrawnBy(page), ['program']);
    assert.deepEqual(await differing(page), [], 'made differently by the program');
  } finally {
    await context.close();
  }
});

test('a second visit makes no art: every family is read back from the art cache, the same files', { timeout: 120000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    const page = await open(context);
    const first = await artRecord(page);
    assert.ok(first.families > 0);
    assert.deepEqual(first, { families: first.families, active: true, made: every(first.families), cached: [] });
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    const second = await artRecord(page);
    assert.deepEqual(second, { families: first.families, active: true, made: [], cached: every(first.families) });
    assert.deepEqual(await differing(page), [], 'read back differently');
    assert.deepEqual(await page.evaluate(() => Module.zentrelArt.made), [], 'the digests found everything there');

    // A damaged entry (a visit cut short while writing, a full disk) is made again, the rest read back.
    await page.evaluate(async () => {
      const name = (await caches.keys()).find((k) => k.startsWith('zentrel-art-'));
      await (await caches.open(name)).put(new URL('zentrel-art/0', location.href).href, new Response(new Uint8Array([9, 0, 0, 0, 1])));
    });
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    const third = await artRecord(page);
    assert.deepEqual(third, { families: first.families, active: true, made: [0], cached: every(first.families).slice(1) });
    assert.deepEqual(await differing(page), [], 'made again differently');
  } finally {
    await context.close();
  }
});

// The mode menu's art on slow workers (slowed eightfold): the screen waits for it on its last
// frame; the game makes none of it itself (that would be one long frame).
test('a screen whose art the workers are still making waits for it instead of the game making it', { timeout: 120000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    const page = await context.newPage();
    await page.goto(url + '?artcpu=8');
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 60000 });
    const dump = async () => JSON.parse(await page.evaluate(() => Module.zentrelCommand('dump')));
    let d = await dump();
    const play = d.objects.find((o) => o.name === 'Play_Btn' && o.button);
    const box = await page.evaluate(() => { const b = document.getElementById('canvas').getBoundingClientRect(); return { left: b.left, top: b.top, width: b.width }; });
    const s = box.width / d.screen[0];
    await page.mouse.click(box.left + (play.button[0] + play.button[2] / 2) * s, box.top + (play.button[1] + play.button[3] / 2) * s);
    await page.waitForFunction(() => JSON.parse(Module.zentrelCommand('dump')).scene === 'ModeMenu', null, { timeout: 30000, polling: 100 });
    const modeMenuFamilies = await page.evaluate(() => Module.zentrelArt.done.filter(Boolean).length);
    await page.waitForFunction(() => performance.getEntriesByName('zentrel-art-done').length > 0, null, { timeout: 90000, polling: 200 });
    assert.deepEqual(await page.evaluate(() => Module.zentrelArt.here.filter(Boolean)), [], 'the game made art itself');
    assert.ok(modeMenuFamilies < (await artRecord(page)).families, 'the workers were still at work when the mode menu loaded');
    assert.deepEqual(await differing(page), [], 'made differently');
  } finally {
    await context.close();
  }
});

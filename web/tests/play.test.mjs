// The web build in Debian's Chromium: played by mouse and by touch on the real page, inspected
// through the page's test hook (Module.zentrelCommand). Needs build-web/web (scripts/build-web.sh).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { openSite } from './site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../../build-web/web');
const shots = path.resolve(here, '../test-results');

let served, server, url, browser;
let requests = [];  // every path the server was asked for, in order (`${pathname}${search}`)

before(async () => {
  mkdirSync(shots, { recursive: true });
  served = await openSite({ onRequest: (p, q) => requests.push(p + q) });
  ({ server, url, browser } = served);
});

after(async () => {
  await served?.close();
});

// ---- helpers

async function openGame(context, query = '') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
  return page;
}

async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.zentrelCommand('dump')));
}

// Polls the dump until `ok(dump)` holds; the game runs on its own meanwhile.
async function waitForDump(page, ok, what, timeout = 10000) {
  const end = Date.now() + timeout;
  let d;
  for (;;) {
    d = await dump(page);
    if (ok(d)) return d;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}; scene ${d.scene}, frame ${d.frame}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The dump is in canvas pixels; the page is in CSS pixels.
async function canvasScale(page, d) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { ...r, s: r.width / d.screen[0] };
}

async function pagePointOfButton(page, d, name) {
  const o = d.objects.find((x) => x.name === name && x.visible && x.button);
  assert.ok(o, `no visible button ${name} in scene ${d.scene}`);
  const c = await canvasScale(page, d);
  const [l, t, w, h] = o.button;
  return { x: c.left + (l + w / 2) * c.s, y: c.top + (t + h / 2) * c.s };
}

async function pagePointOfPipe(page, d, index) {
  const c = await canvasScale(page, d);
  const [x, y] = d.board.pipes[index].screen;
  return { x: c.left + x * c.s, y: c.top + y * c.s };
}

// Polls the page's service worker registration until `ok({ active, waiting })` holds (the states
// of its workers, or null); waitForFunction cannot wait on a promise.
async function waitForWorkers(page, ok, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const states = await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return { active: reg?.active?.state ?? null, waiting: reg?.waiting?.state ?? null };
    });
    if (ok(states)) return states;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}: ${JSON.stringify(states)}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const click = async (page, p) => page.mouse.click(p.x, p.y);
const touch = async (page, p) => page.touchscreen.tap(p.x, p.y);

// Main menu to an easy regular level, every button pressed on the canvas as `press` does.
async function playIntoLevel(page, press) {
  let d = await waitForDump(page, (x) => x.scene === 'MainMenu', 'the main menu');
  const before = d.time;
  await press(page, await pagePointOfButton(page, d, 'Play_Btn'));
  d = await dump(page);
  assert.equal(d.scene, 'MainMenu', 'the menu waits a moment before it changes');
  d = await waitForDump(page, (x) => x.scene === 'ModeMenu', 'the mode menu');
  assert.ok(d.time - before >= 1 - 1e-3, `the mode menu came ${d.time - before} s of game time after the press`);

  await press(page, await pagePointOfButton(page, d, 'Regular_Btn'));
  d = await waitForDump(page, (x) => x.prefs.Mode === 1, 'the mode to be chosen');
  await press(page, await pagePointOfButton(page, d, 'Easy_Btn'));
  d = await waitForDump(page, (x) => x.board && x.board.pipes && x.board.pipes.length > 0, 'a level');
  assert.equal(d.prefs.GameDif, 4);
  const tutorialUp = (x) => x.objects.some((o) => o.name === 'Tutorials' && o.group && o.group.blocks);
  if (tutorialUp(d)) {
    await press(page, await pagePointOfButton(page, d, 'Tutorial_Btn'));
    d = await waitForDump(page, (x) => !tutorialUp(x) && x.prefs.tut === 1, 'the tutorial to close');
  }
  return d;
}

// Taps the first pipe holding balls and waits until the game lifts its top ball.
async function liftABall(page, d, press) {
  const pipe = d.board.grid.findIndex((slots) => slots.some((s) => s !== null));
  assert.ok(pipe >= 0, 'the level has balls');
  assert.equal(d.board.NewBall, null, 'no ball is up before the tap');
  const top = d.board.grid[pipe].filter((s) => s !== null).at(-1);
  const heightOf = (x, name) => x.objects.find((o) => o.name === name).pos[1];
  const start = d;
  await press(page, await pagePointOfPipe(page, d, pipe));
  d = await waitForDump(page, (x) => x.board && x.board.NewBall !== null, 'a ball to be lifted');
  const ball = d.board.NewBall;
  assert.equal(d.objects.find((o) => o.name === ball).tag, top, 'the top ball of the tapped pipe is the one lifted');
  d = await waitForDump(page, (x) => heightOf(x, ball) > heightOf(start, ball) + 0.5, 'the ball to rise');
  return d;
}

// ---- tests

test('mouse: menus, a level, a lifted ball, and preferences that survive a reload', { timeout: 120000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    const page = await openGame(context);
    assert.equal(await page.evaluate(() => Module.zentrelAudioAhead), 'taken', 'the sound device got the AudioContext the page made while the program came');
    let d = await playIntoLevel(page, click);
    d = await liftABall(page, d, click);
    await page.screenshot({ path: path.join(shots, 'web_level.png') });

    const stored = await page.evaluate(() => localStorage.getItem('zentrel.prefs'));
    assert.match(stored, /^GameDif=4$/m);
    assert.match(stored, /^Mode=1$/m);

    await page.reload();
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    d = await dump(page);
    assert.equal(d.scene, 'MainMenu');
    assert.equal(d.prefs.Mode, 1, 'the mode chosen before the reload');
    assert.equal(d.prefs.GameDif, 4, 'the difficulty chosen before the reload');
    assert.equal(d.prefs.tut, 1, 'the tutorial stays dismissed');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('phone: a 390x844 touch screen at 3x gets a sharp canvas and touch taps play', { timeout: 120000 }, async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  try {
    const page = await openGame(context);
    let d = await dump(page);
    assert.deepEqual(d.screen, [1170, 2532], 'the canvas has a pixel per device pixel and fills the screen');
    d = await playIntoLevel(page, touch);
    d = await liftABall(page, d, touch);
    await page.screenshot({ path: path.join(shots, 'web_phone_level.png') });
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('stored preferences with a damaged line keep every good key and log the bad one', { timeout: 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    await context.addInitScript(() => {
      localStorage.setItem('zentrel.prefs', 'Mode=2\nGameDif=five\ntut=1\n');
    });
    const page = await openGame(context);
    const d = await dump(page);
    assert.equal(d.prefs.Mode, 2);
    assert.equal(d.prefs.tut, 1);
    assert.equal(d.prefs.GameDif, undefined);
    assert.ok(d.log.includes('preferences: skipped damaged line 2 of localStorage zentrel.prefs'), d.log.join('\n'));
  } finally {
    await context.close();
  }
});

test('stored text is read by its length: a NUL drops only its own line', { timeout: 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    await context.addInitScript(() => {
      if (!sessionStorage.getItem('seeded')) localStorage.setItem('zentrel.prefs', 'Mode=2\nsnd=1\u0000junk\ntut=1\nGameDif=7\n');
      sessionStorage.setItem('seeded', '1');
    });
    const page = await openGame(context);
    const d = await dump(page);
    assert.deepEqual([d.prefs.Mode, d.prefs.tut, d.prefs.GameDif, d.prefs.snd], [2, 1, 7, undefined]);
    assert.ok(d.log.includes('preferences: skipped damaged line 2 of localStorage zentrel.prefs'), d.log.join('\n'));
    await page.evaluate(() => Module.zentrelCommand('call MenuManager.SignTut'));
    const stored = await page.evaluate(() => localStorage.getItem('zentrel.prefs'));
    assert.equal(stored, 'GameDif=7\nMode=2\ntut=1\n', 'the next write keeps every good line');
  } finally {
    await context.close();
  }
});

test('two tabs: one shows what the other stored, and a change in one keeps the other\'s', { timeout: 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    const a = await openGame(context);
    const b = await openGame(context);
    // A won level in tab B (its counter as the game stores it), then the sound toggled in tab A.
    await b.evaluate(() => {
      const lines = (localStorage.getItem('zentrel.prefs') || '').split('\n').filter((l) => l && !l.startsWith('Master_r='));
      localStorage.setItem('zentrel.prefs', [...lines, 'Master_r=5'].sort().join('\n') + '\n');
    });
    const seen = await waitForDump(a, (d) => d.prefs.Master_r === 5, 'tab A to follow tab B');
    await a.evaluate(() => Module.zentrelCommand('call MenuManager.Sound_Music'));
    const stored = await a.evaluate(() => localStorage.getItem('zentrel.prefs'));
    assert.match(stored, /^Master_r=5$/m, 'the win stays');
    assert.match(stored, new RegExp(`^snd=${seen.prefs.snd === 1 ? 0 : 1}$`, 'm'));
    const inB = await waitForDump(b, (d) => d.prefs.snd === (seen.prefs.snd === 1 ? 0 : 1), 'tab B to follow tab A');
    assert.equal(inB.prefs.Master_r, 5);
    assert.deepEqual([...a.errors, ...b.errors], []);
  } finally {
    await context.close();
  }
});

test('the advert screen covers the game and its close button closes it', { timeout: 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    const page = await openGame(context, '?seed=3');
    await page.evaluate(() => {
      for (const line of ['load NormalMode', 'frame 2', 'call AdManager.RequestRewardedAd', 'frame 2', 'call AdManager.ShowRewardedAd', 'frame 2'])
        Module.zentrelCommand(line);
    });
    let d = await waitForDump(page, (x) => x.platform.advertScreen.shown, 'the advert screen');
    const c = await canvasScale(page, d);
    const [l, t, w, h] = d.platform.advertScreen.close;
    await click(page, { x: c.left + (l + w / 2) * c.s, y: c.top + (t + h / 2) * c.s });
    d = await waitForDump(page, (x) => !x.platform.advertScreen.shown, 'the advert to close');
    assert.ok(d.platform.advertScreen.remaining === 0);
  } finally {
    await context.close();
  }
});

test('share without the Web Share API: the picture downloads and the text is copied', { timeout: 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 }, acceptDownloads: true });
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
    const page = await openGame(context);
    await page.evaluate(() => { delete Navigator.prototype.share; delete Navigator.prototype.canShare; });
    const d = await dump(page);
    const downloading = page.waitForEvent('download');
    await click(page, await pagePointOfButton(page, d, 'Share_Btn'));
    const file = await downloading;
    assert.match(file.suggestedFilename(), /\.png$/);
    const log = [];  // each dump gives the log lines since the previous one
    const shared = await waitForDump(page, (x) => log.push(...x.log) && log.some((l) => l.startsWith('share: ')), 'the share outcome');
    assert.equal(shared.platform.shares.length, 1);
    const text = shared.platform.shares[0].text;
    assert.ok(text.length > 0, 'the game shares a text');
    assert.ok(log.some((l) => /^share: picture downloaded as .*\.png; text copied to the clipboard$/.test(l)), log.join('\n'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), text);
  } finally {
    await context.close();
  }
});

test('offline: the service worker starts the game without the network', { timeout: 90000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    const page = await openGame(context);
    await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      return reg.active.state;
    });
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    const d = await dump(page);
    assert.equal(d.scene, 'MainMenu');
  } finally {
    await context.close();
  }
});

test('first visit: every file comes down once, service worker included; a second visit downloads nothing', { timeout: 90000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    requests = [];
    const page = await openGame(context);
    await waitForWorkers(page, (w) => w.active === 'activated', 'the service worker');
    const counts = {};
    for (const r of requests) counts[r] = (counts[r] || 0) + 1;
    const twice = Object.entries(counts).filter(([, n]) => n > 1);
    assert.deepEqual(twice, [], `fetched more than once: ${JSON.stringify(counts)}`);
    for (const name of ['zentrel.js', 'zentrel.wasm', 'zentrel.data', 'fonts/DejaVuSans-Bold.ttf'])
      assert.ok(requests.some((r) => r.startsWith(`/${name}?v=`)), `${name} is fetched by its version: ${requests.join(' ')}`);
    // The font does not share the link with the program: it is asked for once the program is here.
    const [wasmEnd, fontStart] = await page.evaluate(() => ['zentrel.wasm', 'DejaVuSans-Bold.ttf'].map((name) => {
      const e = performance.getEntriesByType('resource').find((r) => new URL(r.name).pathname.endsWith(name));
      return e ? [e.responseEnd, e.startTime][name === 'zentrel.wasm' ? 0 : 1] : NaN;
    }));
    assert.ok(fontStart >= wasmEnd, `the font was asked for at ${fontStart} ms, before the program's last byte at ${wasmEnd} ms`);
    assert.ok(!requests.includes('/icons/zentrel.png'), 'the big share picture is not part of the visit');

    requests = [];
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    await page.waitForTimeout(500);
    assert.deepEqual(requests.filter((r) => r !== '/sw.js'), [], 'the second visit comes from the cache');
  } finally {
    await context.close();
  }
});

test('a new version: its worker copies the unchanged game files from the old cache and fetches only what changed', { timeout: 90000 }, async () => {
  // A site of its own, so this test can publish a new version of the page.
  const site = mkdtempSync(path.join(tmpdir(), 'zentrel-site-'));
  cpSync(root, site, { recursive: true });
  const seen = [];
  const own = await startServer({ root: site, host: '127.0.0.1', port: 0, onRequest: (p, q) => seen.push(p + q) });
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    const page = await context.newPage();
    await page.goto(own.url);
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    await waitForWorkers(page, (w) => w.active === 'activated', 'the service worker');

    // The new version changes only the page (and so the worker's cache name).
    for (const name of ['index.html', 'sw.js']) {
      for (const copy of ['.br', '.gz']) rmSync(path.join(site, name + copy), { force: true });
    }
    writeFileSync(path.join(site, 'index.html'), readFileSync(path.join(site, 'index.html'), 'utf8') + '<!-- next -->\n');
    writeFileSync(path.join(site, 'sw.js'), readFileSync(path.join(site, 'sw.js'), 'utf8').replace(/const CACHE = 'zentrel-([0-9a-f]+)'/, "const CACHE = 'zentrel-$1next'"));

    seen.length = 0;
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    // What a browser does on its own after a navigation, asked for at once.
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await waitForWorkers(page, (w) => w.waiting === 'installed', 'the new version to be installed');
    assert.ok(seen.includes('/sw.js'), seen.join(' '));
    assert.deepEqual(seen.filter((r) => r.startsWith('/zentrel.')), [], 'the game files come from the old cache');
    assert.ok(seen.filter((r) => r === '/').length <= 1, seen.join(' '));
    await page.locator('#toast.shown').waitFor({ timeout: 10000 });
    assert.match(await page.locator('#toast').textContent(), /A new version of Zentrel is ready/);
  } finally {
    await context.close();
    own.server.close();
    rmSync(site, { recursive: true, force: true });
  }
});

test('without WebGL the page says so instead of showing a blank canvas', { timeout: 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    await context.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/i.test(kind) ? null : original.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(url);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible', timeout: 30000 });
    assert.match(await message.textContent(), /WebGL is not available/);
    assert.equal(await page.locator('#canvas').evaluate((c) => getComputedStyle(c).visibility), 'hidden');
  } finally {
    await context.close();
  }
});

test('a font that does not come: the page says its files did not load, and the game does not start', { timeout: 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  try {
    await context.route('**/fonts/DejaVuSans-Bold.ttf*', (route) => route.abort());
    const page = await context.newPage();
    await page.goto(url);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible', timeout: 30000 });
    assert.match(await message.textContent(), /Zentrel's files did not load\. Reload the page to try again\./);
    assert.equal(await page.evaluate(() => !!Module.zentrelReady), false);
  } finally {
    await context.close();
  }
});

test('a phone held sideways shows the turn-upright picture; other screens show the game on the full backdrop', { timeout: 120000 }, async () => {
  const screens = [
    { name: 'phone sideways', viewport: { width: 915, height: 412 }, touch: true, turn: true },
    { name: 'phone upright', viewport: { width: 412, height: 915 }, touch: true, turn: false },
    { name: 'tablet sideways', viewport: { width: 1180, height: 820 }, touch: true, turn: false },
    { name: 'desktop', viewport: { width: 1920, height: 1080 }, touch: false, turn: false },
  ];
  for (const s of screens) {
    const context = await browser.newContext({ viewport: s.viewport, isMobile: s.touch, hasTouch: s.touch });
    try {
      const page = await openGame(context);
      const turn = page.locator('#turn');
      assert.equal(await turn.isVisible(), s.turn, s.name);
      if (s.turn) {
        const box = await turn.boundingBox();
        assert.deepEqual([box.width, box.height], [s.viewport.width, s.viewport.height], `${s.name}: it covers the page`);
        assert.equal(await turn.textContent().then((t) => t.trim()), '', `${s.name}: a picture without words`);
      }
      // The page's own backdrop, not a flat colour, lies around the portrait canvas.
      const bg = await page.evaluate(() => getComputedStyle(document.body).backgroundImage);
      assert.match(bg, /radial-gradient/, s.name);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  }
});

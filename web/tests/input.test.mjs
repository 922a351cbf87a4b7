// The keyboard, a drag by touch and the page's language in Chromium: real key presses and touch
// points on the page, read back through the test hook (Module.zentrelCommand).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { openSite } from './site.mjs';

let served, url, browser;

before(async () => {
  served = await openSite();
  ({ url, browser } = served);
});

after(async () => {
  await served?.close();
});

const command = (page, line) => page.evaluate((l) => Module.zentrelCommand(l), line);
const dump = async (page) => JSON.parse(await command(page, 'dump'));
const active = (d, name) => d.objects.find((o) => o.name === name)?.active;

async function waitForDump(page, ok, what, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump(page);
    if (ok(d)) return d;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}; scene ${d.scene}, frame ${d.frame}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A 7-colour level of seed 1 with the tutorial dismissed, on a phone-sized page.
async function level(options = {}, query = '?seed=1') {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, ...options });
  await context.addInitScript(() => {
    if (!localStorage.getItem('zentrel.prefs')) localStorage.setItem('zentrel.prefs', 'Mode=1\nGameDif=7\ntut=1\n');
  });
  const page = await context.newPage();
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
  await command(page, 'load HardMode');
  await command(page, 'frame 2');
  const d = await dump(page);
  const line = JSON.parse(await command(page, 'solve'));
  return { context, page, d, line };
}

// Canvas pixels to page points.
async function pagePoint(page, d, [x, y]) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width };
  });
  const s = r.width / d.screen[0];
  return { x: r.left + x * s, y: r.top + y * s };
}

// Pipe indices in reading order: rows from the top, then left to right.
function readingOrder(d) {
  const p = d.board.pipes;
  return p.map((_, i) => i).sort((a, b) => {
    const dy = p[a].screen[1] - p[b].screen[1];
    return Math.abs(dy) > 96 ? dy : p[a].screen[0] - p[b].screen[0];
  });
}

const settled = (x) => x.board && !x.board.SwapTheBallBool && !x.board.MoveMeUp && x.board.NewBall === null;

test('keys 1-9 pick pipes in reading order, Backspace undoes, Escape opens and closes the settings', { timeout: 90000 }, async () => {
  const { context, page, d, line } = await level();
  try {
    const order = readingOrder(d);
    const [from, to] = line[0];
    await page.keyboard.press(String(order.indexOf(from) + 1));
    let x = await waitForDump(page, (v) => v.board.NewBall !== null && !v.board.MoveMeUp, 'a ball lifted by its key');
    assert.equal(x.board.PipeIndex, from);
    await page.keyboard.press(String(order.indexOf(to) + 1));
    x = await waitForDump(page, (v) => v.board.CurrentPipeUndoArray.length === 1, 'the move');
    assert.deepEqual([x.board.PreviousPipeUndoArray[0], x.board.CurrentPipeUndoArray[0]], [from, to]);
    const moved = x.time;
    await waitForDump(page, (v) => settled(v) && v.time > moved + 1, 'the ball to come to rest');
    await page.keyboard.press('Backspace');
    x = await waitForDump(page, (v) => v.board.CurrentPipeUndoArray.length === 0, 'the undo');

    await page.keyboard.press('Escape');
    x = await waitForDump(page, (v) => active(v, 'Settings_Panel'), 'the settings panel');
    await page.keyboard.press('Escape');
    x = await waitForDump(page, (v) => !active(v, 'Settings_Panel'), 'the settings panel to close');
    await page.keyboard.press('m');
    x = await waitForDump(page, (v) => v.prefs.snd === 1, 'M to mute');
  } finally {
    await context.close();
  }
});

test('a ball dragged by touch from one pipe to another makes the move', { timeout: 90000 }, async () => {
  const { context, page, d, line } = await level({ isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  try {
    const [from, to] = line[0];
    const a = await pagePoint(page, d, d.board.pipes[from].screen);
    const b = await pagePoint(page, d, d.board.pipes[to].screen);
    const cdp = await context.newCDPSession(page);
    const touchAt = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y }] : [] });
    await touchAt('touchStart', a);
    await waitForDump(page, (v) => v.board.NewBall !== null && !v.board.MoveMeUp, 'the ball under the finger to rise');
    for (let i = 1; i <= 8; ++i) await touchAt('touchMove', { x: a.x + ((b.x - a.x) * i) / 8, y: a.y + ((b.y - a.y) * i) / 8 });
    await touchAt('touchEnd');
    const x = await waitForDump(page, (v) => v.board.CurrentPipeUndoArray.length === 1 && settled(v), 'the dropped ball to land');
    assert.deepEqual([x.board.PreviousPipeUndoArray[0], x.board.CurrentPipeUndoArray[0]], [from, to]);
    const tops = (g, p) => g[p].filter((s) => s !== null);
    assert.equal(tops(x.board.grid, to).length, tops(d.board.grid, to).length + 1);
    assert.equal(tops(x.board.grid, from).length, tops(d.board.grid, from).length - 1);
  } finally {
    await context.close();
  }
});

test('?lang=en: the page is English and left to right, the game speaks English, and it is kept', { timeout: 90000 }, async () => {
  let { context, page } = await level({}, '?seed=1');
  try {
    assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), ['fa', 'rtl']);
  } finally {
    await context.close();
  }
  ({ context, page } = await level({}, '?seed=1&lang=en'));
  try {
    assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), ['en', 'ltr']);
    await command(page, 'call GameManager.ShowTheBlueMenuPanel_lose');
    await command(page, 'frame 1');
    const d = await dump(page);
    assert.equal(d.objects.find((o) => o.name === 'HearOfMenuPanel').text, 'You lost');
    assert.equal(d.prefs['zentrel.lang'], 1);
    // Without the query the next visit keeps English; the settings switch it back at once.
    await page.goto(url + '?seed=1');
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    await command(page, 'press Settings_Btn');
    await command(page, 'press Settings_Language_Btn');
    await page.waitForFunction(() => document.documentElement.lang === 'fa' && document.documentElement.dir === 'rtl', null, { timeout: 5000 });
  } finally {
    await context.close();
  }
});

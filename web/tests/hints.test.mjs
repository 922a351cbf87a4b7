// The dead-end sign and the hint button in Chromium, and the ?hints= switch of the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openSite } from './site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const shots = path.resolve(here, '../test-results');

let served, url, browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  served = await openSite();
  ({ url, browser } = served);
});

after(async () => {
  await served?.close();
});

// A 7-colour level of seed 1 with the tutorial dismissed; `lines` are driver commands.
async function level(query, lines) {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  await context.addInitScript(() => {
    if (!localStorage.getItem('zentrel.prefs')) localStorage.setItem('zentrel.prefs', 'Mode=1\nGameDif=7\ntut=1\n');
  });
  const page = await context.newPage();
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
  await page.evaluate((all) => { for (const l of all) Module.zentrelCommand(l); }, ['load HardMode', 'frame 2', ...lines]);
  const d = JSON.parse(await page.evaluate(() => Module.zentrelCommand('dump')));
  return { context, page, d };
}

const active = (d, name) => d.objects.find((o) => o.name === name)?.active;
const move = (a, b) => [`tap ${a}`, 'wait 0.4', `tap ${b}`, 'wait 1.2'];

test('a dead end shows the sign and its undo count; the hint lights two pipes', { timeout: 90000 }, async () => {
  let { context, page, d } = await level('?seed=1', [...move(5, 6), ...move(5, 3), ...move(0, 5), 'frame 30']);
  try {
    assert.equal(d.board.winnable, false);
    assert.ok(d.board.undosToWinnable > 0);
    assert.ok(active(d, 'DeadEnd_Ring') && active(d, 'DeadEnd_Badge'));
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(shots, 'web_dead_end.png') });
  } finally {
    await context.close();
  }
  ({ context, page, d } = await level('?seed=1', ['frame 30', 'press Hint_Btn', 'frame 2']));
  try {
    assert.ok(active(d, 'Hint_Glow_From') && active(d, 'Hint_Glow_To'));
    await page.screenshot({ path: path.join(shots, 'web_hint.png') });
  } finally {
    await context.close();
  }
});

test('?hints=0 turns the sign and the hint button off', { timeout: 60000 }, async () => {
  const { context, d } = await level('?seed=1&hints=0', [...move(5, 6), ...move(5, 3), ...move(0, 5), 'frame 30']);
  try {
    assert.equal(d.prefs['zentrel.hintsOff'], 1);
    assert.equal(d.board.winnable, false);
    assert.ok(!active(d, 'Hint_Btn'));
    assert.ok(!active(d, 'DeadEnd_Ring'));
  } finally {
    await context.close();
  }
});

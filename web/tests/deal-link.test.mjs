// A shared deal's link in Chromium: ?mode=&dif=&deal= opens that level, a damaged one the menu.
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

async function open(query, lines) {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  await context.addInitScript(() => {
    if (!localStorage.getItem('zentrel.prefs')) localStorage.setItem('zentrel.prefs', 'tut=1\n');
  });
  const page = await context.newPage();
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
  await page.evaluate((all) => { for (const l of all) Module.zentrelCommand(l); }, lines);
  const d = JSON.parse(await page.evaluate(() => Module.zentrelCommand('dump')));
  return { context, page, d };
}

const move = (a, b) => [`tap ${a}`, 'wait 0.5', `tap ${b}`, 'wait 1'];
// Style 0; pipe 0 four reds under a green, pipe 1 four greens under a red: won in three moves.
const nearWin = '0' + '00001111102222233333';

test('a deal link opens that deal in its mode and difficulty, and plays to a win at par', { timeout: 90000 }, async () => {
  const { context, page, d } = await open(`?mode=2&dif=4&deal=${nearWin}`,
    ['frame 2', ...move(0, 3), ...move(1, 0), ...move(3, 1), 'wait 3']);
  try {
    assert.equal(d.scene, 'EasyMode');
    assert.equal(d.prefs.Mode, 2);
    assert.equal(d.prefs.GameDif, 4);
    assert.equal(d.board.deal, nearWin);
    assert.equal(d.board.par, 3);
    assert.equal(d.board.moves, 3);
    assert.equal(d.board.stars, 3);
    await page.screenshot({ path: path.join(shots, 'web_deal_link_win.png') });
  } finally {
    await context.close();
  }
});

test('a damaged deal link opens the main menu', { timeout: 60000 }, async () => {
  for (const query of ['?mode=2&dif=4&deal=0123', '?mode=7&dif=4&deal=' + nearWin, '?mode=1&deal=' + nearWin]) {
    const { context, d } = await open(query, ['frame 2']);
    try {
      assert.equal(d.scene, 'MainMenu', query);
      assert.ok(d.log.some((l) => l.startsWith('Link: ')), query);
    } finally {
      await context.close();
    }
  }
});

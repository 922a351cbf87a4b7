// The game's clock in the page stops while the game cannot be seen: under the turn-your-phone
// picture of a phone held sideways, and while the page is hidden (whether or not the browser still
// gives it frames). The page runs on Playwright's clock, so the seconds here are the page's own.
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

async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.zentrelCommand('dump')));
}

// What the page sees when its tab goes to the background or comes back.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('the countdown stands still under the turn picture and while the page is hidden', { timeout: 120000 }, async () => {
  const portrait = { width: 390, height: 844 }, sideways = { width: 844, height: 390 };
  const context = await browser.newContext({ viewport: portrait, isMobile: true, hasTouch: true });
  try {
    await context.addInitScript(() => localStorage.setItem('zentrel.prefs', 'Mode=3\nGameDif=4\ntut=1\n'));
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.clock.install();
    await page.goto(url + '?seed=5');
    await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
    await page.clock.pauseAt(Date.now() + 1000);
    await page.evaluate(() => Module.zentrelCommand('load EasyMode'));
    // The level waits for its art from the page's workers, which run on real time: a frame at a
    // time on the paused clock until its countdown is up.
    for (let i = 0; i < 900; i++) {
      const d = await dump(page);
      if (d.scene === 'EasyMode' && d.board && Number(d.board.Second) > 0) break;
      await new Promise((r) => setTimeout(r, 100));
      await page.clock.runFor(17);
    }
    await page.clock.runFor(2000);
    const countdown = async () => {
      const d = await dump(page);
      assert.equal(d.scene, 'EasyMode');
      return Number(d.board.Second);
    };
    const turnShows = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');

    const start = await countdown();
    assert.ok(start < 60 && start > 50, `the countdown runs in the level: ${start}`);

    // Six seconds sideways, the page drawing frames all along.
    await page.setViewportSize(sideways);
    assert.ok(await turnShows(), 'the turn picture shows on a phone held sideways');
    await page.clock.runFor(6000);
    await page.setViewportSize(portrait);
    assert.ok(!(await turnShows()));
    await page.clock.runFor(100);
    const afterTurn = await countdown();
    assert.ok(start - afterTurn <= 1, `six seconds sideways cost ${start - afterTurn} s of the countdown`);

    // Six seconds hidden while the browser still gives the page frames.
    await setHidden(page, true);
    await page.clock.runFor(6000);
    await setHidden(page, false);
    await page.clock.runFor(100);
    const afterHidden = await countdown();
    assert.ok(afterTurn - afterHidden <= 1, `six seconds hidden cost ${afterTurn - afterHidden} s of the countdown`);

    // Six seconds hidden with no frames at all: the first frame back is not a long one.
    const frameBefore = (await dump(page)).frame;
    await setHidden(page, true);
    await page.clock.fastForward(6000);
    await setHidden(page, false);
    await page.clock.runFor(100);
    const afterGap = await countdown();
    assert.ok(afterHidden - afterGap <= 1, `a gap of six seconds cost ${afterHidden - afterGap} s of the countdown`);
    assert.ok((await dump(page)).frame > frameBefore, 'the game runs again');

    // And the clock goes on once the game can be seen.
    await page.clock.runFor(3000);
    const later = await countdown();
    assert.ok(afterGap - later >= 2 && afterGap - later <= 4, `three seconds of play took ${afterGap - later} s off the countdown`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// Takes the web build's pictures of the main menu, a level with a lifted ball and the win panel in
// Debian's Chromium, on a paused page clock so every run shows the same frames:
//   node web/screenshots.mjs SITE_DIR OUT_DIR [WIDTHxHEIGHT]
// SITE_DIR is a web build's site (build-web/web); the PNGs go to OUT_DIR. The page is 540x960 at
// one pixel a point unless a size is given (412x732: a phone whose art is drawn under half its
// size, so mipmapped). Compare two runs with scripts/compare-screenshots.sh.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './serve.mjs';

const [site, outDir, size = '540x960'] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
if (!site || !outDir || !(width > 0 && height > 0)) {
  console.error('usage: node web/screenshots.mjs SITE_DIR OUT_DIR [WIDTHxHEIGHT]');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const { server, url } = await startServer({ root: path.resolve(site), host: '127.0.0.1', port: 0 });
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.ZENTREL_CHROMIUM || '/usr/bin/chromium', headless: true, args });
try {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
  await context.addInitScript(() => localStorage.setItem('zentrel.prefs', 'Mode=1\nGameDif=5\ntut=1\n'));
  // The game makes its art itself, on the page's clock: art workers would run on real time
  // beside the paused one, and a screen would show or wait by chance.
  await context.addInitScript(() => { delete window.Worker; });
  const page = await context.newPage();
  await page.clock.install();
  await page.goto(url + '?seed=21');
  await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 30000 });
  await page.clock.pauseAt(Date.now() + 1000);
  const run = async (lines) => {
    for (const line of lines) {
      await page.evaluate((l) => Module.zentrelCommand(l), line);  // throws on a refused line
    }
    await page.clock.runFor(200);  // the page's own frames draw what the commands left
  };
  const shoot = async (name, lines) => {
    await run(lines);
    const file = path.join(outDir, `${name}.png`);
    await page.locator('#canvas').screenshot({ path: file });
    console.log(file);
  };
  await page.clock.runFor(3000);  // every asset family made
  await shoot('main_menu', ['load MainMenu', 'frame 5']);
  await shoot('mode_menu', ['load ModeMenu', 'frame 5']);
  await shoot('level', ['load NormalMode', 'frame 2', 'tap 1', 'wait 0.6']);
  await shoot('win_panel', ['call GameManager.ShowTheBlueMenuPanel_Win', 'wait 2']);
  await context.close();
} finally {
  await browser.close();
  server.close();
}

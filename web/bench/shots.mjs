// Screenshots of the web build for a before/after comparison: the main menu, a level with a ball
// lifted and the win panel, at a phone-like 450x800.  node web/bench/shots.mjs OUT_DIR [SITE]
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const out = path.resolve(process.argv[2] || 'web/test-results/shots');
const root = path.resolve(process.argv[3] || 'build-web/web');
mkdirSync(out, { recursive: true });
const { server, url } = await startServer({ root });
const args = ['--headless', '--disable-gpu', '--no-first-run'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.ZENTREL_CHROMIUM || '/usr/bin/chromium', args });

async function shoot(name, query, lines) {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  await context.addInitScript(() => localStorage.setItem('zentrel.prefs', 'Mode=1\ntut=1\nGameDif=5\n'));
  const page = await context.newPage();
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.zentrelReady, null, { timeout: 60000 });
  await page.waitForFunction(() => performance.getEntriesByName('zentrel-assets-ready').length > 0, null, { timeout: 60000 });
  for (const line of lines) await page.evaluate((l) => Module.zentrelCommand(l), line);
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(out, `${name}.png`) });
  console.log(path.join(out, `${name}.png`));
  await context.close();
}

await shoot('main_menu', '', ['frame 5']);
await shoot('level', '?seed=21', ['load NormalMode', 'frame 2', 'tap 1', 'wait 0.6']);
await shoot('win_panel', '?seed=7', ['load EasyMode', 'frame 2', 'call GameManager.ShowTheBlueMenuPanel_Win', 'wait 2.2']);
await browser.close();
server.close();

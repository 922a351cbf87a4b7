// A phone's first minute, measured: node web/bench/measure.mjs [--runs N] [--link slow|local]
//   [--cpu 1,4] NAME=URL [NAME=URL ...]
// Loads each served build in Debian's Chromium as a 412x915 touch phone, each run in a fresh
// profile, through a link-level throttle (web/bench/throttle.mjs: one shared 1.6 Mbit/s down /
// 750 kbit/s up / 150 ms round-trip link, the service worker's requests too) and Chromium's CPU
// throttle, and plays the player's path with real touch taps: Play, Easy, the tutorial's button
// (when it shows), a pipe. Then it loads the page again in the same profile (the second visit)
// and plays the path again. Builds take turns run by run, so a busy machine slows them alike.
// Printed, medians of N runs per build and CPU rate:
// - first frame: the page's mark for the first frame of the main menu, from navigation start;
// - first ball lifted: the first animation frame after the pipe tap that lifted a ball;
// - bytes before the first frame, as they crossed the link (compressed, headers included);
// - the longest frame after the first: the longest gap between two animation frames from the
//   first frame until 2 s after the ball was lifted, menus and scene changes included.
// Chromium's CPU throttle reaches the page's main thread only (for a worker, CDP answers that it
// is only supported for pages), so the page is asked (?artcpu=N) to slow its art workers alike.
import { chromium } from 'playwright-core';
import { chromiumPath, kLinks, throttledBrowserArgs } from './throttle.mjs';
import { kPathTimeoutMs, phoneContext, playerPath, sleep } from './path.mjs';
import { firstFrame, visitAddress } from './visit.mjs';

const args = process.argv.slice(2);
let runs = 5, linkKey = 'slow', rates = [1, 4];
const builds = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--runs') runs = Number(args[++i]);
  else if (args[i] === '--link') linkKey = args[++i];
  else if (args[i] === '--cpu') rates = args[++i].split(',').map(Number);
  else if (/^[^=]+=http/.test(args[i])) builds.push({ name: args[i].split('=')[0], url: new URL(args[i].slice(args[i].indexOf('=') + 1)) });
  else throw new Error(`measure.mjs: what is ${args[i]}? usage: [--runs N] [--link slow|local] [--cpu 1,4] NAME=URL ...`);
}
if (!builds.length || !(runs > 0) || rates.some((r) => !(r >= 1))) throw new Error('measure.mjs: needs NAME=URL, a run count and CPU rates of 1 or more');
const link = kLinks[linkKey];
if (!link) throw new Error(`measure.mjs: no link ${linkKey}`);

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const kQuietMs = 2500;  // a visit is over when the link has carried nothing for this long
async function waitQuiet(log) {
  for (;;) {
    const last = log.length ? log[log.length - 1][0] : 0;
    if (Date.now() - last >= kQuietMs) return;
    await sleep(200);
  }
}

async function visit(page, cdp, url, rate, log) {
  const from = log.length;
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto(visitAddress(url, rate));
  await firstFrame(page);
  const first = await page.evaluate(() => ({ at: performance.getEntriesByName('zentrel-first-frame')[0].startTime, origin: performance.timeOrigin }));
  const lifted = await playerPath(page);
  await sleep(2000);
  const longest = await page.evaluate(([from, to]) => {
    const t = window.zentrelFrames.filter((x) => x >= from && x <= to);
    let m = 0;
    for (let i = 1; i < t.length; i++) m = Math.max(m, t[i] - t[i - 1]);
    return m;
  }, [first.at, lifted + 2000]);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await waitQuiet(log);
  const firstAbs = first.origin + first.at;
  return {
    firstFrameMs: first.at,
    liftedMs: lifted,
    longestFrameMs: longest,
    bytes: log.slice(from).reduce((n, [, b]) => n + b, 0),
    bytesBeforeFrame: log.slice(from).filter(([t]) => t <= firstAbs).reduce((n, [, b]) => n + b, 0),
  };
}

// The page makes or reads back everything before the second visit starts: what the game makes
// after the path (the share picture) is on its way too.
async function settle(page) {
  await page.waitForFunction(() => performance.getEntriesByName('zentrel-all-made').length > 0, null, { timeout: kPathTimeoutMs, polling: 200 });
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || !window.isSecureContext, null, { timeout: kPathTimeoutMs, polling: 200 }).catch(() => {});
}

async function oneRun(browser, build, rate, log) {
  const context = await phoneContext(browser);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const firstVisit = await visit(page, cdp, build.url, rate, log);
    await settle(page);
    const secondVisit = await visit(page, cdp, build.url, rate, log);
    return { firstVisit, secondVisit };
  } finally {
    await context.close();
  }
}

const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
const ms = (t) => `${Math.round(t)} ms`;
const rows = [
  ['first visit: first frame', (r) => r.firstVisit.firstFrameMs, s],
  ['first visit: first ball lifted', (r) => r.firstVisit.liftedMs, s],
  ['first visit: longest frame after the first', (r) => r.firstVisit.longestFrameMs, ms],
  ['first visit: bytes before the first frame', (r) => r.firstVisit.bytesBeforeFrame, kb],
  ['second visit: first frame', (r) => r.secondVisit.firstFrameMs, s],
  ['second visit: first ball lifted', (r) => r.secondVisit.liftedMs, s],
  ['second visit: longest frame after the first', (r) => r.secondVisit.longestFrameMs, ms],
  ['second visit: bytes', (r) => r.secondVisit.bytes, kb],
];

// One throttle (a relay in front of one server) and one set of browser flags per build.
for (const b of builds) Object.assign(b, await throttledBrowserArgs(b.url, linkKey, 'measure.mjs'));

const results = {};  // by rate, then by build name
try {
  for (const rate of rates) {
    results[rate] = Object.fromEntries(builds.map((b) => [b.name, []]));
    for (let i = 0; i < runs; i++) {
      for (const b of builds) {
        const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: b.args });
        try {
          const r = await oneRun(browser, b, rate, b.throttle.log);
          results[rate][b.name].push(r);
          console.error(`  CPU x${rate} run ${i + 1} ${b.name}: first frame ${s(r.firstVisit.firstFrameMs)}, ball lifted ${s(r.firstVisit.liftedMs)}, ` +
            `longest frame ${ms(r.firstVisit.longestFrameMs)}, ${kb(r.firstVisit.bytesBeforeFrame)} before it; second visit ` +
            `${s(r.secondVisit.firstFrameMs)} / ${s(r.secondVisit.liftedMs)}, longest frame ${ms(r.secondVisit.longestFrameMs)}`);
        } finally {
          await browser.close();
        }
      }
    }
  }
} finally {
  for (const b of builds) b.throttle.close();
}

console.log(`${link.name}, 412x915 touch, median of ${runs} runs`);
const width = Math.max(...rows.map(([n]) => n.length)) + 10;
console.log(''.padEnd(width) + builds.map((b) => b.name.padStart(14)).join(''));
for (const rate of rates) {
  for (const [name, pick, fmt] of rows) {
    console.log(`CPU x${rate} ${name}`.padEnd(width) + builds.map((b) => fmt(median(results[rate][b.name].map(pick))).padStart(14)).join(''));
  }
}

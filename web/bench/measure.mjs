// A phone's first visit, measured: node web/bench/measure.mjs URL [RUNS] [slow|local]
// Loads the served site in Debian's Chromium through a link-level throttle (one shared 1.6 Mbit/s
// down / 750 kbit/s up / 150 ms round-trip link for every connection, the service worker's too),
// then unthrottled, each in fresh browser profiles, and prints the medians of: bytes on the first
// visit as served, bytes before the first frame, time to the first frame of the main menu, time
// until every asset is ready (the page's own mark, or the last byte of the visit if later), the
// longest frame after the first until the share picture is made too (the gap between two
// animation frames), and bytes on a second visit.
import { chromium } from 'playwright-core';
import { startThrottle } from './throttle.mjs';

const url = new URL(process.argv[2] || 'http://127.0.0.1:8080/');
const runs = Number(process.argv[3] || 5);
const chromiumPath = process.env.ZENTREL_CHROMIUM || '/usr/bin/chromium';
const kQuietMs = 2500;  // a visit is over when the link has carried nothing for this long

const only = process.argv[4];
const allLinks = [
  { key: 'slow', name: 'slow link (1.6 Mbit/s down, 750 kbit/s up, 150 ms RTT)', downKbit: 1600, upKbit: 750, rttMs: 150 },
  { key: 'local', name: 'unthrottled (loopback)', downKbit: 0, upKbit: 0, rttMs: 0 },
];
const links = allLinks.filter((l) => !only || l.key === only);

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const bytesSince = (log, from) => log.slice(from).reduce((n, [, b]) => n + b, 0);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function waitQuiet(log) {
  for (;;) {
    const last = log.length ? log[log.length - 1][0] : 0;
    if (Date.now() - last >= kQuietMs) return last;
    await sleep(200);
  }
}

// Milliseconds from navigation start to a mark the page sets (performance.mark).
async function markTime(page, name, timeout = 180000) {
  await page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, name, { timeout, polling: 50 });
  return page.evaluate((n) => ({ at: performance.getEntriesByName(n)[0].startTime, origin: performance.timeOrigin }), name);
}

async function visitOnce(browser, log) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  try {
    // Frame gaps from the first frame of the main menu until the page has made everything.
    await context.addInitScript(() => {
      let last = 0;
      window.zentrelLongestFrame = 0;
      const seen = (name) => performance.getEntriesByName(name).length > 0;
      const tick = (t) => {
        const shown = seen('zentrel-first-frame');
        if (shown && last) window.zentrelLongestFrame = Math.max(window.zentrelLongestFrame, t - last);
        last = shown ? t : 0;
        if (!seen('zentrel-all-made')) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const page = await context.newPage();
    const from = log.length;
    await page.goto(url.href);
    const first = await markTime(page, 'zentrel-first-frame');
    const assets = await markTime(page, 'zentrel-assets-ready');
    await markTime(page, 'zentrel-all-made');
    const longestFrameMs = await page.evaluate(() => window.zentrelLongestFrame);
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
    const last = await waitQuiet(log);
    const visit = log.slice(from);
    const firstAbs = first.origin + first.at;
    const result = {
      bytes: bytesSince(log, from),
      bytesBeforeFrame: visit.filter(([t]) => t <= firstAbs).reduce((n, [, b]) => n + b, 0),
      firstFrameMs: first.at,
      allReadyMs: Math.max(assets.at, last - first.origin),
      longestFrameMs,
    };
    const again = log.length;
    await page.goto(url.href);
    await markTime(page, 'zentrel-first-frame');
    await waitQuiet(log);
    result.secondVisitBytes = bytesSince(log, again);
    return result;
  } finally {
    await context.close();
  }
}

const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
const ms = (t) => `${Math.round(t)} ms`;  // a frame is too short for s(): 0.03 s may be 25 or 35 ms

for (const link of links) {
  const throttle = await startThrottle({ target: { host: url.hostname, port: Number(url.port || 80) }, ...link });
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--proxy-server=http://127.0.0.1:${throttle.port}`,
    '--proxy-bypass-list=<-loopback>'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // Extra browser flags for a profile, e.g. ZENTREL_BENCH_BROWSER_ARGS=--js-flags=--no-liftoff
  args.push(...(process.env.ZENTREL_BENCH_BROWSER_ARGS || '').split(' ').filter(Boolean));
  const results = [];
  for (let i = 0; i < runs; i++) {
    const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
    try {
      results.push(await visitOnce(browser, throttle.log));
    } finally {
      await browser.close();
    }
    const r = results.at(-1);
    console.error(`  run ${i + 1}: ${kb(r.bytes)}, ${kb(r.bytesBeforeFrame)} before a first frame at ${s(r.firstFrameMs)}, all ready ${s(r.allReadyMs)}, longest frame ${ms(r.longestFrameMs)}, second visit ${kb(r.secondVisitBytes)}`);
  }
  throttle.close();
  console.log(`${link.name}, median of ${runs}:`);
  console.log(`  bytes on first visit (as served)   ${kb(median(results.map((r) => r.bytes)))}`);
  console.log(`  bytes before the first frame       ${kb(median(results.map((r) => r.bytesBeforeFrame)))}`);
  console.log(`  first frame of the main menu       ${s(median(results.map((r) => r.firstFrameMs)))}`);
  console.log(`  every asset ready                  ${s(median(results.map((r) => r.allReadyMs)))}`);
  console.log(`  longest frame after the first       ${ms(median(results.map((r) => r.longestFrameMs)))}`);
  console.log(`  bytes on a second visit            ${kb(median(results.map((r) => r.secondVisitBytes)))}`);
}

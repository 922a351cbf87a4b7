// Where a visit's first seconds go: node web/bench/timeline.mjs [--cpu 4] [--link slow|local]
//   [--second] [--path] URL
// Loads the page once as web/bench/measure.mjs does (with --second, again after a first visit
// that filled the art cache; with --path, plays on to the first ball lifted, on both visits) and prints, in time
// order from navigation start: each file's request and last byte, the page's marks (the program
// started and set up, each art family in, the first frame, ...), each art worker's answer with how
// long its job took before the slowdown, and the main thread's long tasks.
import { chromium } from 'playwright-core';
import { chromiumPath, throttledBrowserArgs } from './throttle.mjs';
import { pathLog, phoneContext, playerPath, sleep } from './path.mjs';
import { firstFrame, firstVisit, visitAddress, visitArgs } from './visit.mjs';

const { rate, linkKey, second, path, url } = visitArgs('timeline.mjs', { '--path': ['path', false] }, { path: false });
const { throttle, args: browserArgs } = await throttledBrowserArgs(url, linkKey, 'timeline.mjs');
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: browserArgs });
try {
  const context = await phoneContext(browser);
  await context.addInitScript(() => {
    window.zentrelLongTasks = [];
    new PerformanceObserver((list) => list.getEntries().forEach((e) => window.zentrelLongTasks.push([e.startTime, e.duration])))
      .observe({ type: 'longtask', buffered: true });
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const address = visitAddress(url, rate);
  if (second) await firstVisit(page, address, path);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto(address);
  await firstFrame(page);
  let lifted = null;
  if (path) {
    pathLog.length = 0;
    lifted = await playerPath(page);
  }
  await sleep(500);
  const seen = await page.evaluate(() => ({
    files: performance.getEntriesByType('resource').map((e) => [e.name.replace(/^.*\//, '').replace(/\?.*$/, ''), e.startTime, e.responseEnd, e.transferSize]),
    marks: performance.getEntriesByType('mark').map((e) => [e.name, e.startTime]),
    measures: performance.getEntriesByType('measure').map((e) => [e.name, e.startTime, e.duration]),
    tasks: window.zentrelLongTasks,
    jobs: (window.Module.zentrelArt && window.Module.zentrelArt.jobs) || [],
  }));
  const events = [];
  for (const [name, start, end, bytes] of seen.files) {
    events.push([start, `request ${name}`]);
    events.push([end, `last byte of ${name} (${(bytes / 1000).toFixed(1)} KB)`]);
  }
  for (const [name, at] of seen.marks) events.push([at, name]);
  for (const [name, at, ms] of seen.measures) events.push([at, `${name} ${Math.round(ms)} ms, to ${Math.round(at + ms)}`]);
  for (const [at, ms] of seen.tasks) events.push([at, `long task ${Math.round(ms)} ms, to ${Math.round(at + ms)}`]);
  for (const [at, family, what, ms] of seen.jobs) events.push([at, `worker answered family ${family} (${what}): its job took ${ms.toFixed(1)} ms`]);
  if (lifted !== null) events.push([lifted, 'first ball lifted'], ...pathLog);
  events.sort((a, b) => a[0] - b[0]);
  console.log(`CPU x${rate}, ${linkKey} link, ${second ? 'second' : 'first'} visit`);
  for (const [at, what] of events) console.log(`${String(Math.round(at)).padStart(7)} ms  ${what}`);
} finally {
  await browser.close();
  throttle.close();
}

// What each long frame of the player's path is: node web/bench/profile.mjs [--cpu 4] [--link slow|local]
//   [--second] [--over 50] [--start] URL
// Plays the path of web/bench/measure.mjs once (with --second, the second visit, after a first
// that filled the art cache) under Chromium's profiler, then prints every frame from the first
// until 2 s after the ball was lifted that took longer than --over ms, with the functions that
// took its time (self time, and the wasm or JS functions that held the most samples under
// them); with --start, the frames before the first too (the program's start-up). Serve a build linked with --profiling-funcs to see function names.
import { chromium } from 'playwright-core';
import { chromiumPath, throttledBrowserArgs } from './throttle.mjs';
import { phoneContext, playerPath, sleep } from './path.mjs';
import { firstFrame, firstVisit, visitAddress, visitArgs } from './visit.mjs';

const { rate, linkKey, second, over, fromStart, url } =
  visitArgs('profile.mjs', { '--over': ['over', true], '--start': ['fromStart', false] }, { over: 50, fromStart: false });
const { throttle, args: browserArgs } = await throttledBrowserArgs(url, linkKey, 'profile.mjs');
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: browserArgs });
try {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const address = visitAddress(url, rate);
  if (second) await firstVisit(page, address);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 500 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto('about:blank');
  await cdp.send('Profiler.start');
  await page.goto(address);
  await firstFrame(page);
  const first = await page.evaluate(() => ({ at: performance.getEntriesByName('zentrel-first-frame')[0].startTime, origin: performance.timeOrigin }));
  const lifted = await playerPath(page);
  await sleep(2000);
  const frames = await page.evaluate(() => window.zentrelFrames);
  // The profile's clock against the page's: a function of a known name busy from a known time.
  const mark = await page.evaluate(() => {
    const zentrelProfileMark = () => { const t = performance.now(); while (performance.now() - t < 30) {} return t; };
    return zentrelProfileMark();
  });
  const { profile } = await cdp.send('Profiler.stop');
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const name = (n) => n.callFrame.functionName || '(anonymous)';
  const samples = [];
  let t = profile.startTime, markUs = null;
  for (let i = 0; i < profile.samples.length; i++) {
    t += profile.timeDeltas[i];
    samples.push({ us: t, node: profile.samples[i], dt: (profile.timeDeltas[i + 1] || 0) / 1000 });
    if (markUs === null && nodes.get(profile.samples[i]).callFrame.functionName === 'zentrelProfileMark') markUs = t;
  }
  if (markUs === null) throw new Error('profile.mjs: the profile has no sample of its mark');
  for (const s of samples) s.at = mark + (s.us - markUs) / 1000;
  console.log(`first frame ${Math.round(first.at)} ms, ball lifted ${Math.round(lifted)} ms; frames over ${over} ms:`);
  for (let i = 1; i < frames.length; i++) {
    const [a, b] = [frames[i - 1], frames[i]];
    if ((b < first.at && !fromStart) || a > lifted + 2000 || b - a <= over) continue;
    const self = new Map(), under = new Map();
    let total = 0;
    for (const s of samples) {
      if (s.at < a || s.at >= b) continue;
      const n = nodes.get(s.node);
      if (n.callFrame.functionName === '(idle)') continue;
      total += s.dt;
      self.set(name(n), (self.get(name(n)) || 0) + s.dt);
      const seen = new Set();
      for (let id = s.node; id !== undefined; id = parent.get(id)) {
        const k = name(nodes.get(id));
        if (seen.has(k)) continue;
        seen.add(k);
        under.set(k, (under.get(k) || 0) + s.dt);
      }
    }
    const top = (m, k) => [...m].sort((x, y) => y[1] - x[1]).slice(0, k).map(([f, v]) => `${f} ${Math.round(v)}`).join(', ');
    console.log(`\n${Math.round(a)}-${Math.round(b)} ms (${Math.round(b - a)} ms, ${Math.round(total)} ms busy)`);
    console.log(`  self: ${top(self, 8)}`);
    console.log(`  under: ${top(under, 25)}`);
  }
} finally {
  await browser.close();
  throttle.close();
}

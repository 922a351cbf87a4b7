// What web/bench/timeline.mjs and profile.mjs share: their command line, the page's address with
// its art workers' slowdown (measure.mjs's too), the wait for the first frame, and the first visit
// that fills the art cache before a second.
import { kPathTimeoutMs, playerPath, sleep } from './path.mjs';

// [--cpu N] [--link slow|local] [--second] URL, and the script's own flags: `own` maps a flag to
// [option, takes a number]; `defaults` gives those options' values when not given.
export function visitArgs(script, own = {}, defaults = {}) {
  const args = process.argv.slice(2);
  const o = { rate: 4, linkKey: 'slow', second: false, url: null, ...defaults };
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--cpu') o.rate = Number(args[++i]);
    else if (args[i] === '--link') o.linkKey = args[++i];
    else if (args[i] === '--second') o.second = true;
    else if (own[args[i]]) o[own[args[i]][0]] = own[args[i]][1] ? Number(args[++i]) : true;
    else if (/^http/.test(args[i])) o.url = new URL(args[i]);
    else throw new Error(`${script}: what is ${args[i]}?`);
  }
  if (!o.url || !(o.rate >= 1)) throw new Error(`${script}: needs a URL and a CPU rate of 1 or more`);
  return o;
}

// The page at `url` with its art workers slowed as the CPU is (web/bench/measure.mjs says why).
export const visitAddress = (url, rate) => `${url.href}${url.search ? '&' : '?'}artcpu=${rate}`;

export const firstFrame = (page) => page.waitForFunction(() => performance.getEntriesByName('zentrel-first-frame').length > 0, null,
  { timeout: kPathTimeoutMs, polling: 50 });

// A first visit that leaves the art cache full (with `play`, played to a lifted ball, as a
// player's first visit leaves it: the tutorial seen), before the visit a script measures.
export async function firstVisit(page, address, play = false) {
  await page.goto(address);
  await firstFrame(page);
  if (play) await playerPath(page);
  await page.waitForFunction(() => performance.getEntriesByName('zentrel-all-made').length > 0, null, { timeout: kPathTimeoutMs, polling: 200 });
  await sleep(1000);
}

// The player's path on the page, shared by the measuring and profiling scripts: touch taps on
// Play, Easy, the tutorial's button (when it shows), then a pipe until a ball is lifted.
export const kPathTimeoutMs = 120000;
// [page time in ms, what] for each tap and each step of the path: web/bench/timeline.mjs prints them.
export const pathLog = [];
async function note(page, what) { pathLog.push([await page.evaluate(() => performance.now()), what]); }
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function dump(page) { return JSON.parse(await page.evaluate(() => Module.zentrelCommand('dump'))); }

export async function until(page, ok, what) {
  const end = Date.now() + kPathTimeoutMs;
  for (;;) {
    const d = await dump(page);
    if (ok(d)) return d;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (scene ${d.scene})`);
    await sleep(100);
  }
}

export async function toPage(page, d, [x, y]) {
  const c = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width };
  });
  const s = c.width / d.screen[0];
  return { x: c.left + x * s, y: c.top + y * s };
}

export function buttonCentre(d, name) {
  const o = d.objects.find((x) => x.name === name && x.visible !== false && x.active !== false && x.button);
  return o && [o.button[0] + o.button[2] / 2, o.button[1] + o.button[3] / 2];
}

// Taps button `name` once it is on screen, and again while `done` does not hold (a tap the game
// was not ready for yet).
export async function tapButton(page, name, done, what) {
  const d = await until(page, (x) => buttonCentre(x, name), `the button ${name}`);
  const p = await toPage(page, d, buttonCentre(d, name));
  await page.touchscreen.tap(p.x, p.y);
  await note(page, `tapped ${name}`);
  const end = Date.now() + kPathTimeoutMs;
  for (let tries = 0; ; tries++) {
    await sleep(tries < 10 ? 150 : 300);
    const x = await dump(page);
    if (done(x)) {
      await note(page, `${what}: seen`);
      return x;
    }
    // A press is answered a second later (the menus' pause): tap again only once it is clearly lost.
    if (tries % 10 === 9 && buttonCentre(x, name)) {
      await page.touchscreen.tap(p.x, p.y);
      await note(page, `tapped ${name} again`);
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
  }
}

// A fresh 412x915 touch phone whose pages record every animation frame's time in window.zentrelFrames.
export async function phoneContext(browser) {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await context.addInitScript(() => {
    window.zentrelFrames = [];
    const tick = (t) => { window.zentrelFrames.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  return context;
}

export const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));

// From the main menu to a lifted ball; ms from navigation start to the frame after the tap.
export async function playerPath(page) {
  await tapButton(page, 'Play_Btn', (x) => x.scene === 'ModeMenu', 'the mode menu');
  let d = await tapButton(page, 'Easy_Btn', (x) => x.board && x.board.pipes && x.board.pipes.length > 0, 'a level');
  const tutorialUp = (x) => x.objects.some((o) => o.name === 'Tutorials' && o.group && o.group.blocks);
  if (tutorialUp(d)) d = await tapButton(page, 'Tutorial_Btn', (x) => !tutorialUp(x), 'the tutorial to close');
  const pipe = d.board.grid.findIndex((slots) => slots.some((s) => s !== null));
  const end = Date.now() + kPathTimeoutMs;
  for (;;) {
    d = await dump(page);
    const p = await toPage(page, d, d.board.pipes[pipe].screen);
    await page.touchscreen.tap(p.x, p.y);
    const at = await nextFrame(page);
    await note(page, 'tapped a pipe');
    if ((await dump(page)).board.NewBall !== null) return at;
    if (Date.now() > end) throw new Error('no ball was lifted');
    await sleep(100);
  }
}

// Zentrel's art worker: makes families of the game's art and sound off the page's main thread,
// with the game's own program (zentrel.js and the wasm module the page compiled, its main never
// run), and keeps what it made in the page's art cache, named after the generator's digest, so
// a later visit reads it back (the page does) instead of making it again.
//
// The page sends { setup: { script, cache, keys, program, slowdown } } once ({ program: true } later
// when zentrel.js was not here yet: the worker loads it from the HTTP cache only then), { menu }
// with the main menu's pictures module (menu_art.wasm) on a first visit, { module } with the
// compiled program when it has it, then jobs: { family, bands } for a family (bands: how many workers could share
// its one picture), { family, band, of } for band `band` of `of` of a family's one picture,
// { family, rows: [from, to], floats } for a band of that picture (`floats`: never in 8 bits),
// { family, assembly } with all its rows' floats put together, { family, keep: files } for files
// the page put together to keep in the cache. The worker answers a family with { family, made,
// files: [{ name, width, height, data }] } (width 0 for a file that is not a picture: a sound's
// WAV bytes), a family to share out with { family, split: height }, a band with { family, rows,
// width, height, data } (premultiplied floats) or { family, rows, width, height, name, rgba }
// (the file's 8-bit rows, when every pixel of them shows), the buffers transferred, a band it
// need not draw (the band has no rows, or the family no picture to share) with { family, skip }, a
// family kept with { family, kept }; or with { family, error } when it could not. Every answer but
// an error says how long its job took (`took`, ms, before a benchmark's slowdown).
'use strict';

let setup = null;
let game = null;     // the program, started on the first family not in the cache
let put = null;      // the files of the family being made
let queue = Promise.resolve();
let gotModule = null;
const compiled = new Promise((resolve) => { gotModule = resolve; });
let menu = null;     // the main menu's pictures module, instantiated: a promise of its art, or null

// menu_art.wasm: the main menu's background and title, drawn by the same generator code as the
// program's (the same bands, the same files) and handed over through its "art" imports.
function startMenu(module) {
  let memory = null;
  let out = null;  // what the call being made hands over
  const bytes = (ptr, count) => new Uint8Array(memory.buffer, ptr, count).slice();
  const text = (ptr) => {
    const heap = new Uint8Array(memory.buffer);
    let end = ptr;
    while (heap[end]) end++;
    return new TextDecoder().decode(heap.subarray(ptr, end));
  };
  const imports = {
    art: {
      rows: (width, height, px, count) => { out = { width, height, data: new Float32Array(memory.buffer, px, count).slice() }; },
      rgba_rows: (name, width, height, ptr, count) => { out = { name: text(name), width, height, rgba: bytes(ptr, count) }; },
      picture: (name, width, height, ptr, count) => { out = { name: text(name), width, height, data: bytes(ptr, count) }; },
    },
    env: { emscripten_notify_memory_growth: () => {} },
    wasi_snapshot_preview1: {
      proc_exit: (code) => { throw new Error(`the main menu's pictures module stopped (${code})`); },
      environ_sizes_get: (count, size) => { new Uint32Array(memory.buffer, count, 1)[0] = 0; new Uint32Array(memory.buffer, size, 1)[0] = 0; return 0; },
      environ_get: () => 0,
    },
  };
  const take = (made) => {
    const got = out;
    out = null;
    if (!made || !got) throw new Error('the main menu\'s pictures module refused the job');
    return got;
  };
  return WebAssembly.instantiate(module, imports).then((instance) => {
    const e = instance.exports;
    memory = e.memory;
    e._initialize();
    return {
      draws: (family) => e.bands(family) > 0,
      height: (family) => e.bands(family),
      rows: (family, from, to, inBytes) => take(e.rows(family, from, to, inBytes ? 1 : 0)),
      assemble: (family, floats) => {
        const at = e.malloc(floats.length * 4);
        try {
          new Float32Array(memory.buffer, at, floats.length).set(floats);
          return take(e.assemble(family, at, floats.length));
        } finally {
          e.free(at);
        }
      },
    };
  }).catch((e) => {
    console.warn(`art worker: no main menu pictures module (${e}); the program draws them`);
    return null;
  });
}

// The main menu's pictures module when it draws `family`, else null (the program does).
async function menuFor(family) {
  const art = menu && await menu;
  return art && art.draws(family) ? art : null;
}

// One family as one cache entry: for each file its name, width, height and bytes.
function pack(files) {
  const enc = new TextEncoder();
  const names = files.map((f) => enc.encode(f.name));
  let size = 4;
  files.forEach((f, i) => { size += 16 + names[i].length + f.data.length; });
  const out = new Uint8Array(size);
  const view = new DataView(out.buffer);
  view.setUint32(0, files.length, true);
  let at = 4;
  files.forEach((f, i) => {
    view.setUint32(at, names[i].length, true);
    view.setUint32(at + 4, f.width, true);
    view.setUint32(at + 8, f.height, true);
    view.setUint32(at + 12, f.data.length, true);
    out.set(names[i], at + 16);
    out.set(f.data, at + 16 + names[i].length);
    at += 16 + names[i].length + f.data.length;
  });
  return out;
}

function cacheKey(family) { return setup.keys + family; }  // the page reads it back under the same key

async function openCache() {
  if (!setup.cache || typeof caches === 'undefined') return null;  // no Cache Storage off a secure origin
  try { return await caches.open(setup.cache); } catch (e) { return null; }
}

function startGame() {
  if (game) return game;
  game = new Promise((resolve, reject) => {
    self.Module = {
      noInitialRun: true,
      // The page's font and settings are not needed here: an empty package of the same size.
      getPreloadedPackage: (name, size) => new ArrayBuffer(size),
      instantiateWasm: (imports, done) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module))).catch(reject);
        return {};
      },
      onRuntimeInitialized: () => resolve(self.Module),
      onAbort: (what) => reject(new Error(`the art worker stopped: ${what}`)),
      print: () => {},
      printErr: (text) => console.warn(`art worker: ${text}`),
      zentrelArtPut: (name, width, height, data) => put.push({ name, width, height, data }),
    };
    importScripts(setup.script);
  });
  return game;
}

// A benchmark's slower phone: the browser's CPU throttle reaches the page but not its workers,
// so a worker given a slowdown of N waits N - 1 times as long as a family took before it answers.
function slowDown(since) {
  const n = Number(setup.slowdown) || 1;
  return n > 1 ? new Promise((r) => setTimeout(r, (n - 1) * (performance.now() - since))) : null;
}

async function keep(cache, family, files) {
  if (!cache) return;
  try {
    await cache.put(cacheKey(family), new Response(pack(files), { headers: { 'Content-Type': 'application/octet-stream' } }));
  } catch (e) {
    console.warn(`art worker: family ${family} not kept: ${e}`);  // a full disk: made again next visit
  }
}

// The files `run` hands over while it makes them.
function collect(run) {
  put = [];
  try {
    if (!run()) throw new Error('the game refused the job');
    return put;
  } finally {
    put = null;
  }
}

// One job: a family made whole (or, with `bands`, its one picture's height, for the page to share
// its bands out), one band of rows, or a family's picture put together from all its bands. The
// page asks only for what its art cache did not have.
async function job(m) {
  const since = performance.now();
  const family = m.family;
  let answer;
  const drawn = m.band !== undefined || m.rows || m.assembly ? await menuFor(family) : null;
  if (m.band !== undefined) {
    answer = await band(m, drawn);
  } else if (m.rows) {
    answer = drawn ? menuRows(drawn, family, m.rows[0], m.rows[1], !m.floats) : drawRows(await startGame(), family, m.rows[0], m.rows[1], !m.floats);
  } else if (drawn) {  // a picture put together from its bands
    const p = drawn.assemble(family, m.assembly);
    const files = [{ name: p.name, width: p.width, height: p.height, data: p.data }];
    await keep(await openCache(), family, files);
    answer = [{ family, made: true, files, by: 'menu' }, [p.data.buffer]];
  } else if (m.keep) {
    await keep(await openCache(), family, m.keep);
    answer = [{ family, kept: true }, []];
  } else {
    const Module = await startGame();
    const height = m.bands > 1 ? Module._zentrel_art_bands(family) : 0;
    if (height > 0) {
      answer = [{ family, split: height }, []];
    } else {
      if (m.assembly) Module.zentrelArtAssembly = m.assembly;
      const files = collect(() => (m.assembly ? Module._zentrel_art_assemble(family) : Module._zentrel_art_make(family)));
      await keep(await openCache(), family, files);
      answer = [{ family, made: true, files }, files.map((f) => f.data.buffer)];
    }
  }
  answer[0].took = performance.now() - since;  // the job's own time, before any slowdown (web/bench/timeline.mjs)
  await slowDown(since);
  self.postMessage(answer[0], answer[1]);
}

// Band `band` of `of` of a family's one picture: its rows drawn, or the whole family when it has
// no picture to share out (band 0; the others skip).
async function band(m, drawn) {
  const family = m.family;
  if (drawn) {
    const height = drawn.height(family);
    const each = Math.ceil(height / m.of), from = m.band * each, to = Math.min(height, from + each);
    if (from >= to) return [{ family, skip: true }, []];
    return menuRows(drawn, family, from, to, true);
  }
  const Module = await startGame();
  const height = Module._zentrel_art_bands(family);
  if (height <= 0) {
    if (m.band > 0) return [{ family, skip: true }, []];
    const made = collect(() => Module._zentrel_art_make(family));
    await keep(await openCache(), family, made);
    return [{ family, made: true, files: made }, made.map((f) => f.data.buffer)];
  }
  const each = Math.ceil(height / m.of), from = m.band * each, to = Math.min(height, from + each);
  if (from >= to) return [{ family, skip: true }, []];
  return drawRows(Module, family, from, to, true);
}

// The same answer from the main menu's pictures module.
function menuRows(drawn, family, from, to, bytes) {
  const rows = drawn.rows(family, from, to, bytes);
  const answer = { family, rows: [from, to], width: rows.width, height: rows.height, by: 'menu' };
  if (rows.rgba) return [Object.assign(answer, { name: rows.name, rgba: rows.rgba }), [rows.rgba.buffer]];
  return [Object.assign(answer, { data: rows.data }), [rows.data.buffer]];
}

// Rows [from, to) of a family's one picture: in 8 bits when every pixel of them shows and
// `bytes` allows it (the answer then names the picture's file), else as premultiplied floats.
function drawRows(Module, family, from, to, bytes) {
  if (!Module._zentrel_art_rows(family, from, to, bytes ? 1 : 0)) throw new Error(`no bands in family ${family}`);
  const rows = Module.zentrelArtRows;
  Module.zentrelArtRows = null;
  const answer = { family, rows: [from, to], width: rows.width, height: rows.height };
  if (rows.rgba) return [Object.assign(answer, { name: rows.name, rgba: rows.rgba }), [rows.rgba.buffer]];
  return [Object.assign(answer, { data: rows.data }), [rows.data.buffer]];
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.setup || message.program) {
    if (message.setup) setup = message.setup;
    if (setup.program || message.program) startGame().catch(() => {});  // ready before the first job; a failure shows in that job
    return;
  }
  if (message.menu) {
    menu = startMenu(message.menu);
    return;
  }
  if (message.module) {
    gotModule(message.module);
    return;
  }
  queue = queue.then(() => job(message)).catch((e) => self.postMessage({ family: message.family, error: String(e && e.message || e) }));
};

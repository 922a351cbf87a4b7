// Plays the same random games through two builds' zentrel-sim and reports the first dump field
// that differs in each game: a check that a change kept the game's behaviour.
//   node scripts/compare-play.mjs OLD_BUILD NEW_BUILD [GAMES] [--ignore-sound NAME,...]
// (default 200 games). Keys and objects the newer build adds (appended after the old ones) are not
// differences; --ignore-sound leaves out the events and state of sound sources whose behaviour was
// changed on purpose.
import { spawnSync } from 'node:child_process';
import path from 'node:path';

const argv = process.argv.slice(2);
const ignoreAt = argv.indexOf('--ignore-sound');
const ignored = new Set(ignoreAt >= 0 ? argv.splice(ignoreAt, 2)[1].split(',') : []);
const [oldBuild, newBuild, gamesArg] = argv;
if (!oldBuild || !newBuild) {
  console.error('usage: node scripts/compare-play.mjs OLD_BUILD NEW_BUILD [GAMES]');
  process.exit(2);
}
const games = Number(gamesArg ?? 200);

// A small seeded generator, so a game number always plays the same game.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const scenes = [['EasyMode', 4, 6], ['NormalMode', 5, 7], ['HardMode', 7, 9]];

function game(n) {
  const r = random(n);
  const pick = (list) => list[Math.floor(r() * list.length)];
  const [scene, colours, pipes] = pick(scenes);
  const args = ['--scene', scene, '--seed', String(n), '--pref', 'tut=1', '--pref', `snd=${pick([0, 1])}`,
    '--pref', `Mode=${pick([1, 2, 3])}`, '--pref', `GameDif=${colours}`];
  const lines = ['frame 2'];
  const steps = 5 + Math.floor(r() * 36);
  for (let i = 0; i < steps; ++i) {
    const x = r();
    if (x < 0.6) lines.push(`tap ${Math.floor(r() * pipes)}`);
    else if (x < 0.7) lines.push('press Undo_Btn');
    else if (x < 0.8) lines.push(`wait ${(r() * 1.5).toFixed(3)}`);
    else lines.push(`frame ${1 + Math.floor(r() * 40)}`);
    if (r() < 0.3) lines.push('dump');
  }
  lines.push('wait 3', 'dump');
  return { args, script: lines.join('\n') + '\n' };
}

function play(build, { args, script }) {
  const run = spawnSync(path.join(build, 'zentrel-sim'), ['--resources', path.join(build, 'resources'), ...args],
    { input: script, encoding: 'utf8', maxBuffer: 1 << 28 });
  const dumps = run.stdout.split('\n').filter(Boolean).map((l) => JSON.parse(l));
  for (const d of dumps) {
    if (d.sounds) d.sounds = d.sounds.filter((e) => !ignored.has(e.source));
    for (const o of d.objects ?? []) if (ignored.has(o.name)) delete o.sound;
  }
  return { status: run.status, dumps };
}

// The first path at which the old dump and the new one differ, or null.
function firstDifference(where, a, b) {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return `${where}: ${JSON.stringify(a)?.slice(0, 80)} vs ${JSON.stringify(b)?.slice(0, 80)}`;
  if (Array.isArray(a)) {
    if (a.length !== b.length) return `${where}: ${a.length} entries vs ${b.length}`;
    for (let i = 0; i < a.length; ++i) {
      const d = firstDifference(`${where}[${i}]`, a[i], b[i]);
      if (d) return d;
    }
    return null;
  }
  if (a && typeof a === 'object') {
    for (const key of Object.keys(a)) {
      if (!(key in b)) return `${where}.${key}: missing in the new build`;
      const d = firstDifference(`${where}.${key}`, a[key], b[key]);
      if (d) return d;
    }
    return null;  // keys only the new build has are additions
  }
  return a === b ? null : `${where}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
}

let differing = 0;
for (let n = 1; n <= games; ++n) {
  const g = game(n);
  const a = play(oldBuild, g), b = play(newBuild, g);
  let d = a.status !== b.status ? `exit ${a.status} vs ${b.status}` : null;
  for (let i = 0; !d && i < a.dumps.length; ++i) {
    const newer = b.dumps[i];
    if (!newer) { d = `dump ${i} missing in the new build`; break; }
    if (a.dumps[i].objects && newer.objects) newer.objects = newer.objects.slice(0, a.dumps[i].objects.length);
    d = firstDifference(`dump ${i}`, a.dumps[i], newer);
  }
  if (d) {
    ++differing;
    console.log(`game ${n} (${g.args.join(' ')}): ${d}`);
  }
}
console.log(`${differing} of ${games} games differ`);
process.exit(differing ? 1 : 0);

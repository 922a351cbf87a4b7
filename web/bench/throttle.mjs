// A link-level throttle for the measuring script: a TCP relay on 127.0.0.1 in front of one HTTP
// server, used as the browser's proxy. Every connection shares one downlink and one uplink, each
// with its own rate and half the round trip as delay, so parallel fetches (the service worker's
// included) compete for the same bytes the way they do on a phone's link.
import net from 'node:net';

const kChunk = 4096;            // bytes per slot on the link: small enough to interleave connections
const kWindow = 64 * 1024;      // bytes a connection may have queued before its sender is paused

// One direction of the link: connections take turns, one chunk each, at `bytesPerSecond`.
class Direction {
  constructor(bytesPerSecond, delayMs, onDelivered) {
    this.rate = bytesPerSecond;
    this.delay = delayMs;
    this.onDelivered = onDelivered;
    this.queues = [];  // lanes with bytes waiting: { chunks, bytes, sent, delivered, source, write }
    this.next = 0;
    this.busy = false;
  }

  // Ends the lane's far side once everything it sent has been delivered.
  idle(lane) {
    if (lane.delivered === lane.sent) lane.finish();
  }

  send(lane, data) {
    lane.sent += data.length;
    if (!this.rate && !this.delay) {  // unthrottled: straight through, only counted
      lane.write(data);
      this.onDelivered(data.length);
      lane.delivered += data.length;
      this.idle(lane);
      return;
    }
    for (let i = 0; i < data.length; i += kChunk) lane.chunks.push(data.subarray(i, i + kChunk));
    lane.bytes += data.length;
    if (!this.queues.includes(lane)) this.queues.push(lane);
    if (lane.bytes > kWindow) lane.source.pause();
    if (!this.busy) this.pump();
  }

  pump() {
    if (this.queues.length === 0) { this.busy = false; return; }
    this.next %= this.queues.length;
    const lane = this.queues[this.next];
    const chunk = lane.chunks.shift();
    lane.bytes -= chunk.length;
    if (lane.chunks.length === 0) this.queues.splice(this.next, 1);
    else this.next++;
    if (lane.bytes <= kWindow / 2) lane.source.resume();
    this.busy = true;
    const deliver = () => {
      lane.write(chunk);
      this.onDelivered(chunk.length);
      lane.delivered += chunk.length;
      this.idle(lane);
    };
    const serialise = this.rate ? (chunk.length / this.rate) * 1000 : 0;
    setTimeout(() => {
      if (this.delay) setTimeout(deliver, this.delay); else deliver();
      this.pump();
    }, serialise);
  }
}

// startThrottle({ target: { host, port }, downKbit, upKbit, rttMs }) -> { port, log, close }
// `log` lists every byte delivered to the browser as [time ms (epoch), bytes]; rates of 0 mean
// unthrottled (still counted).
export function startThrottle({ target, downKbit = 0, upKbit = 0, rttMs = 0 }) {
  const log = [];
  const down = new Direction(downKbit * 125, rttMs / 2, (n) => log.push([Date.now(), n]));
  const up = new Direction(upKbit * 125, rttMs / 2, () => {});
  const sockets = new Set();
  const server = net.createServer({ allowHalfOpen: true }, (client) => {
    client.pause();
    const upstream = net.connect({ port: target.port, host: target.host, allowHalfOpen: true });
    sockets.add(client).add(upstream);
    const lane = (source, sink) => ({
      chunks: [], bytes: 0, sent: 0, delivered: 0, source, ended: false,
      write: (c) => sink.destroyed || sink.write(c),
      finish() { if (this.ended && !sink.destroyed) sink.end(); },
    });
    const toServer = lane(client, upstream);
    const toClient = lane(upstream, client);
    const drop = () => { client.destroy(); upstream.destroy(); sockets.delete(client); sockets.delete(upstream); };
    client.on('data', (d) => up.send(toServer, d));
    upstream.on('data', (d) => down.send(toClient, d));
    // A closed side closes the other only once the link has carried what was queued for it.
    client.on('end', () => { toServer.ended = true; up.idle(toServer); });
    upstream.on('end', () => { toClient.ended = true; down.idle(toClient); });
    client.on('error', drop);
    upstream.on('error', drop);
    client.on('close', () => { if (upstream.destroyed || toServer.ended) sockets.delete(client); });
    upstream.on('close', () => sockets.delete(upstream));
    // The connection's handshake costs one round trip before the first request leaves.
    setTimeout(() => client.resume(), rttMs);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      port: server.address().port,
      log,
      close: () => { for (const s of sockets) s.destroy(); server.close(); },
    }));
  });
}

// The links the benchmarks load the page through (web/bench/measure.mjs, timeline.mjs, profile.mjs).
export const kLinks = {
  slow: { name: 'slow link (1.6 Mbit/s down, 750 kbit/s up, 150 ms RTT)', downKbit: 1600, upKbit: 750, rttMs: 150 },
  local: { name: 'unthrottled (loopback)', downKbit: 0, upKbit: 0, rttMs: 0 },
};
export const chromiumPath = process.env.ZENTREL_CHROMIUM || '/usr/bin/chromium';

// A throttle on link `linkKey` in front of the server at `url`, and Chromium's flags for a browser
// whose every request goes through it (ZENTREL_BENCH_BROWSER_ARGS adds more, e.g.
// --js-flags=--no-liftoff): { throttle, args }.
export async function throttledBrowserArgs(url, linkKey, script) {
  const link = kLinks[linkKey];
  if (!link) throw new Error(`${script}: no link ${linkKey} (${Object.keys(kLinks).join(' or ')})`);
  const throttle = await startThrottle({ target: { host: url.hostname, port: Number(url.port || 80) }, ...link });
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--proxy-server=http://127.0.0.1:${throttle.port}`, '--proxy-bypass-list=<-loopback>'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push(...(process.env.ZENTREL_BENCH_BROWSER_ARGS || '').split(' ').filter(Boolean));
  return { throttle, args };
}

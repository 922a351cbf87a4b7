// What the page's browser tests start from: the web build served on 127.0.0.1 and Debian's
// Chromium, started the way this machine's closed network needs.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteRoot = path.resolve(here, '../../build-web/web');
const chromiumPath = process.env.ZENTREL_CHROMIUM || '/usr/bin/chromium';

// Serves the build (`serverOptions` such as onRequest go to the server) and starts Chromium;
// close() ends both.
export async function openSite(serverOptions = {}) {
  assert.ok(existsSync(path.join(siteRoot, 'zentrel.js')), `no web build in ${siteRoot}: run scripts/build-web.sh`);
  const { server, url } = await startServer({ root: siteRoot, host: '127.0.0.1', port: 0, ...serverOptions });
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses its sandbox as root
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
  return {
    server, url, browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

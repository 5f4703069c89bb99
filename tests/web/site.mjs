// What the browser tests share: the built site served on a port of localhost, and Debian's
// Chromium started headless with WebGL on the CPU.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
// WEXMOOR_WEB_SITE, default build-web/www.
export const site = path.resolve(process.env.WEXMOOR_WEB_SITE || path.join(here, '../../build-web/www'));

export function findChromium() {
  if (process.env.WEXMOOR_CHROMIUM) return process.env.WEXMOOR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on the PATH (set WEXMOOR_CHROMIUM)');
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the files of the site and, below each prefix of `extra` ({'/replays/': folder}),
// the files of that folder; nothing above any of them.
export function serve(extra = {}) {
  const roots = [...Object.entries(extra), ['/', site]];
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const [prefix, root] = roots.find(([p]) => name.startsWith(p));
    const file = path.join(root, path.normalize(name.slice(prefix.length - 1)));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function launchChromium() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // WebGL on the CPU, and none of the browser's own connections (the machine may have no
    // network beyond localhost).
    args: [
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
    ],
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

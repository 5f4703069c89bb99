// Sessions recorded on the desktop, replayed in headless Chromium, end as they end on the
// desktop: the same frames, landings, crash frame and record. The sessions: a bot game kept
// as a fixture that crashes and sets a record, the game played through a real window with
// the mouse, and a bot game the desktop program records here and now (so a recording of
// today's game is replayed, not only the kept ones).
//
// Each replay opens the page with ?replay=ADDRESS&fast=N in a window of the recorded frame's
// size (the game lays itself out by the frame), and waits for the end the game tells the
// page (wexmoorReplay()). The desktop's end is what the desktop program prints when it
// replays the same file (WEXMOOR_DESKTOP, default build/wexmoor).
//
// Run: node --test tests/web/replay.test.mjs  (ctest does when the web build is there)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, serve, site, sleep } from './site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const fixtures = path.join(here, '../fixtures/replays');
const desktop = path.resolve(process.env.WEXMOOR_DESKTOP || path.join(here, '../../build/wexmoor'));
// The bot's recording made here: a level the fixtures do not play (the mountains).
const RECORDED = { name: 'desktop-level-3', args: ['--level', '3', '--seed', '4', '--seconds', '120'] };
// The replays run their frames as quickly as they go and draw one in ten: drawing on
// SwiftShader is most of their time, and what is drawn does not steer the game (a replay
// without graphics ends the same).
const DRAW_EVERY = 10;
const FIXTURES = ['bot-level-11-crash', 'window-level-1'];

let folder;
let server;
let browser;
let url;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no web build in ${site} (make web)`);
  assert.ok(fs.existsSync(desktop), `no desktop program ${desktop} (make build)`);
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wexmoor-web-replay-'));
  server = await serve({ '/replays/': folder });
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// The desktop's replay of `file`: its line without "replay FILE: ", and its exit status.
function desktopEnd(file) {
  let status = 0;
  let out;
  try {
    out = execFileSync(desktop, ['--no-gl', '--mute', '--replay', file], { encoding: 'utf8' });
  } catch (error) {
    status = error.status;
    out = error.stdout;
  }
  const line = out.split('\n').find((l) => l.startsWith('replay '));
  assert.ok(line, `the desktop's replay of ${file} printed no end:\n${out}`);
  return { status, details: line.slice(line.indexOf(': ') + 2) };
}

function recordedFact(text, key) {
  const found = new RegExp(`^info ${key} (\\S+)$`, 'm').exec(text);
  assert.ok(found, `the recording has no ${key}`);
  return found[1];
}

// Plays `name`.replay from the served folder; returns the game's report and the page's log.
async function replayInBrowser(name) {
  const text = fs.readFileSync(path.join(folder, `${name}.replay`), 'utf8');
  const [width, height] = recordedFact(text, 'frame-size').split('x').map(Number);
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true });
  const lines = [];
  try {
    const page = await context.newPage();
    page.on('console', (message) => lines.push(message.text()));
    page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
    const started = Date.now();
    await page.goto(`${url}?replay=replays/${name}.replay&fast=${DRAW_EVERY}`);
    const until = Date.now() + 300000;
    let report = null;
    let frames = 0;
    while (Date.now() < until && !report) {
      await sleep(250);
      [report, frames] = await page.evaluate(() => [
        window.wexmoorReplay ? window.wexmoorReplay() : null,
        window.wexmoorState && window.wexmoorState() ? window.wexmoorState().frames : 0,
      ]);
    }
    assert.ok(report, `no end of ${name} in the browser after ${frames} frames\n${lines.slice(-20).join('\n')}`);
    const seconds = (Date.now() - started) / 1000;
    console.log(`${name}: ${report.played.frames} frames in ${seconds.toFixed(1)} s in the browser, one in ${DRAW_EVERY} drawn`);
    // The page says so once the game has shut down.
    let status = '';
    for (let i = 0; i < 40 && !status.startsWith('The replay has ended'); ++i) {
      await sleep(100);
      status = await page.evaluate(() => document.getElementById('status').textContent);
    }
    return { report, status, lines };
  } finally {
    await context.close();
  }
}

async function endsAsOnTheDesktop(name) {
  const file = path.join(folder, `${name}.replay`);
  const expected = desktopEnd(file);
  assert.equal(expected.status, 0, `the desktop replays ${name} as recorded: ${expected.details}`);
  const { report, status, lines } = await replayInBrowser(name);
  const log = lines.slice(-20).join('\n');
  assert.equal(report.frameSize, report.recordedFrameSize, `the frame of ${name}\n${log}`);
  assert.equal(report.line.slice(report.line.indexOf(': ') + 2), expected.details, `the end of ${name}\n${log}`);
  assert.equal(report.status, 0);
  assert.deepEqual(report.played, report.recorded);
  assert.equal(status, `The replay has ended: ${expected.details}`);
}

for (const name of FIXTURES) {
  test(`replays the fixture ${name} to the desktop's end`, async () => {
    fs.copyFileSync(path.join(fixtures, `${name}.replay`), path.join(folder, `${name}.replay`));
    await endsAsOnTheDesktop(name);
  });
}

test('replays a recording the desktop makes now to the same end', async () => {
  const file = path.join(folder, `${RECORDED.name}.replay`);
  execFileSync(desktop, ['--no-gl', '--autoplay', ...RECORDED.args, '--mute', '--store', ':memory:', '--record', file],
               { stdio: ['ignore', 'ignore', 'inherit'] });
  await endsAsOnTheDesktop(RECORDED.name);
});

test('tells the page when the recording cannot be played', async () => {
  fs.writeFileSync(path.join(folder, 'broken.replay'), 'wexmoor-replay 1\ninfo seed x\n');
  const context = await browser.newContext({ viewport: { width: 960, height: 640 }, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    // A file the game refuses, and one the page cannot fetch: neither plays.
    const cases = [
      ['replays/broken.replay', /truncated/],
      ['replays/missing.replay', /HTTP status 404/],
    ];
    for (const [address, error] of cases) {
      await page.goto(`${url}?replay=${address}`);
      await page.waitForFunction(() => window.wexmoorReplay && window.wexmoorReplay(), null, { timeout: 60000 });
      const report = await page.evaluate(() => window.wexmoorReplay());
      assert.equal(report.status, 1, address);
      assert.match(report.error, error, address);
      const text = await page.evaluate(() => document.getElementById('status').textContent);
      assert.ok(text.startsWith(`The replay cannot be played: ${address}: `), text);
      const game = await page.evaluate(() => window.wexmoorState());
      assert.ok(!game || game.frames === 0, `no frame played: ${JSON.stringify(game)}`);
    }
  } finally {
    await context.close();
  }
});

// The browser build played in headless Chromium, as a player on a touch screen would: the
// start page, Play, level 1, a path drawn with the finger to land an aircraft; then two
// aircraft steered into each other to end the game, and a reload that finds the record kept;
// then a smaller page that the game follows, and Exit.
//
// The page is served from WEXMOOR_WEB_SITE (default build-web/www) on a port of localhost;
// Chromium is WEXMOOR_CHROMIUM or the `chromium` on the PATH. The game is read through the
// page's test hooks (wexmoorState, wexmoorPlan, wexmoorRecord); everything it is told goes
// through the page's touch events. Waits are bounded; a missed one fails with the last state.
//
// Run: node --test tests/web/browser.test.mjs  (ctest does when the web build is there)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchChromium, serve, site, sleep } from './site.mjs';

const shots = process.env.WEXMOOR_WEB_SHOTS || '';
// The window: 960 x 640 points at one pixel a point, so a design unit is one point.
const VIEW = { width: 960, height: 640 };
// Where the start page's Play button and the level selection's first level are, in points.
const PLAY = { x: 480, y: 400 };
const LEVEL_1 = { x: 480, y: 300 };
// The start page's Exit, and Yes on the page that asks.
const EXIT = { x: 44, y: 36 };
const YES = { x: 350, y: 420 };

const STATUS_PLAYING = 1;
const STATUS_CRASHED = 3;
const STATUS_GAME_OVER = 4;

let server;
let browser;
let page;
let touch;
let url;
const consoleLines = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no web build in ${site} (make web)`);
  server = await serve();
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchChromium();
  const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 1, hasTouch: true });
  page = await context.newPage();
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => consoleLines.push(`page error: ${error.message}`));
  const cdp = await context.newCDPSession(page);
  touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const state = () => page.evaluate(() => (window.wexmoorState ? window.wexmoorState() : null));

// Polls the game's state until `done` holds; fails after `seconds` with the last state seen.
async function waitFor(what, done, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await state();
    if (last && done(last)) return last;
    await sleep(100);
  }
  assert.fail(`timed out waiting for ${what}; last state ${JSON.stringify(last)}\n` +
              consoleLines.slice(-20).join('\n'));
}

async function shot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

// Design units (y up) to window points.
function toPage(s, [x, y]) {
  return { x: x * s.view[0], y: s.view[1] - y * s.view[0] };
}

async function tap(point) {
  await touch('touchStart', [{ x: point.x, y: point.y, id: 1 }]);
  await sleep(80);
  await touch('touchEnd', []);
}

// One finger along the points (window points), a sample every 50 ms as a hand would.
async function stroke(points) {
  await touch('touchStart', [{ ...points[0], id: 2 }]);
  for (const p of points.slice(1)) {
    await sleep(50);
    await touch('touchMove', [{ ...p, id: 2 }]);
  }
  await sleep(50);
  await touch('touchEnd', []);
}

// Points from `a` to `b`, at most `step` apart.
function line(a, b, step = 20) {
  const n = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / step));
  return Array.from({ length: n + 1 }, (_, i) => ({ x: a.x + ((b.x - a.x) * i) / n, y: a.y + ((b.y - a.y) * i) / n }));
}

const onScreen = (p) => p.x > 20 && p.x < VIEW.width - 20 && p.y > 20 && p.y < VIEW.height - 20;

let landed = 0;

test('plays level 1 through touch and lands an aircraft', async () => {
  const opened = Date.now();
  await page.goto(`${url}?seed=7`);
  const first = await waitFor('the first frame', (s) => s.frames > 0, 120);
  const firstFrameMs = Date.now() - opened;
  await waitFor('the start page', (s) => s.page === 'start' && s.frames > first.frames + 60, 60);
  console.log(`first frame ${firstFrameMs} ms after the page was opened`);
  await shot('start');

  await tap(PLAY);
  await waitFor('the level selection', (s) => s.page === 'levels', 20);
  await sleep(1000); // the fade
  await shot('levels');
  await tap(LEVEL_1);
  await waitFor('level 1', (s) => s.page === 'game' && s.level === 1, 30);
  await sleep(1500);
  await shot('level');
  // The card that explains the game waits for a touch anywhere.
  await tap({ x: VIEW.width / 2, y: VIEW.height / 2 });
  const playing = await waitFor('level 1 playing', (s) => s.page === 'game' && s.level === 1 &&
                                s.status === STATUS_PLAYING, 30);
  assert.equal(playing.landed, 0);
  assert.notEqual(playing.sound, 'suspended', 'the first touch starts the sound');

  // The bot says where a landing path goes; the finger draws it. Aircraft keep coming, so
  // each one that can land now is sent in until one has.
  const until = Date.now() + 120000;
  let s = await state();
  let strokes = 0;
  const sent = [];
  while (Date.now() < until && s.landed < 1 && s.status === STATUS_PLAYING) {
    const plan = await page.evaluate((ids) => window.wexmoorPlan(ids), sent);
    if (plan.finger.length >= 2) {
      await stroke(plan.finger.map((p) => toPage(s, p)));
      sent.push(plan.id);
      if (strokes++ === 0) await shot('path');
    }
    await sleep(500);
    s = await state();
  }
  assert.ok(strokes > 0, 'an aircraft to land');
  const done = await waitFor('a landing', (t) => t.landed >= 1, 5);
  landed = done.landed;
  const frames = await page.evaluate(() => window.wexmoorFrameTimes());
  console.log(`frame step in the browser: mean ${frames.mean.toFixed(2)} ms, p99 ${frames.p99.toFixed(2)} ms ` +
              `over ${frames.count} frames`);
});

test('keeps the record of the level across a reload', async () => {
  assert.ok(landed >= 1, 'the first test landed an aircraft');
  // Two aircraft on screen, each steered at where the other is: they meet in the middle.
  const deadline = Date.now() + 120000;
  let s = await state();
  while (Date.now() < deadline && s.status === STATUS_PLAYING) {
    const visible = s.aircraft.map((p) => toPage(s, p)).filter(onScreen);
    if (visible.length >= 2) {
      const [a, b] = visible;
      await stroke(line(a, b));
      const t = await state();
      const moved = t.aircraft.map((p) => toPage(t, p)).filter(onScreen);
      // The second one, found again near where it was.
      const near = moved.sort((p, q) => Math.hypot(p.x - b.x, p.y - b.y) - Math.hypot(q.x - b.x, q.y - b.y))[0];
      if (near) await stroke(line(near, a));
      await sleep(3000);
    } else {
      await sleep(500);
    }
    s = await state();
  }
  await waitFor('the end of the game', (t) => t.status === STATUS_CRASHED || t.status === STATUS_GAME_OVER, 30);
  const ended = await waitFor('the record stored and saved', (t) => t.record >= 1 && t.storeSaved, 30);
  await shot('crash');

  await page.reload();
  await waitFor('the start page again', (t) => t.page === 'start', 120);
  const record = await page.evaluate(() => window.wexmoorRecord(1));
  assert.equal(record, ended.record, 'the record of level 1 after the reload');
});

test('follows the size of the page', async () => {
  await page.setViewportSize({ width: 800, height: 480 });
  const resized = await waitFor('the new size', (t) => t.view[1] === 480, 20);
  // The game lays itself out by the height: 640 design units in 480 points.
  assert.ok(Math.abs(resized.view[0] - 0.75) < 0.01, `scale ${resized.view[0]}`);
});

test('leaves the game on Exit, and the page says so', async () => {
  await page.setViewportSize(VIEW);
  await waitFor('the start page at its size', (t) => t.page === 'start' && t.view[1] === VIEW.height, 20);
  await tap(EXIT);
  await waitFor('the page that asks', (t) => t.page === 'other', 20);
  await sleep(800); // the fade
  await tap(YES);
  const until = Date.now() + 20000;
  let text = '';
  while (Date.now() < until && !text.includes('ended')) {
    text = await page.evaluate(() => document.getElementById('status').textContent);
    await sleep(100);
  }
  assert.match(text, /The game has ended/);
});

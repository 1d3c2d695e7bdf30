// Plays the game's web page in Debian's headless Chromium, as a player would: the logo, the
// title, Enter into the hangar, a setting changed on its panel, Down, Down, Enter into a battle
// that moves, Escape to the stop panel, a reload that keeps the changed setting, the canvas in
// a window of another shape and a click on it, a browser without WebAssembly, and no error in
// the page's console. Each step leaves a screenshot of the whole page in the artefact folder.
//
//   node browser-test.mjs REPOSITORY PAGE_FOLDER ARTEFACT_FOLDER
//
// tools/web/browser-test.sh runs it from a build folder where puppeteer-core is installed.
// Prints one line per check and "N passed, N failed" at the end; exits 1 when any failed.
import puppeteer from 'puppeteer-core';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [repository, pageFolder, artefacts] = process.argv.slice(2);
if (!repository || !pageFolder || !artefacts) {
  console.error('usage: node browser-test.mjs REPOSITORY PAGE_FOLDER ARTEFACT_FOLDER');
  process.exit(2);
}
const chromium = process.env.CIRRUS_CHROMIUM || '/usr/bin/chromium';
// How long a screen may take to come, in real time (the page runs in real time; a busy
// machine slows it down).
const screenSeconds = 60;

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}${detail ? ` (${detail})` : ''}`);
  }
  return ok;
}

fs.rmSync(artefacts, {recursive: true, force: true});
fs.mkdirSync(artefacts, {recursive: true});

// The page's own server, as `make web-serve` runs it, on a free port.
const server = spawn('python3', [path.join(repository, 'tools/web/serve.py'), pageFolder,
                                  '--port', '0'], {stdio: ['ignore', 'pipe', 'inherit']});
const address = await new Promise((resolve, reject) => {
  let text = '';
  server.stdout.on('data', (chunk) => {
    text += chunk;
    const line = text.split('\n')[0];
    if (text.includes('\n')) {
      resolve(line.trim());
    }
  });
  server.on('exit', (code) => reject(new Error(`the page's server stopped (${code})`)));
});

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: path.join(artefacts, 'profile'),
  defaultViewport: {width: 1280, height: 720},
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--window-size=1280,720',
         '--disable-gpu-vsync'],
});
const consoleErrors = [];
const gameLog = [];

async function openPage() {
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') {
      consoleErrors.push(message.text());
    } else {
      gameLog.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => consoleErrors.push(`page error: ${error.message}`));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      consoleErrors.push(`${response.status()} for ${response.url()}`);
    }
  });
  return page;
}

let shotNumber = 0;
async function shot(page, name) {
  shotNumber++;
  const file = path.join(artefacts, `${String(shotNumber).padStart(2, '0')}-${name}.png`);
  // The whole page: element screenshots of the canvas sometimes come out black.
  await page.screenshot({path: file});
  return file;
}

const screen = (page) => page.evaluate(
    () => (window.Module && Module.calledRun) ? Module.UTF8ToString(Module._cirrusRunningScreen())
                                              : 'loading');

// Samples of the canvas: every 16th pixel of every 16th row, as [r, g, b] triples.
const samples = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  const out = [];
  for (let y = 8; y < canvas.height; y += 16) {
    for (let x = 8; x < canvas.width; x += 16) {
      const i = (y * canvas.width + x) * 4;
      out.push([pixels[i], pixels[i + 1], pixels[i + 2]]);
    }
  }
  return {width: canvas.width, height: canvas.height, out};
});
const nearWhite = ([r, g, b]) => r >= 235 && g >= 235 && b >= 235;
const difference = (a, b) => a.out.reduce(
    (sum, p, i) => sum + (Math.abs(p[0] - b.out[i][0]) + Math.abs(p[1] - b.out[i][1]) +
                          Math.abs(p[2] - b.out[i][2])) / 3, 0) / a.out.length;
const columns = 80;
const at = (picture, x, y) => picture.out[Math.floor(y / 16) * columns + Math.floor(x / 16)];

async function waitFor(page, what, test) {
  const deadline = Date.now() + screenSeconds * 1000;
  for (;;) {
    const value = await test();
    if (value || Date.now() > deadline) {
      return value;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
const waitForScreen = (page, name) =>
    waitFor(page, name, async () => (await screen(page)) === name);
const press = async (page, key) => {
  await page.keyboard.down(key);
  await new Promise((resolve) => setTimeout(resolve, 80));
  await page.keyboard.up(key);
  await new Promise((resolve) => setTimeout(resolve, 400));
};

try {
  const page = await openPage();
  await page.goto(address, {waitUntil: 'domcontentloaded'});
  await shot(page, 'loading');
  const started = await waitFor(page, 'start',
                                () => page.evaluate(() => !!(window.Module && Module.calledRun)));
  check(started, 'the page loads its assets and starts the game');
  check(await page.evaluate(() => document.getElementById('status').hidden),
        'the loading bar is gone once the game runs');

  // The logo: the first picture's own white background with the picture in the middle.
  const logo = await waitFor(page, 'logo', async () => {
    const picture = await samples(page);
    const white = picture.out.filter(nearWhite).length / picture.out.length;
    return white > 0.5 && white < 0.99 && nearWhite(at(picture, 8, 8)) ? picture : null;
  });
  await shot(page, 'logo');
  check(!!logo, 'the logo shows');

  check(await waitForScreen(page, 'CMainUILayer'), 'the title screen comes after the logo',
        await screen(page));
  // The title's sky is dark along the top edge; the logo cards are white there.
  const title = await waitFor(page, 'title picture', async () => {
    const picture = await samples(page);
    return !nearWhite(at(picture, 8, 8)) && !nearWhite(at(picture, 1270, 8)) &&
           (!logo || difference(picture, logo) > 20) ? picture : null;
  });
  await shot(page, 'title');
  check(!!title, 'the title screen\'s picture shows');

  const settings = () => page.evaluate(() => {
    try {
      return JSON.parse(Module.FS.readFile('/data/settings.json', {encoding: 'utf8'}));
    } catch (error) {
      return {};
    }
  });

  await press(page, 'Enter');
  check(await waitForScreen(page, 'SelectUILayer'), 'Enter leads into the hangar',
        await screen(page));
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await shot(page, 'hangar');

  // A setting the player changes: the settings tab (three to the right of the hangar's),
  // its panel's last row, the box of the gliding arrow keys; closing the panel saves.
  for (let i = 0; i < 3; i++) {
    await press(page, 'ArrowRight');
  }
  await press(page, 'Enter');
  for (let i = 0; i < 3; i++) {
    await press(page, 'ArrowDown');
  }
  const delayBefore = (await settings()).isDelayState === true;
  await press(page, 'Enter');
  await shot(page, 'settings');
  // Up to the panel's close button.
  for (let i = 0; i < 3; i++) {
    await press(page, 'ArrowUp');
  }
  await press(page, 'Enter');
  const delayAfter = await waitFor(page, 'saved setting',
                                   async () => ((await settings()).isDelayState === !delayBefore));
  check(delayAfter, 'the changed setting is saved when its panel closes',
        JSON.stringify(await settings()));
  for (let i = 0; i < 3; i++) {
    await press(page, 'ArrowLeft');
  }

  await press(page, 'ArrowDown');
  await press(page, 'ArrowDown');
  await press(page, 'Enter');
  check(await waitForScreen(page, 'CGameLayer'), 'Down, Down, Enter starts a battle',
        await screen(page));
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const battleBefore = await samples(page);
  await shot(page, 'battle');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const battleAfter = await samples(page);
  check(difference(battleBefore, battleAfter) > 2, 'the battle moves',
        `mean difference ${difference(battleBefore, battleAfter).toFixed(1)}`);
  // Arrow keys fly the plane; the page itself never scrolls.
  await page.keyboard.down('ArrowDown');
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.keyboard.up('ArrowDown');
  check(await page.evaluate(() => window.scrollY === 0 && document.scrollingElement.scrollTop === 0),
        'the arrow keys do not scroll the page');

  await press(page, 'Escape');
  await new Promise((resolve) => setTimeout(resolve, 500));
  const stopped = await samples(page);
  await shot(page, 'stop-panel');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const stoppedLater = await samples(page);
  check(difference(stopped, battleAfter) > 2 && difference(stopped, stoppedLater) < 0.5,
        'Escape opens the stop panel and the battle holds still under it',
        `changed ${difference(stopped, battleAfter).toFixed(1)}, ` +
        `then ${difference(stopped, stoppedLater).toFixed(2)}`);

  // What the game saved lives in IndexedDB and comes back after a reload.
  const saved = await settings();
  // Hiding the page keeps what the game saved; the reload then starts the game anew.
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await page.reload({waitUntil: 'domcontentloaded'});
  check(await waitFor(page, 'restart', () => page.evaluate(() => !!(window.Module && Module.calledRun))),
        'the reloaded page starts again');
  const reloaded = await settings();
  check(reloaded.isDelayState === !delayBefore && reloaded.isExisted === saved.isExisted,
        'the reloaded page keeps the changed setting and the rest of the save',
        `before ${JSON.stringify(saved)}, after ${JSON.stringify(reloaded)}`);
  await waitForScreen(page, 'CMainUILayer');
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await shot(page, 'after-reload');

  // A window of another shape: the canvas is the largest 16:9 box in it, centred.
  await page.setViewport({width: 1000, height: 1000});
  await new Promise((resolve) => setTimeout(resolve, 500));
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  await shot(page, 'square-window');
  check(Math.abs(box.width - 1000) < 1 && Math.abs(box.height - 562.5) < 1 &&
        Math.abs(box.top - (1000 - 562.5) / 2) < 1 && Math.abs(box.left) < 1,
        'in a square window the canvas fits at 16:9, centred', JSON.stringify(box));

  // The mouse is a finger, through the scaled canvas: a click on the title leads on, one on
  // the black bar above it does nothing.
  await page.mouse.click(500, 100);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  check(await screen(page) === 'CMainUILayer', 'a click beside the canvas is no touch',
        await screen(page));
  await page.mouse.click(500, 500);
  check(await waitForScreen(page, 'SelectUILayer'), 'a click on the title leads into the hangar',
        await screen(page));

  check(consoleErrors.length === 0, 'no error in the page\'s console', consoleErrors.join(' | '));

  // A browser without WebAssembly is told so instead of a black page.
  const old = await browser.newPage();
  await old.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await old.goto(address, {waitUntil: 'domcontentloaded'});
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const said = await old.evaluate(() => document.getElementById('status').textContent);
  await shot(old, 'no-webassembly');
  check(/needs a browser with WebAssembly/.test(said), 'a browser without WebAssembly is told so',
        said);
  await old.close();
} catch (error) {
  check(false, 'the browser test ran to its end', error.stack);
} finally {
  fs.writeFileSync(path.join(artefacts, 'console.txt'),
                   [...consoleErrors.map((line) => `error: ${line}`), ...gameLog].join('\n') + '\n');
  await browser.close();
  server.kill();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);

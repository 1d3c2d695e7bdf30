// Measures the web page in boss 3's heaviest moment (`?peak-fight`) in Debian's headless
// Chromium: after a warm-up, the animation frames a second and each stepping frame's update +
// draw time as the game measures it (the wasm's own clock around its frame).
//
//   node measure-peak.mjs PAGE_URL [SECONDS]
//
// Prints one line:
//   browser fps=59.8 frames=1794 work_p50_ms=6.10 work_p99_ms=9.90 work_max_ms=14.2
import puppeteer from 'puppeteer-core';

const [address, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 20);
const warmupSeconds = 8; // the craft flies in and the moment is set up
const browser = await puppeteer.launch({
  executablePath: process.env.CIRRUS_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  defaultViewport: {width: 1280, height: 720},
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--window-size=1280,720'],
});
try {
  const page = await browser.newPage();
  await page.goto(`${address}?peak-fight`, {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 120000});
  const result = await page.evaluate((warmup, span) => new Promise((resolve) => {
    const works = [];
    let first = null;
    let frames = 0;
    const start = performance.now() + warmup * 1000;
    function onFrame(now) {
      if (now >= start) {
        if (first === null) {
          first = now;
        } else {
          frames++;
          works.push(Module._cirrusLastFrameMs());
        }
        if (now - first >= span * 1000) {
          works.sort((a, b) => a - b);
          const at = (share) => works[Math.min(works.length - 1, Math.floor(share * works.length))];
          resolve({fps: frames / ((now - first) / 1000), frames, p50: at(0.5), p99: at(0.99),
                   max: works[works.length - 1]});
          return;
        }
      }
      requestAnimationFrame(onFrame);
    }
    requestAnimationFrame(onFrame);
  }), warmupSeconds, seconds);
  console.log(`browser fps=${result.fps.toFixed(1)} frames=${result.frames} ` +
              `work_p50_ms=${result.p50.toFixed(2)} work_p99_ms=${result.p99.toFixed(2)} ` +
              `work_max_ms=${result.max.toFixed(2)}`);
} finally {
  await browser.close();
}

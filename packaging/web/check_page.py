#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page of the browser build in headless Chromium, driven by WebDriver.

Serves the unpacked zip on loopback, loads it with a German browser, plays
the sample lesson by keys as a student would, and holds the picture in the
canvas against the Linux program's picture of the same lesson, pixel for
pixel. Then a number typed with the wrong separator must be refused with
the German message (read back by OCR), and a map command is timed. Then
what the history says is shown in the picture: the fixed elements (held
against the Linux program's picture with them), the map as a motion and the
presentation's view turned, each frame timed. Prints what it measured;
exits non-zero when something failed.
"""

import argparse
import functools
import http.server
import io
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

import numpy
from PIL import Image
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

LIMIT = 60  # seconds: only a limit, the checks wait for what they observe

# The picture and the factor box in the window's coordinates (its layout).
PICTURE_AT = (10, 5)
FACTOR_BOX_CENTRE = (725 + 25, 420 + 10)


class Failures:
    def __init__(self):
        self.count = 0

    def check(self, condition, what):
        print(("ok    " if condition else "FAIL  ") + what, flush=True)
        if not condition:
            self.count += 1
        return condition


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile, language):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-quic",
                 # A page of 1280 × 800 inside the browser's own bars.
                 "--window-size=1280,943", "--force-device-scale-factor=1",
                 # WebGL, which Qt's compositor draws with, on the processor.
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 f"--lang={language}", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    service = ChromeService(executable_path="/usr/bin/chromedriver")
    return webdriver.Chrome(options=options, service=service)


def canvas_pixels(driver):
    canvas = driver.find_element(By.ID, "bild")
    return numpy.asarray(Image.open(io.BytesIO(canvas.screenshot_as_png)).convert("RGB"))


def wait_until(condition, limit=LIMIT, pause=0.05):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(pause)
    return None


def settled(driver):
    """The canvas once two pictures of it in a row are the same."""
    last = canvas_pixels(driver)

    def same():
        nonlocal last
        now = canvas_pixels(driver)
        if now.shape == last.shape and (now == last).all():
            return True
        last = now
        return False

    wait_until(same, limit=20, pause=0.1)
    return last


def first_picture(driver, url):
    """Seconds from the request of the page to the program's window drawn."""
    start = time.monotonic()
    driver.get(url)

    def drawn():
        if not driver.execute_script("return document.getElementById('bild').style.display === 'block'"):
            return False
        pixels = canvas_pixels(driver)
        # The window with its picture: the grid's grey and the axes'.
        return len(numpy.unique(pixels.reshape(-1, 3), axis=0)) > 8

    if not wait_until(drawn):
        return None
    return time.monotonic() - start


def find_picture(canvas, picture):
    """Where the picture lies in the canvas, by its top-left corner."""
    corner = picture[:24, :24]
    height, width = picture.shape[:2]
    ys, xs = numpy.nonzero((canvas[:, :, 0] == corner[0, 0, 0]) & (canvas[:, :, 1] == corner[0, 0, 1]) &
                           (canvas[:, :, 2] == corner[0, 0, 2]))
    for y, x in zip(ys, xs):
        if y + height <= canvas.shape[0] and x + width <= canvas.shape[1] and \
                (canvas[y:y + 24, x:x + 24] == corner).all():
            return int(x), int(y)
    return None


# The middle of each title of the menu bar, in the window's coordinates
# (the program's fonts in the browser are its own, so these hold wherever
# the page runs): Neu, Anfangswerte übernehmen, aktuelle Punkte
# einzeichnen, Randvektoren zeichnen, Veschieben, Spiegeln, Strecken,
# Drehen, Musterfiguren, Beenden, Lektion.
MENU_BAR = [20, 111, 259, 400, 500, 564, 621, 676, 742, 812, 866]
MENU_BAR_Y = 8


class Player:
    """Plays commands as a student does: a click on the menu bar, keys in
    its menus. (Alt alone does not reach Qt's menu bar in the browser.)"""

    def __init__(self, driver):
        self.driver = driver
        self.canvas = driver.find_element(By.ID, "bild")

    def keys(self, *keys):
        chain = ActionChains(self.driver)
        for key in keys:
            chain.send_keys(key)
        chain.perform()

    def click(self, x, y):
        size = self.canvas.size
        ActionChains(self.driver).move_to_element_with_offset(
            self.canvas, x - size["width"] // 2, y - size["height"] // 2).click().perform()

    def undo(self):
        # Strg+Z as a held Ctrl and a z: the browser's shortcut form of the
        # two in one string is not taken as Ctrl+Z.
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        settled(self.driver)

    def bar(self, place):
        self.click(MENU_BAR[place], MENU_BAR_Y)
        settled(self.driver)

    def choose(self, place):
        self.bar(place)

    def submenu(self, place, entry):
        # A menu opened by a click has no entry chosen: the first Down
        # chooses the first. Enter comes once the chosen entry is drawn, as
        # a student's does, so that the command does not share the
        # processor with the drawing of the menu.
        self.bar(place)
        self.keys(*([Keys.ARROW_DOWN] * (entry + 1)))
        settled(self.driver)
        self.keys(Keys.ENTER)
        settled(self.driver)


# Times every frame the page draws. The program's timers run in the
# browser's setTimeout callbacks (there it paints its window), and in the
# animation-frame callbacks Qt's compositor puts the window on the canvas and
# a motion takes its next step. A frame's cost is the time spent in both
# since the frame before: the page's work for it, not when the browser
# chose to show it. Callbacks of one frame share its time stamp.
FRAME_TIMER = """
    if (!window.raumFrameTimer) {
        window.raumFrameTimer = true;
        window.raumBusy = 0;
        const request = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = callback => request(time => {
            const start = performance.now();
            callback(time);
            const spent = performance.now() - start;
            const last = window.raumFrames.length - 1;
            if (last >= 0 && window.raumTimes[last] === time) {
                window.raumFrames[last] += spent;
                window.raumWork[last] += spent;
            } else {
                window.raumTimes.push(time);
                window.raumStarts.push(start);
                window.raumFrames.push(spent);
                window.raumWork.push(window.raumBusy + spent);
                window.raumBusy = 0;
            }
        });
        const later = window.setTimeout.bind(window);
        window.setTimeout = (callback, ...rest) => later(typeof callback !== 'function' ? callback : (...args) => {
            const start = performance.now();
            try {
                return callback(...args);
            } finally {
                window.raumBusy += performance.now() - start;
            }
        }, ...rest);
    }
    window.raumFrames = [];
    window.raumWork = [];
    window.raumStarts = [];
    window.raumTimes = [];
    window.raumBusy = 0;"""


def spread(values):
    values = sorted(values)
    return statistics.median(values), values[int(0.95 * (len(values) - 1))], values[-1]


def frame_times(driver, what, failures, at_least):
    times = driver.execute_script("return window.raumFrames")
    if not failures.check(len(times) >= at_least, f"{what}: {len(times)} frames drawn (at least {at_least})"):
        return
    size = driver.execute_script("return [window.innerWidth, window.innerHeight]")
    # The first frame holds the key that started it; the last the end.
    work = driver.execute_script("return window.raumWork")[1:-1] or [0]
    median, p95, longest = spread(work)
    print(f"      {what} at {size[0]} × {size[1]}: the page's work for it in median {median:.1f} ms, "
          f"95 % within {p95:.1f} ms, longest {longest:.1f} ms (budget 16 ms)"
          + ("" if p95 <= 16 else " — OVER BUDGET"), flush=True)
    median, p95, longest = spread(times)
    print(f"      of that, in the animation-frame callbacks in median {median:.2f} ms, 95 % within {p95:.2f} ms", flush=True)
    starts = driver.execute_script("return window.raumTimes")
    gaps = [b - a for a, b in zip(starts, starts[1:])]
    if gaps:
        median, p95, longest = spread(gaps)
        print(f"      {what}: one frame after the other in median {median:.1f} ms, 95 % within "
              f"{p95:.1f} ms ({1000 / median:.0f} frames a second)", flush=True)


# What this browser on this machine makes of a page that does nothing but
# put one picture on a WebGL canvas of the page's size each frame, as Qt's
# compositor does: the frames a second the page above can reach at most.
BARE_PAGE = """data:text/html,<body style='margin:0'><canvas id=c></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth; c.height = innerHeight;
const gl = c.getContext('webgl');
const shader = (kind, text) => { const s = gl.createShader(kind); gl.shaderSource(s, text); gl.compileShader(s); return s; };
const program = gl.createProgram();
gl.attachShader(program, shader(gl.VERTEX_SHADER,
    'attribute vec2 p; varying vec2 u; void main() { u = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }'));
gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    'precision mediump float; varying vec2 u; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, u); }'));
gl.linkProgram(program); gl.useProgram(program);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, c.width, c.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
for (const [name, value] of [[gl.TEXTURE_MIN_FILTER, gl.NEAREST], [gl.TEXTURE_MAG_FILTER, gl.NEAREST],
                             [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]])
    gl.texParameteri(gl.TEXTURE_2D, name, value);
const picture = new Uint8Array(600 * 600 * 4);
window.frames = [];
const frame = time => {
    picture.fill(window.frames.length & 255);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 600, 600, gl.RGBA, gl.UNSIGNED_BYTE, picture);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    window.frames.push(time);
    if (window.frames.length < 120) requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
</script></body>"""


def bare_page_frames(driver):
    driver.get(BARE_PAGE.replace("\n", " "))
    times = wait_until(lambda: driver.execute_script("return window.frames.length >= 120 && window.frames"),
                       limit=20, pause=0.1)
    if times:
        median, p95, _ = spread([b - a for a, b in zip(times, times[1:])])
        print(f"      for comparison, a bare page that puts a 600 × 600 picture on its canvas each frame: one frame "
              f"after the other in median {median:.1f} ms, 95 % within {p95:.1f} ms "
              f"({1000 / median:.0f} frames a second)", flush=True)


def ctrl_shift(driver, key):
    ActionChains(driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys(key) \
        .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()


def see_the_mathematics(driver, keyboard, failures, place, reference, with_fixed, work):
    """Fixelemente, the motion and the turned view in the browser."""
    x, y = place
    picture = lambda canvas: canvas[y:y + 600, x:x + 600]

    # Fixelemente zeigen (Strg+Umschalt+F): the composed map's fixed point
    # and eigen-directions over the picture, as on Linux.
    ctrl_shift(driver, "f")
    shown = settled(driver)
    Image.fromarray(shown).save(os.path.join(work, "browser-fixed.png"))
    # The legend's letters are rasterised by each build's own FreeType and
    # may differ in their edges; everything else is the Linux program's
    # pixel for pixel: the ring, the arrows, the lines, the legend's box.
    legend = (with_fixed != reference).any(axis=2)
    legend[120:, :] = False
    legend[:, 300:] = False
    ys, xs = numpy.nonzero(legend)
    letters = numpy.zeros(legend.shape, bool)
    if len(xs):
        letters[ys.min() + 2:ys.max() - 1, xs.min() + 30:xs.max() - 1] = True
    differing = (picture(shown) != with_fixed).any(axis=2)
    outside = int((differing & ~letters).sum())
    failures.check(outside == 0, f"Fixelemente: the picture is the Linux program's with them, pixel for pixel "
                                 f"but the legend's letters ({outside} of 360000 pixels differ elsewhere, "
                                 f"{int((differing & letters).sum())} in the letters)")
    ctrl_shift(driver, "f")
    failures.check((picture(settled(driver)) == reference).all(), "and hidden again, the picture alone")

    # Bewegung zeigen (Strg+Umschalt+B): the last map, the stretch, grows in
    # about two seconds from the figure before it to its image; a picture
    # taken on the way differs from both ends.
    driver.execute_script(FRAME_TIMER)
    ctrl_shift(driver, "b")
    # Looked at once, a few frames in: a screenshot of the page costs the
    # page frames, so the rest of the way is watched through the frame
    # timer alone, until no frame has come for half a second.
    moving = None
    if wait_until(lambda: driver.execute_script("return window.raumFrames.length") >= 6, limit=10, pause=0.02):
        now = canvas_pixels(driver)
        moving = None if (picture(now) == reference).all() else now
    if failures.check(moving is not None, "Bewegung: the figure moves"):
        Image.fromarray(moving).save(os.path.join(work, "browser-motion.png"))
    wait_until(lambda: driver.execute_script(
        "const s = window.raumStarts; return s.length > 0 && performance.now() - s[s.length - 1] > 500"),
        limit=20, pause=0.1)
    ended = settled(driver)
    frame_times(driver, "a frame of the motion", failures, at_least=30)
    failures.check((picture(ended) == reference).all(), "and it ends on the command's picture, pixel for pixel")

    # The presentation (F11) with its view turned by Strg+→ and Strg+↑, then
    # 0: the oblique view again, pixel for pixel.
    keyboard.keys(Keys.F11)
    oblique = settled(driver)
    driver.execute_script(FRAME_TIMER)
    for key in [Keys.ARROW_RIGHT] * 8 + [Keys.ARROW_UP] * 4:
        ActionChains(driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()
    turned = settled(driver)
    Image.fromarray(turned).save(os.path.join(work, "browser-turned.png"))
    frame_times(driver, "a frame of the turned view", failures, at_least=6)
    failures.check(turned.shape == oblique.shape and not (turned == oblique).all(),
                   "Präsentation: Strg+→ and Strg+↑ turn the view")
    keyboard.keys("0")
    back = settled(driver)
    failures.check(back.shape == oblique.shape and (back == oblique).all(),
                   "and 0 brings back the oblique view, pixel for pixel")
    keyboard.keys(Keys.ESCAPE)
    failures.check((picture(settled(driver)) == reference).all(), "Esc: the window with its picture again")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--linux", required=True, help="the Linux program")
    parser.add_argument("--lesson", required=True, help="the sample lesson, for the Linux program")
    parser.add_argument("--screenshot", help="where to keep the page after the lesson")
    args = parser.parse_args()
    failures = Failures()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    with zipfile.ZipFile(args.zip) as z:
        z.extractall(args.work)
    site = os.path.join(args.work, os.listdir(args.work)[0])

    reference_png = os.path.join(args.work, "linux.png")
    subprocess.run([os.path.join(os.path.dirname(__file__), "linux_picture.sh"), reference_png,
                    args.linux, args.lesson], check=True)
    reference = numpy.asarray(Image.open(reference_png).convert("RGB"))
    fixed_png = os.path.join(args.work, "linux-fixed.png")
    subprocess.run([os.path.join(os.path.dirname(__file__), "linux_picture.sh"), fixed_png,
                    args.linux, args.lesson, "ctrl+shift+f"], check=True)
    with_fixed = numpy.asarray(Image.open(fixed_png).convert("RGB"))

    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="chromium-", dir=args.work)
    driver = browser(profile, "de-DE")
    try:
        print(f"Chromium {driver.capabilities.get('browserVersion')}", flush=True)
        cold = first_picture(driver, url)
        failures.check(cold is not None, f"the program's window is drawn (first start: {cold or 0:.2f} s)")
        warm = first_picture(driver, url)
        if failures.check(warm is not None, f"and again from the browser's cache ({warm or 0:.2f} s)"):
            print(f"      first drawn picture from a warm cache: {warm:.2f} s (budget 3 s)"
                  + ("" if warm <= 3 else " — OVER BUDGET"))
        log = [entry["message"] for entry in driver.get_log("browser")] if hasattr(driver, "get_log") else []
        for line in log:
            print("      console: " + line[:200])
        settled(driver)
        driver.execute_script("document.getElementById('bild').focus()")

        # The sample lesson, as a student plays it by clicks and keys.
        keyboard = Player(driver)
        keyboard.submenu(8, 0)  # Musterfiguren › xy Pyramide
        keyboard.choose(1)      # Anfangswerte übernehmen
        keyboard.choose(2)      # aktuelle Punkte einzeichnen
        keyboard.choose(3)      # Randvektoren zeichnen
        keyboard.submenu(7, 2)  # Drehen › z-Achse (15°)
        keyboard.submenu(5, 4)  # Spiegeln › an der xy-Ebene
        keyboard.submenu(6, 0)  # Strecken › Zentrum Ursprung (1,75)
        canvas = settled(driver)
        Image.fromarray(canvas).save(os.path.join(args.work, "browser.png"))
        if args.screenshot:
            driver.save_screenshot(args.screenshot)
        place = find_picture(canvas, reference)
        if failures.check(place is not None, "the picture is in the canvas"):
            x, y = place
            shown = canvas[y:y + 600, x:x + 600]
            differing = int((shown != reference).any(axis=2).sum())
            failures.check(differing == 0, f"the picture is the Linux program's, pixel for pixel "
                                           f"({differing} of 360000 pixels differ)")
        else:
            x, y = 0, 0

        # A map command, timed from the key that runs it to its return
        # (the picture is drawn at the browser's next frame): Strecken ›
        # Zentrum Ursprung, undone each time with Strg+Z. The program takes
        # the key on the canvas; the page notes the time before (capturing)
        # and after it (bubbling).
        driver.execute_script("""
            window.raumTimes = [];
            window.addEventListener('keydown', e => {
                if (e.key === 'Enter') window.raumStart = performance.now(); }, true);
            window.addEventListener('keydown', e => {
                if (e.key === 'Enter' && window.raumStart !== undefined)
                    window.raumTimes.push(performance.now() - window.raumStart);
                window.raumStart = undefined; }, false);""")
        for _ in range(21):
            keyboard.submenu(6, 0)
            keyboard.undo()
        times = driver.execute_script("return window.raumTimes")
        if not failures.check(len(times) == 21, f"the map commands were timed ({len(times)} of 21)"):
            times = times or [float("nan")]
        median = statistics.median(times)
        print(f"      map command in the browser: median {median:.2f} ms of 21 (budget 1 ms)"
              + ("" if median <= 1 else " — OVER BUDGET"))
        after = settled(driver)
        if place:
            failures.check((after[y:y + 600, x:x + 600] == reference).all(),
                           "21 stretches undone: the picture is the lesson's again")

        if place:
            see_the_mathematics(driver, keyboard, failures, (x, y), reference, with_fixed, args.work)

        # A number with a point under German settings: refused, with the
        # message and the hint in German, read back from the screen.
        window_x, window_y = x - PICTURE_AT[0], y - PICTURE_AT[1]
        keyboard.click(window_x + FACTOR_BOX_CENTRE[0], window_y + FACTOR_BOX_CENTRE[1])
        ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("1.5").perform()
        keyboard.submenu(6, 0)
        message = settled(driver)
        Image.fromarray(message).save(os.path.join(args.work, "message.png"))
        # Tesseract reads small screen letters better at twice the size.
        big = Image.fromarray(message).resize((message.shape[1] * 2, message.shape[0] * 2), Image.LANCZOS)
        big.save(os.path.join(args.work, "message-2x.png"))
        text = subprocess.run(["tesseract", os.path.join(args.work, "message-2x.png"), "-", "-l", "deu"],
                              capture_output=True, text=True).stdout
        failures.check("Gleitkommawert" in text and "Komma" in text,
                       "the number 1.5 is refused with the German message: "
                       + " / ".join(line for line in text.splitlines() if "1.5" in line or "Komma" in line)[:160])
        keyboard.keys(Keys.ENTER)
        closed = settled(driver)
        if place:
            failures.check((closed[y:y + 600, x:x + 600] == reference).all(),
                           "and the picture stays as it was")
            # The window's keys work again at once, the box still holding
            # its text: the browser's Qt once left them to the closed dialog.
            ctrl_shift(driver, "f")
            failures.check(not (settled(driver)[y:y + 600, x:x + 600] == reference).all(),
                           "after the message, Strg+Umschalt+F shows the fixed elements")
            ctrl_shift(driver, "f")
            failures.check((settled(driver)[y:y + 600, x:x + 600] == reference).all(),
                           "and hides them again")

        bare_page_frames(driver)
    finally:
        driver.quit()
        server.shutdown()
    print(f"{failures.count} failed", flush=True)
    return 1 if failures.count else 0


if __name__ == "__main__":
    sys.exit(main())

"""The web build's figures, in headless chromium, each against a floor
measured in the same browser in the same run. Every page is served as a
static host serves it (web/serve.py: the compressed copies with their
Content-Encoding), with the browser's cache off, so every load fetches
everything. Floors:

- the project's floor page (floor_background_web): the background picture
  drawn by a bare program built with the game's toolchain;
- bench/fetch_floor.html: fetches the same files the game fetches before its
  title, as served, then draws one frame with plain WebGL;
- bench/sprites_floor.html: draws the background and 204 sprites with plain
  WebGL, one draw per sprite, every frame.

The browser is warmed first with an uncounted load of each page; then each
round loads every page under each network (localhost, and 10 and 1.5 Mbit/s
as DevTools emulates them), the order of the pages turned round every
round. Prints one "figure:" line each, as bench/measure.py does.

    web_measure.py SITE_FOLDER FLOOR_FOLDER DATA_FOLDER [ROUNDS [SECONDS]]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import functools
import math
import http.server
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "harness"))
sys.path.insert(0, os.path.join(here, "..", "web"))
import page  # noqa: E402
import serve  # noqa: E402

# What the game fetches before its title: everything but the music.
BEFORE_TITLE = ("zavrelle.js", "zavrelle.wasm", "zavrelle.data")
MUSIC = "backgroundmusic.mp3"
# Name, download in bits per second (None: no emulation), round trip in ms.
NETWORKS = (("localhost", None, 0), ("10mbit", 10e6, 20), ("1.5mbit", 1.5e6, 20))
SPRITE_PICTURES = ("background.png", "wbuggy0.png", "wbuggy1.png", "wbuggy2.png",
                   "desire1.png", "desire2.png", "blower.png")

# The pages whose way to the title is timed; the sprites floor is watched
# in play only.
PAGES = {
    "game": "index.html",
    "project_floor": "floor_background_web.html",
    "fetch_floor": "fetch_floor.html?files=" + ",".join(BEFORE_TITLE),
}


def site_folder(site, floor_site, data):
    """One folder that serves the game, the floors and the floors' pictures
    side by side, so that every page is fetched from the same server."""
    folder = tempfile.mkdtemp(suffix=".web-bench")
    for source in (site, floor_site):
        for name in os.listdir(source):
            if not os.path.exists(os.path.join(folder, name)):
                os.symlink(os.path.join(os.path.abspath(source), name), os.path.join(folder, name))
    # The project's floor is served as the game is, compressed.
    for name in os.listdir(floor_site):
        if name.endswith((".js", ".wasm", ".data")):
            subprocess.run(["brotli", "--best", "--keep", "--output=" + os.path.join(folder, name + ".br"),
                            os.path.join(floor_site, name)], check=True)
    for name in ("fetch_floor.html", "sprites_floor.html"):
        os.symlink(os.path.join(here, name), os.path.join(folder, name))
    os.mkdir(os.path.join(folder, "bench-images"))
    for name in SPRITE_PICTURES:
        os.symlink(os.path.join(os.path.abspath(data), "images", name),
                   os.path.join(folder, "bench-images", name))
    return folder


def start_server(folder):
    handler = functools.partial(serve.Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def network(driver, bits, round_trip):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    if bits is None:
        conditions = {"offline": False, "latency": 0, "downloadThroughput": -1,
                      "uploadThroughput": -1}
    else:
        conditions = {"offline": False, "latency": round_trip,
                      "downloadThroughput": bits / 8, "uploadThroughput": bits / 8}
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", conditions)


def main_thread_ms(driver):
    metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration") * 1000


def first_frame(driver, server, name, limit=300):
    """The page, and the milliseconds from navigation to its first frame drawn."""
    shown = page.Page(driver, page.address(server, name))
    driver.execute_cdp_cmd("Performance.enable", {})

    def drawn():
        ms = shown.js("return window.__probe.firstFrame")
        return ms is not None, ms

    return shown, page.poll(limit, "the first frame of " + name, drawn)


def transferred(shown, until=None):
    """Bytes the page fetched, as they came over the wire, headers and all;
    only what had fully arrived by until (page ms), if given."""
    return shown.js("""
        var until = arguments[0];
        return performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
            .filter(function (e) { return until === null || e.responseEnd <= until; })
            .reduce(function (sum, e) { return sum + e.transferSize; }, 0);""", until)


def fetched(shown, name):
    return shown.js("""var name = "/" + arguments[0];
        return performance.getEntriesByType("resource")
            .some(function (e) { return e.name.endsWith(name) && e.responseEnd > 0; });""", name)


def watch(driver, shown, seconds):
    """(frames per second, main-thread ms per frame, main-thread share of a
    core) over seconds of the page as it is."""
    busy, frames, began = main_thread_ms(driver), shown.frames(), time.monotonic()
    page.poll(seconds + 30, "time to pass", lambda: (time.monotonic() - began >= seconds, ""))
    spent, drawn = main_thread_ms(driver) - busy, shown.frames() - frames
    wall = time.monotonic() - began
    return drawn / wall, spent / max(drawn, 1), spent / 1000 / wall


def game_at_its_size(driver, server):
    """A window that leaves the game's canvas its own 1024x768 CSS pixels,
    with the page's bar below, as the web tests open it: the pictures on it
    are then compared pixel for pixel."""
    size = {"width": 1024, "height": 1000, "deviceScaleFactor": 1, "mobile": False}
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", size)
    shown, _ = first_frame(driver, server, PAGES["game"])
    bar = shown.js("var bar = document.getElementById('bar'); return bar ? bar.getBoundingClientRect().height : 0")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", dict(size, height=768 + math.ceil(bar)))


def figure(name, value, unit, floor, floor_name):
    ratio = f"{value / floor:.2f}" if floor else "inf"
    print(f"figure: {name} value {value:.3f} {unit} floor {floor:.3f} ratio {ratio} ({floor_name})")


def main():
    site, floor_site, data = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 5
    folder = site_folder(site, floor_site, data)
    server = start_server(folder)
    starts = {(net, name): [] for net, _, _ in NETWORKS for name in PAGES}
    before_title, in_all = [], []
    play = {"game": [], "sprites_floor": []}
    title = {"game": [], "project_floor": []}
    driver = page.chromium()
    try:
        network(driver, None, 0)
        # Warm: the browser's own start-up and first compile are nobody's.
        for name in list(PAGES.values()) + ["sprites_floor.html"]:
            first_frame(driver, server, name)
        game_at_its_size(driver, server)
        for round_number in range(rounds):
            names = list(PAGES) if round_number % 2 == 0 else list(reversed(PAGES))
            for net, bits, round_trip in NETWORKS:
                network(driver, bits, round_trip)
                for name in names:
                    shown, ms = first_frame(driver, server, PAGES[name])
                    starts[(net, name)].append(ms)
                    if net == "localhost" and name == "game":
                        before_title.append(transferred(shown, ms))
                        # A page that has its music in its data file has
                        # fetched everything by its title.
                        if os.path.exists(os.path.join(site, MUSIC)):
                            page.poll(60, "the music", lambda: (fetched(shown, MUSIC), "not yet"))
                        in_all.append(transferred(shown))
                        # The title with its music in: what a player waiting
                        # to click costs.
                        title["game"].append(watch(driver, shown, seconds)[2])
                        shown.start_play(data)
                        watch(driver, shown, 1)
                        play["game"].append(watch(driver, shown, seconds))
                    if net == "localhost" and name == "project_floor":
                        title["project_floor"].append(watch(driver, shown, seconds)[2])
            network(driver, None, 0)
            sprites, _ = first_frame(driver, server, "sprites_floor.html")
            watch(driver, sprites, 1)
            play["sprites_floor"].append(watch(driver, sprites, seconds))
            print(f"round {round_number + 1}: title at localhost {starts[('localhost', 'game')][-1]:.0f} ms,"
                  f" at 1.5 Mbit/s {starts[('1.5mbit', 'game')][-1]:.0f} ms;"
                  f" play {play['game'][-1][0]:.1f} fps against {play['sprites_floor'][-1][0]:.1f}",
                  file=sys.stderr)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(folder)

    median = statistics.median
    figure("web_bytes_before_title", median(before_title) / 1e6, "MB", 2.5, "goal")
    figure("web_bytes_in_all", median(in_all) / 1e6, "MB", 3.5, "goal")
    for net, _, _ in NETWORKS:
        game = median(starts[(net, "game")])
        for name in ("project_floor", "fetch_floor"):
            figure(f"web_navigation_to_title_{net}", game, "ms", median(starts[(net, name)]), name)
    game_play, floor_play = play["game"], play["sprites_floor"]
    figure("web_play_frames_per_second", median(p[0] for p in game_play), "fps",
           median(p[0] for p in floor_play), "sprites_floor")
    figure("web_main_thread_ms_per_play_frame", median(p[1] for p in game_play), "ms",
           median(p[1] for p in floor_play), "sprites_floor")
    figure("web_title_main_thread_share", median(title["game"]), "cores",
           median(title["project_floor"]), "project_floor drawing all the while")
    for name in BEFORE_TITLE + (MUSIC,):
        path = os.path.join(site, name)
        if os.path.exists(path):
            sizes = [f"{os.path.getsize(path)} bytes"]
            sizes += [f"{suffix[1:]} {os.path.getsize(path + suffix)} bytes"
                      for suffix in (".br", ".gz") if os.path.exists(path + suffix)]
            print(f"size: {name} " + ", ".join(sizes))


if __name__ == "__main__":
    main()

"""The game's maths in the browser: tests/harness/math_digest, built as the
page is built, run in headless chromium, gives the digest the unit tests hold
from Linux (tests/PortableMathDigest.h), so the page computes the same world.
The program says its one line on the console of its page.

    portable_math_test.py PAGE   (math_digest.html, beside its .js and .wasm)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
import page  # noqa: E402
from page import LIMITS, Failure, poll  # noqa: E402

PAGE = sys.argv[1]
SAID = "math_digest: "
SAME = "the same as Linux's"


def test_digest(driver, server):
    driver.get(page.address(server, os.path.basename(PAGE)))
    seen = []

    def said():
        seen.extend(entry["message"] for entry in driver.get_log("browser"))
        lines = [m[m.index(SAID):].rstrip('"') for m in seen if SAID in m]
        return bool(lines), lines[0] if lines else " | ".join(seen[-3:]) or "nothing"

    line = poll(LIMITS["SCREEN_WAIT"], "the page to say the maths' digest", said)
    if SAME not in line:
        raise Failure("in the browser %s" % line)
    errors = driver.execute_script("return window.__probe.errors")
    if errors:
        raise Failure("the console: %s" % " | ".join(errors[:5]))
    return line


def main():
    server = page.serve(os.path.dirname(os.path.abspath(PAGE)))
    status = page.run_cases([("the maths' digest", lambda d: test_digest(d, server))])
    server.shutdown()
    return status


if __name__ == "__main__":
    sys.exit(main())

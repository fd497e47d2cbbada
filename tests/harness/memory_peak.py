#!/usr/bin/env python3
"""Runs a command, such as the game, and writes its peak resident and virtual
sizes in kB to PEAK_FILE once it has ended; exits as the command did.
Standard library only.

    memory_peak.py PEAK_FILE COMMAND...
"""
import os
import resource
import signal
import subprocess
import sys


def virtual_peak(pid):
    """The child's peak virtual size in kB, which counts an allocation that
    was never touched; nothing once it has ended, nor before it has become
    the command (until then it is a copy of this wrapper)."""
    try:
        if os.readlink("/proc/%d/exe" % pid) == os.readlink("/proc/self/exe"):
            return 0
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmPeak:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(peak_file, command):
    child = subprocess.Popen(command)
    # Whoever ends this wrapper ends the game.
    for sig in (signal.SIGTERM, signal.SIGINT):
        signal.signal(sig, lambda number, frame: child.send_signal(number))
    peak = 0
    while True:
        try:
            status = child.wait(timeout=0.05)
            break
        except subprocess.TimeoutExpired:
            peak = max(peak, virtual_peak(child.pid))
    resident = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    with open(peak_file, "w") as f:
        f.write("%d %d\n" % (resident, peak))
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    run(sys.argv[1], sys.argv[2:])

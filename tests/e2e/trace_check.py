#!/usr/bin/env python3
"""Reads an strace -f log of the game and prints one line for each thing it
must not do: open a network socket, write, make or remove a file of its own,
or put anything else in place of its standard error.

    trace_check.py TRACE

The GL driver's shader cache and the device files are the system's, not the
game's; processes that the libraries start (D-Bus looks for its daemon so)
may set up their own standard streams.
"""
import re
import sys

LOCAL_FAMILIES = ("AF_UNIX", "AF_LOCAL", "AF_NETLINK")
NOT_OURS = ("/dev/", "/proc/", "/sys/")
WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")
CHANGES = ("creat", "mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink", "unlinkat",
           "link", "linkat", "symlink", "symlinkat", "truncate")


def ours(path):
    return not path.startswith(NOT_OURS) and "/mesa_shader_cache" not in path


def main(trace):
    call = re.compile(r"^(\d+)\s+(\w+)\((.*)")
    first_pid, children, faults = None, set(), []
    with open(trace) as f:
        for line in f:
            m = call.match(line)
            if not m:
                continue
            pid, name, rest = m.groups()
            first_pid = first_pid or pid
            if name in ("clone", "clone3", "fork", "vfork") and "CLONE_THREAD" not in rest:
                child = re.search(r"= (\d+)\s*$", rest)
                if child:
                    children.add(child.group(1))
            paths = re.findall(r'"([^"]*)"', rest)
            if name == "socket" and not rest.startswith(LOCAL_FAMILIES):
                faults.append("a network socket: " + line.strip())
            elif name in ("open", "openat") and any(flag in rest for flag in WRITE_FLAGS):
                if paths and ours(paths[0]):
                    faults.append("a file opened to write: " + line.strip())
            elif name in CHANGES and any(ours(p) for p in paths):
                faults.append("a file changed: " + line.strip())
            elif name in ("dup2", "dup3") and pid not in children:
                target = re.match(r"\s*\d+,\s*(\d+)", rest)
                if target and target.group(1) == "2":
                    faults.append("standard error replaced: " + line.strip())
    for fault in faults:
        print(fault)
    if first_pid is None:
        print("an empty trace")


if __name__ == "__main__":
    main(sys.argv[1])

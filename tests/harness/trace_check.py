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


def calls(lines):
    """Each system call of the trace as (pid, name, arguments and result),
    a call that other threads interrupted put together again."""
    call = re.compile(r"^(\d+)\s+(\w+)\((.*)")
    resumed = re.compile(r"^(\d+)\s+<\.\.\. (\w+) resumed>(.*)")
    unfinished = {}
    for line in lines:
        m = call.match(line)
        if m:
            pid, name, rest = m.groups()
            if rest.endswith("<unfinished ...>"):
                unfinished[(pid, name)] = rest[: -len("<unfinished ...>")]
                continue
            yield pid, name, rest
            continue
        m = resumed.match(line)
        if m:
            pid, name, rest = m.groups()
            yield pid, name, unfinished.pop((pid, name), "") + rest


def main(trace):
    first_pid, children, faults, replaced = None, set(), [], []
    with open(trace) as f:
        for pid, name, rest in calls(line.rstrip("\n") for line in f):
            line = f"{pid} {name}({rest}"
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
            elif name in ("dup2", "dup3"):
                target = re.match(r"\s*\d+,\s*(\d+)", rest)
                if target and target.group(1) == "2":
                    replaced.append((pid, line))
    # A child may run before the trace shows the call that made it.
    faults += ["standard error replaced: " + line for pid, line in replaced if pid not in children]
    for fault in faults:
        print(fault)
    if first_pid is None:
        print("an empty trace")


if __name__ == "__main__":
    main(sys.argv[1])

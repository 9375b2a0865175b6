#!/usr/bin/env python3
"""Terminal-level figures of the built program, measured in a pseudo-terminal.

The program runs on the child side of a pty (TERM=xterm-256color, 80 x 25),
in a copy of the build's run directory; this script is its terminal: it types
the keys and reads every byte the program writes. It measures

  * start-up: the time from exec to the first byte of output and to the title
    screen's frame (known by its text), and, with a Space typed ahead once the
    tty's echo is off, from exec to the menu's frame; median and worst;
  * key latency: the time from writing a key to the first byte of its answer,
    after the output has been silent for a while (so that nothing still
    trailing from an earlier frame is taken for the answer), for a menu move
    after 2 s idle, opening the search form, a page of the star list, a
    search on the shipped catalogue and on 65,535 stars, and a lone Esc; each
    key is typed first, after the same silence, to echo_floor, a raw-mode
    program that writes every byte straight back: the floor that the tty,
    the scheduler and this script cost; median and worst, and Tarel/floor;
  * the CPU share and the wake-ups of the process while it waits on each
    screen: CPU time from /proc/<pid>/schedstat (nanoseconds, not the 10 ms
    clock ticks of /proc/<pid>/stat), wake-ups as voluntary context switches;
    and the same over the title screen's three seconds;
  * the bytes written for one frame: a menu highlight move, a focus move on
    the search form, a page of the star list and of the result list, and
    whole screens for comparison;
  * the peak resident memory (ru_maxrss from wait4) of a run that pages the
    star list, runs a search, pages its results and ends through the exit
    dialog, and of the largest search: 65,535 stars found and sorted, in a
    catalogue made of copies of the first star that the default search found.
    The program runs under bench's peak_memory wrapper for this: its
    own ru_maxrss would include this Python process, whose image the fork
    copied and the exec replaced.

  bench/pty_bench.py [--tarel PATH] [--run-dir DIR] [--peak-memory PATH]
                     [--echo-floor PATH] [--idle-seconds N] [--starts N]
                     [--samples N] [--parts LIST] [--json FILE]
                     [--search-json FILE]

The defaults take everything from build/default; --peak-memory and
--echo-floor default to the bench programs beside the program's build, so
that another build of the program (--tarel) can be measured with these.
--parts picks some of starts, title, session, largest, latency (all by
default).

--search-json takes the JSON output of search_bench and adds its figures to
the table. The exit status is 1 when a figure misses its target.
"""

import argparse
import fcntl
import json
import os
import re
import pty
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

UP, DOWN, RIGHT = b"\x1b[A", b"\x1b[B", b"\x1b[C"
ENTER, ESC, SPACE = b"\r", b"\x1b", b" "

TITLE_TEXTS = ("Alkor", "Tarel")  # row 12 and row 21 of the title screen, in drawing order
MENU_TEXT = "Koniec"
LIST_TEXT = "Znaleziono 605 gwiazd"
FORM_TEXT = "Aktualnie widoczne"
RESULT_TEXT = "Strona 1 z "
LARGE_RESULT_TEXT = "Znaleziono 65535"
SETTINGS_TEXT = "Esc - wyjście"
INFO_TEXT = "Info"
DIALOG_TEXT = "Czy na pewno"

IDLE_TARGET_PERCENT = 0.2
IDLE_TARGET_WAKEUPS = 0
MOVE_TARGET_BYTES = 200
START_TARGET_MS = 30.0
RSS_TARGET_KIB = 8 * 1024
KEY_TARGET_MS = 2.0
KEY_TARGET_RATIO = 10.0
LONE_ESC_TARGET_MS = 30.0
LARGE_SEARCH_TARGET_MS = 100.0

# Silence before a timed key: longer than any gap inside one answer of the
# program, so that every byte after the key belongs to the key's answer.
QUIET_BEFORE_KEY = 0.3
# Silence that ends an answer.
QUIET_AFTER_ANSWER = 0.3


class Program:
    """A program on the child side of a fresh pty.

    The child turns the tty's echo off, reads the clock and tells it through a
    pipe just before it calls exec: exec_at is that moment. A key given as
    first_input is typed only after that, so the tty never echoes it as if it
    were the program's first output."""

    def __init__(self, argv, cwd, first_input=b""):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/"),
            "TERM": "xterm-256color",
            "LANG": "C.UTF-8",
        }
        exec_read, exec_write = os.pipe()  # both close on exec
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.close(exec_read)
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
                modes = termios.tcgetattr(0)
                modes[3] &= ~termios.ECHO
                termios.tcsetattr(0, termios.TCSANOW, modes)
                os.chdir(cwd)
                os.write(exec_write, struct.pack("<q", time.monotonic_ns()))
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        os.close(exec_write)
        stamp = b""
        while len(stamp) < 8:
            part = os.read(exec_read, 8 - len(stamp))
            if not part:
                raise RuntimeError(f"the child never reached exec of {argv[0]}")
            stamp += part
        os.close(exec_read)
        self.exec_at = struct.unpack("<q", stamp)[0] / 1e9
        self.pid, self.fd = pid, fd
        if first_input:
            os.write(fd, first_input)
        self.out = bytearray()
        self.first_byte_at = None
        self.last_byte_at = None
        self.status = None
        self.rusage = None

    def read(self, timeout):
        """Reads what is there within the timeout; False at end of output."""
        ready, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        if not ready:
            return True
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:
            return False
        if not chunk:
            return False
        self.last_byte_at = time.monotonic()
        if self.first_byte_at is None:
            self.first_byte_at = self.last_byte_at
        self.out += chunk
        return True

    def wait_for(self, text, since=0, timeout=10.0):
        """Reads until the UTF-8 text appears after offset since; its time."""
        needle = text.encode()
        deadline = time.monotonic() + timeout
        while self.out.find(needle, since) < 0:
            if time.monotonic() > deadline or not self.read(deadline - time.monotonic()):
                tail = bytes(self.out[since:])[-400:]
                raise RuntimeError(f"no {text!r} on the screen; last output {tail!r}")
        return self.last_byte_at

    def wait_quiet(self, quiet=QUIET_AFTER_ANSWER, timeout=30.0):
        """Reads until nothing has come for quiet seconds."""
        deadline = time.monotonic() + timeout
        last = time.monotonic()
        while time.monotonic() < deadline:
            left = quiet - (time.monotonic() - last)
            if left <= 0:
                return
            before = len(self.out)
            if not self.read(left):
                return
            if len(self.out) != before:
                last = time.monotonic()
        raise RuntimeError("the program kept writing")

    def key(self, data):
        os.write(self.fd, data)

    def frame(self, data, text=None, quiet=QUIET_AFTER_ANSWER):
        """Types the key, waits for its frame; the bytes it wrote."""
        before = len(self.out)
        self.key(data)
        if text:
            self.wait_for(text, before)
        self.wait_quiet(quiet)
        return len(self.out) - before

    def program_pid(self):
        """The program's pid: the child's own, or under a wrapper its child's."""
        if not hasattr(self, "_program_pid"):
            self._program_pid = self.pid
            try:
                with open(f"/proc/{self.pid}/task/{self.pid}/children") as f:
                    children = f.read().split()
                if children:
                    self._program_pid = int(children[0])
            except OSError:
                pass
        return self._program_pid

    def peak_rss_kib(self):
        with open(f"/proc/{self.program_pid()}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def cpu_ns_and_wakeups(self):
        ns = wakes = 0
        pid = self.program_pid()
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                ns += int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        wakes += int(line.split()[1])
        return ns, wakes

    def run_and_wait_ns(self):
        """Time on a CPU and time spent waiting in a run queue for one."""
        run = wait = 0
        pid = self.program_pid()
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                fields = f.read().split()
                run += int(fields[0])
                wait += int(fields[1])
        return run, wait

    def idle(self, seconds, settle=2.0):
        """CPU share (% of one core) and wake-ups over the window, after a
        settling time; any output in the window counts against it."""
        self.wait_quiet()
        end = time.monotonic() + settle
        while time.monotonic() < end:
            self.read(end - time.monotonic())
        before = len(self.out)
        ns0, wakes0 = self.cpu_ns_and_wakeups()
        t0 = time.monotonic()
        end = t0 + seconds
        while time.monotonic() < end:
            self.read(end - time.monotonic())
        ns1, wakes1 = self.cpu_ns_and_wakeups()
        elapsed = time.monotonic() - t0
        return {
            "cpu_percent": 100.0 * (ns1 - ns0) / 1e9 / elapsed,
            "wakeups": wakes1 - wakes0,
            "wakeups_per_s": (wakes1 - wakes0) / elapsed,
            "bytes_written": len(self.out) - before,
            "seconds": elapsed,
        }

    def finish(self, timeout=10.0):
        """Waits for the program to end; its exit status."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.read(0.05):
                break
            pid, status, rusage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self._ended(status, rusage)
                return self.status
        pid, status, rusage = os.wait4(self.pid, 0)
        self._ended(status, rusage)
        return self.status

    def _ended(self, status, rusage):
        self.status = os.waitstatus_to_exitcode(status)
        self.rusage = rusage
        os.close(self.fd)

    def kill(self):
        if self.status is None:
            try:
                os.kill(self.program_pid(), signal.SIGTERM)
                self.finish(timeout=5.0)
            except (OSError, ChildProcessError):
                pass


def settle_together(programs, quiet, timeout=30.0):
    """Reads from all the programs until none has written for quiet seconds."""
    deadline = time.monotonic() + timeout
    last = time.monotonic()
    while True:
        now = time.monotonic()
        if now > deadline:
            raise RuntimeError("the programs kept writing")
        left = quiet - (now - last)
        if left <= 0:
            return
        ready, _, _ = select.select([p.fd for p in programs], [], [], left)
        for p in programs:
            if p.fd in ready:
                before = len(p.out)
                if not p.read(0) or len(p.out) == before:
                    raise RuntimeError("a program ended while its keys were timed")
                last = time.monotonic()


def time_answer(p, key, timeout=10.0):
    """Types the key to a program that has been silent, and returns the time
    to the first byte of its answer, in milliseconds, and the answer's offset
    in the output."""
    before = len(p.out)
    t0 = time.perf_counter_ns()
    os.write(p.fd, key)
    ready, _, _ = select.select([p.fd], [], [], timeout)
    t1 = time.perf_counter_ns()
    if not ready:
        raise RuntimeError(f"no answer to {key!r} within {timeout} s")
    p.read(0)
    return (t1 - t0) / 1e6, before


def fresh_run_dir(run_dir):
    work = tempfile.mkdtemp(prefix="tarel-pty-bench-")
    for name in ("doubles.dat", "settings.cfg"):
        shutil.copy(os.path.join(run_dir, name), work)
    return work


def past_title(p):
    """Waits for the title screen, ends it with Space and waits for the menu."""
    for text in TITLE_TEXTS:
        p.wait_for(text)
    p.wait_quiet()
    p.frame(SPACE, MENU_TEXT)


def measure_starts(tarel, run_dir, starts):
    """Exec to the first byte and to the title's frame with no key typed; exec
    to the menu's frame with a Space typed ahead, which ends the title at its
    first look at the keyboard."""
    first_byte, title, menu = [], [], []
    for _ in range(starts):
        work = fresh_run_dir(run_dir)
        p = Program([tarel], work)
        try:
            for text in TITLE_TEXTS:
                at = p.wait_for(text)
            if not p.out.startswith(b"\x1b"):
                raise RuntimeError(f"the first output is not the program's: {bytes(p.out[:40])!r}")
            first_byte.append(1000 * (p.first_byte_at - p.exec_at))
            title.append(1000 * (at - p.exec_at))
        finally:
            p.kill()
            shutil.rmtree(work, ignore_errors=True)
        work = fresh_run_dir(run_dir)
        p = Program([tarel], work, first_input=SPACE)
        try:
            at = p.wait_for(MENU_TEXT)
            menu.append(1000 * (at - p.exec_at))
        finally:
            p.kill()
            shutil.rmtree(work, ignore_errors=True)
    return {"first_byte_ms": first_byte, "title_ms": title, "menu_ms": menu}


def measure_title(tarel, run_dir):
    """CPU and wake-ups while the title screen waits out its three seconds:
    from its frame to the menu's first byte, no key typed."""
    work = fresh_run_dir(run_dir)
    p = Program([tarel], work)
    try:
        for text in TITLE_TEXTS:
            shown = p.wait_for(text)
        ns0, wakes0 = p.cpu_ns_and_wakeups()
        before = len(p.out)
        menu_at = p.wait_for(MENU_TEXT, before, timeout=10.0)
        ns1, wakes1 = p.cpu_ns_and_wakeups()
        seconds = menu_at - shown
        return {
            "cpu_percent": 100.0 * (ns1 - ns0) / 1e9 / seconds,
            "wakeups": wakes1 - wakes0,
            "wakeups_per_s": (wakes1 - wakes0) / seconds,
            "seconds": seconds,
        }
    finally:
        p.kill()
        shutil.rmtree(work, ignore_errors=True)


def measure_session(tarel, run_dir, idle_seconds, peak_memory):
    """One run through every screen; idle figures, frame bytes, peak memory."""
    work = fresh_run_dir(run_dir)
    report = os.path.join(work, "peak-memory.txt")
    p = Program([peak_memory, report, tarel], work)
    idle, frames = {}, {}
    try:
        for text in TITLE_TEXTS:
            p.wait_for(text)
        p.wait_quiet()
        frames["title_screen"] = len(p.out)
        frames["menu_screen"] = p.frame(SPACE, MENU_TEXT)
        idle["main_menu"] = p.idle(idle_seconds)
        frames["menu_move"] = p.frame(DOWN)
        p.frame(UP)

        frames["list_screen"] = p.frame(ENTER, LIST_TEXT)  # item 1: the star list
        idle["star_list"] = p.idle(idle_seconds)
        frames["list_page"] = p.frame(DOWN)
        p.frame(ESC, MENU_TEXT)

        p.frame(DOWN)
        frames["form_screen"] = p.frame(ENTER, FORM_TEXT)  # item 2: the search form
        idle["search_form"] = p.idle(idle_seconds)
        frames["form_focus_move"] = p.frame(RIGHT)
        for k in (RIGHT, DOWN, DOWN, DOWN):  # to "Wyszukaj"
            p.frame(k)
        before = len(p.out)
        frames["result_screen"] = p.frame(ENTER, RESULT_TEXT)
        first_hd = first_hd_number(bytes(p.out[before:]))
        idle["result_list"] = p.idle(idle_seconds)
        frames["result_page"] = p.frame(DOWN)
        p.frame(ESC, MENU_TEXT)

        for k in (DOWN, DOWN):
            p.frame(k)
        p.frame(ENTER, SETTINGS_TEXT)  # item 3: the settings
        idle["settings"] = p.idle(idle_seconds)
        p.frame(ESC, MENU_TEXT)

        for k in (DOWN, DOWN, DOWN):
            p.frame(k)
        p.frame(ENTER, INFO_TEXT)  # item 4: the information screen
        idle["info"] = p.idle(idle_seconds)
        p.frame(SPACE, MENU_TEXT)

        for k in (DOWN, DOWN, DOWN, DOWN):
            p.frame(k)
        p.frame(ENTER, DIALOG_TEXT)  # item 5: the exit dialog
        idle["exit_dialog"] = p.idle(idle_seconds)
        hwm_kib = p.peak_rss_kib()
        p.key(ENTER)  # "[TAK]"
        status = p.finish()
        if status != 0:
            raise RuntimeError(f"the program ended with status {status}")
        with open(report) as f:
            maxrss_kib = int(f.read().split()[0])
        return {"idle": idle, "frames": frames, "maxrss_kib": maxrss_kib, "vmhwm_at_exit_dialog_kib": hwm_kib,
                "first_result_hd": first_hd}
    finally:
        p.kill()
        shutil.rmtree(work, ignore_errors=True)


def first_hd_number(output):
    """The HD number of the first star on a result page as drawn."""
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b" ", output).decode("utf-8", "replace")
    found = re.search(r"│[^│]*│\s*(\d+)\s", text)
    return int(found.group(1)) if found else None


def large_run_dir(run_dir, hd):
    """A run directory whose catalogue holds 65,535 copies of the star HD hd,
    one that the default search selects, so that every star of it is kept
    and sorted."""
    with open(os.path.join(run_dir, "doubles.dat"), "rb") as f:
        data = f.read()
    record = next((data[k : k + 42] for k in range(42, len(data) - 41, 42)
                   if struct.unpack("<i", data[k + 9 : k + 13])[0] == hd), None)
    if record is None:
        raise RuntimeError(f"no star HD {hd} in the catalogue")
    work = fresh_run_dir(run_dir)
    header = bytearray(42)
    header[9:13] = struct.pack("<i", 65535)
    with open(os.path.join(work, "doubles.dat"), "wb") as f:
        f.write(bytes(header) + record * 65535)
    return work


# From the menu with item 1 highlighted to "Wyszukaj" on the search form.
TO_SEARCH_BUTTON = ((DOWN, None), (ENTER, FORM_TEXT), (RIGHT, None), (RIGHT, None), (DOWN, None), (DOWN, None),
                    (DOWN, None))


def measure_largest_search(tarel, run_dir, hd, peak_memory):
    """Peak memory of the largest search."""
    work = large_run_dir(run_dir, hd)
    report = os.path.join(work, "peak-memory.txt")
    p = Program([peak_memory, report, tarel], work)
    try:
        past_title(p)
        for k, text in TO_SEARCH_BUTTON:
            p.frame(k, text)
        before = len(p.out)
        p.key(ENTER)
        p.wait_for(LARGE_RESULT_TEXT, before, timeout=60)
        p.wait_quiet()
        p.frame(ESC, MENU_TEXT)
        for k in (DOWN, DOWN, DOWN, DOWN):
            p.frame(k)
        p.frame(ENTER, DIALOG_TEXT)
        hwm_kib = p.peak_rss_kib()
        p.key(ENTER)
        if p.finish() != 0:
            raise RuntimeError(f"the program ended with status {p.status}")
        with open(report) as f:
            maxrss_kib = int(f.read().split()[0])
        return {"maxrss_kib": maxrss_kib, "vmhwm_at_exit_dialog_kib": hwm_kib}
    finally:
        p.kill()
        shutil.rmtree(work, ignore_errors=True)


class KeyCase:
    """One timed key: the screen it is typed on, the key (by sample number),
    the silence before it, what its answer must hold, and the keys that bring
    the program back to the same screen for the next sample."""

    def __init__(self, name, label, keys, quiet=QUIET_BEFORE_KEY, answer_text=None, answer_bytes=1,
                 setup=(), back=(), large=False, target="key"):
        self.name, self.label, self.keys, self.quiet = name, label, keys, quiet
        self.answer_text, self.answer_bytes = answer_text, answer_bytes
        self.setup, self.back, self.large, self.target = setup, back, large, target


KEY_CASES = (
    # Down and Up in turn: the highlight moves between items 1 and 2.
    KeyCase("menu_move", "menu move (Down/Up) after 2 s idle", (DOWN, UP), quiet=2.0, answer_bytes=20),
    KeyCase("form_open", "open the search form (Enter on item 2)", (ENTER,), answer_text=FORM_TEXT,
            setup=((DOWN, None),), back=((ESC, MENU_TEXT), (DOWN, None))),
    # Down and Up in turn: pages 2 and 1; a page is several KiB, a smaller
    # answer is no page.
    KeyCase("list_page", "star list page (Down/Up)", (DOWN, UP), answer_bytes=2000,
            setup=((ENTER, LIST_TEXT),), back=()),
    KeyCase("search_605", "search, shipped catalogue (Enter on Wyszukaj)", (ENTER,), answer_text=RESULT_TEXT,
            setup=TO_SEARCH_BUTTON, back=((ESC, MENU_TEXT),) + TO_SEARCH_BUTTON),
    KeyCase("search_65535", "search, 65,535 stars found and sorted", (ENTER,), answer_text=LARGE_RESULT_TEXT,
            setup=TO_SEARCH_BUTTON, back=((ESC, MENU_TEXT),) + TO_SEARCH_BUTTON, large=True, target="large"),
    # The answer waits for the parser's lone-Esc timeout.
    KeyCase("lone_esc", "lone Esc (star list to menu)", (ESC,), answer_text=MENU_TEXT,
            setup=((ENTER, LIST_TEXT),), back=((ENTER, LIST_TEXT),), target="esc"),
)


def walk(p, steps):
    """Types keys that only lead to the screen of a timed key, each once its
    text (if any) has come; the silence before the timed key is kept apart."""
    for k, text in steps:
        p.frame(k, text, quiet=0.1)


def measure_latency(tarel, echo_floor, run_dir, hd, samples):
    """Each key case on a fresh program, each sample typed to echo_floor and
    then to Tarel once both have been silent for the case's quiet time."""
    results = {}
    large_work = large_run_dir(run_dir, hd) if hd is not None else None
    try:
        for case in KEY_CASES:
            if case.large and large_work is None:
                continue
            work = large_work if case.large else fresh_run_dir(run_dir)
            p = Program([tarel], work)
            floor = Program([echo_floor], work)
            try:
                past_title(p)
                walk(p, case.setup)
                tarel_ms, floor_ms, whole_ms, cpu_ms, queued_ms = [], [], [], [], []
                for i in range(samples):
                    key = case.keys[i % len(case.keys)]
                    settle_together([p, floor], case.quiet)
                    ms, _ = time_answer(floor, key)
                    floor_ms.append(ms)
                    run0, wait0 = p.run_and_wait_ns()
                    ms, at = time_answer(p, key)
                    first_at = p.last_byte_at  # the first byte's arrival, on the monotonic clock
                    if case.answer_text:
                        p.wait_for(case.answer_text, at, timeout=60)
                    p.wait_quiet()
                    answer = len(p.out) - at
                    if answer < case.answer_bytes:
                        raise RuntimeError(f"{case.name}: an answer of {answer} B is not the expected frame")
                    run1, wait1 = p.run_and_wait_ns()
                    tarel_ms.append(ms)
                    whole_ms.append(ms + 1000 * (p.last_byte_at - first_at))
                    cpu_ms.append((run1 - run0) / 1e6)
                    queued_ms.append((wait1 - wait0) / 1e6)
                    walk(p, case.back)
                # Beside each answer's time: the program's CPU time for the
                # whole answer, and the time it spent ready to run but waiting
                # for a CPU (the scheduler's share, from schedstat).
                results[case.name] = {"tarel_ms": tarel_ms, "floor_ms": floor_ms, "whole_answer_ms": whole_ms,
                                      "cpu_ms": cpu_ms, "run_queue_wait_ms": queued_ms}
            finally:
                p.kill()
                floor.kill()
                if not case.large:
                    shutil.rmtree(work, ignore_errors=True)
    finally:
        if large_work:
            shutil.rmtree(large_work, ignore_errors=True)
    return results


def verdict(ok):
    return "ok" if ok else "MISSED"


SEARCH_VARIANTS = {"0": "the default criteria", "1": "visible now", "2": "every star"}


def search_rows(path):
    """The search run and the sort at 605 and 65,535 stars from search_bench's
    JSON output; the verdict says whether each result matched its reference."""
    with open(path) as f:
        data = json.load(f)
    rows = []
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        parts = b["name"].split("/")
        args = dict(p.split(":", 1) for p in parts[1:] if ":" in p)
        if args.get("stars") not in ("605", "65535"):
            continue
        ms = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        stars = f"{int(args['stars']):,} stars"
        if parts[0] == "BM_SearchRun":
            label = f"search run, {stars}, {SEARCH_VARIANTS.get(args['variant'], args['variant'])}, sort {args['code']}"
            value = f"{ms:.3f} ms, {int(b.get('found', 0))} found"
        elif "key_groups" in parts[0]:
            label, value = f"sort, {stars}, code {args['code']}", f"{ms:.3f} ms"
        else:
            label, value = f"sort by plain selection (reference), {stars}, code {args['code']}", f"{ms:.3f} ms"
        same = b.get("same_as_reference")
        rows.append((label, value, "-", "" if same is None else "same as reference" if same == 1 else "DIFFERS"))
    return rows


def latency_rows(latency, samples):
    rows = []
    for case in KEY_CASES:
        m = latency.get(case.name)
        if m is None:
            continue
        t, f = m["tarel_ms"], m["floor_ms"]
        median, worst = statistics.median(t), max(t)
        floor_median, floor_worst = statistics.median(f), max(f)
        ratio = median / floor_median
        # How much of the worst answer the program spent ready to run but
        # without a CPU: the share of the machine's other load in it.
        queued = m["run_queue_wait_ms"][t.index(worst)]
        value = (f"{median:.2f} / {worst:.2f} ms, floor {floor_median:.2f} / {floor_worst:.2f} ms, "
                 f"{ratio:.1f}x; the worst waited {queued:.2f} ms for a CPU")
        # The median is held to the target; the worst is shown beside the
        # floor's worst, both set by the scheduler on a busy machine.
        if case.target == "key":
            target = f"median <= {KEY_TARGET_MS:g} ms, <= {KEY_TARGET_RATIO:g}x"
            ok = median <= KEY_TARGET_MS and ratio <= KEY_TARGET_RATIO
        elif case.target == "esc":
            target = f"median <= {LONE_ESC_TARGET_MS:g} ms"
            ok = median <= LONE_ESC_TARGET_MS
        else:
            target = f"median <= {LARGE_SEARCH_TARGET_MS:g} ms"
            ok = median <= LARGE_SEARCH_TARGET_MS
        rows.append((f"key to first byte, {case.label}, median / worst of {samples}", value, target, verdict(ok)))
    return rows


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.join(root, "build", "default")
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--tarel", default=os.path.join(build, "src", "tarel"))
    ap.add_argument("--run-dir", default=os.path.join(build, "run"))
    ap.add_argument("--peak-memory", help="the peak_memory wrapper (default: bench/peak_memory beside the program)")
    ap.add_argument("--echo-floor", help="the latency floor (default: bench/echo_floor beside the program)")
    ap.add_argument("--idle-seconds", type=float, default=10.0)
    ap.add_argument("--starts", type=int, default=20)
    ap.add_argument("--samples", type=int, default=20, help="timed keys of each kind (default 20)")
    ap.add_argument("--parts", default="starts,title,session,largest,latency")
    ap.add_argument("--json")
    ap.add_argument("--search-json")
    args = ap.parse_args()
    parts = set(args.parts.split(","))
    unknown = parts - {"starts", "title", "session", "largest", "latency"}
    if unknown:
        sys.exit(f"no such part: {', '.join(sorted(unknown))}")
    tarel = os.path.realpath(args.tarel)
    if not os.access(tarel, os.X_OK):
        sys.exit(f"no program at {tarel}: build it first")
    for name in ("doubles.dat", "settings.cfg"):
        if not os.path.exists(os.path.join(args.run_dir, name)):
            sys.exit(f"no {name} in {args.run_dir}: build the run directory first")
    bench_dir = os.path.join(os.path.dirname(tarel), "..", "bench")
    peak_memory = os.path.realpath(args.peak_memory or os.path.join(bench_dir, "peak_memory"))
    echo_floor = os.path.realpath(args.echo_floor or os.path.join(bench_dir, "echo_floor"))
    for path in (peak_memory, echo_floor):
        if not os.access(path, os.X_OK):
            sys.exit(f"no {os.path.basename(path)} at {path}: build it first")

    results = {}
    if "starts" in parts:
        results["starts"] = measure_starts(tarel, args.run_dir, args.starts)
    if "title" in parts:
        results["title"] = measure_title(tarel, args.run_dir)
    # The default search's first star makes the large catalogue.
    hd = None
    if "session" in parts:
        results.update(measure_session(tarel, args.run_dir, args.idle_seconds, peak_memory))
        hd = results["first_result_hd"]
    elif parts & {"largest", "latency"}:
        hd = default_search_first_hd(tarel, args.run_dir)
    if "largest" in parts:
        results["largest_search"] = measure_largest_search(tarel, args.run_dir, hd, peak_memory)
    if "latency" in parts:
        results["latency"] = measure_latency(tarel, echo_floor, args.run_dir, hd, args.samples)
    results["load_average"] = os.getloadavg()
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=2)

    rows = []
    if "starts" in results:
        s = results["starts"]
        for key, label in (("title_ms", "exec to title frame"), ("menu_ms", "exec to menu frame, Space typed ahead")):
            median, worst = statistics.median(s[key]), max(s[key])
            rows.append((f"{label}, median / worst of {args.starts}", f"{median:.1f} / {worst:.1f} ms",
                         f"<= {START_TARGET_MS:.0f} ms", verdict(worst <= START_TARGET_MS)))
        fb = s["first_byte_ms"]
        rows.append(("exec to first byte, median / worst", f"{statistics.median(fb):.1f} / {max(fb):.1f} ms", "-", ""))
    if "latency" in results:
        rows += latency_rows(results["latency"], args.samples)
    if "session" in parts:
        for screen, m in results["idle"].items():
            rows.append((f"idle, {screen.replace('_', ' ')}",
                         f"{m['cpu_percent']:.3f} % CPU, {m['wakeups']} wake-ups in {m['seconds']:.0f} s",
                         f"<= {IDLE_TARGET_PERCENT} %, {IDLE_TARGET_WAKEUPS} wake-ups",
                         verdict(m["cpu_percent"] <= IDLE_TARGET_PERCENT and m["wakeups"] <= IDLE_TARGET_WAKEUPS
                                 and m["bytes_written"] == 0)))
    if "title" in results:
        t = results["title"]
        rows.append(("title screen, its frame to the menu's",
                     f"{t['seconds'] * 1000:.0f} ms, {t['cpu_percent']:.3f} % CPU, {t['wakeups']} wake-ups", "-", ""))
    if "session" in parts:
        fr = results["frames"]
        rows.append(("bytes, menu highlight move", f"{fr['menu_move']} B", f"<= {MOVE_TARGET_BYTES} B",
                     verdict(fr["menu_move"] <= MOVE_TARGET_BYTES)))
        for key, label in (("form_focus_move", "search form focus move (Right)"),
                           ("list_page", "star list page (Down)"), ("result_page", "result list page (Down)"),
                           ("title_screen", "whole title screen"), ("menu_screen", "whole menu"),
                           ("list_screen", "whole star list"), ("form_screen", "whole search form"),
                           ("result_screen", "whole result list")):
            rows.append((f"bytes, {label}", f"{fr[key]} B", "-", ""))
        # Both figures of the peak: the kernel keeps the resident count in
        # per-CPU parts, and the two are summed at different times, so they
        # can differ by a few hundred KiB; the larger is held against the
        # target.
        rss, hwm = results["maxrss_kib"], results["vmhwm_at_exit_dialog_kib"] or 0
        rows.append(("peak resident memory (ru_maxrss / VmHWM)", f"{rss / 1024:.2f} / {hwm / 1024:.2f} MiB",
                     f"<= {RSS_TARGET_KIB // 1024} MiB", verdict(max(rss, hwm) <= RSS_TARGET_KIB)))
    if "largest_search" in results:
        large = results["largest_search"]
        rss, hwm = large["maxrss_kib"], large["vmhwm_at_exit_dialog_kib"] or 0
        rows.append(("peak memory, 65,535 stars found and sorted", f"{rss / 1024:.2f} / {hwm / 1024:.2f} MiB",
                     f"<= {RSS_TARGET_KIB // 1024} MiB", verdict(max(rss, hwm) <= RSS_TARGET_KIB)))
    if args.search_json:
        rows += search_rows(args.search_json)
    load = results["load_average"]
    rows.append(("load average at the end (1, 5, 15 min)", f"{load[0]:.1f}, {load[1]:.1f}, {load[2]:.1f}", "-", ""))

    widths = [max(len(r[i]) for r in rows + [("figure", "value", "target", "verdict")]) for i in range(4)]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format("figure", "value", "target", "verdict").rstrip())
    print(line.format(*("-" * w for w in widths)).rstrip())
    for r in rows:
        print(line.format(*r).rstrip())
    return 1 if any(r[3] in ("MISSED", "DIFFERS") for r in rows) else 0


def default_search_first_hd(tarel, run_dir):
    """The HD number of the first star the default search finds."""
    work = fresh_run_dir(run_dir)
    p = Program([tarel], work)
    try:
        past_title(p)
        walk(p, TO_SEARCH_BUTTON)
        before = len(p.out)
        p.frame(ENTER, RESULT_TEXT)
        return first_hd_number(bytes(p.out[before:]))
    finally:
        p.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

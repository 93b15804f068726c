#!/usr/bin/env python3
"""Fault injection on the built programs, run once by hand (not by ./run test,
which keeps one process test per race):

  kills   the editor killed (SIGKILL) at random instants while it saves a
          large document again and again, on a TIS-620 drive and on a UTF-8
          drive: after every kill NAME.TVK must be the old file or the whole
          new one, the document untouched, and a later save must clear what
          the killed ones left;
  race    three writers storing words in one PERSDICT at the same time (the
          VGA editor, the Hercules editor, speller-check -a as Emacs drives
          it), on both drive kinds, starting with no PERSDICT and (every
          other race) with one in the drive's code: every word once and
          whole, the file in one code with one kind of line end; then
          the same on a UTF-8 drive with the Hercules editor seeing the
          folder as a drive not marked for UTF-8 (SPELLER_UTF8=0);
  fuzz    each libFuzzer target for a while, all at once.

  scripts/fault_injection.py [--build build] [--fuzz-build build/test] [--kills 240]
                             [--words 300] [--runs 4] [--fuzz-seconds 600] [PART...]

Prints what it found, part by part, and ends with 1 when anything was lost.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Thai letters of each writer's words (TIS-620), then a number.
WRITERS = {"vga": b"\xa1\xa2", "herc": b"\xa4\xa7", "check": b"\xa8\xa9"}  # กข คง จฉ


def utf8(tis):
    """TIS-620 bytes in UTF-8 (the Thai block is TIS-620 shifted)."""
    return "".join(chr(b) if b < 0x80 else chr(0x0E01 + b - 0xA1) for b in tis).encode()


def base_env(folder, build, drive_utf8):
    env = dict(os.environ)
    for k in [k for k in env if k.startswith("SPELLER_")]:
        del env[k]
    env.update(SPELLER_HOST="script", SPELLER_ENGLISH="off", XDG_DATA_HOME=folder)
    if drive_utf8:
        env["SPELLER_UTF8"] = "1"
    return env


def scratch(build, programs):
    # An 8.3 name: the editor reaches the folder by its DOS name.
    folder = tempfile.mkdtemp(prefix="FI", dir="/tmp")
    for name in ("Kelvaron.FON", "Varnix.DCT"):
        shutil.copy(os.path.join(build, name), folder)
    for p in programs:
        shutil.copy(os.path.join(build, p), folder)
    return folder


# --- kills -----------------------------------------------------------------

def document(drive_utf8, size):
    text = open(os.path.join(HERE, "demo", "CYCLING.TXT"), "rb").read()
    if not drive_utf8:
        text = text.decode().encode("tis-620").replace(b"\n", b"\r\n")
    return (text * (size // len(text) + 1))[:size].rsplit(b"\n", 1)[0] + b"\n"


def kills(build, count, drive_utf8):
    folder = scratch(build, ["speller-vga"])
    try:
        doc = document(drive_utf8, 3 << 20)
        open(os.path.join(folder, "DOC.TXT"), "wb").write(doc)
        env = base_env(folder, build, drive_utf8)
        env["SPELLER_SCRIPT"] = "save.key"
        run = lambda: subprocess.Popen([os.path.join(folder, "speller-vga")], cwd=folder, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def script(saves):
            open(os.path.join(folder, "save.key"), "w").write(
                "text DOC.TXT\nkey Enter\n" + "key F2\n" * saves + "key Alt-X\nkey Esc\n")

        def timed(saves):
            script(saves)
            start = time.monotonic()
            status = run().wait()
            return time.monotonic() - start, status

        # The new file as a whole save writes it, and the time of a run of
        # 40 saves, at a random instant of which each kill falls: before the
        # first save is done or during any later one.
        first, status = timed(1)
        span, status2 = timed(40)
        if status != 0 or status2 != 0:
            return {"error": "a save run without a kill failed"}
        tvk = os.path.join(folder, "DOC.TVK")
        new = open(tvk, "rb").read()
        old = b"the previous DOC.TVK\r\n"
        open(tvk, "wb").write(old)
        bad, states = [], {"old": 0, "new": 0}
        leftovers = during = 0
        for i in range(count):
            p = run()
            time.sleep(random.uniform(0, span))
            p.send_signal(signal.SIGKILL)
            p.wait()
            now = open(tvk, "rb").read() if os.path.exists(tvk) else None
            if now == old:
                states["old"] += 1
            elif now == new:
                states["new"] += 1
                open(tvk, "wb").write(old)  # the next kill must show the old or the new again
            else:
                bad.append((i, None if now is None else len(now)))
            if open(os.path.join(folder, "DOC.TXT"), "rb").read() != doc:
                bad.append((i, "DOC.TXT changed"))
            left_now = sum(1 for n in os.listdir(folder) if re.fullmatch(r"DOC\.\$..", n))
            leftovers = max(leftovers, left_now)
            during += 1 if left_now else 0
        # One save without a kill clears what the killed ones left.
        _, status = timed(1)
        left = [n for n in os.listdir(folder) if "$" in n]
        return {"kills": count, "old": states["old"], "new": states["new"], "damaged": len(bad),
                "damage": bad[:5], "killed while a temporary file was open": during,
                "most leftovers at once": leftovers,
                "left after a clean save": left, "clean save status": status,
                "seconds of one save run": round(first, 3), "seconds of 40 saves": round(span, 3)}
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# --- race ------------------------------------------------------------------

def words_of(data, in_utf8):
    text = data.decode() if in_utf8 else data.decode("tis-620", errors="replace")
    return text.split()


def race(build, words, drive_utf8, existing, herc_tis=False):
    folder = scratch(build, ["speller-vga", "speller-herc"])
    try:
        expected = set()
        if existing:
            # The folder's own PERSDICT with one word, in the drive's code.
            seed = b"\xa1\xc3\xd8\xa7\xe0\xb7\xbe"  # กรุงเทพ
            expected.add(seed)
            open(os.path.join(folder, "PERSDICT"), "wb").write(
                b" " + (utf8(seed) + b"\n" if drive_utf8 else seed + b"\r\n"))
        for program in ("vga", "herc"):
            doc, keys = b"", "text DOC%s.TXT\nkey Enter\n" % program
            doc_utf8 = drive_utf8 and not (herc_tis and program == "herc")
            for i in range(words):
                w = WRITERS[program] + b"%03d" % i
                expected.add(w)
                doc += utf8(w) + b"\n" if doc_utf8 else w + b"\r\n"
                keys += "key F4\n" + "key Right\n" * 4 + "key Enter\nkey Down\n" + "key Left\n" * 5
            open(os.path.join(folder, "DOC%s.TXT" % program), "wb").write(doc)
            open(os.path.join(folder, program + ".key"), "w").write(keys + "key Alt-X\nkey Esc\n")
        pipe = b""
        for i in range(words):
            w = WRITERS["check"] + b"%03d" % i
            expected.add(w)
            pipe += b"*" + utf8(w) + b"\n#\n"
        env = base_env(folder, build, drive_utf8)
        procs = []
        for program in ("vga", "herc"):
            e = dict(env, SPELLER_SCRIPT=program + ".key")
            if herc_tis and program == "herc":
                e["SPELLER_UTF8"] = "0"
            procs.append(subprocess.Popen([os.path.join(folder, "speller-" + program)], cwd=folder, env=e,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
        check = subprocess.Popen([os.path.join(build, "speller-check"), "-a", "-d",
                                  os.path.join(build, "Varnix.DCT")], cwd=folder, env=env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        check.communicate(pipe)
        statuses = [p.wait() for p in procs] + [check.returncode]
        # The folder's own PERSDICT, or the user's own made in the race (an
        # older build made it in the folder).
        place = os.path.join(folder, "tarnvalesk", "PERSDICT")
        own = os.path.join(folder, "PERSDICT")
        data = open(own if os.path.exists(own) else place, "rb").read()
        try:
            data.decode()
            in_utf8 = any(b >= 0x80 for b in data)
        except UnicodeDecodeError:
            in_utf8 = False
        # Words read in the file's code; a byte that is no part of it
        # (UTF-8 torn by another writer's line) makes a foreign word.
        lf = data.count(b"\n") - data.count(b"\r\n")
        crlf = data.count(b"\r\n")
        mixed = (in_utf8 and crlf > 0) or (not in_utf8 and lf > 0)
        found = words_of(data, in_utf8)
        got = [w.encode("tis-620", errors="replace") for w in found]
        lost = len(expected - set(got))
        torn = len([w for w in got if w not in expected])
        twice = len(got) - len(set(got))
        return {"writers' statuses": statuses, "code": "UTF-8" if in_utf8 else "TIS-620",
                "mixed line ends": mixed, "lost": lost, "of": len(expected), "torn or foreign": torn,
                "twice": twice}
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# --- fuzz ------------------------------------------------------------------

def fuzz(build, seconds):
    fuzz_dir = os.path.join(build, "fuzz")
    targets = sorted(t for t in os.listdir(fuzz_dir) if t.startswith("fuzz_") and
                     os.access(os.path.join(fuzz_dir, t), os.X_OK)) if os.path.isdir(fuzz_dir) else []
    if not targets:
        return {"error": "no fuzz targets in " + fuzz_dir}
    work = tempfile.mkdtemp(prefix="fuzz-")
    procs = {}
    for t in targets:
        corpus = os.path.join(work, t)
        os.mkdir(corpus)
        seeds = os.path.join(HERE, "tests", "fuzz", "seeds", t)
        args = [os.path.join(fuzz_dir, t), "-max_total_time=%d" % seconds, "-timeout=60", "-print_final_stats=1",
                "-artifact_prefix=" + os.path.join(work, t + "-"), corpus] + ([seeds] if os.path.isdir(seeds) else [])
        # Each target's output goes to a file: a pipe left unread while
        # another target is waited for fills, and the target then stands
        # still until its time is up.
        log = open(os.path.join(work, t + ".log"), "w")
        procs[t] = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT)
        log.close()
    out = {}
    for t, p in procs.items():
        p.wait()
        log = open(os.path.join(work, t + ".log"), errors="replace").read()
        runs = re.findall(r"stat::number_of_executed_units:\s*(\d+)", log)
        cov = re.findall(r"cov: (\d+)", log)
        artifacts = [n[len(t) + 1:] for n in os.listdir(work) if n.startswith(t + "-")]
        # A slow unit is an input that took long (the long lines' inputs are
        # megabytes), not a fault; crashes, leaks, timeouts and running out
        # of memory are.
        findings = [a for a in artifacts if not a.startswith("slow-unit-")]
        out[t] = {"status": p.returncode, "executions": int(runs[-1]) if runs else None,
                  "coverage": int(cov[-1]) if cov else None, "findings": findings,
                  "slow units": len(artifacts) - len(findings)}
    if not any(v["findings"] for v in out.values()):
        shutil.rmtree(work, ignore_errors=True)
    else:
        out["kept"] = work
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(HERE, "build"), help="the programs (./run build)")
    ap.add_argument("--fuzz-build", default=os.path.join(HERE, "build", "test"), help="the fuzz targets (./run test)")
    ap.add_argument("--kills", type=int, default=240, help="kills on each drive kind")
    ap.add_argument("--words", type=int, default=300, help="words of each writer in a race")
    ap.add_argument("--runs", type=int, default=4, help="races on each drive kind")
    ap.add_argument("--fuzz-seconds", type=int, default=600)
    ap.add_argument("parts", nargs="*", default=["kills", "race", "fuzz"])
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    failed = False
    for part in a.parts:
        if part == "kills":
            for drive_utf8 in (False, True):
                r = kills(build, a.kills, drive_utf8)
                print("kills, %s drive:" % ("UTF-8" if drive_utf8 else "TIS-620"), r, flush=True)
                failed |= bool(r.get("error") or r["damaged"] or r["left after a clean save"])
        elif part == "race":
            for drive_utf8, herc_tis in ((False, False), (True, False), (True, True)):
                for run in range(a.runs):
                    # Every other race starts from a PERSDICT the user has.
                    existing = run % 2 == 1
                    r = race(build, a.words, drive_utf8, existing, herc_tis)
                    drive = "UTF-8" if drive_utf8 else "TIS-620"
                    if herc_tis:
                        drive += " (the Hercules editor's not marked)"
                    print("race %d, %s drive, %s:" % (run + 1, drive,
                                                       "a PERSDICT there" if existing else "no PERSDICT"), r,
                          flush=True)
                    failed |= bool(r["lost"] or r["torn or foreign"] or r["twice"] or r["mixed line ends"] or
                                   any(r["writers' statuses"]))
        elif part == "fuzz":
            r = fuzz(os.path.abspath(a.fuzz_build), a.fuzz_seconds)
            print("fuzz:", r, flush=True)
            failed |= bool(r.get("error")) or any(v.get("findings") for v in r.values() if isinstance(v, dict))
        else:
            ap.error("no part " + part)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

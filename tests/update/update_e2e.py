"""The hot update end to end with the real programs: mavo-pack makes a package of version 1
and a server tree, the update server of tests/support serves it on 127.0.0.1, and mavo runs
headless against it. Each run's script writes the version it was packed as into marker.txt
(in mavo's working folder) once "START_UP" has arrived, then quits.

    update_e2e.py BUILD_DIR SOURCE_DIR WORK_DIR [STEP...]

Steps (the first four by default): update, verdicts, faults, kill, damage, sizes. Exits 0 when every
check held.
"""
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time

BUILD, SOURCE, WORK = (os.path.abspath(a) for a in sys.argv[1:4])
STEPS = sys.argv[4:] or ["update", "verdicts", "faults", "kill"]
TEMPORARY = re.compile(r".*\.(tmp|part)[0-9]+$")
MAVO = os.path.join(BUILD, "bin", "mavo")
PACK = os.path.join(BUILD, "bin", "mavo-pack")
BASE = os.path.join(SOURCE, "sample", "base")
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


MARK = ('require "Base"\n'
        'Base.OnNotice("START_UP", function()\n'
        '    local f = io.open("marker.txt", "w")\n'
        '    f:write("VERSION-%d")\n'
        '    f:close()\n'
        '    Engine.Application.Quit(0)\n'
        'end)\n')

# Marks the version and what the loader gives the script for a data file and for a bundle.
MARK_NOTE = ('require "Base"\n'
             'local function mark(text)\n'
             '    local f = io.open("marker.txt", "w")\n'
             '    f:write(text)\n'
             '    f:close()\n'
             '    Engine.Application.Quit(0)\n'
             'end\n'
             'Base.OnNotice("START_UP", function()\n'
             '    GameVars.loader:Load({"Texture/note.txt", "Texture/pack.mavo3d"}, function()\n'
             '        mark("VERSION-%d " .. GameVars.loader:GetBytes("Texture/note.txt") .. " "\n'
             '             .. GameVars.loader:GetData_Obj("Texture/pack.mavo3d").text)\n'
             '    end, nil, nil, function() mark("VERSION-%d not loaded") end)\n'
             'end)\n')


def game(name, version, key="mavo", extra=None, main=MARK):
    """A source folder over sample/base: its Main.lua marks the version; `extra` adds files."""
    folder = os.path.join(WORK, "src", name)
    shutil.rmtree(folder, ignore_errors=True)
    write(os.path.join(folder, "Lua", "Main.lua"), main.replace("%d", str(version)))
    with open(os.path.join(BASE, "settings.json")) as f:
        settings = json.load(f)
    settings.setdefault("cipherKey", [1, 2, 3, 4])
    settings.setdefault("cipherDelta", 2654435769)
    settings["forceUpdateKey"] = key
    settings["packageUrl"] = "https://example.test/install"
    write(os.path.join(folder, "settings.json"), json.dumps(settings))
    for item, text in (extra or {}).items():
        write(os.path.join(folder, item), text)
    return folder


class Server:
    def __init__(self, tree):
        self.faults = os.path.join(WORK, "faults.json")
        self.log = os.path.join(WORK, "requests.log")
        write(self.faults, "{}")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(SOURCE, "tests", "support", "update_server.py"), "--root", tree,
             "--faults", self.faults, "--log", self.log], stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline().split()[1])
        self.root = "http://127.0.0.1:%d/res" % self.port

    def fault(self, table):
        write(self.faults, json.dumps(table))

    def requests(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return [line.strip() for line in f if line.strip()]

    def forget(self):
        if os.path.exists(self.log):
            os.remove(self.log)

    def stop(self):
        self.process.kill()
        self.process.wait()


def pack(*args):
    result = subprocess.run([PACK, *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("mavo-pack %s: %s" % (" ".join(args), result.stderr))


def run(package, data, seconds=60, kill_after=None, screenshot=None):
    """Runs mavo headless; returns (exit code, marker text or None)."""
    marker = os.path.join(WORK, "marker.txt")
    if os.path.exists(marker):
        os.remove(marker)
    command = [MAVO, "--package", package, "--data", data, "--headless", "--step", "0.033", "--frames", "100000"]
    if screenshot:
        command = [MAVO, "--package", package, "--data", data, "--headless", "--frames", "150",
                   "--screenshot", screenshot]
    process = subprocess.Popen(command, cwd=WORK, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        if kill_after is not None:
            time.sleep(kill_after)
            process.send_signal(signal.SIGKILL)
            process.wait()
        else:
            process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    text = open(marker).read() if os.path.exists(marker) else None
    return process.returncode, text


def cache_intact(data, temporaries_allowed=False):
    """Every file in the cache under a cache name has the digest its name says, and (unless a
    run was just killed, whose temporaries the next start sweeps) no temporary is left."""
    cache = os.path.join(data, "Assets")
    names = [n for n in os.listdir(cache)] if os.path.isdir(cache) else []
    if not temporaries_allowed and any("_TMP" in n or ".part" in n for n in names):
        return False
    for name in names:
        if "_TMP" in name or ".part" in name or ".tmp" in name:
            continue  # a killed run's half-written file, under a name that is never read
        stem, _, _ = name.partition(".")
        if len(stem) == 32 and all(c in "0123456789ABCDEF" for c in stem):
            with open(os.path.join(cache, name), "rb") as f:
                if hashlib.md5(f.read()).hexdigest().upper() != stem:
                    return False
    return True


def temporaries(data):
    """Every temporary of a write below the data folder."""
    found = []
    for folder, _, names in os.walk(data):
        found += [os.path.join(folder, n) for n in names if TEMPORARY.match(n) or n.endswith("_TMP")]
    return found


def record(path, text=None):
    """The resource list at `path` as protocol buffers text, or, given `text`, rewritten from it."""
    command = ["protoc", "-I", os.path.join(SOURCE, "src", "update", "records"),
               ("--encode=" if text is not None else "--decode=") + "com.nivra.proto.ResouceVersion",
               "version_records.proto"]
    if text is None:
        with open(path, "rb") as f:
            return subprocess.run(command, stdin=f, capture_output=True, check=True).stdout.decode()
    encoded = subprocess.run(command, input=text.encode(), capture_output=True, check=True).stdout
    with open(path, "wb") as f:
        f.write(encoded)


def damage(file, how):
    with open(file, "rb") as f:
        body = f.read()
    with open(file, "wb") as f:
        f.write(body[: len(body) // 2] if how == "cut" else bytes(b ^ 0x5A for b in body))


def fresh(name):
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    return folder


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    tree = os.path.join(WORK, "server")
    server = Server(tree)
    package = os.path.join(WORK, "package")
    res = os.path.join(tree, "res")
    big = "x" * (3 << 20)
    try:
        v1 = game("v1", 1, extra={"Texture/note.txt": "one", "Video/big.bin": big + "1"})
        pack("package", BASE, v1, "-o", package, "--version", "1", "--root", server.root)
        pack("release", BASE, v1, "-o", res, "--version", "1", "--root", server.root)
        data = fresh("data")

        code, marker = run(package, data)
        if not server.requests():
            print("FAILED: the start-up never asked the resource server")
            return 1
        if "update" in STEPS:
            check(code == 0 and marker == "VERSION-1", "version 1 installed starts (%s, %s)" % (code, marker))
            pack("release", BASE, game("v2", 2, extra={"Texture/note.txt": "two", "Video/big.bin": big + "1"}),
                 "-o", res, "--version", "2", "--root", server.root)
            server.forget()
            code, marker = run(package, data)
            check(code == 0 and marker == "VERSION-2", "version 2 released: the new script runs (%s, %s)" % (code, marker))
            fetched = [r for r in server.requests() if "/ver/" in r and not r.endswith("version.dat")]
            check(not any("big" in r for r in fetched) and len(fetched) == 2,
                  "only the changed files were fetched: %s" % fetched)
            check(cache_intact(data), "every cached file is intact")
            server.forget()
            code, marker = run(package, data)
            check(marker == "VERSION-2", "the next start still runs version 2")
            paths = [r for r in server.requests() if r.startswith("/res/")]
            check(len(paths) == 2 and paths[0].endswith("appVersion.dat") and paths[1].endswith("/ver/2/version.dat"),
                  "the next start fetches only the two version records: %s" % paths)

        if "verdicts" in STEPS:
            offline = os.path.join(WORK, "offline")
            pack("package", BASE, v1, "-o", offline, "--version", "1")
            server.forget()
            code, marker = run(offline, fresh("data-offline"))
            check(marker == "VERSION-1" and not server.requests(), "no root: no update, the game starts")
            server.fault({"appVersion.dat": "500"})
            shot = os.path.join(WORK, "error-dialog.png")
            code, marker = run(package, fresh("data-error"), screenshot=shot)
            check(marker is None and os.path.exists(shot), "server down: the error dialog, no game (%s)" % shot)
            server.fault({})
            keyed = os.path.join(tree, "forced")
            pack("release", BASE, game("forced", 2, key="another package"), "-o", keyed, "--version", "2",
                 "--root", server.root)
            forced_package = os.path.join(WORK, "package-forced")
            pack("package", BASE, v1, "-o", forced_package, "--version", "1", "--root",
                 server.root.replace("/res", "/forced"))
            shot = os.path.join(WORK, "force-dialog.png")
            server.forget()
            code, marker = run(forced_package, fresh("data-forced"), screenshot=shot)
            lists = [r for r in server.requests() if r.endswith("version.dat")]
            check(marker is None and not lists and os.path.exists(shot) and any("forced/appVersion.dat" in r for r in server.requests()),
                  "another package key: the install dialog, no list fetched (%s)" % shot)

        version = 2
        if "faults" in STEPS:
            for mode in ["404", "500", "cut", "corrupt", "stall", "write"]:
                version += 1
                pack("release", BASE, game("v%d" % version, version, extra={"Texture/note.txt": "n%d" % version}),
                     "-o", res, "--version", str(version), "--root", server.root)
                if mode == "write":
                    # The temporary a changed file streams into cannot be made: a folder stands there.
                    with open(os.path.join(res, "ver", str(version), "version.dat"), "rb") as f:
                        blob = f.read()
                    for name in os.listdir(os.path.join(res, "ver", str(version))):
                        if name != "version.dat":
                            os.makedirs(os.path.join(data, "Assets", name + "_TMP"), exist_ok=True)
                    run(package, data, seconds=20)
                else:
                    server.fault({"/ver/%d/" % version: mode} if mode != "stall" else {".txt": "stall"})
                    if mode == "stall":
                        run(package, data, kill_after=4)
                    else:
                        run(package, data, seconds=20)
                    server.fault({})
                code, marker = run(package, data)
                check(marker == "VERSION-%d" % version and cache_intact(data),
                      "after %s the next start ends on version %d with every file intact (%s)" % (mode, version, marker))

        if "kill" in STEPS:
            version += 1
            pack("release", BASE, game("v%d" % version, version,
                                       extra={"Video/big.bin": big + str(version), "Video/big2.bin": big + "b" + str(version)}),
                 "-o", res, "--version", str(version), "--root", server.root)
            for delay in [0.05, 0.1, 0.2, 0.3, 0.45, 0.6, 0.8, 1.0, 1.3]:
                run(package, data, kill_after=delay)
                cache = os.path.join(data, "Assets")
                left = [n for n in os.listdir(cache) if "_TMP" in n] if os.path.isdir(cache) else []
                check(cache_intact(data, temporaries_allowed=True),
                      "killed after %.2f s: no cache file torn (%d temporaries left)" % (delay, len(left)))
            code, marker = run(package, data)
            check(marker == "VERSION-%d" % version and cache_intact(data) and not temporaries(data),
                  "after being killed nine times the next start ends on version %d, with no temporary left (%s, %s)"
                  % (version, marker, temporaries(data)))
        if "damage" in STEPS:
            version += 1
            note = "note-%d" % version
            packed = "packed-%d" % version
            pack("release", BASE, game("v%d" % version, version, main=MARK_NOTE,
                                       extra={"Texture/note.txt": note, "Texture/pack.mavo3d/pack.txt": packed}),
                 "-o", res, "--version", str(version), "--root", server.root)
            code, marker = run(package, data)
            expected = "VERSION-%d %s %s" % (version, note, packed)
            check(marker == expected and cache_intact(data), "the release with a note runs (%s)" % marker)
            fresh_files = [n for n in os.listdir(os.path.join(res, "ver", str(version))) if n != "version.dat"]
            note_name = hashlib.md5(note.encode()).hexdigest().upper() + ".txt"
            script_name = next(n for n in fresh_files if n != note_name and n.endswith(".txt"))
            bundle_name = next(n for n in fresh_files if n.endswith(".mavo3d"))
            for name, what in [(script_name, "the script archive"), (note_name, "a data file"), (bundle_name, "a bundle")]:
                for how in ["cut", "garble"]:
                    damage(os.path.join(data, "Assets", name), how)
                    server.forget()
                    code, marker = run(package, data)
                    fetched = [r for r in server.requests() if r.endswith("/" + name)]
                    check(code == 0 and marker == expected and cache_intact(data) and fetched,
                          "%s %s in the cache is fetched again and the start goes on (%s, %s, %s)"
                          % (what, "cut in half" if how == "cut" else "of the same size garbled", code, marker,
                             fetched))
            server.forget()
            code, marker = run(package, data)
            check(marker == expected and not [r for r in server.requests() if "/ver/%d/" % version in r
                                              and not r.endswith("version.dat")],
                  "the start after that fetches no file again")

            # What a run killed between a write and its rename leaves, and names like them
            # that are not a write's.
            left = [os.path.join(data, "preferences.txt.tmp3141592"), os.path.join(data, "Assets", "version.dat.tmp27"),
                    os.path.join(data, "Assets", note_name + "_TMP"),
                    os.path.join(data, "Assets", note_name + "_TMP.part99"),
                    os.path.join(data, "chat", "12.txt.tmp4000000000")]
            kept = [os.path.join(data, "keep.tmp"), os.path.join(data, "keep.tmpx1"), os.path.join(data, "chat", "tmp7")]
            for path in left + kept:
                write(path, "half")
            code, marker = run(package, data)
            check(marker == expected and not temporaries(data) and all(os.path.exists(p) for p in kept),
                  "a start removes the temporaries of a killed run and nothing else (%s left)" % temporaries(data))
        if "sizes" in STEPS:
            # A list whose size for a file is wrong: the digest accepted the copy, so it stays.
            version += 1
            note = "note-%d" % version
            pack("release", BASE, game("v%d" % version, version, main=MARK_NOTE,
                                       extra={"Texture/note.txt": note, "Texture/pack.mavo3d/pack.txt": "sized"}),
                 "-o", res, "--version", str(version), "--root", server.root)
            list_file = os.path.join(res, "ver", str(version), "version.dat")
            note_name = hashlib.md5(note.encode()).hexdigest().upper() + ".txt"
            entries = record(list_file).split("versionFiles {")
            entries = [re.sub(r"size: \d+", "size: %d" % (len(note) + 7), e) if note_name in e else e for e in entries]
            record(list_file, "versionFiles {".join(entries))
            expected = "VERSION-%d %s sized" % (version, note)
            for start in ["first", "next"]:
                server.forget()
                code, marker = run(package, data)
                fetched = [r for r in server.requests() if r.endswith("/" + note_name)]
                check(marker == expected and len(fetched) == (1 if start == "first" else 0)
                      and os.path.exists(os.path.join(data, "Assets", note_name)),
                      "a list that gives a file the wrong size: the %s start keeps the good copy (%s, %d fetches)"
                      % (start, marker, len(fetched)))

            # A release whose one change is a file made empty: nothing to count in bytes, yet
            # the file is due; the same script (same version mark) keeps the archive unchanged.
            pack("release", BASE, game("v%d" % version, version, main=MARK_NOTE,
                                       extra={"Texture/note.txt": "", "Texture/pack.mavo3d/pack.txt": "sized"}),
                 "-o", res, "--version", str(version + 1), "--root", server.root)
            changed = [n for n in os.listdir(os.path.join(res, "ver", str(version + 1))) if n != "version.dat"]
            for start in ["first", "next"]:
                server.forget()
                code, marker = run(package, data)
                fetched = [r for r in server.requests() if "/ver/" in r and not r.endswith("version.dat")]
                check(marker == "VERSION-%d  sized" % version and len(fetched) == (1 if start == "first" else 0)
                      and len(changed) == 1,
                      "a release that only empties a file: the %s start has it (%s, fetched %s)" % (start, marker, fetched))
            version += 1
    finally:
        server.stop()
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

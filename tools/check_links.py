#!/usr/bin/env python3
"""Checks that every library of the project links each project library whose code it uses.

Reads the list the build writes (one library a line: name, archive, its direct links separated
by ';'), reads every archive's symbols with nm, and reports each library that refers to a symbol
defined only in project libraries that it does not reach through its links. Such a library links
in a program only where another library happens to bring the missing one in, and fails to in a
program that links it alone (a test program, say), or under a build whose code refers to a
symbol the other builds fold away. Exits 1 when it finds any.
"""
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

# nm's letters for a symbol defined in the object (upper case: global).
DEFINED = set("TDBRVWGSCiu")


def read_libraries(listing):
    libraries = {}
    for line in Path(listing).read_text().splitlines():
        if not line.strip():
            continue
        name, archive, links = line.split("\t")
        libraries[name] = (Path(archive), [l for l in links.split(";") if l])
    return libraries


def symbols(archive):
    """The global symbols an archive defines, and those it refers to without defining them."""
    out = subprocess.run(["nm", "-P", "-A", "--no-sort", str(archive)], capture_output=True, text=True, check=True)
    defined, undefined = set(), set()
    for line in out.stdout.splitlines():
        # "archive[member]: symbol type [value size]"
        head, _, rest = line.partition(": ")
        fields = rest.split()
        if len(fields) < 2:
            continue
        symbol, kind = fields[0], fields[1]
        if kind == "U":
            undefined.add(symbol)
        elif kind in DEFINED:
            defined.add(symbol)
    return defined, undefined - defined


def reach(name, libraries):
    """Every project library on the link line of `name`: its links, theirs, and so on."""
    seen, todo = set(), [name]
    while todo:
        for link in libraries[todo.pop()][1]:
            if link in libraries and link not in seen:
                seen.add(link)
                todo.append(link)
    return seen | {name}


def demangle(symbol):
    out = subprocess.run(["c++filt", symbol], capture_output=True, text=True, check=False)
    return out.stdout.strip() or symbol


def main():
    libraries = read_libraries(sys.argv[1])
    table = {name: symbols(archive) for name, (archive, _) in libraries.items()}
    definers = defaultdict(set)
    for name, (defined, _) in table.items():
        for symbol in defined:
            definers[symbol].add(name)
    faults = 0
    for name in sorted(libraries):
        reached = reach(name, libraries)
        missing = defaultdict(list)
        for symbol in sorted(table[name][1]):
            owners = definers.get(symbol)
            if owners and not owners & reached:
                missing[min(owners)].append(symbol)
        for owner, used in sorted(missing.items()):
            faults += 1
            print(f"{name} uses {len(used)} symbols of {owner} without linking it, e.g. {demangle(used[0])}")
    if faults:
        print(f"{faults} missing links")
        return 1
    print(f"{len(libraries)} libraries, each links what it uses")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the sources of one target include only the project folders it may include,
and (for a library) that every component type it declares is listed in its registration.

Run by the build before the target compiles (see cmake/VarnTargets.cmake). An include
counts as a project include when the quoted path names a file under the source root (src/);
it is allowed when that file lies in one of the folders the target links. Any other
project include fails the build with the file, the line, the include and the rule. With
--registration, a type declared with VARN_REGISTER in the sources but not made in the
registration function (`Type::StaticType();`) fails the build too.

With --libraries (the list of every project library the configure step writes), an include
of a library that stands on the target is named for what it is: a cycle between the two.
With --cycles, run by the configure step once every library is declared, it reads the
sources of every library in that list and fails on each include that closes a cycle.

  check_layers.py --target NAME --root SRC --allowed a|b|... [--registration FILE]
                  [--libraries FILE] --stamp FILE SOURCE...
  check_layers.py --cycles --root SRC --libraries FILE
  check_layers.py --doc docs/architecture.md --root SRC --libraries FILE

With --doc, the table of libraries in that document (between the markers below) must be the
one the sources make, and every project file or folder it names in backquotes must exist.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
DECLARED = re.compile(r"^\s*VARN_REGISTER\((\w+)\s*,")
LISTED = re.compile(r"\b(\w+)::StaticType\(\)")


def owner_folder(include, root):
    """The top folder of the project that holds the included file ("platform/physics", "world")."""
    parts = include.split("/")
    depth = 2 if parts[0] in ("platform", "packages") and len(parts) > 2 else 1
    return "/".join(parts[:depth])


def allowed_by(include, allowed):
    return any(include.startswith(folder + "/") for folder in allowed)


class Library:
    def __init__(self, name, folder, allowed, sources, layer="", deps=()):
        self.name = name
        self.folder = folder
        self.allowed = allowed
        self.sources = sources
        self.layer = layer
        self.deps = list(deps)


def read_libraries(path):
    """The libraries the configure step listed: name, folder, allowed folders, sources."""
    libraries = []
    if not path or not os.path.isfile(path):
        return libraries
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 6:
                continue
            name, folder, allowed, sources, layer, deps = parts
            entries = [[entry for entry in part.split("|") if entry] for part in (allowed, sources, deps)]
            libraries.append(Library(name, folder, entries[0], entries[1], layer, entries[2]))
    return libraries


def library_of(include, libraries):
    """The library whose folder holds the included file (the longest folder that fits)."""
    owners = [lib for lib in libraries if include.startswith(lib.folder + "/")]
    return max(owners, key=lambda lib: len(lib.folder), default=None)


def cycle_error(path, number, include, including, included, root):
    shown = os.path.relpath(path, os.path.dirname(os.path.abspath(root)))
    return (
        f'{shown}:{number}: error: #include "{include}" makes a cycle: {including.name} (src/{including.folder}) '
        f"would include {included.name} (src/{included.folder}), which stands on {including.name}. "
        f"Reach it by name through GameHooks, or through a small interface declared in src/{including.folder} "
        f"that the upper class implements (docs/architecture.md)"
    )


def closes_cycle(include, target, libraries):
    """The library the include reaches when that library stands on `target`, else None."""
    including = next((lib for lib in libraries if lib.name == target), None)
    included = library_of(include, libraries)
    if including is None or included is None or included is including:
        return including, None
    return including, (included if including.folder in included.allowed else None)


def check_file(path, root, allowed, target, declared, libraries=()):
    errors = []
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            registered = DECLARED.match(line)
            if registered:
                declared.append((path, number, registered.group(1)))
            match = INCLUDE.match(line)
            if not match:
                continue
            include = match.group(1)
            if not os.path.isfile(os.path.join(root, include)):
                continue  # not a project header (an outside library, or a test's own file)
            if allowed_by(include, allowed):
                continue
            including, included = closes_cycle(include, target, libraries)
            if included is not None:
                errors.append(cycle_error(path, number, include, including, included, root))
                continue
            errors.append(
                f'{path}:{number}: error: #include "{include}" crosses the layers: '
                f"{target} may include only {', '.join(sorted(allowed))}; "
                f"{owner_folder(include, root)} is not among them (docs/architecture.md has the rule)"
            )
    return errors


def check_registration(registration, declared, target):
    with open(registration, encoding="utf-8", errors="replace") as source:
        listed = set(LISTED.findall(re.sub(r"//[^\n]*", "", source.read())))
    return [
        f"{path}:{number}: error: {name} is declared with VARN_REGISTER but {registration} "
        f"does not register it: add `{name}::StaticType();` to {target}'s registration function"
        for path, number, name in declared
        if name not in listed
    ]


def check_cycles(root, libraries):
    """Every include, in every library, that reaches a library standing on its own."""
    errors = []
    for library in libraries:
        for path in library.sources:
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match or not os.path.isfile(os.path.join(root, match.group(1))):
                        continue
                    include = match.group(1)
                    if allowed_by(include, library.allowed):
                        continue
                    _, included = closes_cycle(include, library.name, libraries)
                    if included is not None:
                        errors.append(cycle_error(path, number, include, library, included, root))
    return errors


TABLE_BEGIN = "<!-- libraries: begin -->"
TABLE_END = "<!-- libraries: end -->"
NAMED = re.compile(r"`([\w./-]+)`")


def included_folders(library, libraries, root):
    """The folders of other libraries that the library's sources include, sorted."""
    folders = set()
    for path in library.sources:
        with open(path, encoding="utf-8", errors="replace") as source:
            for line in source:
                match = INCLUDE.match(line)
                if not match or not os.path.isfile(os.path.join(root, match.group(1))):
                    continue
                owner = library_of(match.group(1), libraries)
                if owner is not None and owner is not library:
                    folders.add(owner.folder)
    return sorted(folders)


def library_table(root, libraries):
    rows = ["| library | folder | layer | stands on (DEPS) | its sources include |", "|---|---|---|---|---|"]
    for library in libraries:
        deps = ", ".join(f"`{dep}`" for dep in library.deps) or "none"
        includes = ", ".join(included_folders(library, libraries, root)) or "none"
        rows.append(f"| `{library.name}` | `{library.folder}` | {library.layer} | {deps} | {includes} |")
    return rows


def check_doc(doc, root, libraries):
    with open(doc, encoding="utf-8") as f:
        text = f.read()
    errors = []
    if TABLE_BEGIN not in text or TABLE_END not in text:
        errors.append(f"{doc}: error: the table of libraries between {TABLE_BEGIN} and {TABLE_END} is missing")
    else:
        written = text.split(TABLE_BEGIN, 1)[1].split(TABLE_END, 1)[0].strip().splitlines()
        # A library left out of this build (the client, without it) keeps its row unchecked.
        configured = {f"| `{library.name}` |" for library in libraries}
        written = [row for row in written if not row.startswith("| `varn_") or row.split(" | ")[0] + " |" in configured]
        expected = library_table(root, libraries)
        if written != expected:
            errors.append(f"{doc}: error: the table of libraries is not the one the sources make; it should read:\n"
                          + "\n".join(expected))
    top = os.path.dirname(os.path.abspath(root))
    for number, line in enumerate(text.splitlines(), 1):
        for name in NAMED.findall(line):
            looks_like_path = "/" in name or name.endswith((".h", ".cpp", ".py", ".md", ".txt", ".cmake"))
            if not looks_like_path or name.startswith(("/", "-")) or ":" in name:
                continue
            candidates = [os.path.join(top, name), os.path.join(root, name)]
            candidates += [os.path.join(base, name + ext) for base in (top, root) for ext in (".h", ".cpp")]
            if not any(os.path.exists(candidate) for candidate in candidates):
                errors.append(f"{doc}:{number}: error: `{name}` names no file or folder of the project")
    return errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cycles", action="store_true")
    parser.add_argument("--doc")
    parser.add_argument("--target")
    parser.add_argument("--root", required=True)
    parser.add_argument("--allowed", default="")
    parser.add_argument("--registration")
    parser.add_argument("--libraries")
    parser.add_argument("--stamp")
    parser.add_argument("sources", nargs="*")
    args = parser.parse_args()
    libraries = read_libraries(args.libraries)
    if args.doc:
        errors = check_doc(args.doc, args.root, libraries)
        if errors:
            print("\n".join(errors), file=sys.stderr)
            return 1
        return 0
    if args.cycles:
        if not libraries:
            parser.error("--cycles needs the --libraries list")
        errors = check_cycles(args.root, libraries)
        if errors:
            print("\n".join(errors), file=sys.stderr)
            return 1
        return 0
    if not args.target or not args.stamp:
        parser.error("--target and --stamp are needed to check one target")
    allowed = [folder for folder in args.allowed.split("|") if folder]
    errors = []
    declared = []
    for path in args.sources:
        errors.extend(check_file(path, args.root, allowed, args.target, declared, libraries))
    if args.registration:
        errors.extend(check_registration(args.registration, declared, args.target))
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    with open(args.stamp, "w", encoding="utf-8") as stamp:
        stamp.write("layers checked\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

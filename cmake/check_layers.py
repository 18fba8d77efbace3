#!/usr/bin/env python3
"""Checks that the sources of one target include only the project folders it may include,
and (for a library) that every component type it declares is listed in its registration.

Run by the build before the target compiles (see cmake/VarnTargets.cmake). An include
counts as a project include when the quoted path names a file under the source root (src/);
it is allowed when that file lies in one of the folders the target links. Any other
project include fails the build with the file, the line, the include and the rule. With
--registration, a type declared with VARN_REGISTER in the sources but not made in the
registration function (`Type::StaticType();`) fails the build too.

  check_layers.py --target NAME --root SRC --allowed a|b|... [--registration FILE] --stamp FILE SOURCE...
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


def check_file(path, root, allowed, target, declared):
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--target", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--allowed", required=True)
    parser.add_argument("--registration")
    parser.add_argument("--stamp", required=True)
    parser.add_argument("sources", nargs="*")
    args = parser.parse_args()
    allowed = [folder for folder in args.allowed.split("|") if folder]
    errors = []
    declared = []
    for path in args.sources:
        errors.extend(check_file(path, args.root, allowed, args.target, declared))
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

#!/usr/bin/env python3
"""Fails when an #include runs against the layer order.

The order is the data below: a folder may include its own files and those of the folders it is
built on, never one above it or beside it. `--map` prints, for every pair of Platform folders,
how many includes run from one to the other (to see the graph while changing it).

  scripts/check-includes.py [--root DIR] [--map]
  scripts/check-includes.py --self-test    # the check itself catches wrong includes
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Platform's folders, each with the folders it is built on (directly; what those are built on
# comes with them). Core is the base: objects, components, the world and the frame, the asset and
# component registries, the subsystem interface.
PLATFORM = {
    "Core": [],
    "Assets": ["Core"],
    "Prefs": ["Core"],
    "Android": ["Core"],
    "Audio": ["Core"],
    "Physics": ["Core"],
    "Tween": ["Core"],
    "Render": ["Assets"],
    "UI": ["Render"],
    "Particles": ["UI"],
    "Spine": ["UI"],
    "Net": ["Audio", "Render"],
    "Analytics": ["Net"],
    "Ads": ["Prefs", "UI"],
    "Host": ["Ads", "Analytics", "Android", "Net", "Particles", "Physics", "Spine", "Tween"],
}

# The layers above, lowest first: each may include itself and the ones before it.
LAYERS = ["Platform", "Scripts/Framework", "Scripts/Game", "app"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def closure(graph):
    """Every folder with all the folders below it, itself excluded."""
    below = {}

    def visit(folder, path):
        if folder in below:
            return below[folder]
        if folder in path:
            sys.exit("check-includes: the order has a cycle through " + " -> ".join(path + [folder]))
        found = set()
        for base in graph[folder]:
            if base not in graph:
                sys.exit(f"check-includes: {folder} is built on {base}, which is not in the order")
            found |= {base} | visit(base, path + [folder])
        below[folder] = found
        return found

    for folder in graph:
        visit(folder, [])
    return below


def layer_of(path):
    """The layer a path in the tree (or an include of one) belongs to, and its Platform folder."""
    for index in range(len(LAYERS) - 1, -1, -1):
        prefix = LAYERS[index] + "/"
        if path.startswith(prefix):
            rest = path[len(prefix):]
            folder = rest.split("/")[0] if LAYERS[index] == "Platform" and "/" in rest else None
            return index, folder
    return None, None


def sources(root):
    for top in ("Platform", "Scripts", "app"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


# A small tree: each file includes one header; the wrong ones must be reported, the others not.
SELF_TEST = {
    "Platform/Core/Object.h": None,
    "Platform/Core/Engine.h": "Platform/Host/HeadlessHost.h",  # down into the top
    "Platform/Physics/Body.h": "Platform/Tween/Tween.h",  # beside it
    "Platform/Render/Texture.h": "Platform/UI/Image.h",  # one above
    "Platform/UI/Image.cpp": "Platform/Assets/Asset.h",  # built on it through Render: fine
    "Platform/Host/Engine.cpp": "Platform/Physics/Body.h",  # fine
    "Platform/Gadgets/Gadget.h": "Platform/Core/Object.h",  # a folder not in the order
    "Platform/Net/Get.cpp": "Scripts/Framework/Res/ResMgr.h",  # the engine knows no scripts
    "Scripts/Framework/Res/ResMgr.h": "Scripts/Game/UI/MainPanel.h",  # the framework knows no game
    "Scripts/Game/UI/MainPanel.h": "Scripts/Framework/Res/ResMgr.h",  # fine
    "Scripts/Game/Debug/Dump.cpp": "app/ScriptRunner.h",  # the game knows no program
    "app/main.cpp": "Scripts/Game/UI/MainPanel.h",  # fine
}
SELF_TEST_WRONG = {"Platform/Core/Engine.h", "Platform/Physics/Body.h", "Platform/Render/Texture.h",
                   "Platform/Gadgets/Gadget.h", "Platform/Net/Get.cpp", "Scripts/Framework/Res/ResMgr.h",
                   "Scripts/Game/Debug/Dump.cpp"}


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for path, include in SELF_TEST.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write("#pragma once\n#include <string>\n")
                if include:
                    out.write(f'#include "{include}"\n')
        run = subprocess.run([sys.executable, os.path.abspath(__file__), "--root", root],
                             capture_output=True, text=True, check=False)
    reported = {line.split(":")[0] for line in run.stderr.splitlines() if not line.startswith("check-includes")}
    failures = []
    if run.returncode == 0:
        failures.append("the check passed a tree with wrong includes")
    failures += [f"not reported: {path}" for path in sorted(SELF_TEST_WRONG - reported)]
    failures += [f"reported though right: {path}" for path in sorted(reported - SELF_TEST_WRONG)]
    for failure in failures:
        print("check-includes self-test: " + failure, file=sys.stderr)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description="Checks #include lines against the layer order.")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--map", action="store_true", help="print the includes between Platform's folders")
    parser.add_argument("--self-test", action="store_true", help="check the check on a tree of wrong includes")
    args = parser.parse_args()
    if args.self_test:
        return self_test()

    below = closure(PLATFORM)
    wrong = []
    counts = {}
    for path, full in sources(args.root):
        layer, folder = layer_of(path)
        if layer is None:
            continue
        if layer == 0 and folder not in PLATFORM:
            wrong.append(f"{path}: the folder Platform/{folder} is not in the order (scripts/check-includes.py)")
            continue
        with open(full, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                target_layer, target_folder = layer_of(target)
                if target_layer is None:
                    continue  # a header beside the file, or generated
                where = f"{path}:{number}: includes {target}"
                if target_layer > layer:
                    wrong.append(f"{where}, but {LAYERS[layer]} is below {LAYERS[target_layer]}")
                elif layer == 0 and target_folder != folder:
                    counts[(folder, target_folder)] = counts.get((folder, target_folder), 0) + 1
                    if target_folder not in below[folder]:
                        wrong.append(f"{where}, but Platform/{folder} is not built on Platform/{target_folder}")

    if args.map:
        for (source, target), count in sorted(counts.items()):
            print(f"{source} -> {target}: {count}")
    for line in wrong:
        print(line, file=sys.stderr)
    if wrong:
        print(f"check-includes: {len(wrong)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

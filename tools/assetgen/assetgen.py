#!/usr/bin/python3
"""Content pipeline driver: one subcommand per step, run by the `assets` target.

    assetgen.py --source <repo> --assets <tree> --work <dir> <step> [step options]

Steps: catalogue, strings, voices, pack, calls, effects, music, the check
intelligibility and the import of the recorded calls from their Debian packages
(import-recordings; neither is part of the build). Each writes its
files atomically (temporary name, then rename), so an interrupted build never
leaves a finished-looking half file.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import catalogue, common, intelligibility, packs, recordings, sounds, strings, voices  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(prog="assetgen")
    parser.add_argument("--source", required=True, help="repository root")
    parser.add_argument("--assets", required=True, help="asset tree to write")
    parser.add_argument("--work", required=True, help="directory for intermediate files")
    steps = parser.add_subparsers(dest="step", required=True)

    p = steps.add_parser("catalogue", help="check and scramble the animal catalogue")
    p.add_argument("--scrambler", required=True)
    steps.add_parser("strings", help="check and copy the string tables")
    p = steps.add_parser("voices", help="speak the pack lines and names of one language")
    p.add_argument("--lang", required=True, choices=common.LANGUAGES)
    p = steps.add_parser("pack", help="archive one language's voice pack and write its manifests")
    p.add_argument("--lang", required=True, choices=common.PACK_LANGUAGES)
    p.add_argument("--packs", required=True, help="served pack directory")
    p.add_argument("--base-url", required=True, help="address the pack directory is served at")
    p.add_argument("--key", required=True, help="Ed25519 private key (PEM) that signs the manifests")
    steps.add_parser("calls", help="synthesise every animal's call")
    steps.add_parser("effects", help="synthesise the effects")
    steps.add_parser("music", help="synthesise the music track")
    p = steps.add_parser("intelligibility", help="score the English voices by an offline recogniser")
    p.add_argument("--report", help="file for the scores and every clip not understood")

    p = steps.add_parser("import-recordings", help="cut the recorded calls again from their Debian packages")
    p.add_argument("--cache", help="folder for the downloaded packages (default build/recordings-cache)")
    p.add_argument("--check", action="store_true", help="write nothing: compare each rebuilt cut with the committed one")

    p = steps.add_parser("copyright", help="write the package's copyright file with a paragraph per recording")
    p.add_argument("--template", required=True)
    p.add_argument("--out", required=True)

    args = parser.parse_args(argv)
    ctx = common.Context(args.source, args.assets, args.work)
    try:
        if args.step == "catalogue":
            catalogue.build(ctx, args.scrambler)
        elif args.step == "strings":
            strings.build(ctx)
        elif args.step == "voices":
            voices.build(ctx, args.lang)
        elif args.step == "pack":
            packs.build(ctx, args.lang, args.packs, args.base_url, args.key)
        elif args.step == "calls":
            sounds.build_calls(ctx)
        elif args.step == "effects":
            sounds.build_effects(ctx)
        elif args.step == "music":
            sounds.build_music(ctx)
        elif args.step == "intelligibility":
            report, faults = intelligibility.run(ctx, args.report)
            print(report, end="")
            for fault in faults:
                print(f"assetgen: intelligibility: {fault}", file=sys.stderr)
            return 1 if faults else 0
        elif args.step == "copyright":
            recordings.write_copyright(ctx, args.template, args.out)
        elif args.step == "import-recordings":
            lines, faults = recordings.import_all(ctx, args.cache, args.check)
            for line in lines:
                print(line)
            for fault in faults:
                print(f"assetgen: import-recordings: {fault}", file=sys.stderr)
            return 1 if faults else 0
    except common.ContentError as error:
        print(f"assetgen: {args.step}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

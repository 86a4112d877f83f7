#!/usr/bin/python3
"""Content pipeline driver: one subcommand per step, run by the `assets` target.

    assetgen.py --source <repo> --assets <tree> --work <dir> <step> [step options]

Steps: catalogue, strings, voices, calls, effects, music, pack, validate. Each
writes its files atomically (temporary name, then rename), so an interrupted
build never leaves a finished-looking half file.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import catalogue, common  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(prog="assetgen")
    parser.add_argument("--source", required=True, help="repository root")
    parser.add_argument("--assets", required=True, help="asset tree to write")
    parser.add_argument("--work", required=True, help="directory for intermediate files")
    steps = parser.add_subparsers(dest="step", required=True)

    p = steps.add_parser("catalogue", help="validate and scramble the animal catalogue")
    p.add_argument("--scrambler", required=True)

    args = parser.parse_args(argv)
    ctx = common.Context(args.source, args.assets, args.work)
    try:
        if args.step == "catalogue":
            catalogue.build(ctx, args.scrambler)
    except common.ContentError as error:
        print(f"assetgen: {args.step}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

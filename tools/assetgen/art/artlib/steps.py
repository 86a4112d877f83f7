"""What every build step does at its end: list what it wrote in its stamp and say so."""

import time


def finish(stamp, written, message, started):
    """Write the stamp (one written file a line) and print the step's one-line summary."""
    if stamp:
        with open(stamp, "w", encoding="utf-8") as handle:
            handle.write("\n".join(written) + "\n")
    print(f"{message} in {time.time() - started:.1f} s")

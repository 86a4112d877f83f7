"""String tables: checks the sources and copies them into the asset tree.

The sources under assets/localized/ are already in the game's string-file format,
so they are copied byte for byte; the checks hold them to what the game's reader
accepts (see parse()).
"""

import re

from . import catalogue, common

# The one text the game uses as a printf format, with the link as its argument.
FORMAT_KEYS = {"EMAIL SHARING MESSAGE": 1}


def parse(data):
    """Key -> text by the game's reader rules; Arabic is left in logical order.

    The reader drops the file's last byte, skips every line holding "/*" or "//"
    or no "=", trims spaces and tabs, strips the quotes and the semicolon, and
    turns backslash-n into a line feed. A later key replaces an earlier one.
    """
    table = {}
    if not data:
        return table
    for raw in data[:-1].split(b"\n"):
        if b"/*" in raw or b"//" in raw or b"=" not in raw:
            continue
        key, text = raw.split(b"=", 1)
        key = key.strip(b" \t").strip(b'"')
        text = text.strip(b" \t").lstrip(b'"').rstrip(b"\r").rstrip(b";").rstrip(b'"')
        try:
            table[key.decode("utf-8")] = text.replace(b"\\n", b"\n").decode("utf-8")
        except UnicodeDecodeError:
            continue
    return table


def check_file(path, data, reference=None):
    """Faults of one string file, as messages; reference is the English table."""
    faults = []
    if not data.endswith(b"\n"):
        faults.append(f"{path}: the file must end with a line break")
    if b"//" in data or b"/*" in data:
        faults.append(f"{path}: no text may contain // or /* (the game skips such lines)")
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        faults.append(f"{path}: not UTF-8 ({error})")
    for number, line in enumerate(data.split(b"\n")[:-1], 1):
        if line.strip() and not re.fullmatch(rb'"[^"]+" = "[^"]*";', line):
            faults.append(f"{path}:{number}: not a line of the form \"key\" = \"text\";")
    table = parse(data)
    for key, text in table.items():
        if not text.strip():
            faults.append(f"{path}: \"{key}\" has an empty text")
        count = FORMAT_KEYS.get(key, 0)
        if text.count("%s") != count or text.count("%") != count:
            faults.append(f"{path}: \"{key}\" must hold exactly {count} %s and no other %")
    if reference is not None:
        missing = sorted(set(reference) - set(table))
        if missing:
            faults.append(f"{path}: missing keys {missing}")
    return table, faults


def source_path(ctx, code):
    return ctx.src("localized", f"localized_{code}")


def read_source(ctx, code):
    try:
        with open(source_path(ctx, code), "rb") as f:
            return f.read()
    except OSError as error:
        raise common.ContentError(str(error)) from error


def load_table(ctx, code):
    """The checked table of one language (English checked on its own)."""
    english, faults = check_file(source_path(ctx, "en"), read_source(ctx, "en"))
    if code == "en":
        table = english
    else:
        table, more = check_file(source_path(ctx, code), read_source(ctx, code), english)
        faults += more
    if faults:
        raise common.ContentError("\n".join(faults))
    return table


def build(ctx):
    groups = catalogue.load(ctx)
    english = load_table(ctx, "en")
    titles = [a["translation_key"] for g in groups for a in g["animals"]]
    missing = [key for key in titles if key not in english]
    if missing:
        raise common.ContentError(f"{source_path(ctx, 'en')}: no title for the animals {missing}")
    for code in common.LANGUAGES:
        load_table(ctx, code)
        common.write_bytes(ctx.out("localized", f"localized_{code}"), read_source(ctx, code))

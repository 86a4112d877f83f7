"""The downloadable voice pack of one language and its manifests.

For language L the served directory <packs>/L/ holds
  sound_pack_L.zip                 the archive; it unpacks into sound_pack_L/
  moxalo_version_L.manifest        the version file
  moxalo_remote_L.manifest         the current manifest, naming the archive with its size and SHA-256
  moxalo_remote_L.manifest.sig     its Ed25519 signature (hex) by the pack signing key
and the asset tree gets assets_manager/moxalo_local_L.manifest: the same
addresses, version 0.0.0 and no assets, so that a fresh installation sees the
served version as newer and downloads the archive.

The base address is absolute (file://, http://, https://) or relative to the
asset tree ("../voice_packs/": the packs beside the assets, wherever the two are
installed). With a relative base every manifest names its addresses relative to
itself, as the game resolves them: the local one from assets_manager/, the served
ones from their own folder.
"""

import hashlib
import io
import os
import re
import zipfile

from . import catalogue, common, packlines, voices

LOCAL_VERSION = "0.0.0"
ZIP_TIME = (1980, 1, 1, 0, 0, 0)  # fixed, so an unchanged pack keeps its hash


def names(code):
    return {
        "archive": f"sound_pack_{code}.zip",
        "remote": f"moxalo_remote_{code}.manifest",
        "version": f"moxalo_version_{code}.manifest",
        "local": f"moxalo_local_{code}.manifest",
        "asset": f"sound_pack_{code}",
    }


def is_relative(base_url):
    return "://" not in base_url


def addresses(base_url, code, local=False):
    n = names(code)
    if not is_relative(base_url):
        package = f"{base_url}{code}/"
    elif local:
        package = f"../{base_url}{code}/"  # from assets_manager/ up to the tree's root
    else:
        package = "./"  # the served manifests sit in the pack's folder
    return {"packageUrl": package,
            "remoteManifestUrl": package + n["remote"],
            "remoteVersionUrl": package + n["version"]}


def archive(folder, code, files):
    """A zip of the listed files under sound_pack_<code>/, in a fixed order."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=6) as zf:
        for relative in sorted(files):
            full = os.path.join(folder, relative)
            if not os.path.isfile(full):
                raise common.ContentError(f"{full}: missing from the spoken files of {code}")
            info = zipfile.ZipInfo(f"sound_pack_{code}/{relative}", date_time=ZIP_TIME)
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(full, "rb") as f:
                zf.writestr(info, f.read())
    return buffer.getvalue()


def pack_version(ctx, code):
    """The served version, "pack_version" of the language's voices source; raise
    it whenever the pack's content changes, or installed packs keep the old one."""
    path = voices.source_path(ctx, code)
    version = common.load_json(path).get("pack_version", "")
    if not re.fullmatch(r"[0-9]+(\.[0-9]+)*", version) or not any(int(p) for p in version.split(".")):
        raise common.ContentError(f"{path}: \"pack_version\" must be dotted numbers above {LOCAL_VERSION}")
    return version


def sign(manifest_path, key_path):
    """Writes the manifest's Ed25519 signature, as hex, next to it (+ ".sig"). The
    game trusts a remote manifest only with a signature by the build's key."""
    if not key_path or not os.path.isfile(key_path):
        raise common.ContentError(f"the pack signing key {key_path} is missing")
    signature = common.run(["openssl", "pkeyutl", "-sign", "-rawin", "-inkey", key_path,
                            "-in", manifest_path]).stdout
    if len(signature) != 64:
        raise common.ContentError(f"{key_path} is not an Ed25519 key")
    common.write_text(manifest_path + ".sig", signature.hex() + "\n")


def build(ctx, code, packs_dir, base_url, key_path):
    if not base_url.endswith("/"):
        raise common.ContentError(f"the pack address {base_url} must end with /")
    if is_relative(base_url) and (base_url.startswith("/") or
                                  not re.fullmatch(r"[A-Za-z0-9._~/-]+", base_url)):
        raise common.ContentError(f"the relative pack address {base_url} must be a plain path")
    version = pack_version(ctx, code)
    groups = catalogue.load(ctx)
    n = names(code)
    data = archive(voices.pack_folder(ctx, code), code, packlines.pack_paths(code, groups))
    served = os.path.join(packs_dir, code)
    common.write_bytes(os.path.join(served, n["archive"]), data)

    head = {"version": version, **addresses(base_url, code)}
    common.write_json(os.path.join(served, n["version"]), head)
    remote = os.path.join(served, n["remote"])
    common.write_json(remote, {**head, "assets": {
        n["asset"]: {"path": n["archive"], "size": len(data),
                     "sha256": hashlib.sha256(data).hexdigest(), "compressed": True}}})
    sign(remote, key_path)
    common.write_json(ctx.out("assets_manager", n["local"]),
                      {"version": LOCAL_VERSION, **addresses(base_url, code, local=True), "assets": {}})

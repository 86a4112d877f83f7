"""Image file helpers: saving by extension, trimming, shadows and tints."""

import os

from PIL import Image, ImageChops, ImageFilter

WEBP_QUALITY = 88
JPEG_QUALITY = 90


def save(image, file):
    """Write image in the format its file name asks for (PNG, WebP or JPEG)."""
    os.makedirs(os.path.dirname(file), exist_ok=True)
    ext = os.path.splitext(file)[1].lower()
    tmp = file + ".tmp"
    if ext == ".png":
        image.save(tmp, "PNG", optimize=False, compress_level=6)
    elif ext == ".webp":
        image.save(tmp, "WEBP", quality=WEBP_QUALITY, method=4)
    elif ext in (".jpg", ".jpeg"):
        flat = image
        if image.mode != "RGB":
            flat = Image.new("RGB", image.size, (255, 255, 255))
            flat.paste(image, mask=image.split()[3] if image.mode == "RGBA" else None)
        flat.save(tmp, "JPEG", quality=JPEG_QUALITY)
    else:
        raise ValueError("unknown image type for " + file)
    os.replace(tmp, file)


def drop_shadow(image, offset=(0, 6), blur=6, opacity=0.35, colour=(40, 30, 20)):
    """image with a soft shadow under it, on a canvas of the same size."""
    alpha = image.split()[3]
    shadow_alpha = alpha.point(lambda a: int(a * opacity))
    shadow = Image.new("RGBA", image.size, colour + (0,))
    shadow.putalpha(shadow_alpha)
    shadow = shadow.filter(ImageFilter.GaussianBlur(blur))
    moved = Image.new("RGBA", image.size, (0, 0, 0, 0))
    moved.paste(shadow, offset)
    return Image.alpha_composite(moved, image)


def darken(image, factor):
    r, g, b, a = image.split()
    r = r.point(lambda v: int(v * factor))
    g = g.point(lambda v: int(v * factor))
    b = b.point(lambda v: int(v * factor))
    return Image.merge("RGBA", (r, g, b, a))


def shrink_centred(image, factor):
    """The image scaled by factor about its centre on a canvas of the same size."""
    w, h = image.size
    small = image.resize((max(1, round(w * factor)), max(1, round(h * factor))), Image.LANCZOS)
    out = Image.new("RGBA", image.size, (0, 0, 0, 0))
    out.paste(small, ((w - small.width) // 2, (h - small.height) // 2))
    return out


def pressed(image):
    """The pressed look of a button: darker and a little smaller."""
    return darken(shrink_centred(image, 0.92), 0.78)


def whiten(image, colour=(255, 255, 255)):
    alpha = image.split()[3]
    out = Image.new("RGBA", image.size, colour + (255,))
    out.putalpha(alpha)
    return out


def alpha_bbox(image, threshold=8):
    alpha = image.split()[3].point(lambda a: 255 if a > threshold else 0)
    return alpha.getbbox()


def trim(image, margin=0, threshold=8):
    box = alpha_bbox(image, threshold)
    if box is None:
        return image
    x0, y0, x1, y1 = box
    x0 = max(0, x0 - margin)
    y0 = max(0, y0 - margin)
    x1 = min(image.width, x1 + margin)
    y1 = min(image.height, y1 + margin)
    return image.crop((x0, y0, x1, y1))


def fit(image, width, height):
    """image scaled to fit inside width x height, centred on a transparent canvas."""
    s = min(width / image.width, height / image.height)
    scaled = image.resize((max(1, round(image.width * s)), max(1, round(image.height * s))), Image.LANCZOS)
    out = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    out.paste(scaled, ((width - scaled.width) // 2, (height - scaled.height) // 2), scaled)
    return out


def same_pixels(a, b):
    return ImageChops.difference(a.convert("RGBA"), b.convert("RGBA")).getbbox() is None

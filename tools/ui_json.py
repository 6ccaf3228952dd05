"""The UI pieces the menu generators write (tools/make_menu_scene.py, tools/make_wheel.py): rectangles,
images, texts and the colours they share."""

GOLD = [1.0, 0.78, 0.2, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.24, 0.66, 0.3, 1]
BLUE = [0.2, 0.42, 0.8, 1]
RED = [0.78, 0.22, 0.2, 1]
BUTTON_COLORS = {"normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.7, 0.7, 0.7, 1],
                 "disabledColor": [0.45, 0.45, 0.45, 0.7], "fadeDuration": 0.05}


def rt(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 40)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    """Stretched over the parent, inset on every side."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}


def image(color, sprite="RoundedRect", raycast=True, sliced=True, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color}
    if sliced and sprite == "RoundedRect":
        c["imageType"] = "Sliced"
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=28, color=WHITE, align="MiddleCenter", bold=True):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "horizontalOverflow": "Overflow",
         "color": color, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def lock(name="Lock", pos=(0, 0), size=36, anchor=(0.5, 0.5), color=GOLD):
    """A padlock drawn from the built-in shapes: a ring for the shackle over a rounded body."""
    return {"name": name, "components": [rt(anchor, None, (0.5, 0.5), pos, (size, size))],
            "children": [
                {"name": "Shackle", "components": [rt((0.5, 1), None, (0.5, 1), (0, 0), (size * 0.62, size * 0.62)),
                                                   image(color, sprite="Ring", raycast=False)]},
                {"name": "Body", "components": [rt((0.5, 0), None, (0.5, 0), (0, 0), (size, size * 0.6)),
                                                image(color, raycast=False)]}]}

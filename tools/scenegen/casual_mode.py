#!/usr/bin/env python3
"""Writes assets/scenes/CasualMode.json: the casual contest's layout, wardrobe and settings."""
import json, sys

import os
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes",
                                                         "CasualMode.json")

# value, name, art folder, cards, price scale, view half
CATS = [
    (0, "LipStick", "lipstick", 12, 0.4, "M"),
    (1, "Eye", "eye", 10, 0.4, "M"),
    (2, "EyeBrow", "eyebrow", 8, 0.4, "M"),
    (3, "EyeShade", "eyeshade", 10, 0.4, "M"),
    (4, "Highlighter", "highlighter", 8, 0.4, "M"),
    (5, "Blush", "blush", 8, 0.4, "M"),
    (6, "Dress", "dress", 15, 1.0, "D"),
    (7, "Hair", "hair", 15, 0.8, "M"),
    (8, "Mufferl", "mufferl", 10, 0.5, "D"),
    (9, "NeckLace", "necklace", 12, 0.5, "M"),
    (10, "Ring", "ring", 10, 0.5, "D"),
    (11, "Watch", "watch", 10, 0.5, "D"),
    (12, "Hat", "hat", 10, 0.5, "D"),
    (13, "Glasses", "glasses", 10, 0.5, "M"),
    (14, "Flower", "flower", 8, 0.5, "D"),
    (15, "Purse", "purse", 12, 0.5, "D"),
    (16, "Shoes", "shoes", 12, 0.6, "D"),
    (17, "BG", "bg", 10, 0.6, "D"),
]
# Field names by category value (scroller, card list, pictures, icons, worn image, default, special, opponent image).
F = {
    0: ("lipstickScroller", "lipStickSprites", None, "lipstickImage", "DefaultLips", "SpecialLips", "oppoLipstickImage"),
    1: ("eyeScroller", "eyeSprites", None, "eyeImage", "DefaultLenz", "SpecialLenz", "oppoEyeImage"),
    2: ("eyeBrowScroller", "eyeBrowSprites", None, "eyeBrowImage", "DefaultEyeBrow", None, "oppoEyeBrowImage"),
    3: ("eyeShadesScroller", "eyeShadeSprites", None, "eyeShadeImage", "DefaultEyeShades", None, "oppoEyeShadeImage"),
    4: ("highlighterScroller", "highLighterSprites", None, "highlighterImage", None, None, "oppoHighlighterImage"),
    5: ("blushScroller", "blushSprites", None, "blushImage", None, None, "oppoBlushImage"),
    6: ("dressScroller", "dressSprites", None, "dressImage", "DefaultdressImage", "SpecialdressImage", "oppoDressImage"),
    7: ("hairScroller", "hairSprites", None, "hairImage", "DefaultHairs", "SpecialHairs", "oppoHairImage"),
    8: ("MufferlScroller", "MufferlSprites", None, "MufferlImage", None, None, "oppoMufferlImage"),
    9: ("necklaceScroller", "necklaceSprites", None, "necklaceImage", None, "SpecialNecklace", "oppoNecklaceImage"),
    10: ("RingScroller", "RingSprites", "RingIconprites", "RingImage", None, None, "oppoRingImage"),
    11: ("WatchScroller", "WatchSprites", "WatchIconSprites", "WatchImage", None, None, "oppoWatchImage"),
    12: ("HatScroller", "HatSprites", None, "HatImage", None, None, "oppoHatImage"),
    13: ("GlassesScroller", "GlassesSprites", None, "GlassesImage", None, None, "oppoGlassesImage"),
    14: ("FlowerScroller", "FlowerSprites", None, "FlowerImage", None, None, "oppoFlowerImage"),
    15: ("purseScroller", "purseSprites", None, "purseImage", None, "Specialpurse", "oppoPurseImage"),
    16: ("shoeScroller", "shoesSprites", None, "shoeImage", None, None, "oppoShoeImage"),
    17: ("bGScroller", "bGSprites", None, "bGImage", None, None, None),
}
DEFAULT_PICTURE = {"DefaultLips": "char/lips_default", "DefaultLenz": "char/lenses_default",
                   "DefaultEyeBrow": "char/eyebrows_default", "DefaultEyeShades": "char/eyeshade_default",
                   "DefaultdressImage": "char/dress_default", "DefaultHairs": "char/hair_default"}
SPECIAL_PICTURE = {"SpecialLips": "special/lipstick", "SpecialLenz": "special/lenses", "SpecialdressImage": "special/dress",
                   "SpecialHairs": "special/hair", "SpecialNecklace": "special/necklace", "Specialpurse": "special/purse"}
BY_VALUE = {c[0]: c for c in CATS}
MAKEUP_TABS = [0, 1, 2, 3, 4, 5, 7, 9, 13]
DRESSUP_TABS = [6, 8, 10, 11, 12, 14, 15, 16, 17]

INK = "#5A1E5C"


def rect(x, y, w, h):
    return [x, y, w, h]


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def text(s, size=40, color=INK, bold=False, **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color}
    if bold:
        c["bold"] = True
    c.update(kw)
    return c


def button(calls, **kw):
    c = {"type": "Button", "onClick": calls}
    c.update(kw)
    return c


CTRL = "/Controller:CasualMode"


def call(op, *args):
    return {"target": CTRL, "op": op, "args": list(args)}


def obj(name, r=None, components=None, children=None, active=True, **kw):
    o = {"name": name}
    if not active:
        o["active"] = False
    if r is not None:
        o["rect"] = r
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(kw)
    return o


# ---------------------------------------------------------------- templates

templates = {
    "ItemCard": obj("Card", rect(0, 0, 180, 220), [
        img("ui/card"),
        {"type": "Button"},
        {"type": "ItemInfo", "itemBtn": "@self", "itemIcon": "Icon", "LockIcon": "Lock", "VideoSlot": "Video",
         "coinSlot": "Coin", "scoreText": "Score", "unlockCoins": "Coin/Price", "hot": "Hot", "perfect": "Perfect",
         "premium": "Premium"},
    ], [
        obj("Frame", rect(0, 0, 180, 220), [img("ui/card_frame", raycastTarget=False)], active=False),
        obj("Icon", rect(0, 12, 160, 160), [img("ui/card", preserveAspect=True, cropToContent=True, raycastTarget=False)]),
        obj("Score", rect(0, -88, 170, 40), [text("0", 30, bold=True)]),
        obj("Lock", rect(-62, 62, 48, 48), [img("ui/lock", raycastTarget=False)], active=False),
        obj("Video", rect(62, 62, 52, 52), [img("ui/video", raycastTarget=False)], active=False),
        obj("Coin", rect(0, -40, 150, 60), [img("ui/price_badge", raycastTarget=False)], [
            obj("Price", rect(18, 0, 100, 50), [text("0", 30, color="#FFFFFF", bold=True)]),
        ], active=False),
        obj("Hot", rect(0, 98, 96, 44), [img("ui/hot", raycastTarget=False)], active=False),
        obj("Perfect", rect(0, 98, 96, 44), [img("ui/perfect", raycastTarget=False)], active=False),
        obj("Premium", rect(0, 98, 96, 44), [img("ui/premium", raycastTarget=False)], active=False),
    ]),
    "Tab": obj("Tab", rect(0, 0, 118, 130), [img("ui/tab")], [
        obj("Highlight", rect(0, 0, 118, 130), [img("ui/tab_highlight", raycastTarget=False)], active=False),
        obj("Tick", rect(40, 45, 36, 36), [img("ui/tick_grey", raycastTarget=False)], [
            obj("Marker", rect(0, 0, 24, 24), [img("ui/select_mark", raycastTarget=False)], active=False),
        ]),
        obj("Icon", rect(0, -6, 84, 84), [img("ui/tab", raycastTarget=False)]),
    ]),
    # A worn image: the character's picture on the shared canvas, with its score effect as first child.
    "Layer": obj("Layer", rect(0, 0, 600, 1200), [img("char/body", raycastTarget=False)], [
        obj("Effect", rect(0, 0, 160, 160), [img("ui/sparkle", raycastTarget=False)], active=False),
    ]),
    "SpecialCard": obj("Special", rect(0, 0, 200, 240), [
        img("ui/card_special"),
        {"type": "Button"},
        {"type": "SpecialInfo", "itemBtn": "@self", "itemIcon": "Icon", "LockIcon": "Lock", "VideoSlot": "Video",
         "coinSlot": "Coin", "scoreText": "Score", "unlockCoins": "Coin/Price"},
    ], [
        obj("Frame", rect(0, 0, 200, 240), [img("ui/card_special_frame", raycastTarget=False)], active=False),
        obj("Icon", rect(0, 14, 170, 170), [img("ui/card_special", preserveAspect=True, raycastTarget=False)]),
        obj("Score", rect(0, -96, 190, 40), [text("0", 30, bold=True)]),
        obj("Lock", rect(-66, 72, 48, 48), [img("ui/lock", raycastTarget=False)], active=False),
        obj("Video", rect(66, 72, 52, 52), [img("ui/video", raycastTarget=False)], active=False),
        obj("Coin", rect(0, -44, 150, 60), [img("ui/price_badge", raycastTarget=False)], [
            obj("Price", rect(18, 0, 100, 50), [text("0", 30, color="#FFFFFF", bold=True)]),
        ], active=False),
    ]),
}


# ---------------------------------------------------------------- the wardrobe


def card_flags(value, n, scale):
    """Most cards open; a coin item every few cards at prices fitting the category, some videos, a few both."""
    def price(base):
        return int(round(base * scale / 50.0)) * 50
    swap = value % 2 == 1  # vary the pattern between neighbouring categories
    plan = {
        2: {"isHot": True},
        4: {"isLocked": True, "videoUnlock": True} if swap else {"isLocked": True, "coinsUnlock": True, "requiredCoins": price(500)},
        6: {"isLocked": True, "coinsUnlock": True, "requiredCoins": price(600)} if swap else {"isLocked": True, "videoUnlock": True},
        7: {"isLocked": True, "coinsUnlock": True, "requiredCoins": price(900), "isPerfect": True},
        9: {"isLocked": True, "videoUnlock": True, "coinsUnlock": True, "requiredCoins": price(1500), "isPremium": True},
        10: {"isHot": True},
        11: {"isLocked": True, "coinsUnlock": True, "requiredCoins": price(1200)},
        12: {"isLocked": True, "videoUnlock": True, "isHot": True},
        13: {"isPerfect": True},
        14: {"isLocked": True, "coinsUnlock": True, "requiredCoins": price(2500), "isPremium": True},
    }
    return {str(p): {"ItemInfo": f} for p, f in plan.items() if p < n}


def scroller(value):
    _, name, art, n, scale, _ = BY_VALUE[value]
    panel_name = F[value][0]
    return obj(panel_name, rect(0, -75, 1080, 420), [
        img("ui/wardrobe_strip"),
        {"type": "ScrollContainer", "axis": "x", "content": "Content", "fitContent": True, "padding": 20},
    ], [
        obj("Content", rect(0, 0, 1080, 420), children=[
            {"repeat": n, "template": "ItemCard", "name": name + "{i:02}", "rect": rect(-430, 0, 180, 220),
             "step": [200, 0], "overrides": card_flags(value, n, scale)},
        ]),
    ])


def tabs(values):
    out = []
    for k, v in enumerate(values):
        name = BY_VALUE[v][1]
        out.append({"template": "Tab", "name": name, "rect": rect(-464 + 116 * k, 0, 114, 126),
                    "Button": {"onClick": [call("SelectedCatagory", v)]},
                    "Icon": {"Image": {"sprite": "ui/tab_" + BY_VALUE[v][2]}}})
    return out


def half(name, values, last):
    panels = [scroller(v) for v in values if v != last] + [scroller(last)]
    return obj(name, rect(0, -675, 1080, 570), children=[
        obj("Tabs", rect(0, 210, 1080, 150), [img("ui/tab_strip")], tabs(values)),
    ] + panels)


def tab_path(v):
    h = "MakeUpHalf" if v in MAKEUP_TABS else "DressUpHalf"
    return f"/Canvas/GamePlayPanel/AllScrollers/{h}/Tabs/{BY_VALUE[v][1]}"


def scroller_path(v):
    h = "MakeUpHalf" if v in MAKEUP_TABS else "DressUpHalf"
    return f"/Canvas/GamePlayPanel/AllScrollers/{h}/{F[v][0]}"


# ---------------------------------------------------------------- the characters

# Bottom to top; (object name = field name, picture, shown at the start, kind)
PLAYER_LAYERS = [
    ("Body", "char/body", True, "plain"),
    ("Face", "char/face", True, "plain"),
    ("blushImage", None, False, "worn"),
    ("highlighterImage", None, False, "worn"),
    ("DefaultEyeShades", None, True, "default"),
    ("eyeShadeImage", None, False, "worn"),
    ("DefaultLenz", None, True, "default"),
    ("eyeImage", None, False, "worn"),
    ("SpecialLenz", None, False, "special"),
    ("DefaultEyeBrow", None, True, "default"),
    ("eyeBrowImage", None, False, "worn"),
    ("DefaultLips", None, True, "default"),
    ("lipstickImage", None, False, "worn"),
    ("SpecialLips", None, False, "special"),
    ("shoeImage", None, False, "worn"),
    ("DefaultdressImage", None, True, "default"),
    ("dressImage", None, False, "worn"),
    ("SpecialdressImage", None, False, "special"),
    ("MufferlImage", None, False, "worn"),
    ("necklaceImage", None, False, "worn"),
    ("SpecialNecklace", None, False, "special"),
    ("WatchImage", None, False, "worn"),
    ("RingImage", None, False, "worn"),
    ("purseImage", None, False, "worn"),
    ("Specialpurse", None, False, "special"),
    ("DefaultHairs", None, True, "default"),
    ("hairImage", None, False, "worn"),
    ("SpecialHairs", None, False, "special"),
    ("FlowerImage", None, False, "worn"),
    ("HatImage", None, False, "worn"),
    ("GlassesImage", None, False, "worn"),
]
WORN_FIRST_PICTURE = {}
for v, (_, pics, icons, worn, d, s, o) in F.items():
    WORN_FIRST_PICTURE[worn] = f"casual/{BY_VALUE[v][2]}/00"
    if o:
        WORN_FIRST_PICTURE[o] = f"casual/{BY_VALUE[v][2]}/00"


def layer(name, picture, shown):
    return {"template": "Layer", "name": name, "active": shown, "Image": {"sprite": picture}}


def player_character():
    layers = []
    for name, pic, shown, kind in PLAYER_LAYERS:
        if kind == "default":
            pic = DEFAULT_PICTURE[name]
        elif kind == "special":
            pic = SPECIAL_PICTURE[name]
        elif kind == "worn":
            pic = WORN_FIRST_PICTURE[name]
        if kind == "plain":
            layers.append(obj(name, rect(0, 0, 600, 1200), [img(pic, raycastTarget=False)]))
        else:
            layers.append(layer(name, pic, shown))
    return obj("Character", rect(100, -100, 600, 1200), [{"type": "CharacterMover", "ease": "linear"}], layers)


OPPONENT_LAYERS = [("Body", "char/body"), ("Face", "char/face"), ("blush", "oppoBlushImage"),
                   ("highlighter", "oppoHighlighterImage"), ("EyeShadeDefault", "char/eyeshade_default"),
                   ("eyeShade", "oppoEyeShadeImage"), ("LensesDefault", "char/lenses_default"), ("eye", "oppoEyeImage"),
                   ("EyeBrowDefault", "char/eyebrows_default"), ("eyeBrow", "oppoEyeBrowImage"),
                   ("LipsDefault", "char/lips_default"), ("lipstick", "oppoLipstickImage"), ("shoe", "oppoShoeImage"),
                   ("DressDefault", "char/dress_default"), ("dress", "oppoDressImage"), ("mufferl", "oppoMufferlImage"),
                   ("necklace", "oppoNecklaceImage"), ("watch", "oppoWatchImage"), ("ring", "oppoRingImage"),
                   ("purse", "oppoPurseImage"), ("hair", "oppoHairImage"), ("flower", "oppoFlowerImage"),
                   ("hat", "oppoHatImage"), ("glasses", "oppoGlassesImage")]


def opponent_character():
    layers = []
    for name, what in OPPONENT_LAYERS:
        if what.startswith("char/"):
            layers.append(obj(name, rect(0, 0, 600, 1200), [img(what, raycastTarget=False)]))
        else:
            layers.append(layer(what, WORN_FIRST_PICTURE[what], False))
    return obj("Opponent", rect(250, -150, 600, 1200), [{"type": "CharacterMover", "ease": "linear"}], layers,
               active=False, scale=[-1, 1, 1])


# ---------------------------------------------------------------- panels


def dim(name, children, active=False, alpha=0.6):
    return obj(name, rect(0, 0, 1080, 1920), [{"type": "Image", "color": [0, 0, 0, alpha]}], children, active=active)


def small_button(name, r, sprite, label, calls, label_size=44):
    kids = [obj("Label", rect(0, 0, r[2] - 20, r[3] - 20), [text(label, label_size, color="#FFFFFF", bold=True)])] if label else None
    return obj(name, r, [img(sprite), button(calls)], kids)


def popups():
    unlock = dim("UnlockPanel", [
        obj("Panel", rect(0, 0, 900, 960), [img("ui/panel_medium")], [
            obj("Header", rect(0, 430, 700, 150), [img("ui/panel_header", raycastTarget=False)], [
                obj("Title", rect(0, 5, 640, 90), [text("Unlock this item", 52, color="#FFFFFF", bold=True)])]),
            obj("Premium", rect(-250, 320, 120, 56), [img("ui/premium", raycastTarget=False)], active=False),
            obj("Hot", rect(0, 320, 120, 56), [img("ui/hot", raycastTarget=False)], active=False),
            obj("Perfect", rect(250, 320, 120, 56), [img("ui/perfect", raycastTarget=False)], active=False),
            obj("Icon", rect(0, 110, 320, 320), [img("ui/card", preserveAspect=True, raycastTarget=False)]),
            obj("ScoreLabel", rect(-90, -110, 260, 60), [text("Score", 40)]),
            obj("Score", rect(100, -110, 220, 60), [text("0", 44, bold=True)]),
            obj("CoinIcon", rect(-70, -200, 64, 64), [img("ui/coin_icon", raycastTarget=False)]),
            obj("Price", rect(60, -200, 200, 64), [text("0", 48, bold=True)]),
            small_button("Buy", rect(0, -330, 440, 140), "ui/button_green", "Buy", [call("CoinUnlock")]),
            obj("Close", rect(400, 430, 120, 120), [img("ui/close"), button([call("CloseUnlockPanel")])]),
        ]),
    ])
    more = dim("NeedMoreCoins", [
        obj("Panel", rect(0, 0, 820, 600), [img("ui/panel_small")], [
            obj("Title", rect(0, 170, 700, 80), [text("Not enough coins", 54, bold=True)]),
            obj("Hint", rect(0, 60, 700, 80), [text("Watch a video for 2000 coins", 40)]),
            small_button("Watch", rect(0, -120, 440, 140), "ui/button_pink", "Watch video",
                         [call("NeedMoreCoins", False), call("GetRewardedCoins")]),
            obj("Close", rect(360, 250, 120, 120), [img("ui/close"), button([call("NeedMoreCoins", False)])]),
        ]),
    ])
    novideo = dim("NoVideo", [
        obj("Panel", rect(0, 0, 820, 400), [img("ui/panel_small")], [
            obj("Title", rect(0, 30, 720, 120), [text("No video right now.\nPlease try again soon.", 44, bold=True)]),
        ]),
    ], alpha=0.3)
    leave = dim("ExitPanel", [
        obj("Panel", rect(0, 0, 820, 600), [img("ui/panel_small")], [
            obj("Title", rect(0, 150, 700, 120), [text("Leave the contest?", 54, bold=True)]),
            small_button("Yes", rect(-190, -120, 280, 100), "ui/button_small_pink", "Leave",
                         [call("Play", "ModeSelection")], 40),
            small_button("No", rect(190, -120, 280, 100), "ui/button_small_green", "Stay", [call("Exit", False)], 40),
        ]),
    ])
    ad = dim("AdPanel", [obj("Label", rect(0, 0, 800, 120), [text("Advertisement", 56, color="#FFFFFF", bold=True)])],
             alpha=0.85)
    reward = dim("RewardCollectPanel", [
        obj("Panel", rect(0, 0, 900, 960), [img("ui/panel_medium")], [
            obj("Rays", rect(0, 60, 720, 720), [img("ui/reward_rays", raycastTarget=False)]),
            obj("RewardImage", rect(0, 60, 300, 300), [img("special/dress_icon", preserveAspect=True, raycastTarget=False)]),
            obj("Title", rect(0, 380, 700, 90), [text("Unlocked!", 60, bold=True)]),
            obj("Hint", rect(0, -200, 760, 80), [text("Wear it in your next contest", 40)]),
            small_button("Collect", rect(0, -340, 440, 140), "ui/button_green", "Collect",
                         [call("CloseRewardCollectPanel", False)]),
        ]),
    ])
    loading = obj("LoadingPanel", rect(0, 0, 1080, 1920), [img("ui/bg_splash")], [
        obj("Bar", rect(0, -600, 800, 64), [img("ui/loading_bar_bg", raycastTarget=False)], [
            obj("Fill", rect(0, 0, 784, 48), [img("ui/loading_bar_fill", fillAmount=0, raycastTarget=False)]),
        ]),
        obj("Label", rect(0, -500, 600, 80), [text("Loading...", 48, color="#FFFFFF", bold=True)]),
    ], active=False)
    end_cards = []
    for p in range(6):
        end_cards.append({"template": "SpecialCard", "name": f"End{p}", "rect": rect(-375 + 150 * p, 0, 200, 240),
                          "scale": [0.7, 0.7, 1], "SpecialInfo": {"isLocked": True, "videoUnlock": True},
                          "Icon": {"Image": {"sprite": SPECIAL_ICONS[p]}}})
    # The end screen's special cards sit on the result screen, so they show only once the judging has begun.
    end_row = obj("SpecialEndRow", rect(0, -560, 1080, 260), [img("ui/tab_strip", raycastTarget=False)], end_cards)
    preview = obj("PreviewPanel", rect(0, 0, 1080, 1920), children=[
        small_button("Back", rect(-300, -700, 280, 100), "ui/button_small_pink", "Back", [call("Back")], 40),
        small_button("Submit", rect(0, -820, 440, 140), "ui/button_green", "Submit", [call("Submit")]),
        obj("Camera", rect(300, -700, 120, 120), [img("ui/camera"), button([call("TakeScreenShot")])]),
        obj("Share", rect(440, -700, 120, 120), [img("ui/share"), button([call("Sharing")])]),
        faster_toggle(),
    ], active=False)
    def plate(name, x, label, total):
        return obj(name, rect(x, -100, 280, 130), [img("ui/score_plate", raycastTarget=False)], [
            obj("Name", rect(0, 30, 240, 50), [text(label, 34, bold=True)]),
            obj(total, rect(0, -22, 240, 56), [text("0", 44, bold=True)], [
                obj("Burst", rect(0, 0, 10, 10), [{"type": "ParticleEffect", "sprite": "ui/sparkle", "count": 12,
                                                   "duration": 0.6, "speed": 220, "size": 30}]),
            ]),
        ], anchor=[0.5, 1])
    judging = obj("JudgementPanel", rect(0, -100, 1080, 1720), children=[
        obj("Mark", rect(0, -600, 320, 320), [img("ui/vs_badge", raycastTarget=False)], active=False),
        plate("MyInfo", -900, "You", "PlayerTotal"),
        plate("OppoInfo", 900, "Rival", "OppoTotal"),
    ], active=False)
    stars = [obj(f"Star{k}", rect(-180 + 180 * k, 330, 150, 150), [img("ui/star", raycastTarget=False)], active=False)
             for k in range(3)]
    results = obj("LevelComplete", rect(0, 0, 1080, 1920), children=[
        obj("LevelWin", rect(0, 0, 1080, 1920), children=[
            obj("Banner", rect(0, 560, 800, 240), [img("ui/banner_win", raycastTarget=False)]),
        ] + stars, active=False),
        obj("LevelFailed", rect(0, 0, 1080, 1920), children=[
            obj("Banner", rect(0, 560, 800, 240), [img("ui/banner_lose", raycastTarget=False)]),
        ], active=False),
        obj("Buttons", rect(0, -820, 1080, 140), children=[
            obj("Home", rect(-300, 0, 120, 120), [img("ui/home"), button([call("Play", "MyMainMenu")])]),
            small_button("Next", rect(0, 0, 440, 140), "ui/button_green", "Next", [call("Play", "ModeSelection")]),
            obj("Camera", rect(300, 0, 120, 120), [img("ui/camera"), button([call("TakeScreenShot")])]),
            obj("Share", rect(440, 0, 120, 120), [img("ui/share"), button([call("Sharing")])]),
            obj("ScoreCard", rect(-440, 0, 120, 120), [img("ui/scorecard"), button([extra("ShowScoreCard", True)])],
                active=False),
        ]),
        end_row,
        obj("RewardPanel", rect(0, 0, 820, 600), [img("ui/panel_small")], [
            obj("Rays", rect(0, 60, 560, 560), [img("ui/reward_rays", raycastTarget=False)]),
            obj("Coin", rect(0, 60, 160, 160), [img("ui/coin_icon", raycastTarget=False)]),
            obj("Amount", rect(0, -160, 600, 90), [text("+2000", 64, bold=True)]),
        ], active=False),
    ], active=False)
    confetti = obj("Confetti", rect(0, 700, 10, 10), [
        {"type": "ParticleEffect", "sprite": "ui/confetti_0", "count": 60, "duration": 2.5, "speed": 700,
         "spread": 120, "direction": 90, "size": 40, "gravity": 600, "playOnAwake": True, "loop": True}], active=False)
    photo = dim("SS_Panel", [
        obj("Frame", rect(0, 60, 648, 1152), [img("ui/panel_large", raycastTarget=False)], [
            obj("Picture", rect(0, 0, 600, 1067), [img("ui/bg_splash", raycastTarget=False)]),
        ]),
        obj("Saved", rect(0, -720, 700, 80), [text("Saved to your pictures", 44, color="#FFFFFF", bold=True)]),
    ], alpha=0.7)
    return [judging, confetti, results, preview, photo, unlock, more, novideo, leave, ad, reward] + extra_panels() + [
        loading]


# ---------------------------------------------------------------- the extras (score card, undo, lookbook, ...)

EXTRAS = "/Extras:ContestExtras"


def extra(op, *args):
    return {"target": EXTRAS, "op": op, "args": list(args)}


def white_text(s, size=40, **kw):
    return text(s, size, color="#FFFFFF", bold=True, **kw)


def dressing_tools():
    # Beside the character, clear of her and of the special cards on the left.
    tools = [("Undo", "ui/undo", None), ("Redo", "ui/redo", None), ("Surprise", "ui/surprise", None),
             ("Lookbook", "ui/lookbook", extra("ShowLookbook", True))]
    kids = []
    for k, (name, sprite, calls) in enumerate(tools):
        # Undo, redo and surprise me are bound by the extras themselves, so their state follows the history.
        kids.append(obj(name, rect(0, 172 - 115 * k, 100, 100), [img(sprite), button([calls] if calls else [])]))
    return obj("ExtraTools", rect(350, 390, 100, 460), children=kids)


def faster_toggle():
    return obj("Faster", rect(-385, -830, 110, 110), [img("ui/faster"), button([extra("ToggleFaster")])], [
        obj("On", rect(36, 36, 44, 44), [img("ui/tick_green", raycastTarget=False)]),
        obj("Label", rect(0, -78, 160, 44), [white_text("Faster", 30)]),
    ], active=False)


def extra_panels():
    close = lambda x, y, op: obj("Close", rect(x, y, 120, 120), [img("ui/close"), button([extra(op, False)])])
    rows = {"repeat": 17, "var": "i", "name": "Row{i}", "rect": rect(0, 530, 900, 58), "step": [0, -62],
            "children": [
                obj("Category", rect(-235, 0, 430, 56), [text("", 38, alignment="Left")]),
                obj("Mine", rect(80, 0, 160, 56), [text("0", 38, bold=True)]),
                obj("Theirs", rect(240, 0, 160, 56), [text("0", 38, bold=True)]),
                obj("Difference", rect(390, 0, 140, 56), [text("0", 38)]),
            ]}
    score_card = dim("ScoreCardPanel", [
        obj("Panel", rect(0, 0, 1000, 1600), [img("ui/panel_large")], [
            obj("Header", rect(0, 720, 700, 150), [img("ui/panel_header", raycastTarget=False)], [
                obj("Title", rect(0, 5, 640, 90), [white_text("Judges' score card", 52)])]),
            obj("Heads", rect(0, 600, 900, 60), children=[
                obj("Category", rect(-235, 0, 430, 56), [text("Category", 36, alignment="Left")]),
                obj("Mine", rect(80, 0, 160, 56), [text("You", 36)]),
                obj("Theirs", rect(240, 0, 160, 56), [text("Rival", 36)]),
                obj("Difference", rect(390, 0, 140, 56), [text("+/-", 36)]),
            ]),
            obj("Rows", rect(0, 0, 900, 1200), children=[rows]),
            obj("Summary", rect(0, -610, 900, 200), [text("", 40, bold=True)]),
            close(440, 720, "ShowScoreCard"),
        ]),
    ], alpha=0.7)
    slots = {"repeat": 12, "var": "i", "name": "Slot{i}", "rect": rect(-345, 400, 200, 320), "step": [230, 0],
             "wrap": 4, "rowStep": [0, -350], "active": False,
             "components": [img("ui/card"), button([])],
             "children": [
                 obj("Picture", rect(0, 14, 158, 280), [img("ui/card", raycastTarget=False)]),
                 obj("Remove", rect(78, 136, 64, 64), [img("ui/close"), button([])]),
                 obj("Label", rect(0, -136, 190, 40), [text("", 30, bold=True)]),
             ]}
    lookbook = dim("LookbookPanel", [
        obj("Panel", rect(0, 0, 1000, 1560), [img("ui/panel_large")], [
            obj("Header", rect(0, 700, 700, 150), [img("ui/panel_header", raycastTarget=False)], [
                obj("Title", rect(0, 5, 640, 90), [white_text("Lookbook", 56)])]),
            obj("Slots", rect(0, 0, 1000, 1100), children=[slots]),
            obj("Note", rect(0, -560, 800, 60), [text("", 38)]),
            small_button("Keep", rect(0, -670, 440, 130), "ui/button_green", "Keep this look", [extra("KeepLook")], 40),
            close(440, 700, "ShowLookbook"),
        ]),
    ], alpha=0.7)
    offer = dim("LookOfferPanel", [
        obj("Panel", rect(0, 0, 900, 760), [img("ui/panel_medium")], [
            obj("Header", rect(0, 330, 700, 150), [img("ui/panel_header", raycastTarget=False)], [
                obj("Title", rect(0, 5, 640, 90), [white_text("A look from a picture", 46)])]),
            obj("Text", rect(0, 60, 780, 300), [text("", 42)]),
            small_button("Wear", rect(-200, -230, 360, 120), "ui/button_green", "Wear it", [extra("WearOfferedLook")], 40),
            small_button("Unlock", rect(200, -230, 360, 120), "ui/button_pink", "Unlock next",
                         [extra("UnlockOfferedItem")], 40) | {"active": False},
            obj("Close", rect(400, 330, 120, 120), [img("ui/close"), button([extra("CloseLookOffer")])]),
        ]),
    ], alpha=0.6)
    message = obj("MessagePanel", rect(0, -250, 940, 150),
                  [{"type": "Image", "color": [0.23, 0.05, 0.25, 0.85], "raycastTarget": False}],
                  [obj("Text", rect(0, 0, 900, 130), [white_text("", 42)])], active=False)
    return [score_card, lookbook, offer, message]


def extras():
    c = {"type": "ContestExtras",
         "undoBtn": "/Canvas/GamePlayPanel/AllScrollers/ExtraTools/Undo",
         "redoBtn": "/Canvas/GamePlayPanel/AllScrollers/ExtraTools/Redo",
         "surpriseBtn": "/Canvas/GamePlayPanel/AllScrollers/ExtraTools/Surprise",
         "lookbookPanel": "/Canvas/LookbookPanel",
         "lookbookSlots": "/Canvas/LookbookPanel/Panel/Slots",
         "lookbookNote": "/Canvas/LookbookPanel/Panel/Note",
         "scoreCardButton": "/Canvas/LevelComplete/Buttons/ScoreCard",
         "scoreCardPanel": "/Canvas/ScoreCardPanel",
         "scoreCardRows": "/Canvas/ScoreCardPanel/Panel/Rows",
         "scoreCardSummary": "/Canvas/ScoreCardPanel/Panel/Summary",
         "fasterToggle": "/Canvas/PreviewPanel/Faster",
         "lookOfferPanel": "/Canvas/LookOfferPanel",
         "lookOfferText": "/Canvas/LookOfferPanel/Panel/Text",
         "lookOfferUnlock": "/Canvas/LookOfferPanel/Panel/Unlock",
         "messagePanel": "/Canvas/MessagePanel",
         "messageText": "/Canvas/MessagePanel/Text"}
    return obj("Extras", components=[c])


# ---------------------------------------------------------------- the screen


def game_panel():
    # Hidden for the first frame of the contest: the header and the score.
    return obj("GamePanel", rect(0, 0, 1080, 1920), children=[
        obj("TopBar", rect(0, 860, 1080, 200), [img("ui/top_bar")], [
            obj("Avatar", rect(-440, 0, 150, 150), [img("avatar/00", raycastTarget=False)]),
            obj("PlayerName", rect(-230, 30, 260, 64), [text("Player", 40, bold=True, alignment="Left")]),
            obj("Versus", rect(-230, -30, 260, 50), [text("vs", 34, alignment="Left")]),
            obj("OppoAvatar", rect(-60, 0, 120, 120), [img("avatar/01", raycastTarget=False)]),
            obj("CoinBar", rect(250, 20, 320, 96), [img("ui/coin_bar", raycastTarget=False),
                                                   {"type": "CoinsAdder", "coins": "Coins"}], [
                obj("Coins", rect(30, 0, 220, 80), [text("2000", 44, bold=True)]),
            ]),
            obj("CoinsVideo", rect(470, 20, 120, 120), [img("ui/coins_video"), button([call("GetRewardedCoins")])]),
        ]),
        obj("ScorePanel", rect(-350, 660, 360, 110), [img("ui/score_plate", raycastTarget=False)], [
            obj("Total", rect(30, 0, 260, 80), [text("0", 52, bold=True)], [
                obj("Burst", rect(0, 0, 10, 10), [{"type": "ParticleEffect", "sprite": "ui/sparkle", "count": 14,
                                                   "duration": 0.6, "speed": 260, "size": 36}]),
            ]),
        ]),
    ])


def game_play_panel():
    # The dressing screen: its controls and the wardrobe. It stays shown at the start, so set-up finds every card.
    specials = []
    for p in range(6):
        specials.append({"template": "SpecialCard", "name": f"Special{p}", "active": False,
                         "rect": rect(-450, 380 - 135 * p, 200, 240), "scale": [0.6, 0.6, 1],
                         "Button": {"onClick": [call("SpecialItemSelect", p)]},
                         "Icon": {"Image": {"sprite": SPECIAL_ICONS[p]}}})
    return obj("GamePlayPanel", rect(0, 0, 1080, 1920), children=[
        obj("UI_Panel", rect(0, 0, 1080, 1920), children=[
            obj("Home", rect(-470, 540, 110, 110), [img("ui/home"), button([call("Exit", True)])]),
        ]),
        # The wardrobe and its controls: hidden together for the preview and the judging.
        obj("AllScrollers", rect(0, 0, 1080, 1920), children=[
            obj("MakeUpButton", rect(470, 560, 120, 120), [img("ui/makeup"), button([call("MakeUp", 0)])]),
            obj("DressUpButton", rect(470, 420, 120, 120), [img("ui/dressup"), button([call("MakeUp", 1)])]),
            obj("TakeOff", rect(470, -300, 120, 120), [img("ui/remove"), button([call("UnEquipItem")])]),
            obj("PreviewButton", rect(470, 100, 160, 160), [img("ui/preview"), button([call("Preview")])], active=False),
            dressing_tools(),
            obj("SpecialRow", rect(0, 0, 1080, 1920), children=specials),
            half("MakeUpHalf", MAKEUP_TABS, 0),
            half("DressUpHalf", DRESSUP_TABS, 6),
        ]),
    ])


SPECIAL_ICONS = ["special/dress_icon", "special/purse_icon", "special/necklace_icon", "special/hair_icon",
                 "special/lipstick_icon", "special/lenses_icon"]


def particle_templates():
    out = []
    for k in range(3):
        out.append(obj(f"ScoreParticle{k}", rect(0, 0, 80, 80),
                       [img("ui/score_particle", raycastTarget=False), {"type": "ScoreParticle", "flightTime": 1.0}],
                       active=False))
    return obj("ParticleTemplates", rect(0, 0, 10, 10), children=out)


def controller():
    c = {"type": "CasualMode"}
    c["AvatarInMode"] = "/Canvas/GamePanel/TopBar/Avatar"
    c["oppoAvatarInMode"] = "/Canvas/GamePanel/TopBar/OppoAvatar"
    c["PlayerNameInMode"] = "/Canvas/GamePanel/TopBar/PlayerName"
    ui = {
        "GamePlayPanel": "/Canvas/GamePlayPanel",
        "RewardCollectPanel": "/Canvas/RewardCollectPanel",
        "UI_Panel": "/Canvas/GamePlayPanel/UI_Panel",
        "AdPenl": "/Canvas/AdPanel",
        "aLLScrollers": "/Canvas/GamePlayPanel/AllScrollers",
        "makeUpScrolleers": "/Canvas/GamePlayPanel/AllScrollers/MakeUpHalf",
        "dressUpScroller": "/Canvas/GamePlayPanel/AllScrollers/DressUpHalf",
    }
    for v in range(18):
        ui[F[v][0]] = scroller_path(v)
    ui.update({
        "needMoreCoins": "/Canvas/NeedMoreCoins",
        "videoNotAvalible": "/Canvas/NoVideo",
        "unlockPanel": "/Canvas/UnlockPanel",
        "rewardImage": "/Canvas/RewardCollectPanel/Panel/RewardImage",
        "SS_Panel": "/Canvas/SS_Panel",
        "screenShotImg": "/Canvas/SS_Panel/Frame/Picture",
        "levelComplete": "/Canvas/LevelComplete",
        "levelWin": "/Canvas/LevelComplete/LevelWin",
        "RewardPanenl": "/Canvas/LevelComplete/RewardPanel",
        "levelFailed": "/Canvas/LevelComplete/LevelFailed",
    })
    for v in range(18):
        _, _, _, worn, d, s, _ = F[v]
        ui[worn] = ("/Canvas/BG" if v == 17 else "/Canvas/Stage/Character/" + worn)
        if d:
            ui[d] = "/Canvas/Stage/Character/" + d
        if s:
            ui[s] = "/Canvas/Stage/Character/" + s
    ui["makeUpBtn"] = "/Canvas/GamePlayPanel/AllScrollers/MakeUpButton"
    ui["dressUpBtn"] = "/Canvas/GamePlayPanel/AllScrollers/DressUpButton"
    ui["scorePanel"] = "/Canvas/GamePanel/ScorePanel"
    c["uIElements"] = ui
    opp = {"previewButton": "/Canvas/GamePlayPanel/AllScrollers/PreviewButton",
           "myInfo": "/Canvas/JudgementPanel/MyInfo", "oppoInfo": "/Canvas/JudgementPanel/OppoInfo"}
    for v in range(17):
        o = F[v][6]
        opp[o] = "/Canvas/Stage/Opponent/" + o
    opp.update({
        "requirdCoins": "/Canvas/UnlockPanel/Panel/Price",
        "unlockPanelScore": "/Canvas/UnlockPanel/Panel/Score",
        "perfect": "/Canvas/UnlockPanel/Panel/Perfect",
        "hot": "/Canvas/UnlockPanel/Panel/Hot",
        "premium": "/Canvas/UnlockPanel/Panel/Premium",
        "ItemIcon": "/Canvas/UnlockPanel/Panel/Icon",
        "playerTotal": "/Canvas/JudgementPanel/MyInfo/PlayerTotal",
        "oppoTotal": "/Canvas/JudgementPanel/OppoInfo/OppoTotal",
    })
    c["oppElements"] = opp
    c.update({
        "loadingPanel": "/Canvas/LoadingPanel",
        "fillBar": "/Canvas/LoadingPanel/Bar/Fill",
        "GamePanel": "/Canvas/GamePanel",
        "exitPanel": "/Canvas/ExitPanel",
        "preViewPanel": "/Canvas/PreviewPanel",
        "judgementPanel": "/Canvas/JudgementPanel",
        "Confetti": "/Canvas/Confetti",
        "CharactorMover": "/Canvas/Stage/Character",
        "OpponentMover": "/Canvas/Stage/Opponent",
        "coinsAdder": "/Canvas/GamePanel/TopBar/CoinBar",
        "TotalCoins": "/Canvas/GamePanel/TopBar/CoinBar/Coins",
        "totalScore": "/Canvas/GamePanel/ScorePanel/Total",
        "scorePartical": [f"/Canvas/ParticleTemplates/ScoreParticle{k}" for k in range(3)],
        "categories": [tab_path(v) for v in range(18)],
    })
    for v in [6, 7, 0, 1, 2, 3, 4, 5, 8, 9, 14, 10, 11, 12, 13, 15, 16, 17]:
        _, name, art, n, _, _ = BY_VALUE[v]
        c[F[v][1]] = [f"casual/{art}/{p:02d}" for p in range(n)]
        if F[v][2]:
            c[F[v][2]] = [f"casual/{art}_icon/{p:02d}" for p in range(n)]
    c["botSprites"] = [f"avatar/{k:02d}" for k in range(12)]
    c["SpecialItemCards"] = [f"/Canvas/GamePlayPanel/AllScrollers/SpecialRow/Special{p}" for p in range(6)]
    c["SpecialItemEnd"] = [f"/Canvas/LevelComplete/SpecialEndRow/End{p}" for p in range(6)]
    c["Star"] = [f"/Canvas/LevelComplete/LevelWin/Star{k}" for k in range(3)]
    c["greyTickSprites"] = "ui/tick_grey"
    c["GreenTickSprites"] = "ui/tick_green"
    c["adelay"] = 30
    return obj("Controller", components=[c])


scene = {
    "_": "The casual contest: the character and her wardrobe of eighteen categories, the tabs of the make-up and "
         "dress-up halves, the score and coin labels, and the unlock, not-enough-coins, no-video and leave panels.",
    "templates": templates,
    "objects": [
        obj("Canvas", rect(0, 0, 1080, 1920), children=[
            obj("BG", rect(0, 0, 1080, 1920), [img("casual/bg/00", raycastTarget=False)], [
                obj("Effect", rect(0, 0, 160, 160), [img("ui/sparkle", raycastTarget=False)], active=False)]),
            obj("Stage", rect(0, 280, 1080, 1400), children=[player_character(), opponent_character()]),
            game_panel(),
            game_play_panel(),
            particle_templates(),
        ] + popups()),
        controller(),
        extras(),
    ],
}

def dump(v, ind=0):
    """Pretty JSON with short lists and small objects on one line, so the file reads as a layout."""
    pad = "  " * ind
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + len(pad) <= 118 and not (isinstance(v, dict) and ("children" in v or "templates" in v)):
        return flat
    if isinstance(v, dict):
        items = [pad + "  " + json.dumps(k) + ": " + dump(x, ind + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        items = [pad + "  " + dump(x, ind + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return flat


with open(OUT, "w") as f:
    f.write(dump(scene) + "\n")
print("wrote", OUT)

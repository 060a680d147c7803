#!/usr/bin/env python3
"""Writes the elevator's event and overlay layouts into assets/prefab/elevator/ and the outcome
report window into assets/prefab/: the quake and the other event sequences (objects carrying
their step machines), the phone's early-warning window, the dying phone, the dead-phone menu,
the smoke and dust overlays, Kakogawa's calling voice and the report window."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "prefab")


def write(rel, data):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rt(**kw):
    d = {"type": "RectTransform"}
    d.update(kw)
    return d


def text(t, size, color="#ffffff", align="center", valign="middle", **kw):
    d = {"type": "Text", "text": t, "fontSize": size, "align": align, "valign": valign, "color": color}
    d.update(kw)
    return d


def logic(name, component):
    return {"name": name, "components": [{"type": component}]}


def button(name, pos, size, label, color):
    return {"name": name, "components": [
        rt(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], pos=pos, size=size),
        {"type": "Image", "color": color, "slice": [20, 20, 20, 20]}, {"type": "Button"}],
        "children": [{"name": "Label", "components": [rt(stretch=True), text(label, 32)]}]}


def main():
    write("elevator/ELevatorSyokaiDisp", logic("ELevatorSyokaiDisp", "ElSyokaiDisp"))
    write("elevator/ELevatorSyokaiDisp2", logic("ELevatorSyokaiDisp2", "ElShokaiDisp2"))
    write("elevator/ELevatorShikanoSyokaiDisp", logic("ELevatorShikanoSyokaiDisp", "ElShikanoSyokaiDisp"))
    write("elevator/ELFloodStartDisp", logic("ELFloodStartDisp", "ElFloodStartDisp"))
    write("elevator/ElBatteryZeroSyokaiDisp", logic("ElBatteryZeroSyokaiDisp", "ElBatteryZeroSyokaiDisp"))
    write("elevator/KakogawaSyokaiVoiceObj", logic("KakogawaSyokaiVoiceObj", "ElKakogawaSyokaiVoiceScript"))

    # The phone's early warning, as a phone shows it over everything else.
    write("elevator/SumahoJisinSokuhouCanvas", {
        "name": "SumahoJisinSokuhouCanvas",
        "components": [rt(stretch=True), {"type": "Canvas", "sortOrder": 30}],
        "children": [{
            "name": "Window",
            "components": [rt(size=[620, 420]), {"type": "Canvas", "overrideSorting": False},
                           {"type": "CommonWindowScaleDisp"}],
            "children": [
                {"name": "Bg", "components": [rt(stretch=True), {"type": "Image", "color": "#f4f4f4f8",
                                                                  "slice": [24, 24, 24, 24]}]},
                {"name": "Head", "components": [
                    rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], size=[0, 110]),
                    {"type": "Image", "color": "#d8261c"}],
                 "children": [{"name": "Title", "components": [rt(stretch=True), text("緊急地震速報", 46)]}]},
                {"name": "Body", "components": [
                    rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0], pos=[0, 130], size=[-60, -160]),
                    text("強い揺れに警戒してください。\n落ち着いて身の安全を確保してください。", 30, "#202020",
                         lineSpacing=1.4)]},
            ]}],
    })

    write("elevator/BatteryZeroDispCanvas", {
        "name": "BatteryZeroDispCanvas",
        "components": [rt(stretch=True), {"type": "Canvas", "sortOrder": 15}, {"type": "ElBatteryZeroDisp"}],
        "children": [
            {"name": "Screen", "components": [rt(size=[360, 640]), {"type": "Image", "color": "#000000e6",
                                                                  "slice": [30, 30, 30, 30]}]},
            {"name": "Icon", "components": [rt(size=[200, 100]), {"type": "Image",
                                                                   "sprite": "images/elevator/battery_empty"}]},
        ],
    })

    write("elevator/BatteryZeroUi", {
        "name": "BatteryZeroUi",
        "components": [rt(stretch=True), {"type": "Canvas", "sortOrder": 12}, {"type": "ElBatteryZeroUi"}],
        "children": [
            button("MenuBtn", [-170, -40], [300, 110], "メニュー", "#3b4250e6"),
            button("TurnEndBtn", [170, -40], [300, 110], "ターンを終える", "#8a3a2ee6"),
        ],
    })

    write("elevator/KajiCanvas", {
        "name": "KajiCanvas",
        "components": [rt(stretch=True), {"type": "Canvas", "sortOrder": 8, "blocksRaycasts": False},
                       {"type": "ElKajiKemuriEff"}],
        "children": [{"name": "Smoke", "components": [rt(size=[720, 720]), {
            "type": "Image", "sprite": "images/elevator/smoke", "color": "#ffffff00", "raycastTarget": False}]}],
    })

    # The cold: a frosted edge round the view.
    write("elevator/SamuiCanvas", {
        "name": "SamuiCanvas",
        "components": [rt(stretch=True), {"type": "Canvas", "sortOrder": 7, "blocksRaycasts": False}],
        "children": [{"name": "Frost", "components": [rt(stretch=True), {
            "type": "Image", "sprite": "images/elevator/samui", "raycastTarget": False}]}],
    })

    write("elevator/DustCanvas", {
        "name": "DustCanvas",
        "components": [rt(stretch=True), {"type": "Canvas", "sortOrder": 7, "blocksRaycasts": False},
                       {"type": "ElDustDispCanvas"}],
        "children": [{"name": "Dust", "components": [rt(size=[1600, 1600]), {
            "type": "Image", "sprite": "images/elevator/dust", "raycastTarget": False}]}],
    })

    write("elevator/ActionResultObj", {"name": "ActionResultObj", "components": [
        {"type": "ElActionResultProc"}, {"type": "ElActionResultDisp"}]})

    write("common/CommonAddParamNums", {
        "name": "CommonAddParamNums",
        "components": [rt(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0.5], size=[120, 48]),
                       text("", 34, "#0000ff00", align="left", richText=False), {"type": "CommonAddParamNums"}],
    })

    write("ResultDispCanvas", {
        "name": "ResultDispCanvas",
        "components": [rt(stretch=True), {"type": "Canvas", "sortOrder": 17}, {"type": "ElResultDispCanvas"}],
        "children": [{
            "name": "Window",
            "components": [rt(size=[640, 760], pos=[0, 120]), {"type": "Canvas", "overrideSorting": False},
                           {"type": "CommonWindowScaleDisp", "richText": ["Text"]}],
            "children": [
                {"name": "Bg", "components": [rt(stretch=True), {"type": "Image", "color": "#14171ef2",
                                                                  "slice": [24, 24, 24, 24]}]},
                {"name": "Title", "components": [
                    rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], pos=[0, 20], size=[0, 70]),
                    text("結果", 38, "#f0e6c8")]},
                {"name": "Text", "components": [
                    rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0], pos=[0, 100], size=[-60, -240]),
                    text("", 30, "#f2f2f2", align="left", valign="top", lineSpacing=1.35)]},
                button("CloseBtn", [0, -28], [280, 100], "閉じる", "#d2553f"),
            ]}],
    })


if __name__ == "__main__":
    main()

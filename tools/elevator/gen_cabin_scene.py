#!/usr/bin/env python3
"""Writes the elevator scene's layout, assets/scenes/ZN_Novel.json: the cabin (walls, floor,
ceiling with its wood panel, the two sliding door leaves, the control panel with the floor
indicator and the intercom, the hand rails, the lights), the building and the rubble seen
through the doors, the flood's water planes, the dream corridor and its trigger zones, the
player's body with its cameras, the arrow markers with their zones and the on-screen buttons.

The cabin is an office-building lift in brushed stainless (pictures from gen_cabin_images.py):
kick plates, the door frame, sill and hanger box, round rails on brackets, the ceiling's lamp
strips and the frame of its middle panel are extra boxes without colliders, so the walk's ray
test meets only the walls it always met. After the quake the cabin is lit by its emergency lamp
and the phone's light.

Positions are written here in the game's coordinates (x right, y up, z towards the doors, turns
clockwise seen from above) and turned into the engine's (whose depth axis points the other way)
in one place, `E`, so the numbers below read like the cabin's own measurements in metres."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "ZN_Novel.json")

# The cabin's inside: x -0.8..0.8, z -0.85..0.8 (the door wall), y 0..2.3.
W, BACK, FRONT, H = 0.8, -0.85, 0.8, 2.3


def E(p):
    return [round(p[0], 6), round(p[1], 6), round(-p[2], 6)]


def turn(yaw, pitch=0.0, roll=0.0):
    return [round(-pitch, 6), round(-yaw, 6), roll]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = E(pos)
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def box(name, pos, size, color, collider=True, texture=None, unlit=False, active=None):
    """A box; with color None it is only its collider and draws nothing."""
    comps = []
    if color is not None:
        mesh = {"type": "MeshRenderer", "shape": "box", "color": color}
        if texture:
            mesh["texture"] = texture
        if unlit:
            mesh["unlit"] = True
        comps.append(mesh)
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, None, [round(s, 6) for s in size], comps, active=active)


def quad(name, pos, yaw, size, color, texture=None, unlit=False, pitch=0.0):
    # A quad faces the engine's -z; turned half round it faces the game's -z (into the cabin
    # from the door wall).
    mesh = {"type": "MeshRenderer", "shape": "quad", "color": color}
    if texture:
        mesh["texture"] = texture
    if unlit:
        mesh["unlit"] = True
    return obj(name, pos, turn(yaw, pitch), [size[0], size[1], 1], [mesh])


def plane(name, pos, size, color, texture=None, flip=False, comps=None, active=None):
    mesh = {"type": "MeshRenderer", "shape": "plane", "color": color}
    if texture:
        mesh["texture"] = texture
    c = [mesh] + (comps or [])
    return obj(name, pos, [180, 0, 0] if flip else None, [size[0], 1, size[1]], c, active=active)


IMG = "images/elevator/"
# Tints over the pictures: the pictures carry the finish, the tints only tell parts apart.
STEEL = "#ffffff"
STEEL_TRIM = "#e4e7ea"
RAIL = "#c4c9cf"
EMERGENCY = "#ffe2b8"
# The emergency lamp sits in the ceiling between the middle panel and the doors.
EMERGENCY_Z = 0.36


def tex(name):
    return IMG + name


def local_part(name, parent_pos, parent_scale, pos, size, color):
    """A box given in cabin measurements, placed under a scaled box (a rail bar): its offset
    and size are divided by the parent's scale, which is exact while neither is turned."""
    pp, cp = E(parent_pos), E(pos)
    return {"name": name,
            "position": [round((c - q) / k, 6) for c, q, k in zip(cp, pp, parent_scale)],
            "scale": [round(z / k, 6) for z, k in zip(size, parent_scale)],
            "components": [{"type": "MeshRenderer", "shape": "box", "color": color}]}


def round_bar(name, pos, size, color, axis, children=(), rot=None):
    """A bar that reads as round: its box and a twin turned 45 degrees about its length make an
    eight-sided section, which the lights shade face by face like a tube."""
    twin = {"name": "Round", "rotation": [45, 0, 0] if axis == "x" else [0, 0, 45], "scale": [1, 1, 1],
            "components": [{"type": "MeshRenderer", "shape": "box", "color": color}]}
    o = box(name, pos, size, color, collider=False)
    if rot is not None:
        o["rotation"] = rot
    o["children"] = [twin] + list(children)
    return o


def rail_brackets(bar_pos, bar_size, wall, axis, at):
    """The stand-offs that hold a rail off its wall. wall is the wall face's coordinate across
    the bar (x for a side rail, z for the back rail), at the positions along the bar."""
    out = []
    for i, a in enumerate(at):
        if axis == "z":
            post = (((wall + bar_pos[0]) / 2, bar_pos[1], a), (abs(wall - bar_pos[0]), 0.02, 0.02))
        else:
            post = ((a, bar_pos[1], (wall + bar_pos[2]) / 2), (0.02, 0.02, abs(wall - bar_pos[2])))
        out.append(local_part("Post%d" % i, bar_pos, bar_size, post[0], post[1], RAIL))
    return out


def cabin():
    depth = FRONT - BACK
    mid_z = (FRONT + BACK) / 2
    jamb_w = W - 0.58
    rail_back = ((0, 0.9, BACK + 0.05), (1.3, 0.04, 0.04))
    rail_left = ((-W + 0.05, 0.9, mid_z - 0.1), (0.04, 0.04, 1.1))
    rail_before = ((W - 0.05, 0.9, mid_z - 0.1), (0.04, 0.04, 1.1))
    side_posts = [mid_z - 0.1 - 0.45, mid_z - 0.1 + 0.45]

    # A kick plate of darker steel at the foot of every wall, standing 6 mm proud of it.
    kick = 0.1
    kicks = [
        box("KickBack", (0, kick / 2, BACK + 0.003), (2 * W, kick, 0.006), STEEL, collider=False,
            texture=tex("kick_plate")),
        box("KickLeft", (-W + 0.003, kick / 2, mid_z), (0.006, kick, depth), STEEL, collider=False,
            texture=tex("kick_plate")),
        box("KickRight", (W - 0.003, kick / 2, mid_z), (0.006, kick, depth), STEEL, collider=False,
            texture=tex("kick_plate")),
        box("KickFrontLeft", (-(W + 0.58) / 2, kick / 2, FRONT - 0.003), (jamb_w, kick, 0.006), STEEL, collider=False,
            texture=tex("kick_plate")),
        box("KickFrontRight", ((W + 0.58) / 2, kick / 2, FRONT - 0.003), (jamb_w, kick, 0.006), STEEL, collider=False,
            texture=tex("kick_plate")),
    ]
    # The door opening's frame and the sill the leaves run in.
    door_frame = [
        box("TrimLeft", (-0.59, 1.055, FRONT - 0.005), (0.02, 2.11, 0.01), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        box("TrimRight", (0.59, 1.055, FRONT - 0.005), (0.02, 2.11, 0.01), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        box("TrimTop", (0, 2.11, FRONT - 0.005), (1.2, 0.02, 0.01), STEEL_TRIM, collider=False, texture=tex("steel")),
        # The hanger box over the leaves closes the slit between the header and their tops.
        box("DoorHead", (0, 2.15, FRONT + 0.06), (1.3, 0.1, 0.1), "#8c9096", collider=False, texture=tex("steel")),
        box("Sill", (0, 0.004, FRONT + 0.05), (1.2, 0.008, 0.14), "#ffffff", collider=False, texture=tex("sill")),
    ]
    # The ceiling: two lamp strips in steel frames either side of the middle panel (the wood
    # panel the player works loose), the panel's own frame, the dark hatch behind it, and the
    # emergency lamp's housing over the doors (its lens lights with the rubble, below).
    lamp_x, lamp_len = 0.55, 1.3
    ring_y = H - 0.0065
    ceiling = [
        box("LampFrameLeft", (-lamp_x, H - 0.006, -0.05), (0.26, 0.012, lamp_len + 0.06), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        box("LampFrameRight", (lamp_x, H - 0.006, -0.05), (0.26, 0.012, lamp_len + 0.06), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        box("LampCoverLeft", (-lamp_x, H - 0.015, -0.05), (0.2, 0.01, lamp_len), "#dcdad4", collider=False,
            texture=tex("lamp_cover")),
        box("LampCoverRight", (lamp_x, H - 0.015, -0.05), (0.2, 0.01, lamp_len), "#dcdad4", collider=False,
            texture=tex("lamp_cover")),
        box("PanelRingFront", (0, ring_y, -0.05 + 0.315), (0.66, 0.013, 0.03), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        box("PanelRingBack", (0, ring_y, -0.05 - 0.315), (0.66, 0.013, 0.03), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        box("PanelRingLeft", (-0.315, ring_y, -0.05), (0.03, 0.013, 0.6), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        box("PanelRingRight", (0.315, ring_y, -0.05), (0.03, 0.013, 0.6), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        # Seen only once the wood panel is gone: the dark of the shaft above.
        box("Hatch", (0, H - 0.0008, -0.05), (0.6, 0.0012, 0.6), "#0b0b0c", collider=False),
        box("EmergencyHousing", (0, H - 0.008, EMERGENCY_Z), (0.22, 0.016, 0.09), STEEL_TRIM, collider=False,
            texture=tex("steel")),
        box("EmergencyLens", (0, H - 0.0165, EMERGENCY_Z), (0.16, 0.003, 0.05), "#bdbcb4", collider=False),
    ]
    walls = [
        plane("Floor", (0, 0, mid_z), (2 * W, depth), "#ffffff", texture=tex("floor")),
        # Drawn, its top would fight the floor's picture for the same depth.
        box("FloorCollider", (0, -0.05, mid_z), (2 * W, 0.1, depth), None),
        box("WallBack", (0, H / 2, BACK - 0.02), (2 * W, H, 0.04), STEEL, texture=tex("wall_back")),
        box("WallLeft", (-W - 0.02, H / 2, mid_z), (0.04, H, depth), STEEL, texture=tex("wall_side")),
        box("WallRight", (W + 0.02, H / 2, mid_z), (0.04, H, depth), STEEL, texture=tex("wall_side")),
        # The door wall: two jambs and the header above the opening.
        box("WallFrontLeft", (-(W + 0.58) / 2, H / 2, FRONT + 0.01), (jamb_w, H, 0.02), STEEL_TRIM,
            texture=tex("steel")),
        box("WallFrontRight", ((W + 0.58) / 2, H / 2, FRONT + 0.01), (jamb_w, H, 0.02), STEEL_TRIM,
            texture=tex("steel")),
        box("WallFrontTop", (0, 2.2, FRONT + 0.01), (1.16, 0.2, 0.02), STEEL_TRIM, texture=tex("steel")),
        box("Ceiling", (0, H + 0.02, mid_z), (2 * W, 0.04, depth), "#ffffff", collider=False, texture=tex("ceiling")),
        # The rails that stay put: on the back and on the left wall.
        round_bar("RailBack", rail_back[0], rail_back[1], RAIL, "x",
                  rail_brackets(rail_back[0], rail_back[1], BACK, "x", [-0.55, 0.55])),
        round_bar("RailLeft", rail_left[0], rail_left[1], RAIL, "z",
                  rail_brackets(rail_left[0], rail_left[1], -W, "z", side_posts)),
    ] + kicks + door_frame + ceiling
    panel = obj("Panel", None, None, None, None, [
        box("Plate", (0.69, 1.15, FRONT - 0.01), (0.16, 0.5, 0.01), "#f2f2f2", collider=False, texture=tex("steel")),
        quad("LED", (0, 2.2, FRONT - 0.005), 180, (0.22, 0.16), "#ffffff", texture="images/elevator/led_1", unlit=True),
        # Floors 1 to 8 with door open and close, and the intercom's grille with the alarm.
        box("Buttons", (0.69, 1.2, FRONT - 0.0175), (0.11, 0.28, 0.005), "#ffffff", collider=False,
            texture=tex("panel_buttons")),
        box("Intercom", (0.69, 0.975, FRONT - 0.0175), (0.11, 0.1, 0.005), "#ffffff", collider=False,
            texture=tex("intercom")),
        # The indicator's black glass window in the header, just behind the lit numbers.
        box("LedBezel", (0, 2.2, FRONT - 0.0015), (0.27, 0.19, 0.003), "#121314", collider=False),
    ])
    door = obj("Door", (0, 0, 0), None, None, None, [
        box("Inner", (0.29, 1.05, FRONT + 0.04), (0.58, 2.1, 0.03), "#ffffff", collider=False,
            texture=tex("door_leaf")),
        box("Outer", (-0.29, 1.05, FRONT + 0.08), (0.58, 2.1, 0.03), "#e8eaec", collider=False,
            texture=tex("door_leaf")),
        # Keeps the player in the cabin while the doors are shut or barely open.
        box("Collider", (0, 1.05, FRONT + 0.03), (1.16, 2.1, 0.02), "#000000", collider=True),
    ])
    door["children"][2]["components"][0]["color"] = "#00000000"
    after_bar = ((W - 0.08, 0.75, mid_z - 0.05), (0.04, 0.04, 1.1))
    rails = obj("HandRail", None, None, None, None, [
        round_bar("Before", rail_before[0], rail_before[1], RAIL, "z",
                  rail_brackets(rail_before[0], rail_before[1], W, "z", side_posts)),
        # After the quake the rail hangs loose from its front bracket: the back end has torn
        # out of its bracket and dropped, swinging off the wall.
        obj("After", None, None, None, None, [
            round_bar("Bar", after_bar[0], after_bar[1], "#b4b9bf", "z", rot=[13.7, -5, 0]),
            box("Bracket", (W - 0.03, 0.9, mid_z + 0.45), (0.06, 0.08, 0.04), "#9aa0a7", collider=False),
            box("BrokenPost", (W - 0.016, 0.9, side_posts[0]), (0.032, 0.02, 0.02), RAIL, collider=False),
        ]),
    ])
    lights = obj("Lights", None, None, None, None, [
        obj("Lamp", (0, 2.2, mid_z), None, None, [{"type": "Light", "lightType": "point", "color": "#fff4e0",
                                                    "intensity": 1.2, "range": 4}]),
        # The lamp covers glowing while the power is on.
        obj("Glow", None, None, None, None, [
            box("LeftStrip", (-lamp_x, H - 0.0212, -0.05), (0.2, 0.002, lamp_len), "#fffcf2", collider=False,
                texture=tex("lamp_cover"), unlit=True),
            box("RightStrip", (lamp_x, H - 0.0212, -0.05), (0.2, 0.002, lamp_len), "#fffcf2", collider=False,
                texture=tex("lamp_cover"), unlit=True),
        ]),
    ])
    spots = obj("SpotLights", None, None, None, None, [
        obj("Spot", (0, 2.25, 0.3), None, None, [{"type": "Light", "lightType": "spot", "color": "#ffffff",
                                                   "intensity": 0.35, "range": 3, "spotAngle": 80}]),
    ])
    suimen = obj("Suimen", None, None, None, [{"type": "ElSuimenAnimetion"}], [
        plane("Plane0", (0, 0.18, mid_z), (2 * W, depth), "#35609a99"),
        plane("Plane1", (0, 0.181, mid_z - depth), (2 * W, depth), "#3a6aa888"),
    ], active=False)
    outside = obj("Outside", None, None, None, None, [
        obj("Bill", None, None, None, None, [
            box("HallFloor", (0, -0.05, FRONT + 1.5), (5, 0.1, 3), "#6b665f", collider=False),
            # The far wall of the hall opens onto the corridor that runs on from the doors.
            box("HallWallLeft", (-1.7, 1.4, FRONT + 3.0), (1.6, 2.8, 0.1), "#c9c3b6", collider=False),
            box("HallWallRight", (1.7, 1.4, FRONT + 3.0), (1.6, 2.8, 0.1), "#c9c3b6", collider=False),
            box("HallWallTop", (0, 2.6, FRONT + 3.0), (1.8, 0.4, 0.1), "#c9c3b6", collider=False),
            box("HallCeiling", (0, 2.82, FRONT + 1.5), (5, 0.04, 3), "#bdb8ae", collider=False),
            box("HallCeilingLamp", (0, 2.78, FRONT + 1.5), (1.2, 0.03, 0.2), "#fffbe8", collider=False, unlit=True),
            box("HallDoorWall", (0, 2.5, FRONT + 0.13), (5, 0.6, 0.06), "#a7a296", collider=False),
            box("Poster", (1.5, 1.5, FRONT + 2.94), (0.5, 0.7, 0.01), "#3f6d8f", collider=False),
        ]),
        obj("BillLight", (0, 2.5, FRONT + 1.5), None, None, [{"type": "Light", "lightType": "point",
                                                              "color": "#fff0d0", "intensity": 1.0, "range": 3}]),
        # Before the quake the hall is whole; the rubble pieces wait hidden.
        obj("Rubble", None, None, None, None, [
            box("Slab", (0.1, 0.9, FRONT + 0.35), (1.4, 0.25, 0.4), "#6e6a64", collider=False, active=False),
            box("Block0", (-0.3, 0.35, FRONT + 0.3), (0.6, 0.7, 0.3), "#5c5852", collider=False, active=False),
            box("Block1", (0.45, 0.25, FRONT + 0.4), (0.5, 0.5, 0.4), "#757068", collider=False, active=False),
            box("Beam", (0, 1.6, FRONT + 0.45), (1.3, 0.15, 0.15), "#4d4a45", collider=False, active=False),
            box("Dust", (0, 2.0, FRONT + 0.5), (1.2, 0.5, 0.3), "#8a8478", collider=False, active=False),
            # The cabin's emergency lamp switches with the rubble: it lights when the quake
            # cuts the power (at the first flicker) and stays lit for as long as the cabin is
            # dark. Dim and a little warm: enough to make out the cabin, and no more, so the
            # cabin without power reads as dark beside its lit self.
            obj("EmergencyLight", (0, 2.1, EMERGENCY_Z - 0.04), None, None, [{"type": "Light", "lightType": "point",
                                                                   "color": EMERGENCY, "intensity": 0.2,
                                                                   "range": 3.5}], active=False),
            box("EmergencyLamp", (0, H - 0.0195, EMERGENCY_Z), (0.16, 0.002, 0.05), "#fff3d8", collider=False,
                unlit=True, active=False),
            obj("EmergencyHalo", (0, H - 0.0215, EMERGENCY_Z), None, [0.46, 1, 0.3],
                [{"type": "MeshRenderer", "shape": "plane", "color": "#ffe9c499", "texture": tex("glow"),
                  "unlit": True}], active=False),
            # Dust shaken down into the cabin: drifts along the doors and in the back corner, and
            # a few chips of the ceiling's board.
            plane("DustDoor", (0.05, 0.002, FRONT - 0.18), (1.4, 0.5), "#ffffffd0", texture=tex("dust_patch"),
                  active=False),
            plane("DustCorner", (-0.5, 0.002, BACK + 0.28), (0.7, 0.55), "#ffffffa0", texture=tex("dust_patch"),
                  active=False),
            box("Chip0", (0.32, 0.004, 0.42), (0.05, 0.008, 0.03), "#8a7a66", collider=False, active=False),
            box("Chip1", (-0.18, 0.003, 0.55), (0.03, 0.006, 0.025), "#9a8c78", collider=False, active=False),
            box("Chip2", (0.05, 0.003, -0.12), (0.035, 0.006, 0.02), "#857664", collider=False, active=False),
        ]),
        obj("SotoLed", None, None, None, None, [
            quad("Led0", (0, 2.45, FRONT + 0.12), 0, (0.22, 0.16), "#ffffff", texture="images/elevator/led_1", unlit=True),
        ]),
        obj("Rouka", None, None, None, None, [
            box("CorridorFloor", (0, -0.05, FRONT + 4), (1.8, 0.1, 8), "#595550", collider=False),
            box("CorridorLeft", (-0.9, 1.3, FRONT + 4), (0.05, 2.6, 8), "#b7b1a5"),
            box("CorridorRight", (0.9, 1.3, FRONT + 4), (0.05, 2.6, 8), "#b7b1a5"),
            box("CorridorEnd", (0, 1.3, FRONT + 8), (1.8, 2.6, 0.05), "#f2efe6", collider=True, unlit=True),
            # The glow of the corridor's end falls back along its walls towards the cabin.
            obj("EndGlow", (0, 1.6, FRONT + 7.4), None, None, [{"type": "Light", "lightType": "point",
                                                               "color": "#f4f0e6", "intensity": 0.9, "range": 8}]),
        ], active=False),
    ])
    wood = box("WoodPanel", (0, H - 0.005, -0.05), (0.6, 0.01, 0.6), "#ffffff", collider=False,
               texture="images/elevator/wood_panel")
    # The dream's way out: it straddles the doorway, since the walk stops a step short of the
    # slightly open doors and the player's marker must still reach it from there.
    yume_collider = obj("YumeNoNakaCollider", (0, 1, FRONT - 0.1), None, [1.0, 2.0, 0.6],
                        [{"type": "BoxCollider", "isTrigger": True}, {"type": "ElYumeNoNakaCollider"}], active=False)
    cameras = obj("Cameras", None, None, None, None, [
        obj("RestCamera", (-0.45, 0.85, -0.1), turn(90, 5), None,
            [{"type": "Camera", "fieldOfView": 70, "background": "#000000"}], active=False),
        obj("TesuriCamera", (0.0, 1.35, 0.35), turn(115, 20), None,
            [{"type": "Camera", "fieldOfView": 70, "background": "#000000"}], active=False),
        obj("DoorCamera", (-0.45, 1.45, 0.0), turn(40, 15), None,
            [{"type": "Camera", "fieldOfView": 70, "background": "#000000"}], active=False),
        obj("SukimaCamera", (0.42, 1.25, FRONT - 0.02), turn(0, 5), None,
            [{"type": "Camera", "fieldOfView": 60, "background": "#000000"}], active=False),
    ])
    return obj("ElevatorObj", None, None, None, [{"type": "ElevatorManager"}],
               [obj("Walls", None, None, None, None, walls), panel, door, rails, lights, spots, suimen, outside, wood,
                yume_collider, cameras], tag="ElevatorObj")


def player():
    # The body stands in the middle of the cabin facing the doors; the camera sits at eye height.
    model_states = [
        {"name": "stop", "param": 0, "loop": True, "keys": [{"time": 0, "position": [0, 0, 0]}]},
        {"name": "walk", "param": 1, "loop": True, "keys": [{"time": 0, "position": [0, 0, 0]},
                                                              {"time": 0.25, "position": [0, 0.02, 0]},
                                                              {"time": 0.5, "position": [0, 0, 0]}]},
        {"name": "squat_stop", "param": 2, "loop": True, "keys": [{"time": 0, "position": [0, -0.5, 0],
                                                                    "scale": [1, 0.65, 1]}]},
        {"name": "squat_walk", "param": 3, "loop": True, "keys": [{"time": 0, "position": [0, -0.5, 0], "scale": [1, 0.65, 1]}]},
        {"name": "slide_walk", "param": 4, "loop": True, "keys": [{"time": 0, "position": [0, 0, 0]}]},
        {"name": "slide_squat_walk_left", "param": 5, "loop": True, "keys": [{"time": 0, "position": [0, -0.5, 0], "scale": [1, 0.65, 1]}]},
        {"name": "slide_squat_walk_right", "param": 6, "loop": True, "keys": [{"time": 0, "position": [0, -0.5, 0], "scale": [1, 0.65, 1]}]},
        {"name": "rest_start", "param": 7, "loop": False, "keys": [{"time": 0, "position": [0, 0, 0]},
                                                                     {"time": 1.5, "position": [0, -0.6, 0], "scale": [1, 0.55, 1]}]},
        {"name": "sagyou_tesuri", "param": 8, "loop": True, "keys": [{"time": 0, "rotation": [0, 0, 0]},
                                                                       {"time": 0.6, "rotation": [8, 0, 0]},
                                                                       {"time": 1.2, "rotation": [0, 0, 0]}]},
        {"name": "sagyou_door", "param": 9, "loop": True, "keys": [{"time": 0, "rotation": [0, 0, 0]},
                                                                     {"time": 0.5, "rotation": [0, 0, 6]},
                                                                     {"time": 1.0, "rotation": [0, 0, 0]}]},
    ]
    return obj("PlayerObj", (0.0, -0.0033327, -0.45), turn(0), None,
               [{"type": "BoxCollider", "center": [0, 0.8, 0], "size": [0.3, 1.6, 0.3], "isBody": True}], [
        obj("ElevatorCamera", (0, 1.55, 0), turn(0, 4), None,
            # The brightness setting scales the phone's light, this camera's first child.
            [{"type": "Camera", "fieldOfView": 75, "near": 0.03, "far": 40, "background": "#000000", "depth": 1},
             {"type": "CameraSetting", "isFixedCamera": False}], [
            # The phone's light, held at the chest: it shines where the player looks, a little low;
            # a phone's lamp, a narrow pool that fades within a few steps (the brightness setting
            # sets its intensity).
            obj("PlayerLight", (0, 0, 0), [70, 0, 0], None, [{"type": "Light", "lightType": "spot", "color": "#e8f0ff",
                                                               "intensity": 0.9, "range": 3.5, "spotAngle": 40}],
                active=False),
        ]),
        obj("Model", None, None, None, [{"type": "Animator", "states": model_states}], [
            box("Legs", (0, 0.45, 0), (0.26, 0.9, 0.2), "#2c3340", collider=False),
        ]),
        box("HandRailSagyouDoor", (0.15, 1.0, 0.35), (0.04, 0.04, 0.9), "#d8dce2", collider=False, active=False),
        obj("yajirusiCollider", None, None, None,
            [{"type": "BoxCollider", "center": [0, 0.8, 0.1], "size": [0.4, 1.6, 0.5], "isBody": True}],
            tag="PlayerYajirusiCollider"),
    ], tag="PlayerObj")


def arrows():
    def area(name, arrow_type, zone_pos, zone_size, arrow_pos, yaw, pitch=0.0):
        arrow = obj("Arrow", arrow_pos, turn(yaw, pitch), [0.15, 0.15, 0.15], [
            {"type": "Arrow3dProc", "arrowType": arrow_type},
            # Just short of opaque, so the arrow is blended: drawn opaque, the picture's clear
            # corners would show as a black square round it.
            {"type": "MeshRenderer", "shape": "quad", "color": "#fffffffe", "texture": "images/elevator/arrow3d",
             "unlit": True},
            {"type": "BoxCollider", "size": [1.6, 1.6, 0.4]},
        ])
        # The zone and its arrow are measured in cabin space: the area objects sit at the
        # origin and the zone is the collider's own box.
        return obj(name, None, None, None, None, [
            obj("ArrowArea", None, None, None, [{"type": "BoxCollider", "isTrigger": True, "center": E(zone_pos),
                                                  "size": zone_size},
                                                 {"type": "ColliderStatusCheck"}], [arrow]),
        ])
    return obj("Arrow3dManager", None, None, None, [{"type": "Arrow3dManager"}], [
        area("ElevatorPanel", 1, (0.45, 1.0, 0.5), [0.7, 2.0, 0.7], (0.69, 1.55, FRONT - 0.06), 180),
        area("ElevatorDoor", 2, (0.0, 1.0, 0.5), [1.0, 2.0, 0.7], (0.0, 1.7, FRONT - 0.06), 180),
        area("HandRail", 3, (0.5, 1.0, -0.05), [0.6, 2.0, 1.2], (W - 0.08, 1.15, -0.05), 270),
        # Shikano stands outside, beyond the door's collider, which would take a tap aimed at an
        # arrow over her; hers hangs in the gap just inside the doors, where she shows through.
        area("Shikano", 4, (0.3, 1.0, 0.5), [0.6, 2.0, 0.7], (0.42, 0.9, FRONT - 0.06), 180),
        area("WoodPanel", 5, (0.0, 1.0, -0.05), [0.9, 2.0, 0.9], (0.0, 2.05, -0.05), 0, -90),
    ])


def ui_button(name, pos, size, sprite=None, color="#ffffff", text=None, active=None):
    comps = [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "pos": pos,
              "size": size}]
    img = {"type": "Image", "color": color}
    if sprite:
        img["sprite"] = sprite
    comps.append(img)
    comps.append({"type": "Button"})
    children = None
    if text:
        children = [obj("Label", None, None, None, [
            {"type": "RectTransform", "stretch": True},
            {"type": "Text", "text": text, "fontSize": 30, "align": "center", "valign": "middle", "color": "#ffffff"}])]
    return obj(name, None, None, None, comps, children, active=active)


def input_ui():
    # Cross keys at the bottom left, the shout button between them and the phone's own button
    # (which holds the bottom-right corner), stand/squat and the phone shortcut stacked above
    # the phone button: where thumbs rest on a phone held upright.
    keys = obj("Juuji", None, None, None, [{"type": "RectTransform", "stretch": True}], [
        ui_button("Up", [175, 960], [110, 110], "images/elevator/btn_up"),
        ui_button("Down", [175, 1180], [110, 110], "images/elevator/btn_down"),
        ui_button("Left", [65, 1070], [110, 110], "images/elevator/btn_left"),
        ui_button("Right", [285, 1070], [110, 110], "images/elevator/btn_right"),
    ])
    # Below the phone's canvas (5): the raised phone covers the stand button instead of showing it
    # through its menu.
    return obj("Player3DInput", None, None, None, [
        {"type": "RectTransform", "stretch": True},
        {"type": "Canvas", "sortOrder": 4},
        {"type": "Player3DInput"},
    ], [
        keys,
        ui_button("SakebuBtn", [420, 1180], [170, 96], None, "#b3382ccc", "叫ぶ", active=False),
        ui_button("TatiSuwariBtn", [630, 990], [110, 110], "images/elevator/btn_tati"),
        ui_button("SumahoShortCutBtn", [630, 870], [110, 110], "images/elevator/btn_sumaho", active=False),
    ])


def yume_bill():
    def event_zone(name, z, event):
        return obj(name, (0, 1, FRONT + z), None, [1.6, 2.0, 0.6],
                   [{"type": "BoxCollider", "isTrigger": True}, {"type": "ElYumeNoNakaEventCollider", "event": event}])
    return obj("YumeNoNakaBillObj", None, None, None, [{"type": "ElYumeNoNakaMainProc"}], [
        event_zone("QwakeZone", 2.0, 1),
        event_zone("VoiceZone", 4.5, 2),
        event_zone("FinishZone", 7.2, 3),
    ])


def scene():
    return {"objects": [
        obj("GameMainObj", tag="GameObjTop"),
        obj("Ambient", None, None, None, [{"type": "Light", "lightType": "ambient", "color": "#ffffff", "intensity": 0.08}]),
        player(),
        cabin(),
        arrows(),
        yume_bill(),
        input_ui(),
    ]}


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(scene(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()

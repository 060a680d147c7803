#!/usr/bin/env python3
"""Plays a player's mouse on an X display through the XTEST extension, then closes the game's
window as a window manager would (WM_DELETE_WINDOW).

    xinput.py STEP...     each STEP is "wait SECONDS", "click X Y" (window pixels of the only
                          top-level window) or "close"

Only libX11 and libXtst through ctypes: no package beyond the ones the desktop build needs.
"""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")

Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(Window)]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def area(dpy, win):
    r, x, y = Window(), ctypes.c_int(), ctypes.c_int()
    w, h, b, d = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x11.XGetGeometry(dpy, win, ctypes.byref(r), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                     ctypes.byref(h), ctypes.byref(b), ctypes.byref(d))
    return w.value * h.value


def top_window(dpy, root):
    root_ret, parent = Window(), Window()
    children = ctypes.POINTER(Window)()
    n = ctypes.c_uint()
    # The game's window appears a moment after the program starts; the toolkit keeps a tiny
    # helper window of its own beside it, so the largest is the game's.
    for _ in range(300):
        x11.XQueryTree(dpy, root, ctypes.byref(root_ret), ctypes.byref(parent), ctypes.byref(children),
                       ctypes.byref(n))
        wins = [children[i] for i in range(n.value)]
        big = max(wins, key=lambda w: area(dpy, w), default=None)
        if big is not None and area(dpy, big) > 10000:
            return big
        time.sleep(0.1)
    sys.exit("xinput: no window appeared")


def main(steps):
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("xinput: cannot open the display")
    root = x11.XDefaultRootWindow(dpy)
    win = top_window(dpy, root)
    i = 0
    while i < len(steps):
        step = steps[i]
        if step == "wait":
            time.sleep(float(steps[i + 1]))
            i += 2
        elif step == "click":
            x, y = int(steps[i + 1]), int(steps[i + 2])
            rx, ry, child = ctypes.c_int(), ctypes.c_int(), Window()
            x11.XTranslateCoordinates(dpy, win, root, x, y, ctypes.byref(rx), ctypes.byref(ry),
                                      ctypes.byref(child))
            xtst.XTestFakeMotionEvent(dpy, -1, rx.value, ry.value, 0)
            x11.XSync(dpy, 0)
            time.sleep(0.2)
            xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
            x11.XSync(dpy, 0)
            time.sleep(0.2)
            xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
            x11.XSync(dpy, 0)
            i += 3
        elif step == "close":
            ev = XEvent()
            ev.xclient.type = 33  # ClientMessage
            ev.xclient.window = win
            ev.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
            ev.xclient.format = 32
            ev.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            x11.XSendEvent(dpy, win, 0, 0, ctypes.byref(ev))
            x11.XSync(dpy, 0)
            i += 1
        else:
            sys.exit("xinput: unknown step " + step)


if __name__ == "__main__":
    main(sys.argv[1:])

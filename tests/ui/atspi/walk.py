#!/usr/bin/env python3
"""Drives the demo through the desktop's accessibility bus, as a screen reader user would: only by
accessible names, roles and actions, from the introduction to a created voucher, then through the
drop-downs, every tab and the settings. Event listeners stay registered throughout, as a screen
reader's do, so the application sends focus, showing and state events the whole time."""
import re
import sys
import time

import pyatspi
from gi.repository import GLib


def children(acc):
    try:
        return [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return []


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find_all(root, pred, depth=0):
    found = []
    if root is None or depth > 60:
        return found
    try:
        if pred(root):
            found.append(root)
    except Exception:
        pass
    for c in children(root):
        found.extend(find_all(c, pred, depth + 1))
    return found


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in children(desktop):
        if a is not None and a.name and "quorvel" in a.name.lower():
            return a
    return None


def visible(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def wait_for(describe, pred, timeout=30, shown=showing):
    end = time.time() + timeout
    while time.time() < end:
        a = app()
        if a is not None:
            hits = [h for h in find_all(a, pred) if shown(h)]
            if hits:
                return hits[0]
        pump(0.3)
    a = app()
    seen = sorted({(h.getRoleName(), h.name) for h in find_all(a, lambda x: x.getRole() in (
        pyatspi.ROLE_HEADING, pyatspi.ROLE_ALERT, pyatspi.ROLE_PUSH_BUTTON)) if showing(h)}) if a else []
    print("showing:", seen[:40], file=sys.stderr)
    raise SystemExit(f"not found on the accessibility bus: {describe}")


def enabled(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SENSITIVE)
    except Exception:
        return False


def press(acc):
    action = acc.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click", "toggle"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    raise SystemExit(f"{acc.name!r} has no press action: {names}")


def button(name, timeout=30):
    return wait_for(f"button {name!r}",
                    lambda a: a.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON,
                                              pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PAGE_TAB)
                    and a.name == name and enabled(a), timeout)


def step(text):
    print(text, flush=True)


# What a screen reader listens to: with these registered, the application reports every focus
# change, every item shown or hidden and every state change on the bus.
LISTENED = ("focus:", "object:state-changed", "object:children-changed", "object:property-change",
            "object:visible-data-changed", "object:active-descendant-changed", "object:selection-changed",
            "object:text-changed", "object:text-caret-moved", "object:bounds-changed", "window:")
events = []
# What a screen reader would speak: alerts that appeared or changed (role, name), and where the
# focus went (role, name), in order.
announced = []
focused = []


def heard(event):
    """As a screen reader does, reads what the event is about: its name, role and states."""
    events.append(event.type)
    try:
        source = event.source
        name, role = source.name, source.getRole()
        source.getState()
    except Exception:
        return
    if role == pyatspi.ROLE_ALERT and (
            (event.type.startswith("object:state-changed:showing") and event.detail1 == 1)
            or event.type.startswith("object:property-change:accessible-name")):
        announced.append(name)
    if event.type.startswith("focus:") or (event.type.startswith("object:state-changed:focused") and event.detail1 == 1):
        focused.append((role, name))


def listen():
    pyatspi.Registry.registerEventListener(heard, *LISTENED)


def pump(seconds):
    """Waits while delivering the bus's events to the listener."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.time() >= end:
            return
        time.sleep(0.02)


def alive():
    """The application is still on the bus and answers: its window has a name and children."""
    a = app()
    return a is not None and a.childCount > 0


def choose(select_name, option_name):
    """Opens the drop-down named `select_name` and presses its option `option_name`."""
    select = wait_for(f"drop-down {select_name!r}",
                      lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX and a.name.startswith(select_name))
    press(select)
    option = wait_for(f"option {option_name!r}",
                      lambda a: a.getRole() == pyatspi.ROLE_LIST_ITEM and a.name == option_name)
    press(option)
    return option


def expect_announcement(describe, pred, timeout=10):
    """Waits until an alert matching `pred` was announced; returns its text."""
    end = time.time() + timeout
    while time.time() < end:
        for text in announced:
            if pred(text):
                return text
        pump(0.2)
    raise SystemExit(f"not announced: {describe}; heard {announced[-8:]}")


def has_state(acc, state):
    try:
        return acc.getState().contains(state)
    except Exception:
        return False


def focus_now(timeout=5):
    """The object that holds the focus, once the focus has settled on a shown one."""
    end = time.time() + timeout
    while time.time() < end:
        a = app()
        hits = [h for h in find_all(a, lambda x: has_state(x, pyatspi.STATE_FOCUSED)) if showing(h)] if a else []
        if hits:
            return hits[-1]
        pump(0.2)
    return None


def tab_round(names, rounds=2):
    """Presses every tab (and the settings) in turn, checking after each that the application lives."""
    for r in range(rounds):
        for name in names:
            press(button(name))
            pump(0.5)
            if not alive():
                raise SystemExit(f"the application is gone after pressing {name!r}")
        step(f"tabs pressed, round {r + 1}")


def revoke_created(code):
    """Finds the new voucher in the list, opens its sheet (a modal dialog), revokes it through the
    confirmation (which takes the focus) and hears that it was revoked."""
    press(button("Vouchers"))
    wait_for("the Vouchers tab, selected", lambda a: a.getRole() == pyatspi.ROLE_PAGE_TAB and a.name == "Vouchers"
             and has_state(a, pyatspi.STATE_SELECTED))
    row = wait_for(f"the voucher {code} in the list", lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and code in (a.name or ""), 20)
    step(f"voucher {code} found in the list")
    press(row)
    sheet = wait_for("the voucher sheet as a dialog", lambda a: a.getRole() == pyatspi.ROLE_DIALOG
                     and a.name == "WiFi voucher")
    if not has_state(sheet, pyatspi.STATE_MODAL):
        raise SystemExit("the voucher sheet is not modal")
    holder = focus_now()
    if holder is None or not inside(holder, sheet):
        raise SystemExit(f"the focus is not in the voucher sheet but on {holder.name if holder else None!r}")
    step("voucher sheet: a modal dialog with the focus inside")
    press(button("Revoke voucher"))
    confirmation = wait_for("the confirmation", lambda a: a.getRole() == pyatspi.ROLE_DIALOG
                            and a.name == "Revoke voucher?")
    pump(1)
    holder = focus_now()
    if holder is None or holder.name != "Cancel" or not inside(holder, confirmation):
        raise SystemExit(f"the confirmation does not have the focus; it is on {holder.name if holder else None!r}")
    step("confirmation focused")
    press(button("Revoke"))
    expect_announcement("the revocation", lambda t: t == "Voucher revoked")
    step("revocation announced")
    press(button("Create"))


def same(a, b):
    try:
        return a == b or (a.path == b.path and a.path is not None)
    except Exception:
        return False


def inside(acc, ancestor):
    p = acc
    for _ in range(60):
        if p is None:
            return False
        if same(p, ancestor):
            return True
        try:
            p = p.parent
        except Exception:
            return False
    return False


def main():
    listen()
    step(f"listening as a screen reader does: {', '.join(LISTENED)}")
    wait_for("the application", lambda a: True, 60)
    # The introduction: a heading with its name, then Next three times and Get started.
    wait_for("the introduction's first heading",
             lambda a: a.getRole() == pyatspi.ROLE_HEADING and a.name == "Guest WiFi in seconds", 60)
    step("introduction shown")
    for _ in range(3):
        press(button("Next"))
        pump(0.6)
    press(button("Get started"))
    step("introduction finished")
    # The landing: the demo's profile; pressing it connects.
    profile = button("Demo café")
    press(profile)
    step("connecting")
    expect_announcement("the connection", lambda t: t.startswith("Connected to "), 60)
    step("connection announced")
    # A controller with several sites and none chosen: the tab asks for a site (never "no vouchers");
    # it is chosen from a site drop-down's options. Then a one-tap preset creates a voucher, whose QR
    # code shows.
    is_preset = lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "1-hour guest" and enabled(a)
    is_site_choice = lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX and a.name == "Site: Choose a site"
    first = wait_for("a one-tap preset or the site choice", lambda a: is_preset(a) or is_site_choice(a), 60)
    sites = []
    if is_site_choice(first):
        sites = [first]
        step("site asked for")
        if not has_state(first, pyatspi.STATE_EXPANDABLE) or has_state(first, pyatspi.STATE_EXPANDED):
            raise SystemExit("the closed site drop-down does not read as expandable and collapsed")
        press(first)
        option = wait_for("an option of the site list", lambda a: a.getRole() == pyatspi.ROLE_LIST_ITEM and a.name)
        # Its list open: the drop-down reads as expanded (Qt 6.4's bridge does not pass the state
        # change on, so a screen reader learns it when it reads the drop-down).
        if not has_state(first, pyatspi.STATE_EXPANDED):
            raise SystemExit("the open site drop-down does not read as expanded")
        step(f"site {option.name!r} chosen")
        press(option)
    preset = wait_for("a one-tap preset", is_preset, 60)
    chain, p = [], preset
    while p is not None and len(chain) < 12:
        chain.append(f"{p.getRoleName()}:{p.name}")
        p = p.parent
    step("preset at " + " < ".join(chain))
    created = lambda a: a.getRole() == pyatspi.ROLE_HEADING and a.name == "Voucher created"
    for attempt in range(4):
        press(preset)
        step("creating")
        try:
            # The result may lie below the fold of the page: visible, not necessarily on screen.
            wait_for("the heading of the created voucher", created, 8, visible)
            break
        except SystemExit:
            if attempt == 3:
                raise
    step("voucher created")
    expect_announcement("Voucher created", lambda t: t == "Voucher created")
    step("creation announced")
    # The preset is hidden now: the focus went to the result, onto a control that shows.
    holder = focus_now()
    if holder is None or holder.name != "Share code":
        raise SystemExit(f"after the preset the focus is on {holder.name if holder else None!r}, not the result")
    step("focus on the result")
    code = wait_for("the new voucher's code", lambda a: a.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)
                    and re.fullmatch(r"\d{5}-\d{5}", a.name or "") is not None, 10, visible).name
    # Its QR code carries a description for the screen reader.
    a = app()
    if not find_all(a, lambda x: x.getRole() == pyatspi.ROLE_IMAGE and x.name == "QR code of the voucher"):
        raise SystemExit("the created voucher's QR code has no accessible description")
    step("QR code described")

    # The site drop-down once more, then every tab: a drop-down's options torn down with the page
    # must not take the application with them.
    tabs = ["Vouchers", "WiFi", "Profiles", "Create"]
    press(button("Create another"))
    pump(0.5)
    # The chosen validity is a checked radio button; the current tab a selected page tab.
    wait_for("a checked validity chip", lambda a: a.getRole() == pyatspi.ROLE_RADIO_BUTTON
             and has_state(a, pyatspi.STATE_CHECKED))
    wait_for("the Create tab, selected", lambda a: a.getRole() == pyatspi.ROLE_PAGE_TAB and a.name == "Create"
             and has_state(a, pyatspi.STATE_SELECTED))
    step("chip checked, tab selected")
    revoke_created(code)
    if sites:
        other = wait_for("the site drop-down", lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX
                         and a.name not in ("", "Select site") and a.name != "Language")
        press(other)
        wait_for("an option of the site list", lambda a: a.getRole() == pyatspi.ROLE_LIST_ITEM and a.name)
        step("site drop-down opened")
        pump(0.3)
    tab_round(tabs)
    # The language, chosen through its drop-down in the settings, then the tabs again.
    press(button("Settings"))
    choose("Language", "English")
    wait_for("the chosen language", lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX and a.name.endswith("English"))
    step("language chosen")
    choose("Language", "English")
    step("language drop-down opened and closed again")
    tab_round(tabs + ["Settings"])
    step(f"still running after {len(tabs) * 4 + 2} tab changes; {len(events)} events seen by the listener")
    return 0


if __name__ == "__main__":
    sys.exit(main())

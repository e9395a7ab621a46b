#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Works the real program through AT-SPI, as a screen reader sees it.

Runs inside screenreader.sh --window-manager (Xvfb, openbox and the
accessibility bus). Opens the windows an adviser reaches by keyboard and, in
each, checks that:
  - every control the keyboard reaches has a name, unique in its window;
  - every grid names its column headers through the table interface;
  - every table method answers indices of -1, 0, the last and past the end
    without the program going down;
and, in the main window, that after an amount is typed into a ration grid
the focus is on the edited cell and the results are announced; with the
caret in a box of 給与飼料選択 or 給与設計書, nothing else says it is focused.

Usage: accessibility_walk.py <path of the ruvo program> <feed file>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def pump(seconds):
    """Lets AT-SPI events in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)
    pump(0.6)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    pump(0.4)


def states(obj):
    return obj.get_state_set()


def walk(obj, depth=0):
    """The object and all under it, depth first; a grid's cells included."""
    yield obj
    if depth > 30:
        return
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


class Program:
    def __init__(self, path, feeds):
        self.work = tempfile.mkdtemp()
        shutil.copy(path, os.path.join(self.work, "ruvo"))
        shutil.copy(feeds, os.path.join(self.work, "Food.rvf"))
        with open(os.path.join(self.work, "ruvo_win.ini"), "wb") as ini:
            ini.write(b"[User]\r\nUserName=test\r\n\r\n[Files]\r\nFoodFile=Food.rvf\r\n"
                      b"SekkeiFile=Sekkei.rvp\r\n\r\n[Options]\r\nFoodFileSave=1\r\n"
                      b"ClipOption=0\r\n\r\n")
        self.process = subprocess.Popen([os.path.join(self.work, "ruvo")], cwd=self.work)
        self.app = None
        for _ in range(150):
            self.app = self.find_app()
            if self.app is not None and self.window("乳牛飼料計算") is not None:
                break
            time.sleep(0.1)
        if self.app is None:
            raise SystemExit("FAIL: the program does not appear on the accessibility bus")
        pump(1.5)

    def find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def alive(self):
        return self.process.poll() is None

    def windows(self):
        return [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]

    def window(self, title_start):
        for _ in range(50):
            for w in self.windows():
                if w is not None and w.get_name().startswith(title_start) and \
                        states(w).contains(Atspi.StateType.SHOWING):
                    return w
            time.sleep(0.1)
        return None

    def focused(self):
        """The innermost object with the focused state in the active window
        (a grid and its current cell both have it)."""
        found = None
        for w in self.windows():
            if w is None or not states(w).contains(Atspi.StateType.ACTIVE):
                continue
            for obj in walk(w):
                if states(obj).contains(Atspi.StateType.FOCUSED):
                    found = obj
        return found

    def activate(self, title):
        subprocess.run(["xdotool", "search", "--pid", str(self.process.pid), "--name",
                        "^" + title, "windowactivate", "--sync"], check=False)
        pump(0.5)

    def stop(self):
        if self.alive():
            self.process.kill()
        self.process.wait()
        shutil.rmtree(self.work, ignore_errors=True)


ROLES_OF_DATA = {Atspi.Role.TABLE_CELL, Atspi.Role.LIST_ITEM, Atspi.Role.COLUMN_HEADER,
                 Atspi.Role.ROW_HEADER, Atspi.Role.MENU_ITEM, Atspi.Role.MENU}


def check_names(window, title):
    """Every control the keyboard reaches has a name, unique in its window."""
    seen = {}
    for obj in walk(window):
        s = states(obj)
        if not (s.contains(Atspi.StateType.FOCUSABLE) and s.contains(Atspi.StateType.SHOWING)):
            continue
        if obj.get_role() in ROLES_OF_DATA or obj is window:
            continue
        name = obj.get_name().strip()
        role = obj.get_role_name()
        if not name:
            fail(f"{title}: a {role} has no name")
            continue
        if name in seen:
            fail(f"{title}: \"{name}\" names both a {seen[name]} and a {role}")
        seen[name] = role


def check_table(table_obj, title):
    """Headers through the table interface; out-of-range indices answered."""
    name = table_obj.get_name()
    rows = Atspi.Table.get_n_rows(table_obj)
    columns = Atspi.Table.get_n_columns(table_obj)
    for c in range(columns):
        header = Atspi.Table.get_column_header(table_obj, c)
        description = Atspi.Table.get_column_description(table_obj, c)
        if header is None or not header.get_name().strip() or not description.strip():
            # A column of row captions has no header of its own.
            if c == 0 and Atspi.Table.get_row_header(table_obj, min(1, rows - 1)) is not None:
                continue
            fail(f"{title}: grid \"{name}\" column {c} has no header")

    cells = rows * columns
    indices = {"row": [-1, 0, rows - 1, rows], "column": [-1, 0, columns - 1, columns],
               "index": [-1, 0, cells - 1, cells]}
    calls = [
        ("get_accessible_at", ("row", "column")), ("get_index_at", ("row", "column")),
        ("get_row_at_index", ("index",)), ("get_column_at_index", ("index",)),
        ("get_row_description", ("row",)), ("get_column_description", ("column",)),
        ("get_row_extent_at", ("row", "column")), ("get_column_extent_at", ("row", "column")),
        ("get_row_header", ("row",)), ("get_column_header", ("column",)),
        ("is_row_selected", ("row",)), ("is_column_selected", ("column",)),
        ("is_selected", ("row", "column")), ("get_row_column_extents_at_index", ("index",)),
        ("add_row_selection", ("row",)), ("remove_row_selection", ("row",)),
        ("add_column_selection", ("column",)), ("remove_column_selection", ("column",)),
    ]
    for method, kinds in calls:
        first = indices[kinds[0]]
        second = indices[kinds[1]] if len(kinds) > 1 else [None]
        for a in first:
            for b in second:
                args = (a,) if b is None else (a, b)
                try:
                    getattr(Atspi.Table, method)(table_obj, *args)
                except GLib.Error:
                    pass  # an error reply is an answer
                if not program.alive():
                    fail(f"{title}: grid \"{name}\" {method}{args} ends the program")
                    raise SystemExit(1)
    for i in (-1, 0, cells - 1, cells):
        try:
            table_obj.get_child_at_index(i)
        except GLib.Error:
            pass
        if not program.alive():
            fail(f"{title}: grid \"{name}\" child {i} ends the program")
            raise SystemExit(1)


def check_window(title_start, title=None):
    title = title or title_start
    window = program.window(title_start)
    if window is None:
        fail(f"no window \"{title_start}\"")
        return None
    check_names(window, title)
    for obj in walk(window):
        if obj.get_role() == Atspi.Role.TABLE:
            check_table(obj, title)
    return window


def cell_place(obj):
    parent = obj.get_parent()
    index = obj.get_index_in_parent()
    return (parent.get_name(), Atspi.Table.get_row_at_index(parent, index),
            Atspi.Table.get_column_at_index(parent, index))


def check_amount_entry():
    """An amount typed into slot 1: the focus comes back to its cell, and the
    results are announced."""
    grid_name = "給与飼料 1～10"
    window = program.window("乳牛飼料計算")
    grid = next((o for o in walk(window) if o.get_name() == grid_name), None)
    if grid is None:
        fail(f"main window: no grid \"{grid_name}\"")
        return
    Atspi.Component.grab_focus(grid)
    pump(0.5)
    key("Home")  # to the first cell of the grid
    key("Right", "Right")  # the amount column
    focus_events = []
    shown = []

    def on_event(event):
        if event.type.startswith("object:state-changed:focused") and event.detail1:
            focus_events.append(event.source)
        elif event.type.startswith("object:state-changed:showing") and event.detail1:
            if event.source.get_role() == Atspi.Role.NOTIFICATION:
                shown.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:focused")
    listener.register("object:state-changed:showing")
    type_text("7")
    editor = program.focused()
    if editor is None or editor.get_role() != Atspi.Role.TEXT or \
            "給与量" not in editor.get_name():
        fail("the amount editor is not focused with its name: %s" %
             (editor.get_name() if editor else None))
    focus_events.clear()
    key("Return")
    pump(1.0)
    listener.deregister("object:state-changed:focused")
    listener.deregister("object:state-changed:showing")
    focused = program.focused()
    if focused is None or focused.get_role() != Atspi.Role.TABLE_CELL:
        fail("after Enter the focus is not on a cell: %s" %
             (focused.get_role_name() if focused else None))
    elif cell_place(focused) != (grid_name, 0, 2):
        fail(f"after Enter the focus is on {cell_place(focused)}, not ({grid_name}, 0, 2)")
    if not focus_events or focus_events[-1].get_role() != Atspi.Role.TABLE_CELL:
        fail("after Enter no focus event names the edited cell")
    if not any("飼料費" in text for text in shown):
        fail(f"after Enter the results are not announced: {shown}")
    print("amount entered: focus on", focused.get_name() if focused else None, "; said:",
          shown, flush=True)


def check_only_focused(window, box, title):
    """Only `box`, which has the caret, says it is focused in its window."""
    others = [f"{o.get_role_name()} \"{o.get_name()}\"" for o in walk(window)
              if states(o).contains(Atspi.StateType.FOCUSED) and o != box]
    if others:
        fail(f"{title}: with the caret in \"{box.get_name()}\" also focused: {others}")


def put_feed_into_first_slot():
    """給与飼料選択: feed 1 into slot 1, by keyboard."""
    key("ctrl+e")
    dialog = check_window("給与飼料選択")
    if dialog is None:
        return
    boxes = [o for o in walk(dialog) if o.get_role() == Atspi.Role.TEXT and
             states(o).contains(Atspi.StateType.FOCUSABLE)]
    focus_events = []

    def on_focus(event):
        if event.detail1:
            focus_events.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
    for box in boxes:
        Atspi.Component.grab_focus(box)
        pump(0.3)
        key("ctrl+a")
        focus_events.clear()
        type_text("1")
        # Typing into a box, which moves a list's current entry, tells of no
        # focus anywhere else.
        if focus_events:
            fail("給与飼料選択: typing into \"%s\" reports the focus on %s" %
                 (box.get_name(), focus_events))
        check_only_focused(dialog, box, "給与飼料選択")
    listener.deregister("object:state-changed:focused")
    key("alt+s")
    key("Escape")


def type_plan_title():
    """給与設計書: plan 2 clicked in the list, then a title typed, the caret
    staying in its box."""
    key("ctrl+o")
    dialog = check_window("給与設計書")
    named = {o.get_name(): o for o in walk(dialog)} if dialog else {}
    plans, box = named.get("飼料設計の一覧"), named.get("見出し")
    if plans is None or box is None:
        fail("給与設計書: no list \"飼料設計の一覧\" or box \"見出し\"")
    else:
        box_of = Atspi.Component.get_extents(plans.get_child_at_index(1),
                                             Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", "--sync", str(box_of.x + box_of.width // 2),
                        str(box_of.y + box_of.height // 2), "click", "1"], check=True)
        pump(0.5)
        Atspi.Component.grab_focus(box)
        pump(0.3)
        type_text("natu")
        check_only_focused(dialog, box, "給与設計書")
    key("Escape")


def open_and_close(shortcut, title, close=("Escape",)):
    key(shortcut)
    check_window(title)
    key(*close)


program = None


def main():
    global program
    program = Program(sys.argv[1], sys.argv[2])
    try:
        check_window("乳牛飼料計算")
        put_feed_into_first_slot()
        check_amount_entry()
        open_and_close("ctrl+j", "牛設定")
        open_and_close("ctrl+k", "飼料価格")
        type_plan_title()
        key("alt+o", "Return")
        check_window("初期設定")
        key("Escape")
        key("F1")
        check_window("ヘルプ")
        key("Escape")
        program.activate("乳牛飼料計算")
        for shortcut, title in (("ctrl+h", "補助表"), ("ctrl+g", "充足率グラフ"),
                                ("ctrl+l", "クリップ")):
            key(shortcut)
            check_window(title)
            program.activate("乳牛飼料計算")
        program.activate("乳牛飼料計算")
        key("ctrl+x")
        exit_dialog = check_window("Ruvo Win32 の終了")
        if exit_dialog is not None and "終了" not in exit_dialog.get_description():
            fail("the exit dialog does not tell its question: \"%s\"" %
                 exit_dialog.get_description())
        key("Escape")
        if not program.alive():
            fail("the program went down")
    finally:
        program.stop()
    print(f"{0 if failures else 1} passed, {len(failures)} failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

"""Our tables against an independent DBF reader and writer (dbfread and dbf), and writes of
another process while a table is locked.

usage: dbf_interop_test.py WINE TABLE_TOOL WORK_FOLDER
"""
import datetime
import os
import subprocess
import sys
import time

import dbf
import dbfread

wine, tool, work = sys.argv[1:4]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run_tool(*arguments):
    subprocess.run([wine, tool, *arguments], check=True, timeout=120)


REFUSED_EXIT = 3  # the tool's exit code after a run-time error


def refused(*arguments):
    """Runs the tool, which must end with the table layer's refusal of its write."""
    run = subprocess.run([wine, tool, *arguments], capture_output=True, timeout=120)
    error = run.stderr.decode("ascii", "replace")
    assert run.returncode == REFUSED_EXIT, (arguments, run.returncode, error)
    assert "Table locked by another user" in error, (arguments, error)


def wait_for(path, seconds=60):
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        assert time.monotonic() < deadline, "no " + path
        time.sleep(0.01)


def fresh(name):
    path = os.path.join(work, name)
    if os.path.exists(path):
        os.remove(path)
    return path


def check_ours_read_by_dbfread():
    path = fresh("ours.dbf")
    run_tool("write", windows_path(path))
    table = dbfread.DBF(path, load=True)
    assert table.encoding == "cp1251", table.encoding
    assert table.field_names == ["ID_", "NAME", "QTY", "PRICE", "OK", "BORN"], table.field_names
    live = [dict(record) for record in table.records]
    deleted = [dict(record) for record in table.deleted]
    expected_live = [
        {"ID_": "000001", "NAME": "Ёлка и ёжик", "QTY": 42, "PRICE": 3.25, "OK": True,
         "BORN": datetime.date(2024, 2, 29)},
        {"ID_": "000003", "NAME": "", "QTY": None, "PRICE": None, "OK": None, "BORN": None},
    ]
    expected_deleted = [
        {"ID_": "000002", "NAME": "Zebra", "QTY": -7, "PRICE": 1234.5, "OK": False, "BORN": None},
    ]
    assert live == expected_live, live
    assert deleted == expected_deleted, deleted
    with open(path, "rb") as raw:
        assert raw.read()[-1:] == b"\x1a", "no end-of-data byte"


def check_theirs_read_by_us():
    path = fresh("theirs.dbf")
    table = dbf.Table(path, "ID_ C(6); NAME C(12); QTY N(6,0); PRICE N(8,2); OK L; BORN D",
                      dbf_type="db3", codepage="cp1251")
    table.open(dbf.READ_WRITE)
    table.append(("000007", "Жёлудь", 12, 3.25, True, datetime.date(2023, 1, 5)))
    table.append(("000041", "Oak", -3, 0, False, None))
    with table[1] as record:
        dbf.delete(record)
    table.close()

    dump = fresh("theirs.txt")
    run_tool("dump", windows_path(path), windows_path(dump),
             "ID_", "NAME", "QTY", "PRICE", "OK", "BORN")
    with open(dump, "rb") as text:
        lines = text.read().decode("cp1251").split("\n")
    expected = [
        " |000007|Жёлудь      |12|3.25|T|2023-01-05",
        "*|000041|Oak         |-3|0.00|F|",
        # The last record is deleted, and IDONLAST counts it all the same.
        "IDONLAST 000042",
    ]
    assert lines == expected, lines


def check_writes_refused_under_locktable():
    path = fresh("held.dbf")
    run_tool("write", windows_path(path))
    ready, quit_signal = fresh("held.ready"), fresh("held.quit")
    holder = subprocess.Popen([wine, tool, "hold", windows_path(path), windows_path(ready),
                               windows_path(quit_signal)])
    try:
        wait_for(ready)
        refused("append-one", windows_path(path), "000004")
        refused("set", windows_path(path), "3", "NAME", "Acorn")
        refused("delete", windows_path(path), "1")
        # A reader of our own goes on under the lock and finds the table as it was.
        dump = fresh("held.txt")
        run_tool("dump", windows_path(path), windows_path(dump), "ID_")
        with open(dump, "rb") as text:
            assert text.read() == b" |000001\n*|000002\n |000003\nIDONLAST 000004"
    finally:
        open(quit_signal, "w").close()
        assert holder.wait(timeout=120) == 0, "the holder did not hold the lock"

    run_tool("append-one", windows_path(path), "000004")
    run_tool("set", windows_path(path), "3", "NAME", "Acorn")
    run_tool("delete", windows_path(path), "1")
    table = dbfread.DBF(path, load=True)
    assert [(r["ID_"], r["NAME"]) for r in table.records] == [
        ("000003", "Acorn"), ("000004", "")], table.records
    assert [r["ID_"] for r in table.deleted] == ["000001", "000002"], table.deleted


check_ours_read_by_dbfread()
check_theirs_read_by_us()
check_writes_refused_under_locktable()
print("dbf interop: ok")

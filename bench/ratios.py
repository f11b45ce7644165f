"""Prints each benchmark figure beside its baseline: a figure named
"<group>/noctilog/<case>" is paired with "<group>/baseline/<case>".

Work done on the processor alone (loading lists, showing the form, listing and
searching the logbook, whose files the system holds in memory once read) is
compared on processor time, which a busy shared machine disturbs least; saves
and camera calls wait on the disk and the device, and are compared on elapsed
time. The whole-process figures ("process") give both clocks as cases of their
own (cpu, elapsed), each the median of many starts, as their manual time; the
"template" figures are the form's template shown by a program that does nothing
else, in the Noctilog column, beside the same bare dialog."""
import json
import os
import sys


def figures(paths):
    found = {}
    for path in paths:
        if not os.path.exists(path) or os.path.getsize(path) == 0:
            continue  # that program had no figure the filter asked for
        with open(path) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("error_occurred"):
                    continue
                name = b["name"].split("/iterations:")[0].replace("/manual_time", "")
                parts = name.split("/")
                if len(parts) < 2 or parts[1] not in ("noctilog", "baseline"):
                    continue
                key = (parts[0], "/".join(parts[2:]))
                clock = "cpu_time" if parts[0] in ("lists", "startup", "logbook", "filter") else "real_time"
                seconds = b[clock] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
                found.setdefault(key, {})[parts[1]] = seconds
    return found


def shown(seconds):
    if seconds is None:
        return "-"
    if seconds >= 1:
        return "%.2f s" % seconds
    if seconds >= 1e-3:
        return "%.2f ms" % (seconds * 1e3)
    return "%.0f us" % (seconds * 1e6)


def main():
    rows = figures(sys.argv[1:])
    print("| figure | Noctilog | baseline | ratio |")
    print("|---|---|---|---|")
    for (group, case), pair in sorted(rows.items(), key=lambda r: (r[0][0], r[0][1].zfill(12))):
        ours, base = pair.get("noctilog"), pair.get("baseline")
        ratio = "%.2f" % (ours / base) if ours and base else "-"
        print("| %s %s | %s | %s | %s |" % (group, case, shown(ours), shown(base), ratio))


main()

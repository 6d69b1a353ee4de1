#!/usr/bin/env bash
# Builds the Release configuration into build-release/, runs every benchmark REPETITIONS times
# (9 unless set), interleaved so that a busy moment hits both sides of a pair alike, and prints
# the medians: each of our figures beside the library call beneath it, or beside the same work
# on half the input, against its goal.
# Exits with 1 when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -f build-release/build.ninja ] || cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release --target movira_benchmarks
results=build-release/benchmarks.csv
build-release/movira_benchmarks --benchmark_repetitions="${REPETITIONS:-9}" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_out_format=csv --benchmark_out="$results" >/dev/null
awk -F, '
  /_median"/ {
    name = $1; gsub(/"/, "", name); sub(/\/real_time_median$/, "", name); sub(/_median$/, "", name)
    time[name] = $3; cpu[name] = $4; unit[name] = $5
  }
  function row(work, figure, goal, holds) {
    printf "%-60s %-24s %-9s %s\n", work, figure, goal, holds ? "met" : "MISSED"
    if (!holds) missed++
  }
  # Our benchmark beside the library call beneath it.
  function pair(work, ours, library, goal,   ratio) {
    # A benchmark that stopped with an error leaves no median.
    if (!(time[ours] > 0 && time[library] > 0)) return row(work, "no figure: it failed", sprintf("<= %.2fx", goal), 0)
    ratio = time[ours] / time[library]
    row(work, sprintf("%.3fx (%.4g %s)", ratio, time[ours], unit[ours]), sprintf("<= %.2fx", goal), ratio <= goal)
  }
  # Time to the line of a page that passed a limit of its reading: the reading runs alone in a
  # process of its own, so this is its CPU time and the cost of that process.
  function limit(work, name) {
    if (!(time[name] > 0)) return row(work, "no figure: it failed", "<= 5500 ms", 0)
    row(work, sprintf("%.0f %s", time[name], unit[name]), "<= 5500 ms", time[name] <= 5500 && unit[name] == "ms")
  }
  END {
    printf "%-60s %-24s %-9s\n", "work", "measured (ours)", "goal"
    pair("one BrekkoApi call vs libcurl with a kept handle", "one_call/movira", "one_call/library", 1.10)
    pair("100 calls in a row vs the same with libcurl", "hundred_calls/movira", "hundred_calls/library", 1.10)
    pair("reading 10,000 orders into records vs a bare JSON parse", "orders/movira/10000", "orders/library/10000", 1.15)
    pair("reading 40,000 orders into records vs a bare JSON parse", "orders/movira/40000", "orders/library/40000", 1.15)
    work = "  growth from 10,000 to 40,000 orders beside the parse'"'"'s"
    if (time["orders/movira/40000"] > 0 && time["orders/movira/10000"] > 0 && \
        time["orders/library/40000"] > 0 && time["orders/library/10000"] > 0) {
      growth = (time["orders/movira/40000"] / time["orders/movira/10000"]) / \
               (time["orders/library/40000"] / time["orders/library/10000"])
      row(work, sprintf("%.3fx", growth), "<= 1.15x", growth <= 1.15)
    } else row(work, "no figure: it failed", "<= 1.15x", 0)
    pair("verifying a payment result vs OpenSSL with the key loaded", "verify/movira", "verify/library", 1.10)
    pair("one send with 40,000 orders stored vs with 1,000", "store_send/40000", "store_send/1000", 2.00)
    pair("order list: 1,000 of one customer among 40,000 vs alone", "store_list/40000", "store_list/1000", 1.50)
    pair("a burst of 5,000 requests vs a bare Beast server", "burst/movira", "burst/library", 1.05)
    pair("signing an order vs OpenSSL sign with the key loaded", "sign/movira", "sign/library", 1.10)
    pair("tracking reply with 4,000 steps vs bare expat", "tracking/movira/4000", "tracking/library/4000", 1.5)
    pair("start to the first screen on the embedded back end vs --server", "start/movira", "start/server", 1.3)
    pair("showing 10,000 couriers on the map vs a bare fetch and parse", "map/movira/10000", "map/library/10000", 5.5)
    pair("showing 20,000 couriers on the map vs 10,000", "map/movira/20000", "map/movira/10000", 2.3)
    # Twice the work beside the work: linear growth keeps it near 2.
    pair("drawing the map with 30,000 couriers vs 15,000", "draw_map/movira/30000", "draw_map/movira/15000", 2.3)
    pair("typing 30,000 characters key by key vs 15,000", "type/movira/30000", "type/movira/15000", 2.3)
    pair("a 5 MB page to text vs a bare gumbo parse", "page/movira", "page/library", 1.5)
    limit("a 1 MB page that makes gumbo copy, to the limit'"'"'s line", "page/limit/copying")
    limit("a 1 MB page of many attributes, to the limit'"'"'s line", "page/limit/attributes")
    exit missed > 0
  }' "$results"

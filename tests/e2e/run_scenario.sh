#!/usr/bin/env bash
# Runs headless end-to-end scenarios of ardo-exam and compares their output with the
# expected output kept beside them.
#
#   run_scenario.sh [--update] ARDO_EXAM ARDO_BANK SCENARIO_DIR...
#
# A scenario folder holds:
#   bank      the bank source; `ardo-bank build` turns it into a fresh data root
#             (without it the data root is an empty folder)
#   gift      instead of bank: a GIFT file that `ardo-bank import-gift` turns into the
#             bank source
#   script    the script the program runs (--script)
#   expected  the exact standard output, followed by a last line `exit=N`
#   args      optional extra arguments, blank-separated (for example `--seed 7`);
#             @TMP@ stands for the scenario's temporary folder
#
# On a mismatch the unified diff is printed and the exit status is 1. With --update the
# output is written to `expected` instead of being compared.
set -u

update=0
if [[ "${1:-}" == "--update" ]]; then
    update=1
    shift
fi
if (( $# < 3 )); then
    echo "usage: run_scenario.sh [--update] ARDO_EXAM ARDO_BANK SCENARIO_DIR..." >&2
    exit 2
fi
exam=$1
bank=$2
shift 2

run_one() {
    local dir=${1%/}
    local name
    name=$(basename "$dir")
    if [[ ! -f "$dir/script" ]]; then
        echo "$name: no script in $dir" >&2
        return 1
    fi
    local tmp
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/ardo-e2e-$name.XXXXXX") || return 1

    local source="$dir/bank"
    if [[ -f "$dir/gift" ]]; then
        source="$tmp/imported.bank"
        if ! "$bank" import-gift "$dir/gift" >"$source" 2>"$tmp/import.log"; then
            echo "$name: ardo-bank import-gift failed:" >&2
            cat "$tmp/import.log" >&2
            rm -rf "$tmp"
            return 1
        fi
    fi
    if [[ -f "$source" ]]; then
        if ! "$bank" build "$source" "$tmp/root" >"$tmp/bank.log" 2>&1; then
            echo "$name: ardo-bank build failed:" >&2
            cat "$tmp/bank.log" >&2
            rm -rf "$tmp"
            return 1
        fi
    else
        mkdir "$tmp/root"
    fi

    local args=()
    if [[ -f "$dir/args" ]]; then
        local text
        text=$(tr '\n' ' ' <"$dir/args")
        text=${text//@TMP@/$tmp}
        read -r -a args <<<"$text"
    fi

    "$exam" --root "$tmp/root" "${args[@]}" --script "$dir/script" >"$tmp/actual" 2>"$tmp/stderr"
    echo "exit=$?" >>"$tmp/actual"

    local status=0
    if (( update )); then
        cp "$tmp/actual" "$dir/expected"
        echo "$name: expected output written"
    elif [[ ! -f "$dir/expected" ]]; then
        echo "$name: no expected output; the run printed:" >&2
        cat "$tmp/actual" >&2
        status=1
    elif ! diff -u --label "$name/expected" --label "$name/actual" "$dir/expected" "$tmp/actual"; then
        if [[ -s "$tmp/stderr" ]]; then
            echo "--- standard error:" >&2
            cat "$tmp/stderr" >&2
        fi
        status=1
    fi
    rm -rf "$tmp"
    return $status
}

result=0
for dir in "$@"; do
    run_one "$dir" || result=1
done
exit $result

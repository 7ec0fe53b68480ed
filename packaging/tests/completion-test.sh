#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Velmora authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the bash completion of velmora-cli through bash-completion's own functions, as a TAB in
# an interactive shell would: the commands and options it offers are checked against what the
# tool's --help says, and the files it offers against a folder of every kind of file.
#
#   completion-test.sh COMPLETION_FILE VELMORA_CLI
set -u
completion=$1
cli=$2
failures=0

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"
function=$(complete -p velmora-cli | sed -E 's/.*-F ([^ ]+).*/\1/')
[[ -n $function ]] || { echo "no completion is registered for velmora-cli"; exit 1; }

# Completes LINE with the cursor at its end and prints the candidates, sorted, one a line.
# Words are split at blanks and around '=' as readline does with the default word breaks.
complete_line() {
    local line=$1 word
    local -a words=()
    read -ra words <<<"$line"
    [[ $line == *" " || ${#words[@]} -eq 0 ]] && words+=("")
    COMP_WORDS=()
    for word in "${words[@]}"; do
        if [[ $word == *=* ]]; then
            COMP_WORDS+=("${word%%=*}" "=" "${word#*=}")
        else
            COMP_WORDS+=("$word")
        fi
    done
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    "$function" velmora-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed 's|/$||' | sort -u | sed '/^$/d'
}

check() {
    local what=$1 expected=$2 actual=$3
    if [[ $expected != "$actual" ]]; then
        echo "FAIL $what"
        echo "  wanted: $(echo "$expected" | tr '\n' ' ')"
        echo "  got:    $(echo "$actual" | tr '\n' ' ')"
        failures=$((failures + 1))
    fi
}

# The commands the tool lists: "  NAME OPERANDS" lines under "Commands:".
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | sed -nE 's/^  ([a-z][a-z-]*)( .*)?$/\1/p')
[[ -n $commands ]] || { echo "velmora-cli --help lists no commands"; exit 1; }
offered=$(complete_line "velmora-cli ")
missing=$(comm -23 <(sort <<<"$commands") <(echo "$offered"))
check "commands of velmora-cli --help not offered" "" "$missing"

# Each command's options are those its usage line names (and --help).
for command in $commands; do
    usage=$("$cli" "$command" --help | sed '/^$/q')
    expected=$( (grep -oE -- '--[a-z0-9-]+(=[a-z]+)?' <<<"$usage"; echo --help) | sort -u)
    check "options of $command" "$expected" "$(complete_line "velmora-cli $command --")"
done

# Files by what each argument takes, in a folder with one file of every kind.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch a.plf b.grp c.bak PMCCON d.dat e.txt f.sim g.MEA h.vcd notes.md "my ladder.plf" UPPER.PLF
mkdir sub
while IFS='|' read -r line expected; do
    check "'$line'" "$(tr ' ' '\n' <<<"$expected" | sed 's/@/ /g' | sort | sed '/^$/d')" \
        "$(complete_line "$line")"
done <<'CASES'
velmora-cli list |PMCCON UPPER.PLF a.plf b.grp c.bak my@ladder.plf sub
velmora-cli diff a.plf |PMCCON UPPER.PLF a.plf b.grp c.bak my@ladder.plf sub
velmora-cli list m|my@ladder.plf
velmora-cli convert a.plf --bin |d.dat sub
velmora-cli convert a.plf --il |e.txt sub
velmora-cli convert a.plf --il=|e.txt sub
velmora-cli convert --diagnostics=|gcc
velmora-cli export-old a.plf |b.grp sub
velmora-cli save a.plf |UPPER.PLF a.plf b.grp my@ladder.plf sub
velmora-cli decompile |d.dat e.txt sub
velmora-cli decompile --il |d.dat e.txt sub
velmora-cli decompile d.dat |UPPER.PLF a.plf my@ladder.plf sub
velmora-cli simulate |PMCCON UPPER.PLF a.plf b.grp c.bak d.dat my@ladder.plf sub
velmora-cli simulate a.plf |f.sim sub
velmora-cli simulate a.plf --trace |changes none ticks
velmora-cli simulate a.plf --watch |
velmora-cli simulate a.plf --vcd |h.vcd sub
velmora-cli simulate --trace none a.plf |f.sim sub
velmora-cli xref a.plf --comments |e.txt g.MEA sub
velmora-cli comments |export
velmora-cli comments export --import |e.txt g.MEA sub
velmora-cli comments export |e.txt sub
velmora-cli info --|--help
velmora-cli info -- |PMCCON UPPER.PLF a.plf b.grp c.bak my@ladder.plf sub
velmora-cli co|comments convert
CASES

if ((failures > 0)); then
    echo "$failures completion case(s) failed"
    exit 1
fi
echo "completion: all cases passed"

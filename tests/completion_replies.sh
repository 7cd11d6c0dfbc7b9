#!/usr/bin/env bash
# Runs zorvin's bash completion as bash-completion would, for the end-to-end
# install test.
#   completion_replies.sh COMPLETION LINE  prints the replies for LINE typed up
#                                          to its end: sorted, one blank apart
#   completion_replies.sh COMPLETION       reads cases "LINE|REPLIES" from
#                                          standard input and reports every
#                                          case whose replies differ (status 1)
# COMP_WORDS is split as readline splits it: at blanks, with each "=" a word
# of its own.
source /usr/share/bash-completion/bash_completion
source "$1"

replies() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zorvin
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

if [[ $# -gt 1 ]]; then
    replies "$2"
    exit
fi
status=0
while IFS='|' read -r line expected; do
    got=$(replies "$line")
    if [[ $got != "$expected" ]]; then
        echo "completion of '$line': '$got', expected '$expected'" >&2
        status=1
    fi
done
exit $status

# fish completion for zorvin and zorvin-radio-sim, from the programs' own
# help as the bash completion reads it: the subcommands, each one's options,
# and what an option's value or an operand takes by the name the help gives it.

# What a value or an operand named $argv[1] in the help takes, for the token
# $argv[2].
function __zorvin_value
    set -l token $argv[2]
    switch $argv[1]
        case DEVICE
            set -l devices sim /dev/ttyS* /dev/ttyUSB* /dev/ttyACM* /dev/serial/by-id/*
            printf '%s\n' $devices
        case DESTINATION
            if string match -q 'file:*' -- $token
                printf 'file:%s\n' (__fish_complete_path (string replace file: '' -- $token))
            else
                lpstat -e 2>/dev/null
                echo file:
            end
        case '*.DAT'
            __fish_complete_path $token | string match -r -i '^[^\t]*(?:\.dat|/)(?:\t.*)?$'
        case LIST.csv
            __fish_complete_path $token | string match -r -i '^[^\t]*(?:\.csv|/)(?:\t.*)?$'
        case '*|*'
            string split '|' -- $argv[1]
        case NAME '*-*'
        case '*'
            __fish_complete_path $token
    end
end

function __zorvin_complete
    set -l words (commandline -opc)
    set -l token (commandline -ct)
    set -l name (basename -- $words[1])
    set -l subcommands ($words[1] --help 2>/dev/null | string replace -r -f '^  ([a-z]+) .*' '$1' | sort -u)
    set -l asked $words[1]
    if test (count $words) -ge 2; and contains -- $words[2] $subcommands
        set -a asked $words[2]
        set name "$name $words[2]"
    end
    set -l help ($asked --help 2>/dev/null)

    # The option lines ("  -q, --quiet  ..."): each name, and its value's name.
    set -l options
    for line in (string match -r '^  -.*' -- $help)
        set -l head (string replace -r '  .*' '' -- (string sub -s 3 -- $line))
        for option in (string split ', ' -- $head)
            set -l parts (string split -m 1 ' ' -- $option)
            set -a options $parts[1]
            if test (count $parts) -eq 2; and test "$parts[1]" = "$words[-1]"
                __zorvin_value $parts[2] $token
                return
            end
        end
    end

    set -l operand (string replace -r -f "^Usage: $name ([^-[ ][^ ]*).*" '$1' -- $help[1])
    if test (count $words) -eq 1; and test (count $subcommands) -gt 0; and not string match -q -- '-*' $token
        printf '%s\n' $subcommands
    else if string match -q -- '-*' $token; or test -z "$operand"
        printf '%s\n' $options
    else
        __zorvin_value $operand $token
    end
end

complete -c zorvin -f -a '(__zorvin_complete)'
complete -c zorvin-radio-sim -f -a '(__zorvin_complete)'

#!/usr/bin/env bash
# Makes the online update of one mini-app from a built program folder:
#   <AppIDName>.zip      the update package ("_Main" and "_<file>_" entries, zip password encryption)
#   <AppIDName>.zip.sig  its detached Ed25519 signature, made with the vendor's private key
#   <AppIDName>.txt      the update information file with [Version] and [Rules]
# See README.md beside this script.
set -euo pipefail

stage=""

die() { echo "make_update_package: $*" >&2; exit 1; }

usage() {
    cat <<'USAGE'
Usage:
  make_update_package.sh keygen KEYFILE
  make_update_package.sh pubkey KEYFILE
  make_update_package.sh package --program-dir DIR --main PROGRAM --app APPIDNAME --version VERSION
                                 --key KEYFILE --out OUTDIR [--rule KEY=ACTION]... [--file NAME]...
                                 [--password PASSWORD]
USAGE
}

need() { command -v "$1" >/dev/null 2>&1 || die "'$1' is missing (install the Debian package '$2')"; }

public_key_hex() {
    openssl pkey -in "$1" -pubout -outform DER 2>/dev/null | tail -c 32 | od -An -v -tx1 | tr -d ' \n'
}

# The program reads a version as: digits before the first "." are the integer part, every
# later digit is the fraction ("1.0.6" -> 1.06). The information file holds that decimal.
decimal_version() {
    local text=$1 int="" frac="" after=0 c i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $c == . ]]; then after=1
        elif [[ $c == [0-9] ]]; then
            if ((after)); then frac+=$c; else int+=$c; fi
        fi
    done
    [[ -n $int$frac ]] || return 1
    printf '%s%s' "${int:-0}" "${frac:+.$frac}"
}

plain_name() {
    [[ -n $1 && $1 != *"/"* && $1 != *"\\"* && $1 != *".."* && $1 != "." ]]
}

cmd_keygen() {
    local key=${1:-}
    [[ -n $key ]] || die "keygen needs the file for the private key"
    [[ ! -e $key ]] || die "$key exists already; a key is never overwritten"
    need openssl openssl
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$key")
    echo "private key: $key (keep it outside the repository, readable only by you)"
    echo "public key (UpdatePublicKeyHex): $(public_key_hex "$key")"
}

cmd_pubkey() {
    local key=${1:-}
    [[ -r $key ]] || die "cannot read the private key '$key'"
    need openssl openssl
    public_key_hex "$key"
    echo
}

cmd_package() {
    local dir="" main="" app="" version="" key="${MINIAPPS_UPDATE_SIGNING_KEY:-}" out=""
    local password="${MINIAPPS_UPDATE_PASSWORD:-QuietRiverFox}"
    local -a rules=() files=()
    while (($#)); do
        case $1 in
            --program-dir) dir=${2:-}; shift 2 ;;
            --main) main=${2:-}; shift 2 ;;
            --app) app=${2:-}; shift 2 ;;
            --version) version=${2:-}; shift 2 ;;
            --rule) rules+=("${2:-}"); shift 2 ;;
            --file) files+=("${2:-}"); shift 2 ;;
            --key) key=${2:-}; shift 2 ;;
            --out) out=${2:-}; shift 2 ;;
            --password) password=${2:-}; shift 2 ;;
            *) usage >&2; die "unknown option '$1'" ;;
        esac
    done
    need zip zip
    need openssl openssl
    [[ -d $dir ]] || die "--program-dir: '$dir' is no folder"
    plain_name "$main" || die "--main: '$main' must be a file name in the program folder"
    [[ -f $dir/$main ]] || die "--main: '$dir/$main' does not exist"
    [[ $app =~ ^[0-9]{3}_[A-Za-z0-9]+$ ]] || die "--app: '$app' is no AppIDName such as 006_RedPacket"
    local decimal
    decimal=$(decimal_version "$version") || die "--version: '$version' holds no digits"
    [[ $decimal =~ [1-9] ]] || die "--version: '$version' must be above 0"
    [[ -r $key ]] || die "--key: cannot read the private key '$key'"
    [[ -n $out ]] || die "--out is missing"
    [[ -n $password ]] || die "--password must not be empty"

    local rule rule_key action
    local -a rule_lines=()
    for rule in "${rules[@]}"; do
        rule=${rule#@}
        [[ $rule == *=* ]] || die "--rule: '$rule' is not KEY=ACTION"
        rule_key=${rule%%=*}
        action=${rule#*=}
        case ${action,,} in ask | force) ;; *) die "--rule: the action '$action' is neither ask nor force" ;; esac
        [[ $rule_key =~ ^[0-9]+(\.[0-9]+)?$ || $rule_key =~ ^[\[\(][0-9.]*,[0-9.]*[\]\)]$ ]] ||
            die "--rule: '$rule_key' is neither a version such as 1.05 nor a range such as [1.00,1.05)"
        rule_lines+=("@$rule_key=${action,,}")
    done

    if ((${#files[@]} == 0)); then
        # By default the program's shared libraries travel with it.
        local f
        while IFS= read -r -d '' f; do files+=("$(basename "$f")"); done \
            < <(find "$dir" -maxdepth 1 \( -type f -o -type l \) \( -name '*.so' -o -name '*.so.*' \) -print0 | sort -z)
    fi
    local name
    for name in "${files[@]}"; do
        plain_name "$name" || die "--file: '$name' must be a file name in the program folder"
        [[ $name != "$main" ]] || continue
        [[ -f $dir/$name ]] || die "--file: '$dir/$name' does not exist"
        case ${name,,} in
            *.fdb | options*.ini) die "--file: '$name' holds the user's data and never travels in an update" ;;
        esac
    done

    mkdir -p "$out"
    stage=$(mktemp -d)
    trap 'rm -rf "$stage"' EXIT
    cp -L "$dir/$main" "$stage/_Main"
    chmod 0755 "$stage/_Main"
    local -a entries=(_Main)
    for name in "${files[@]}"; do
        [[ $name != "$main" ]] || continue
        cp -L -p "$dir/$name" "$stage/_${name}_"
        entries+=("_${name}_")
    done

    local zipfile="$out/$app.zip"
    rm -f "$zipfile" "$zipfile.sig" "$out/$app.txt"
    (cd "$stage" && zip -q -X -D -P "$password" "$stage/package.zip" -- "${entries[@]}")
    mv "$stage/package.zip" "$zipfile"

    openssl pkeyutl -sign -inkey "$key" -rawin -in "$zipfile" -out "$zipfile.sig"
    [[ $(stat -c %s "$zipfile.sig") -eq 64 ]] || die "the signature is not 64 bytes long"
    openssl pkey -in "$key" -pubout -out "$stage/public.pem"
    openssl pkeyutl -verify -pubin -inkey "$stage/public.pem" -rawin -in "$zipfile" -sigfile "$zipfile.sig" \
        >/dev/null || die "the new signature does not verify"

    {
        printf '[Version]\nVersion1=%s\nVersion2=%s\n[Rules]\n' "$decimal" "$decimal"
        for rule in "${rule_lines[@]}"; do printf '%s\n' "$rule"; done
    } > "$out/$app.txt"

    echo "package:     $zipfile (${entries[*]})"
    echo "signature:   $zipfile.sig"
    echo "information: $out/$app.txt (version $decimal)"
    echo "public key:  $(public_key_hex "$key")"
    echo "upload all three to <files root>/update/MiniApps/$app/"
}

case ${1:-} in
    keygen) shift; cmd_keygen "$@" ;;
    pubkey) shift; cmd_pubkey "$@" ;;
    package) shift; cmd_package "$@" ;;
    -h | --help | "") usage ;;
    *) usage >&2; die "unknown command '$1'" ;;
esac

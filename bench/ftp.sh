#!/usr/bin/env bash
# Upload and download of a large file over loopback through the program's FTP client, against
# the curl command-line tool with the same protocol, cipher and server, rounds interleaved in
# one run: FTP and FTPS against pyftpdlib, SFTP against OpenSSH's sshd. Both sides count from
# the start of connecting to the end of the transfer (curl's time_total), so neither pays for
# loading its libraries. Then how long the FTP panel takes to close while its download is
# stalled by a frozen server.
# usage: [ROUNDS=5] ftp.sh BUILD_DIR [SIZE_MB] [PROTOCOLS]
set -euo pipefail
build=$(cd "$1" && pwd)
size_mb=${2:-200}
protocols=${3:-ftp ftps sftp}
rounds=${ROUNDS:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
servers=()
cleanup() {
  local p
  for p in "${servers[@]}"; do kill -CONT "$p" 2>/dev/null || true; kill "$p" 2>/dev/null || true; done
  [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
# curl and the program read ~/.ssh, ~/.curlrc and their settings from a home of the bench's own.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME/.ssh" "$work/server" "$work/local"
mkdir -m 700 "$XDG_RUNTIME_DIR"
head -c $((size_mb * 1024 * 1024)) /dev/urandom > "$work/local/big.bin"
user=$(id -un)

# start_ftp NAME [OPTIONS]: a pyftpdlib server on $work/server; sets port and server_pid.
start_ftp() {
  local name=$1
  shift
  /usr/bin/python3 "$here/../tests/ftp_server.py" "$work/server" "$@" > "$work/$name.port" 2> "$work/$name.log" &
  server_pid=$!
  servers+=("$server_pid")
  for _ in $(seq 1 200); do grep -q PORT "$work/$name.port" 2>/dev/null && break; sleep 0.05; done
  port=$(awk '{print $2}' "$work/$name.port")
}

# start_sshd: OpenSSH's sshd with its own host key, letting in the bench's key; its debug log
# names the cipher, MAC and compression of every session. Sets port and server_pid.
start_sshd() {
  [ -f "$work/host_key" ] || ssh-keygen -q -t ed25519 -N "" -f "$HOME/.ssh/id_ed25519"
  [ -f "$work/host_key" ] || ssh-keygen -q -t ed25519 -N "" -f "$work/host_key"
  cp "$HOME/.ssh/id_ed25519.pub" "$work/authorized_keys"
  port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cat > "$work/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $work/host_key
PidFile none
AuthorizedKeysFile $work/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
LogLevel DEBUG1
Subsystem sftp internal-sftp -d $work/server
EOF
  [ "$(id -u)" -ne 0 ] || mkdir -p /run/sshd
  /usr/sbin/sshd -D -e -f "$work/sshd_config" 2> "$work/sftp.log" &
  server_pid=$!
  servers+=("$server_pid")
  echo "[127.0.0.1]:$port ssh-ed25519 $(awk '{print $2}' "$work/host_key.pub")" > "$HOME/.ssh/known_hosts"
  for _ in $(seq 1 200); do (exec 3<> "/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
}

stop_server() {
  kill -CONT "$server_pid" 2> /dev/null || true
  kill "$server_pid"
  wait "$server_pid" 2> /dev/null || true
  servers=()
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
rate() { awk -v mb="$size_mb" -v s="$1" 'BEGIN { printf "%.0f", mb / s }'; }

# A self-signed certificate, trusted by its public key's pin on both sides.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=localhost -days 2 \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2> /dev/null
pin=$(openssl x509 -in "$work/cert.pem" -pubkey -noout | openssl pkey -pubin -outform der \
  | openssl dgst -sha256 -binary | base64)

# measure PROTOCOL: sets the curl and client command lines, runs the interleaved rounds.
measure() {
  local protocol=$1 address curl_url curl_options=() ours=() remote_dir round
  case $protocol in
    ftp)
      start_ftp ftp
      curl_url="ftp://tester:sekret@127.0.0.1:$port"; remote_dir="/"
      curl_options=(--ftp-pasv)
      ours=(ftp "127.0.0.1:$port" tester sekret) ;;
    ftps)
      start_ftp ftps --tls "$work/cert.pem" "$work/key.pem" --log-tls
      curl_url="ftp://tester:sekret@127.0.0.1:$port"; remote_dir="/"
      curl_options=(--ftp-pasv --ssl-reqd -k --pinnedpubkey "sha256//$pin")
      ours=(ftps "127.0.0.1:$port" tester sekret) ;;
    sftp)
      start_sshd
      curl_url="sftp://$user@127.0.0.1:$port$work/server"; remote_dir="$work/server/"
      curl_options=(--key "$HOME/.ssh/id_ed25519" --pubkey "$HOME/.ssh/id_ed25519.pub")
      ours=(sftp "127.0.0.1:$port" "$user" "") ;;
  esac
  local times="$work/times-$protocol"
  : > "$times.curl_up"; : > "$times.curl_down"; : > "$times.ours_up"; : > "$times.ours_down"
  local extra=()
  [ "$protocol" != ftps ] || extra=("$pin")
  # The order swaps each round, so that neither side always meets a warm cache; the machine is
  # shared, so the medians of several rounds are compared.
  for round in $(seq 1 "$rounds"); do
    rm -f "$work/local/curl-copy.bin" "$work/local/ours-copy.bin"
    curl_round() {
      curl -s -S -w '%{time_total}\n' "${curl_options[@]}" -T "$work/local/big.bin" "$curl_url/curl.bin" >> "$times.curl_up"
      curl -s -S -w '%{time_total}\n' "${curl_options[@]}" -o "$work/local/curl-copy.bin" "$curl_url/curl.bin" >> "$times.curl_down"
    }
    ours_round() {
      "$build/bench/ftp_transfer" up "${ours[@]}" "$work/local/big.bin" "$remote_dir/ours.bin" "${extra[@]}" \
        | awk '{print $1}' >> "$times.ours_up"
      "$build/bench/ftp_transfer" down "${ours[@]}" "$work/local/ours-copy.bin" "$remote_dir/ours.bin" "${extra[@]}" \
        | awk '{print $1}' >> "$times.ours_down"
    }
    if [ $((round % 2)) -eq 1 ]; then curl_round; ours_round; else ours_round; curl_round; fi
  done
  cmp -s "$work/local/big.bin" "$work/local/ours-copy.bin" || { echo "$protocol: downloaded copy differs"; exit 1; }
  cmp -s "$work/local/big.bin" "$work/local/curl-copy.bin" || { echo "$protocol: curl's copy differs"; exit 1; }
  stop_server

  # Every connection of both clients used one cipher, or the comparison is void.
  local cipher
  case $protocol in
    ftp) cipher="none" ;;
    ftps) cipher=$(sort -u "$work/ftps.log" | grep '^data ' | sed 's/^data //') ;;
    sftp) cipher=$(grep -o 'kex: [a-z>-]* cipher: .*' "$work/sftp.log" | sed 's/kex: //; s/ \[preauth\]//' | sort -u | paste -sd ';') ;;
  esac
  if [ -z "$cipher" ] || [ "$(printf '%s\n' "$cipher" | wc -l)" -ne 1 ]; then
    echo "$protocol: the two clients did not use one cipher:"; printf '%s\n' "$cipher"; exit 1
  fi
  local curl_up curl_down ours_up ours_down
  curl_up=$(median < "$times.curl_up"); curl_down=$(median < "$times.curl_down")
  ours_up=$(median < "$times.ours_up"); ours_down=$(median < "$times.ours_down")
  echo "${protocol^^} ${size_mb} MB over loopback, cipher: $cipher; medians of $rounds rounds:"
  echo "  upload:   curl $(rate "$curl_up") MB/s, Tarnwick $(rate "$ours_up") MB/s, ratio $(awk -v a="$curl_up" -v b="$ours_up" 'BEGIN { printf "%.2f", a / b }')"
  echo "  download: curl $(rate "$curl_down") MB/s, Tarnwick $(rate "$ours_down") MB/s, ratio $(awk -v a="$curl_down" -v b="$ours_down" 'BEGIN { printf "%.2f", a / b }')"
  if [ -n "${SUMMARY:-}" ]; then
    printf 'ftp\t%s\tupload\t%s\t%s\t%s\nftp\t%s\tdownload\t%s\t%s\t%s\n' \
      "$protocol" "$size_mb" "$curl_up" "$ours_up" "$protocol" "$size_mb" "$curl_down" "$ours_down" >> "$SUMMARY"
  fi
}

# close_stalled PROTOCOL: the panel closed idle and with a stalled download, three rounds.
close_stalled() {
  local protocol=$1 args=() extra=() round
  case $protocol in
    # 1 MB/s, so the download is still running when the server is frozen.
    ftp) start_ftp ftp-slow --throttle 1048576; args=(ftp "127.0.0.1:$port" tester sekret ours.bin) ;;
    ftps) start_ftp ftps-slow --tls "$work/cert.pem" "$work/key.pem" --throttle 1048576
          args=(ftps "127.0.0.1:$port" tester sekret ours.bin); extra=("$pin") ;;
    sftp) start_sshd; args=(sftp "127.0.0.1:$port" "$user" "" ours.bin) ;;
  esac
  : > "$work/close-$protocol"
  for round in 1 2 3; do
    "$build/bench/ftp_close" "${args[@]}" "$server_pid" "${extra[@]}" >> "$work/close-$protocol"
  done
  stop_server
  local idle stalled
  idle=$(awk '{print $2}' "$work/close-$protocol" | median)
  stalled=$(awk '{print $4}' "$work/close-$protocol" | median)
  echo "${protocol^^} closing the panel, medians of three rounds: idle $idle ms, stalled download $stalled ms"
  [ -z "${SUMMARY:-}" ] || printf 'ftpclose\t%s\t%s\t%s\n' "$protocol" "$idle" "$stalled" >> "$SUMMARY"
}

for protocol in $protocols; do measure "$protocol"; done
for protocol in $protocols; do close_stalled "$protocol"; done

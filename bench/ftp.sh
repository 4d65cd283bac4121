#!/usr/bin/env bash
# Upload and download of a large file over loopback: the program's FTP client against the
# curl command-line tool, both against the same pyftpdlib server in the same run.
set -euo pipefail
build=$1
size_mb=${2:-200}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/server" "$work/local"
head -c $((size_mb * 1024 * 1024)) /dev/urandom > "$work/local/big.bin"
/usr/bin/python3 "$here/../tests/ftp_server.py" "$work/server" > "$work/port" 2> "$work/server.log" &
server=$!
for _ in $(seq 1 200); do grep -q PORT "$work/port" 2>/dev/null && break; sleep 0.05; done
port=$(awk '{print $2}' "$work/port")
url="ftp://tester:sekret@127.0.0.1:$port"

rate() { awk -v mb="$size_mb" -v s="$1" 'BEGIN { printf "%.0f", mb / s }'; }
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" > /dev/null; t1=$(date +%s.%N); awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'; }

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: > "$work/curl_up"; : > "$work/curl_down"; : > "$work/ours_up"; : > "$work/ours_down"
# Three rounds, the order swapped each time, so that neither side always meets a warm cache.
for round in 1 2 3; do
  rm -f "$work/local/curl-copy.bin" "$work/local/ours-copy.bin"
  curl_round() {
    seconds curl -s --ftp-pasv -T "$work/local/big.bin" "$url/curl.bin" >> "$work/curl_up"
    seconds curl -s --ftp-pasv -o "$work/local/curl-copy.bin" "$url/curl.bin" >> "$work/curl_down"
  }
  ours_round() {
    "$build/bench/ftp_transfer" up "$port" "$work/local/big.bin" "//ours.bin" | awk '{print $1}' >> "$work/ours_up"
    "$build/bench/ftp_transfer" down "$port" "$work/local/ours-copy.bin" "//ours.bin" | awk '{print $1}' >> "$work/ours_down"
  }
  if [ $((round % 2)) -eq 1 ]; then curl_round; ours_round; else ours_round; curl_round; fi
done
cmp -s "$work/local/big.bin" "$work/local/ours-copy.bin" || { echo "downloaded copy differs"; exit 1; }
curl_up=$(median < "$work/curl_up"); curl_down=$(median < "$work/curl_down")
ours_up=$(median < "$work/ours_up"); ours_down=$(median < "$work/ours_down")

echo "FTP ${size_mb} MB over loopback (passive), medians of three rounds:"
echo "  upload:   curl $(rate "$curl_up") MB/s, Tarnwick $(rate "$ours_up") MB/s, ratio $(awk -v a="$curl_up" -v b="$ours_up" 'BEGIN { printf "%.2f", a / b }')"
echo "  download: curl $(rate "$curl_down") MB/s, Tarnwick $(rate "$ours_down") MB/s, ratio $(awk -v a="$curl_down" -v b="$ours_down" 'BEGIN { printf "%.2f", a / b }')"
if [ -n "${SUMMARY:-}" ]; then
  printf 'ftp\tupload\t%s\t%s\nftp\tdownload\t%s\t%s\n' "$curl_up" "$ours_up" "$curl_down" "$ours_down" >> "$SUMMARY"
fi

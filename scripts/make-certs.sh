#!/usr/bin/env bash
# Makes a throwaway CA and certificates for the stand-in back end and the tests.
#   scripts/make-certs.sh DIR
# DIR/ca.pem            the CA that clients trust (SSL_CERT_FILE)
# DIR/server.pem/.key   127.0.0.1 and localhost, signed by the CA
# DIR/expired.pem/.key  the same names, signed by the CA, expired long ago
# DIR/fremd.pem/.key    self-signed, trusted by nobody
set -euo pipefail
dir=${1:?usage: make-certs.sh DIR}
mkdir -p "$dir"
cd "$dir"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 \
    -subj "/CN=KavrionTabLino Test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    2>/dev/null

cat > "$tmp/ext.cnf" <<EXT
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
EXT

openssl req -newkey rsa:2048 -nodes -keyout server.key -out "$tmp/server.csr" \
    -subj "/CN=127.0.0.1" 2>/dev/null
openssl x509 -req -in "$tmp/server.csr" -CA ca.pem -CAkey ca.key -CAcreateserial \
    -out server.pem -days 30 -extfile "$tmp/ext.cnf" 2>/dev/null

# Expired: signed through "openssl ca" with a validity in the past.
mkdir -p "$tmp/ca/neu"
: > "$tmp/ca/index.txt"
echo 1000 > "$tmp/ca/serial"
cat > "$tmp/ca.cnf" <<CNF
[ca]
default_ca = testca
[testca]
dir = $tmp/ca
database = $tmp/ca/index.txt
new_certs_dir = $tmp/ca/neu
serial = $tmp/ca/serial
default_md = sha256
policy = alles
copy_extensions = none
unique_subject = no
[alles]
commonName = supplied
CNF
openssl req -newkey rsa:2048 -nodes -keyout expired.key -out "$tmp/expired.csr" \
    -subj "/CN=127.0.0.1" 2>/dev/null
openssl ca -batch -config "$tmp/ca.cnf" -cert ca.pem -keyfile ca.key -in "$tmp/expired.csr" \
    -out expired.pem -startdate 20200101000000Z -enddate 20200201000000Z \
    -extfile "$tmp/ext.cnf" -notext 2>/dev/null

openssl req -x509 -newkey rsa:2048 -nodes -keyout fremd.key -out fremd.pem -days 30 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" 2>/dev/null

rm -f ca.srl
chmod 600 ./*.key

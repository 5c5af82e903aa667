# Writes the public key file EINGABE as a C++ header AUSGABE.
file(READ "${EINGABE}" pem)
string(STRIP "${pem}" pem)
if(NOT pem MATCHES "^-----BEGIN PUBLIC KEY-----")
    message(FATAL_ERROR "${EINGABE} holds no PEM public key")
endif()
file(WRITE "${AUSGABE}"
    "#pragma once\n\n"
    "// Made by the build: the Ed25519 public key of the program's publisher.\n"
    "inline constexpr char HerausgeberSchluesselPem[] = R\"PEM(${pem}\n)PEM\";\n")

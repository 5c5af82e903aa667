#pragma once

#include "backend/kern/Anfrage.h"

#include <httplib.h>

#include <cstddef>

// The body of one request. It is read only when asked for, once the sender is authenticated,
// and only within the limits: at most `Hoechstens` bytes as they arrive, chunked or not, and
// no "Content-Encoding" (the clients never send one, and a packed body could unpack to any
// size). A form body becomes the request's form fields (at most Formular::HoechsteFelder).
class TAnfrageinhalt {
public:
    // Far above the largest real request, a save of 999 positions (some 0.5 MB).
    static constexpr std::size_t Hoechstens = 16 * 1024 * 1024;

    // `leser` is null for methods whose body the library does not read (GET, OPTIONS).
    TAnfrageinhalt(const httplib::Request& request, const httplib::ContentReader* leser);

    // Reads the body into the form fields of `anfrage`; throws EUnannehmbar for a body that
    // is coded, too long, announced too long, holds too many fields or does not arrive whole.
    void Lesen(TAnfrage& anfrage);
    // True when nothing of the body is left unread on the connection, so that the next
    // request may follow on it.
    bool Ganz() const;

private:
    const httplib::Request& request;
    const httplib::ContentReader* leser;
    bool ganz = false;
};

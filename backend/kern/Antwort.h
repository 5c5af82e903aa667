#pragma once

#include <string>
#include <utility>
#include <vector>

// What a script or a file lookup answers: status, content type, raw body bytes and extra
// header lines. A test scenario may have the connection cut after the first Abbruch bytes of
// the body, after Stocken milliseconds of silence.
struct TAntwort {
    int Status = 200;
    std::string Typ;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Kopfzeilen;
    int Abbruch = -1;
    int Stocken = 0;

    static TAntwort Text(int status, std::string body) {
        return {status, "text/plain; charset=UTF-8", std::move(body), {}};
    }
    static TAntwort Daten(std::string body, std::string typ) {
        return {200, std::move(typ), std::move(body), {}};
    }
};

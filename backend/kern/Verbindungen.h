#pragma once

#include <httplib.h>

#include <cstddef>
#include <list>
#include <mutex>
#include <string>

// The library's TLS server with connections run by us, so that no client can hold off the
// others:
// - the TLS handshake must end within `Handschlagfrist` of the connection being taken up, the
//   head of every request (request line and header lines) within `Kopffrist` of its first
//   byte, and the head is at most `HoechsterKopf` bytes; otherwise the connection is closed;
// - at most `ProAdresse` connections of one client address at a time; a further one pushes
//   out the oldest connection of that address that is still in its handshake, its head or
//   idle between two requests, and is refused when all of them are busy with a request;
// - `Arbeiter` workers, twice the connections one address may have;
// - a connection idle for the keep-alive time-out (5 s) is closed, as by the library.
// The body of a request is read by the handler through the library's content reader, with
// the library's time-out of 5 s per read.
class TVerbindungsServer : public httplib::SSLServer {
public:
    static constexpr int Handschlagfrist = 5000; // milliseconds
    static constexpr int Kopffrist = 5000;       // milliseconds
    static constexpr std::size_t HoechsterKopf = 64 * 1024;
    static constexpr std::size_t ProAdresse = 32;
    static constexpr std::size_t Arbeiter = 2 * ProAdresse;

    TVerbindungsServer(const char* zertifikat, const char* schluessel);

    // Called by a handler: the connection of the request it answers is closed after the
    // answer ("Connection: close" is sent), e.g. because its body was not read.
    static void NachDerAntwortSchliessen(httplib::Response& response);

private:
    struct TEintrag {
        int Sock = -1;
        std::string Adresse;
        bool Wartet = true; // handshake, head or idle: may be pushed out
        bool Verdraengt = false;
    };

    bool process_and_close_socket(socket_t sock) override;
    // The handshake and the requests of one connection; true when it ended in order.
    bool Bedienen(int sock, std::list<TEintrag>::iterator eintrag);

    // False when the address has no room; otherwise `eintrag` is the connection's entry.
    bool Aufnehmen(int sock, const std::string& adresse, std::list<TEintrag>::iterator& eintrag);
    void Zustand(std::list<TEintrag>::iterator eintrag, bool wartet);
    void Entfernen(std::list<TEintrag>::iterator eintrag);

    std::mutex sperre;
    std::list<TEintrag> verbindungen; // in the order they came
};

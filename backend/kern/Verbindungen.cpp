/*
 * Runs each accepted TLS connection itself rather than through the library's own loop, enforcing
 * per-address limits and deadlines. process_and_close_socket records the socket with its client
 * address in a shared list (Aufnehmen), serves it (Bedienen) and removes it again, changing the
 * list only under one mutex. Bedienen wraps the non-blocking socket in TTlsStrom, does the
 * handshake, then hands each request to the library's process_request. It marks the entry busy
 * once a head has been read and waiting again after the answer. TTlsStrom bounds every poll by a
 * time-out, an optional deadline and, where asked, a stopping server.
 */
#include "backend/kern/Verbindungen.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>

namespace {

using Uhr = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waiting connections look at the listening socket this often, so that a stopping server
// ends them at once.
constexpr int scheibe = 100;

// Set by a handler: the connection of its request ends after the answer.
thread_local bool schliessen = false;

// On a failed call or a family other than IPv4 or IPv6 the text is empty and port 0. Aufnehmen
// groups by this text alone, so such connections share one group.
std::string Adresse(int sock, bool gegenseite, int& port) {
    sockaddr_storage adresse{};
    socklen_t laenge = sizeof adresse;
    auto* roh = reinterpret_cast<sockaddr*>(&adresse);
    char text[INET6_ADDRSTRLEN] = "";
    port = 0;
    if ((gegenseite ? getpeername(sock, roh, &laenge) : getsockname(sock, roh, &laenge)) != 0)
        return text;
    if (adresse.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&adresse);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (adresse.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&adresse);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    return text;
}

// E.g. 5 s and 250000 µs give 5250 ms.
int Millisekunden(time_t sekunden, time_t mikrosekunden) {
    return static_cast<int>(sekunden * 1000 + mikrosekunden / 1000);
}

// One TLS connection on a non-blocking socket. Every wait is bounded by its time-out and,
// during the handshake and a request's head, by their deadline.
class TTlsStrom : public httplib::Stream {
public:
    TTlsStrom(SSL* ssl, int sock, const std::atomic<socket_t>& server, int lesezeit,
              int schreibzeit)
        : ssl(ssl)
        , sock(sock)
        , server(server)
        , lesezeit(lesezeit)
        , schreibzeit(schreibzeit) {}

    bool Handschlag() {
        // The deadline caps every wait during the handshake, so a client sending bytes slowly
        // still fails after Handschlagfrist. The reset afterwards lets later waits use only their
        // own time-out.
        frist = Uhr::now() + milliseconds(TVerbindungsServer::Handschlagfrist);
        for (;;) {
            // Clears this thread's OpenSSL error queue so that SSL_get_error reflects only the
            // following call.
            ERR_clear_error();
            const int ergebnis = SSL_accept(ssl);
            if (ergebnis == 1)
                break;
            if (!Weiter(SSL_get_error(ssl, ergebnis), lesezeit, true))
                return false;
        }
        frist.reset();
        return true;
    }

    // Waits up to `ms` for the next request; false when none comes or the server stops.
    bool NaechsteAnfrage(int ms) const { return SSL_has_pending(ssl) || Warten(POLLIN, ms, true); }

    void KopfBeginnt() {
        // Runs before process_request reads the head. From then on, read() hands out no more than
        // what is left of HoechsterKopf.
        kopfRest = TVerbindungsServer::HoechsterKopf;
        imKopf = true;
        frist = Uhr::now() + milliseconds(TVerbindungsServer::Kopffrist);
    }

    void KopfGelesen() {
        imKopf = false;
        frist.reset();
    }

    bool is_readable() const override {
        // Data already decrypted inside OpenSSL is invisible to poll, so SSL_has_pending is
        // checked first.
        return SSL_has_pending(ssl) || Warten(POLLIN, lesezeit, imKopf);
    }

    bool is_writable() const override { return Warten(POLLOUT, schreibzeit, false); }

    ssize_t read(char* ptr, size_t size) override {
        // Within the head a read is shrunk to the remaining budget. Once the budget is spent the
        // read returns -1, ending the request rather than looking like a clean close.
        if (imKopf)
            size = std::min(size, kopfRest);
        if (size == 0)
            return imKopf ? -1 : 0;
        for (;;) {
            ERR_clear_error();
            const int gelesen =
                SSL_read(ssl, ptr, static_cast<int>(std::min<size_t>(size, INT_MAX)));
            if (gelesen > 0) {
                if (imKopf)
                    kopfRest -= static_cast<size_t>(gelesen);
                return gelesen;
            }
            const int fehler = SSL_get_error(ssl, gelesen);
            // A TLS close from the peer reads as end of stream.
            if (fehler == SSL_ERROR_ZERO_RETURN)
                return 0;
            if (!Weiter(fehler, lesezeit, imKopf))
                return -1;
        }
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (size == 0)
            return 0;
        // SSL_write takes an int length, so a larger buffer is written in parts, and the caller
        // gets the count actually written.
        const int laenge = static_cast<int>(std::min<size_t>(size, INT_MAX));
        for (;;) {
            ERR_clear_error();
            const int geschrieben = SSL_write(ssl, ptr, laenge);
            if (geschrieben > 0)
                return geschrieben;
            if (!Weiter(SSL_get_error(ssl, geschrieben), schreibzeit, false))
                return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = Adresse(sock, true, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = Adresse(sock, false, port);
    }

    socket_t socket() const override { return sock; }

private:
    // Waits for the socket up to `ms` and the deadline; with `beimHalt` a stopping server
    // ends the wait too.
    bool Warten(short ereignis, int ms, bool beimHalt) const {
        // The wait ends at the earlier of time-out and deadline. For example, a 5000 ms read
        // time-out with 1200 ms left of Kopffrist waits at most 1200 ms.
        auto ende = Uhr::now() + milliseconds(ms);
        if (frist && *frist < ende)
            ende = *frist;
        for (;;) {
            // A listening socket of INVALID_SOCKET means the server is stopping.
            if (beimHalt && server == INVALID_SOCKET)
                return false;
            const auto rest = std::chrono::duration_cast<milliseconds>(ende - Uhr::now()).count();
            if (rest <= 0)
                return false;
            pollfd fd{sock, ereignis, 0};
            // Each poll lasts at most scheibe ms, so the stop check runs about ten times a second.
            // EINTR just repeats the loop.
            const int bereit = poll(&fd, 1, static_cast<int>(std::min<long long>(rest, scheibe)));
            if (bereit > 0)
                return true;
            if (bereit < 0 && errno != EINTR)
                return false;
        }
    }

    // After an SSL call that did not finish: waits for what it wants; false for any other
    // outcome.
    bool Weiter(int fehler, int ms, bool beimHalt) const {
        if (fehler == SSL_ERROR_WANT_READ)
            return Warten(POLLIN, ms, beimHalt);
        if (fehler == SSL_ERROR_WANT_WRITE)
            return Warten(POLLOUT, ms, beimHalt);
        return false;
    }

    SSL* ssl;
    int sock;
    const std::atomic<socket_t>& server;
    int lesezeit;
    int schreibzeit;
    std::optional<Uhr::time_point> frist;
    std::size_t kopfRest = 0;
    bool imKopf = false;
};

} // namespace

TVerbindungsServer::TVerbindungsServer(const char* zertifikat, const char* schluessel)
    : httplib::SSLServer(zertifikat, schluessel) {
    new_task_queue = [] { return new httplib::ThreadPool(Arbeiter); };
}

void TVerbindungsServer::NachDerAntwortSchliessen(httplib::Response& response) {
    // Because the flag is thread_local, Bedienen reads it on this same worker after
    // process_request returns.
    schliessen = true;
    response.set_header("Connection", "close");
}

bool TVerbindungsServer::process_and_close_socket(socket_t sock) {
    int port = 0;
    std::list<TEintrag>::iterator eintrag;
    bool ok = false;
    // A connection refused by Aufnehmen is closed without a handshake and reported as not ok.
    if (Aufnehmen(sock, Adresse(sock, true, port), eintrag)) {
        ok = Bedienen(sock, eintrag);
        Entfernen(eintrag);
    }
    // The descriptor is closed only after its entry is gone, so Aufnehmen never calls shutdown on
    // a number that was already reused.
    close(sock);
    return ok;
}

bool TVerbindungsServer::Bedienen(int sock, std::list<TEintrag>::iterator eintrag) {
    SSL* ssl = SSL_new(ssl_context());
    const int flags = fcntl(sock, F_GETFL);
    // If any setup step fails, the SSL object is freed and no handshake starts. SSL_free accepts
    // null.
    if (!ssl || flags < 0 || fcntl(sock, F_SETFL, flags | O_NONBLOCK) != 0 ||
        SSL_set_fd(ssl, sock) != 1) {
        SSL_free(ssl);
        return false;
    }
    TTlsStrom strom(ssl, sock, svr_sock_, Millisekunden(read_timeout_sec_, read_timeout_usec_),
                    Millisekunden(write_timeout_sec_, write_timeout_usec_));
    bool ok = strom.Handschlag();
    const int leerlauf = static_cast<int>(keep_alive_timeout_sec_ * 1000);
    // n counts the requests on this connection. The last one allowed is told to close, and the
    // loop ends after keep_alive_max_count_.
    for (std::size_t n = 1; ok && n <= keep_alive_max_count_; ++n) {
        if (!strom.NaechsteAnfrage(leerlauf))
            break;
        strom.KopfBeginnt();
        // Reset for each request, because the pooled thread keeps the value from a request or
        // connection served earlier.
        schliessen = false;
        bool geschlossen = false;
        bool kopfGelesen = false;
        ok = process_request(strom, n == keep_alive_max_count_, geschlossen,
                             [&](httplib::Request& request) {
                                 kopfGelesen = true;
                                 strom.KopfGelesen();
                                 Zustand(eintrag, false);
                                 request.ssl = ssl;
                             });
        Zustand(eintrag, true);
        // A head that did not come whole in time (answered 400 or not at all) ends the
        // connection: its rest must not count as the next request, nor get a new deadline.
        if (!kopfGelesen || geschlossen || schliessen)
            break;
    }
    // Only a connection that ended in order gets a TLS shutdown. After a failure the SSL object is
    // simply freed.
    if (ok) {
        ERR_clear_error();
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ERR_clear_error();
    return ok;
}

bool TVerbindungsServer::Aufnehmen(int sock, const std::string& adresse,
                                   std::list<TEintrag>::iterator& eintrag) {
    // Counts this address's connections that are not yet pushed out and notes the first waiting
    // one, which is the oldest because the list keeps arrival order.
    std::lock_guard lock(sperre);
    std::size_t belegt = 0;
    auto aeltester = verbindungen.end();
    for (auto i = verbindungen.begin(); i != verbindungen.end(); ++i) {
        if (i->Adresse != adresse || i->Verdraengt)
            continue;
        ++belegt;
        if (i->Wartet && aeltester == verbindungen.end())
            aeltester = i;
    }
    // With 32 live connections from one address, the 33rd pushes out the oldest waiting one and is
    // admitted. If all 32 are busy, it is refused. The pushed-out entry stays in the list,
    // flagged, until its own thread removes it.
    if (belegt >= ProAdresse) {
        if (aeltester == verbindungen.end())
            return false;
        aeltester->Verdraengt = true;
        // Uses shutdown rather than close, so the owning thread's wait or SSL call fails and that
        // thread closes the descriptor itself.
        shutdown(aeltester->Sock, SHUT_RDWR);
    }
    eintrag = verbindungen.insert(verbindungen.end(), TEintrag{sock, adresse});
    return true;
}

void TVerbindungsServer::Zustand(std::list<TEintrag>::iterator eintrag, bool wartet) {
    std::lock_guard lock(sperre);
    eintrag->Wartet = wartet;
}

void TVerbindungsServer::Entfernen(std::list<TEintrag>::iterator eintrag) {
    std::lock_guard lock(sperre);
    verbindungen.erase(eintrag);
}

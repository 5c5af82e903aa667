/*
 * Drives one hand-made client connection to the local back end, over plain TCP or over OpenSSL
 * TLS, by turning every blocking step into a non-blocking call plus a poll under a deadline.
 * Verbinden opens a non-blocking socket bound to a chosen loopback source address, and Handschlag
 * may then wrap that socket in TLS. From then on Senden, Lesen, Status, Geschlossen, Lesbar and
 * Beenden take the TLS path whenever ssl is set and the raw socket path otherwise. Warten and
 * Weiter are the shared waiting helpers. Status keeps what it read in gelesen and never clears it,
 * so a second call finds the same head and returns the same status without reading.
 */
#include "backend/Rohverbindung.h"

#include <QDeadlineTimer>

#include <openssl/err.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Polls one socket for one event and restarts on EINTR with the full ms again. It returns true as
// soon as poll reports anything, which includes an error or hangup on the socket even when the
// requested event is not set. A ms of 0 only checks, and a negative ms lets poll wait without
// limit.
bool Warten(int sock, short ereignis, int ms) {
    pollfd fd{sock, ereignis, 0};
    int bereit = -1;
    do {
        bereit = poll(&fd, 1, ms);
    } while (bereit < 0 && errno == EINTR);
    return bereit > 0;
}

// After an SSL call that did not finish: waits for what it wants.
bool Weiter(SSL* ssl, int sock, int ergebnis, const QDeadlineTimer& frist) {
    // SSL_get_error reads the thread's error queue, so it is only meaningful because every caller
    // clears the queue right before its SSL call.
    const int fehler = SSL_get_error(ssl, ergebnis);
    // Once the deadline has passed this is 0, and both branches below then give up instead of
    // polling.
    const int ms = static_cast<int>(frist.remainingTime());
    if (fehler == SSL_ERROR_WANT_READ)
        return ms > 0 && Warten(sock, POLLIN, ms);
    if (fehler == SSL_ERROR_WANT_WRITE)
        return ms > 0 && Warten(sock, POLLOUT, ms);
    // Any other outcome, such as a protocol error or the peer closing, ends the caller's loop as a
    // failure.
    return false;
}

} // namespace

// The SSL object is freed before its context. OpenSSL's free functions accept null, so a
// connection that never reached Handschlag is torn down the same way.
TRohverbindung::~TRohverbindung() {
    SSL_free(ssl);
    SSL_CTX_free(ctx);
    if (sock >= 0)
        close(sock);
}

bool TRohverbindung::Verbinden(int port, const char* von) {
    sock = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in eigene{};
    eigene.sin_family = AF_INET;
    inet_pton(AF_INET, von, &eigene.sin_addr);
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &ziel.sin_addr);
    // The socket result is checked only here, together with bind; a failed socket() leaves sock at
    // -1 and the destructor skips close.
    if (sock < 0 || bind(sock, reinterpret_cast<sockaddr*>(&eigene), sizeof eigene) != 0)
        return false;
    // On loopback the connect can complete immediately.
    if (connect(sock, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel) == 0)
        return true;
    int fehler = 0;
    socklen_t laenge = sizeof fehler;
    // Otherwise only EINPROGRESS is accepted. Up to 5 s are spent waiting for writability, and
    // then SO_ERROR decides, because a refused connection also wakes the poll.
    return errno == EINPROGRESS && Warten(sock, POLLOUT, 5000) &&
           getsockopt(sock, SOL_SOCKET, SO_ERROR, &fehler, &laenge) == 0 && fehler == 0;
}

// Caps the protocol at TLS 1.2 and verifies the peer against the CA file. If the CA file cannot be
// loaded, the function returns before any SSL object exists, so ssl stays null and later calls
// keep using the raw socket path.
bool TRohverbindung::Handschlag(const QString& caDatei, int ms) {
    ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_load_verify_locations(ctx, caDatei.toLocal8Bit().constData(), nullptr) != 1)
        return false;
    ssl = SSL_new(ctx);
    SSL_set_fd(ssl, sock);
    SSL_set1_host(ssl, "127.0.0.1");
    const QDeadlineTimer frist(ms);
    // Each pass clears the error queue so that Weiter judges only this SSL_connect. The loop ends
    // on success, on a real error, or when the ms deadline runs out.
    for (;;) {
        ERR_clear_error();
        const int ergebnis = SSL_connect(ssl);
        if (ergebnis == 1)
            return true;
        if (!Weiter(ssl, sock, ergebnis, frist))
            return false;
    }
}

// Runs a throwaway client over two memory BIOs. SSL_connect cannot finish without a peer, but
// before it stops it writes the ClientHello into the outgoing BIO, and that is copied out. No
// socket and no member is touched, so the bytes can be sent raw with Senden on a connection that
// never ran Handschlag.
QByteArray TRohverbindung::ClientHello() {
    SSL_CTX* kontext = SSL_CTX_new(TLS_client_method());
    SSL* client = SSL_new(kontext);
    BIO* rein = BIO_new(BIO_s_mem());
    BIO* raus = BIO_new(BIO_s_mem());
    SSL_set_bio(client, rein, raus);
    SSL_connect(client);
    char* daten = nullptr;
    const long laenge = BIO_get_mem_data(raus, &daten);
    const QByteArray hallo(daten, static_cast<qsizetype>(laenge));
    // SSL_set_bio gave both BIOs to the SSL object, and SSL_free releases them, so hallo has to
    // hold its own copy before this line.
    SSL_free(client);
    SSL_CTX_free(kontext);
    // Drops the error left by the unfinished handshake so it cannot show up in a later SSL call on
    // this thread.
    ERR_clear_error();
    return hallo;
}

// One 5 s deadline covers the whole buffer, and partial writes advance gesendet. On TLS, WANT_READ
// and WANT_WRITE are waited out through Weiter. On raw TCP, MSG_NOSIGNAL makes a closed peer
// return an error instead of raising SIGPIPE in the test process.
bool TRohverbindung::Senden(const QByteArray& bytes) {
    const QDeadlineTimer frist(5000);
    qsizetype gesendet = 0;
    while (gesendet < bytes.size()) {
        const int laenge = static_cast<int>(bytes.size() - gesendet);
        if (ssl) {
            ERR_clear_error();
            const int ergebnis = SSL_write(ssl, bytes.constData() + gesendet, laenge);
            if (ergebnis > 0)
                gesendet += ergebnis;
            else if (!Weiter(ssl, sock, ergebnis, frist))
                return false;
            continue;
        }
        const ssize_t ergebnis = send(sock, bytes.constData() + gesendet, laenge, MSG_NOSIGNAL);
        if (ergebnis > 0)
            gesendet += ergebnis;
        else if (errno != EAGAIN || !Warten(sock, POLLOUT, static_cast<int>(frist.remainingTime())))
            return false;
    }
    return true;
}

// On TLS, any SSL error other than WANT_READ or WANT_WRITE returns 0, whether it comes from a
// close_notify or from a reset. A wait that runs out returns -1.
int TRohverbindung::Lesen(char* puffer, int groesse, int ms) {
    const QDeadlineTimer frist(ms);
    for (;;) {
        if (ssl) {
            ERR_clear_error();
            const int ergebnis = SSL_read(ssl, puffer, groesse);
            if (ergebnis > 0)
                return ergebnis;
            const int fehler = SSL_get_error(ssl, ergebnis);
            if (fehler != SSL_ERROR_WANT_READ && fehler != SSL_ERROR_WANT_WRITE)
                return 0;
            if (!Weiter(ssl, sock, ergebnis, frist))
                return -1;
            continue;
        }
        const ssize_t ergebnis = recv(sock, puffer, static_cast<size_t>(groesse), 0);
        // recv returns 0 at the orderly end of the TCP stream, and that 0 is passed through as the
        // end.
        if (ergebnis >= 0)
            return static_cast<int>(ergebnis);
        // Errors other than EAGAIN are reported like the end, so Geschlossen also counts a reset
        // as closed.
        if (errno != EAGAIN)
            return 0;
        const int rest = static_cast<int>(frist.remainingTime());
        // Each poll waits only for the time left, so a series of short reads cannot stretch the
        // total wait past ms.
        if (rest <= 0 || !Warten(sock, POLLIN, rest))
            return -1;
    }
}

// Appends reads to gelesen until the blank line that ends the head has arrived, with all reads
// sharing one deadline; a read giving 0 or -1 returns 0. The three characters after the 9-byte
// "HTTP/1.1 " prefix are the code, for example "401" becomes 401. A head with any other prefix
// gives 0.
int TRohverbindung::Status(int ms) {
    const QDeadlineTimer frist(ms);
    while (!gelesen.contains("\r\n\r\n")) {
        char puffer[4096];
        const int n = Lesen(puffer, sizeof puffer, static_cast<int>(frist.remainingTime()));
        if (n <= 0)
            return 0;
        gelesen.append(puffer, n);
    }
    // "HTTP/1.1 401 Unauthorized"
    return gelesen.startsWith("HTTP/1.1 ") ? gelesen.mid(9, 3).toInt() : 0;
}

// Reads and discards until Lesen reports the end (true) or the deadline passes (false). The bytes
// never reach gelesen, so an answer drained here is invisible to Status.
bool TRohverbindung::Geschlossen(int ms) {
    const QDeadlineTimer frist(ms);
    for (;;) {
        char puffer[4096];
        const int n = Lesen(puffer, sizeof puffer, static_cast<int>(frist.remainingTime()));
        if (n == 0)
            return true;
        if (n < 0)
            return false;
    }
}

// Does not block. On raw TCP it is a zero-timeout poll, which also reports a closed or failed
// socket as readable. On TLS, SSL_peek looks at one byte without consuming it. Any result other
// than WANT_READ or WANT_WRITE counts as readable, including data, a close_notify or an error, and
// so do bytes OpenSSL has already buffered.
bool TRohverbindung::Lesbar() {
    if (!ssl)
        return Warten(sock, POLLIN, 0);
    ERR_clear_error();
    char zeichen = 0;
    const int ergebnis = SSL_peek(ssl, &zeichen, 1);
    const int fehler = ergebnis > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl, ergebnis);
    return fehler != SSL_ERROR_WANT_READ && fehler != SSL_ERROR_WANT_WRITE;
}

// This is a half-close. The close_notify is sent first and only after a handshake, then SHUT_WR
// ends the sending direction. The socket stays open for reading, so Status or Geschlossen can
// still see how the server reacts.
void TRohverbindung::Beenden() {
    if (ssl) {
        ERR_clear_error();
        SSL_shutdown(ssl);
    }
    shutdown(sock, SHUT_WR);
}

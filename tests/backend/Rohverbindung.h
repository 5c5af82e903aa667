#pragma once

#include <QByteArray>
#include <QString>

#include <openssl/ssl.h>

// One connection to the stand-in back end driven by hand, for clients the library's client
// cannot play: one that sends slowly, stops half-way, never starts TLS or sends a body the
// server should not read. Every wait is bounded by the given milliseconds.
class TRohverbindung {
public:
    TRohverbindung() = default;
    ~TRohverbindung();
    TRohverbindung(const TRohverbindung&) = delete;
    TRohverbindung& operator=(const TRohverbindung&) = delete;

    // TCP to 127.0.0.1:port from the loopback address `von` (any of 127.0.0.0/8).
    bool Verbinden(int port, const char* von = "127.0.0.1");
    // The TLS handshake against the throwaway CA, TLS 1.2 as the clients speak it.
    bool Handschlag(const QString& caDatei, int ms = 5000);
    // The first bytes a TLS client sends (its ClientHello), without sending them.
    static QByteArray ClientHello();

    // Over TLS after Handschlag, else raw over TCP. False once the server has closed.
    bool Senden(const QByteArray& bytes);
    // The status of the answer that has come within `ms` (its head read), 0 for none.
    int Status(int ms);
    // True when the server has closed the connection within `ms` (what it sent before is
    // read and dropped).
    bool Geschlossen(int ms);
    // True when something (an answer, or the end) can be read now.
    bool Lesbar();
    // Sends nothing more: close_notify after Handschlag, then the end of the TCP stream.
    void Beenden();

private:
    // Bytes read within the deadline; 0 at the end, -1 for nothing in time.
    int Lesen(char* puffer, int groesse, int ms);

    int sock = -1;
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    QByteArray gelesen;
};

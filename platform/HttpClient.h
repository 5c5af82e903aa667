#pragma once

#include "platform/Fehler.h"
#include "platform/FeldListe.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct curl_slist;
struct THttpLauf;

// A failed transfer: no connection, time-out, TLS failure, a refused address, or an answer
// whose status is not 2xx (then Status holds it). The message says in German what failed,
// libcurl's or the server's own words at most in parentheses after it.
class EUebertragungsFehler : public EFehler {
public:
    explicit EUebertragungsFehler(QString meldung, int status = 0);

    int Status; // HTTP status, 0 when the transfer failed before a status arrived
    // The step of the program that failed, a German sentence put before the transfer's own
    // text in the message; the first name given holds.
    QString Vorgang;
    void VorgangNennen(const QString& satz);
};

// Runs the requests of one step of a program. A transfer error that leaves it names the
// step first, in a German sentence that says what failed ("Der Preis der Position 002 konnte
// nicht ermittelt werden."), and then gives its own text; a name given inside holds.
template <class F> decltype(auto) Vorgang(const QString& was, F&& schritt) {
    try {
        return schritt();
    } catch (EUebertragungsFehler& e) {
        e.VorgangNennen(was);
        throw;
    }
}

// An answer larger than the request accepts. The transfer was broken off: nothing of it is
// kept, and it is not repeated.
class EAntwortZuGross : public EUebertragungsFehler {
public:
    EAntwortZuGross(const QString& ursprung, qint64 grenze);
};

// Where the body of a download goes, block by block as it arrives. An exception ends the
// transfer and leaves Herunterladen.
using TAntwortZiel = std::function<void(const char* daten, qsizetype laenge)>;

struct THttpAntwort {
    int Status = 0;
    QByteArray Body;
    QByteArray ContentType;

    // The body decoded by the charset that the answer declares (Windows-1252 when it
    // declares none), reduced to the characters of the 8-bit code page.
    QString Text() const&;
    // The same, giving up the body as soon as it is decoded.
    QString Text() &&;
};

// An HTTPS client on one reused connection (HTTP/1.1 keep-alive). Only https:// addresses,
// TLS 1.2, the server's certificate always checked against the trusted roots: the system's,
// or those named by SSL_CERT_FILE / SSL_CERT_DIR when set. Every request makes one attempt.
// Its descriptors are close-on-exec: a program started by this process holds none of them.
class THttpClient {
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // From now on every request carries these credentials, sent with the first request.
    void SetBasicAuth(const QString& benutzer, const QString& passwort);
    // An empty host means no proxy; proxy settings of the environment are never used.
    void SetProxy(const QString& host, int port);
    // Connect time-out (TCP and TLS), and the read time-out: until the answer begins, how
    // long the server may go without a byte (taking the request, thinking); from the answer's
    // first byte on, every span of that length must bring at least 256 bytes a second of it,
    // bursts or not (checked with every block and about once a second). Either fails with
    // the same message. The time the client's own handlers take does not count. A read value
    // <= 0 means no read limit, a connect value <= 0 libcurl's own.
    void SetTimeouts(int connectMs, int readMs);
    // Off by default: a redirect is then a failed transfer like any other non-2xx status.
    // On: up to 5 redirects are followed, each only to an https address of the same host and
    // port without user information (the credentials go along); any other target is a failed
    // transfer and gets no request. After 301, 302 and 303 the request goes on as a GET.
    void SetFolgeRedirects(bool folgen);
    void SetAccept(const QByteArray& accept);

    // The largest answer body that Get and Post take into memory (TextGrenze unless set). A
    // larger one, announced or arriving, fails with EAntwortZuGross.
    static constexpr qint64 TextGrenze = qint64(64) << 20;
    // The bound for files: previews, PDF files, attachments, templates, the program file.
    static constexpr qint64 DateiGrenze = qint64(1) << 30;
    void SetTextGrenze(qint64 bytes);

    // Progress of the answer body: OnWorkBegin(Content-Length or 0) once the answer head is
    // in, OnWork(bytes so far) after each block, OnWorkEnd() after the transfer, also after
    // an error. An exception from a handler ends the transfer and leaves Get/Post.
    std::function<void(qint64)> OnWorkBegin;
    std::function<void(qint64)> OnWork;
    std::function<void()> OnWorkEnd;

    THttpAntwort Get(const QString& adresse);
    // Form POST (application/x-www-form-urlencoded) of the fields.
    THttpAntwort Post(const QString& adresse, const TFeldListe& felder);
    // A GET whose body goes to `ziel` as it arrives, never into memory; the answer carries
    // no body. At most `grenze` bytes: a larger body fails with EAntwortZuGross.
    THttpAntwort Herunterladen(const QString& adresse, const TAntwortZiel& ziel,
                               qint64 grenze = DateiGrenze);

    // Closes the open connection; the next request connects afresh.
    void VerbindungSchliessen();
    bool Beschaeftigt() const;

private:
    class TBelegung;

    THttpAntwort Senden(const QString& adresse, const QByteArray* formBody,
                        const TAntwortZiel* ziel, qint64 grenze);
    int Uebertragen(THttpLauf& lauf, const QString& adresse, const QByteArray* formBody);
    QString Weiterleitung(const THttpLauf& lauf, int ergebnis) const;
    void WeiterleitungPruefen(const QString& von, const QString& nach) const;
    void Einrichten(THttpLauf& lauf, const QByteArray* formBody, curl_slist* kopfzeilen);
    void SicherheitEinrichten();
    void VerbindungEinrichten();
    void Pruefen(const THttpLauf& lauf, int ergebnis) const;
    QString Transportfehler(const THttpLauf& lauf, int ergebnis) const;
    QString Ziel(const QString& adresse) const;
    QString Proxy() const;
    THttpAntwort Auswerten(THttpLauf& lauf, int ergebnis);
    void HandleErneuern();

    void* handle = nullptr;
    // Whether what the handle's first transfer opened is marked close-on-exec.
    bool handleMarkiert = false;
    bool beschaeftigt = false;
    bool neuVerbinden = false;
    bool mitAnmeldung = false;
    QByteArray benutzer;
    QByteArray passwort;
    QByteArray proxyHost;
    int proxyPort = 0;
    int connectMs = 20000;
    int readMs = 20000;
    bool folgeRedirects = false;
    qint64 textGrenze = TextGrenze;
    QByteArray accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
};

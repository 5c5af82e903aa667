/*
 * Drives the test back end from the client side. DemokundenStarten starts a BackendProzess with
 * three demo logins, and Senden, with its wrappers Holen and Posten, sends one HTTPS request to
 * the server's port and gathers status, body and headers into a TErgebnis. Schreiben and Abfrage
 * open the server's SQLite file directly to add data or read one value. A server must be running
 * before any request, since Senden takes its port and CA file from it.
 */
#include "backend/BackendAufruf.h"

#include <QFile>
#include <QUrl>

#include <sqlite3.h>

// When a header appears more than once, find returns one of its entries; an absent header gives a
// null QString, which isNull tells apart from an empty value.
QString TErgebnis::Kopfwert(const char* name) const {
    const auto treffer = Kopf.find(name);
    return treffer == Kopf.end() ? QString() : QString::fromStdString(treffer->second);
}

QString Testpasswort(const QString& nummer) {
    return "Geheim-" + nummer;
}

bool DemokundenStarten(BackendProzess& server, const QString& datenOrdner,
                       const QString& zertifikate, const QStringList& optionen) {
    QList<QPair<QString, QString>> zugaenge;
    for (const QString nummer : {"10001", "10002", "10003"})
        zugaenge.append({nummer, Testpasswort(nummer)});
    // Each login goes in as a number and password pair; a failed start leaves its reason in
    // Meldung, which is then logged as a warning.
    const bool ok = server.Start(datenOrdner, zertifikate, optionen, zugaenge);
    if (!ok)
        qWarning("%s", qPrintable(server.Meldung()));
    return ok;
}

TErgebnis Senden(const BackendProzess& server, const TAufruf& aufruf) {
    // Every call builds its own client, so no connection is shared between requests, and the
    // server certificate is checked against the CA file the server names.
    httplib::SSLClient client("127.0.0.1", server.Port());
    client.set_ca_cert_path(server.CaDatei().toStdString());
    client.enable_server_certificate_verification(true);
    // With URL encoding off, the target goes out byte for byte as given.
    client.set_url_encode(false);
    client.set_read_timeout(20);
    httplib::Request anfrage;
    anfrage.method = aufruf.Methode.toStdString();
    anfrage.path = aufruf.Ziel.toStdString();
    // An explicit Authorization header takes precedence over number and password; with neither
    // set, the request carries no credentials.
    if (!aufruf.Authorization.isEmpty())
        anfrage.set_header("Authorization", aufruf.Authorization.toStdString());
    else if (!aufruf.Nummer.isEmpty())
        client.set_basic_auth(aufruf.Nummer.toStdString(), aufruf.Passwort.toStdString());
    // Only methods other than GET and OPTIONS carry a body and Content-Type; a POST with an empty
    // Body still sends its type.
    if (aufruf.Methode != "GET" && aufruf.Methode != "OPTIONS") {
        anfrage.body = aufruf.Body.toStdString();
        anfrage.set_header("Content-Type", aufruf.Typ.toStdString());
    }
    const auto antwort = client.send(anfrage);
    TErgebnis ergebnis;
    // A failed connection or timeout returns Verbunden false with Status 0, which tells it apart
    // from any HTTP error status.
    if (!antwort)
        return ergebnis;
    ergebnis.Verbunden = true;
    ergebnis.Status = antwort->status;
    ergebnis.Body = QByteArray::fromStdString(antwort->body);
    ergebnis.Kopf = antwort->headers;
    return ergebnis;
}

TErgebnis Holen(const BackendProzess& server, const QByteArray& ziel, const QString& nummer,
                const QString& passwort) {
    // Body, type and Authorization stay empty: GET sends no body, and an empty Authorization
    // selects basic auth.
    return Senden(server, {"GET", ziel, nummer, passwort, {}, {}, {}});
}

TErgebnis Posten(const BackendProzess& server, const QByteArray& ziel, const QString& nummer,
                 const QString& passwort, const TFelder& felder) {
    return Senden(server, {"POST",
                           ziel,
                           nummer,
                           passwort,
                           Formular(felder),
                           "application/x-www-form-urlencoded",
                           {}});
}

// Pairs are joined with & in list order. Only the value encoding leaves blanks alone so they can
// become +, so ("a b", "x y&") gives a%20b=x+y%26.
QByteArray Formular(const TFelder& felder) {
    QByteArray body;
    for (const auto& [name, wert] : felder) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' +
                QUrl::toPercentEncoding(wert, " ").replace(' ', '+');
    }
    return body;
}

// The busy timeout lets exec wait up to five seconds while the running server holds a lock; true
// means exec returned SQLITE_OK for the whole script.
bool Schreiben(const QString& datenbank, const QByteArray& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(datenbank).constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The text is bound only when parameter is not null, so a query without a placeholder runs with
// the default argument, while an empty non-null string is still bound. Only the first row's first
// column is read, as raw bytes, and no row gives an empty QByteArray.
QByteArray Abfrage(const QString& datenbank, const char* sql, const QString& parameter) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(datenbank).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* anweisung = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &anweisung, nullptr);
    const QByteArray wert = parameter.toUtf8();
    if (!parameter.isNull())
        sqlite3_bind_text(anweisung, 1, wert.constData(), static_cast<int>(wert.size()),
                          SQLITE_TRANSIENT);
    QByteArray ergebnis;
    if (sqlite3_step(anweisung) == SQLITE_ROW) {
        ergebnis = QByteArray(static_cast<const char*>(sqlite3_column_blob(anweisung, 0)),
                              sqlite3_column_bytes(anweisung, 0));
    }
    sqlite3_finalize(anweisung);
    sqlite3_close(db);
    return ergebnis;
}

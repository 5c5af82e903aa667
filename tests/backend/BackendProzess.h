#pragma once

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

// The stand-in back end as a real process for tests: started on a free loopback port with
// the throwaway certificates, stopped with SIGTERM. Its request log is read straight from
// the database through a read-only connection while it runs.
class BackendProzess {
public:
    struct Protokollzeile {
        qint64 Id = 0;
        QString Zeit;
        QString Methode;
        QString Pfad;                          // normalised
        QString Query;                         // raw, as sent
        QList<QPair<QString, QString>> Felder; // form fields in sending order, decoded
        QString Kunde;                         // "" when not authenticated
        int Status = 0;
    };

    BackendProzess() = default;
    ~BackendProzess();
    BackendProzess(const BackendProzess&) = delete;
    BackendProzess& operator=(const BackendProzess&) = delete;

    // Runs scripts/make-certs.sh into `ordner` (ca.pem, server.pem/.key, expired.pem/.key,
    // fremd.pem/.key).
    static bool ZertifikateErzeugen(const QString& ordner);

    // Starts the back end with data folder and certificate folder (server.pem, server.key);
    // `optionen` are further command-line options, e.g. {"--szenario", datei};
    // `zugaenge` = number and password of customers for the first start. True once the
    // server has reported its port; otherwise Meldung() says why.
    bool Start(const QString& datenOrdner, const QString& zertifikatOrdner,
               const QStringList& optionen = {},
               const QList<QPair<QString, QString>>& zugaenge = {});
    // SIGTERM, then waiting for the exit (killed after 15 s). Returns the exit code, or -1
    // when the server was not running or did not end by itself.
    int Stop();

    int Port() const { return port; }
    // "https://127.0.0.1:<port>/"
    QString Webroot() const;
    QString CaDatei() const { return zertifikate + "/ca.pem"; }
    QString DatenOrdner() const { return daten; }
    QString Datenbank() const { return daten + "/tablino.db"; }
    QString Meldung() const { return meldung; }

    // The password chosen at the first start, from the data folder's zugaenge.ini.
    QString Passwort(const QString& nummer) const;
    // The log rows with an id above `nachId`, in order.
    QList<Protokollzeile> Protokoll(qint64 nachId = 0) const;
    // The id of the latest log row (0 when empty).
    qint64 LetzteProtokollId() const;

private:
    bool PortLesen();

    QProcess prozess;
    QString daten;
    QString zertifikate;
    QString meldung;
    int port = 0;
};

/*
 * Runs the back-end executable as a child process for tests and reads what it stores. Start passes
 * port 0, the data folder, the server certificate and key and one --zugang per login. PortLesen
 * then waits for a first stdout line "PORT n" that names the chosen port. Stop runs from the
 * destructor and before each Start; it terminates the child and kills it if needed. Passwort reads
 * zugaenge.ini in the data folder, and Protokoll and LetzteProtokollId read the protokoll table
 * through short-lived read-only SQLite connections.
 */
#include "BackendProzess.h"

#include <QDeadlineTimer>
#include <QFile>

#include <sqlite3.h>
#include <sys/prctl.h>

#include <csignal>
#include <memory>

namespace {

// Milliseconds allowed for the process to start and, counted separately, for the port line to
// appear.
constexpr int startFrist = 30000;

using TVerbindung = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

TVerbindung NurLesen(const QString& datei) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(datei).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 5000);
    return TVerbindung(db, &sqlite3_close);
}

QString Spalte(sqlite3_stmt* anweisung, int spalte) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(anweisung, spalte));
    return QString::fromUtf8(text, sqlite3_column_bytes(anweisung, spalte));
}

// Each newline-separated line is one name=value pair, percent-decoded and read as UTF-8. On a line
// without =, indexOf gives -1, so left(-1) returns the whole line as name and mid(0) repeats it as
// value. Empty text gives no pairs rather than one empty pair.
QList<QPair<QString, QString>> FelderLesen(const QString& text) {
    QList<QPair<QString, QString>> felder;
    if (text.isEmpty())
        return felder;
    for (const QString& zeile : text.split(QLatin1Char('\n'))) {
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        felder.append(
            {QString::fromUtf8(QByteArray::fromPercentEncoding(zeile.left(gleich).toLatin1())),
             QString::fromUtf8(QByteArray::fromPercentEncoding(zeile.mid(gleich + 1).toLatin1()))});
    }
    return felder;
}

// Column indices must follow the SELECT in Protokoll: id, zeit, methode, pfad, query, felder,
// kunde, status.
BackendProzess::Protokollzeile ZeileLesen(sqlite3_stmt* anweisung) {
    BackendProzess::Protokollzeile zeile;
    zeile.Id = sqlite3_column_int64(anweisung, 0);
    zeile.Zeit = Spalte(anweisung, 1);
    zeile.Methode = Spalte(anweisung, 2);
    zeile.Pfad = Spalte(anweisung, 3);
    zeile.Query = Spalte(anweisung, 4);
    zeile.Felder = FelderLesen(Spalte(anweisung, 5));
    zeile.Kunde = Spalte(anweisung, 6);
    zeile.Status = sqlite3_column_int(anweisung, 7);
    return zeile;
}

} // namespace

BackendProzess::~BackendProzess() {
    Stop();
}

bool BackendProzess::ZertifikateErzeugen(const QString& ordner) {
    QProcess skript;
    skript.setProcessChannelMode(QProcess::ForwardedChannels);
    // The script runs under bash with the target folder; success needs a normal exit with code 0
    // within 60 seconds.
    skript.start(QStringLiteral("bash"), {QStringLiteral(KT_CERT_SCRIPT), ordner});
    return skript.waitForFinished(60000) && skript.exitStatus() == QProcess::NormalExit &&
           skript.exitCode() == 0;
}

bool BackendProzess::Start(const QString& datenOrdner, const QString& zertifikatOrdner,
                           const QStringList& optionen,
                           const QList<QPair<QString, QString>>& zugaenge) {
    // A server that is still running is stopped first, so one object never holds two processes.
    Stop();
    daten = datenOrdner;
    zertifikate = zertifikatOrdner;
    // Port 0 leaves the choice of port to the back end, which reports it on stdout.
    QStringList argumente{"--port",       "0",
                          "--daten",      datenOrdner,
                          "--zertifikat", zertifikatOrdner + "/server.pem",
                          "--schluessel", zertifikatOrdner + "/server.key"};
    for (const auto& [nummer, passwort] : zugaenge)
        argumente << "--zugang" << nummer + "=" + passwort;
    argumente << optionen;
    // Only stderr is forwarded; stdout stays readable so PortLesen can take the port line from it.
    prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes leaves no server behind: the back end gets SIGTERM when we go.
    prozess.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    prozess.start(QStringLiteral(KT_BACKEND), argumente);
    if (!prozess.waitForStarted(startFrist)) {
        meldung = prozess.errorString();
        return false;
    }
    return PortLesen();
}

// Waits until one full line is available and fails if the child exits, the deadline passes or no
// data comes in the remaining time. A first line "PORT 8443" sets port to 8443; any other line, or
// a port of 0 or below, stops the child and stores the line in meldung.
bool BackendProzess::PortLesen() {
    const QDeadlineTimer frist(startFrist);
    while (!prozess.canReadLine()) {
        if (prozess.state() != QProcess::Running || frist.hasExpired() ||
            !prozess.waitForReadyRead(static_cast<int>(frist.remainingTime()))) {
            meldung = QStringLiteral("Back end meldet keinen Port (Exit-Code %1)")
                          .arg(prozess.exitCode());
            Stop();
            return false;
        }
    }
    const QString zeile = QString::fromUtf8(prozess.readLine()).trimmed();
    bool ok = false;
    port = zeile.startsWith(QLatin1String("PORT ")) ? zeile.mid(5).toInt(&ok) : 0;
    if (!ok || port <= 0) {
        meldung = QStringLiteral("Unerwartete erste Zeile: ") + zeile;
        Stop();
        return false;
    }
    return true;
}

// Port is reset first, so Webroot shows port 0 after any stop. The exit code is returned after a
// normal exit within 15 seconds; otherwise the result is -1, whether the child was not running,
// crashed or had to be killed.
int BackendProzess::Stop() {
    port = 0;
    if (prozess.state() == QProcess::NotRunning)
        return -1;
    prozess.terminate();
    if (prozess.waitForFinished(15000))
        return prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    prozess.kill();
    prozess.waitForFinished(5000);
    return -1;
}

QString BackendProzess::Webroot() const {
    return QStringLiteral("https://127.0.0.1:%1/").arg(port);
}

// Returns the rest of the first line that starts with the number and =; a missing file or number
// gives an empty string.
QString BackendProzess::Passwort(const QString& nummer) const {
    QFile datei(daten + "/zugaenge.ini");
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    const QString praefix = nummer + "=";
    for (const QByteArray& zeile : datei.readAll().split('\n')) {
        const QString text = QString::fromUtf8(zeile);
        if (text.startsWith(praefix))
            return text.mid(praefix.size());
    }
    return {};
}

// Only entries with an id above nachId come back, in ascending order, so passing an earlier
// LetzteProtokollId yields the requests logged since then.
QList<BackendProzess::Protokollzeile> BackendProzess::Protokoll(qint64 nachId) const {
    QList<Protokollzeile> zeilen;
    const auto db = NurLesen(Datenbank());
    sqlite3_stmt* anweisung = nullptr;
    sqlite3_prepare_v2(db.get(),
                       "SELECT id, zeit, methode, pfad, query, felder, kunde, status "
                       "FROM protokoll WHERE id > ? ORDER BY id",
                       -1, &anweisung, nullptr);
    sqlite3_bind_int64(anweisung, 1, nachId);
    while (sqlite3_step(anweisung) == SQLITE_ROW)
        zeilen.append(ZeileLesen(anweisung));
    sqlite3_finalize(anweisung);
    return zeilen;
}

// COALESCE turns the NULL maximum of an empty table into 0, and 0 passed to Protokoll returns
// every entry.
qint64 BackendProzess::LetzteProtokollId() const {
    const auto db = NurLesen(Datenbank());
    sqlite3_stmt* anweisung = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT COALESCE(MAX(id), 0) FROM protokoll", -1, &anweisung,
                       nullptr);
    const qint64 id =
        sqlite3_step(anweisung) == SQLITE_ROW ? sqlite3_column_int64(anweisung, 0) : 0;
    sqlite3_finalize(anweisung);
    return id;
}

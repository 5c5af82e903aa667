#include "platform/HttpClient.h"

#include "platform/Cp1252.h"

#include <QList>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The lowest rate in bytes a second that an answer must keep up over the read time-out.
// Far above a trickle of a byte or so a second, which would hold the blocked window as long
// as the server likes, and well below every real link (a GSM data call gives some 1200).
constexpr qint64 MindestRate = 256;

// The lowest rate of an answer: from its first byte on, every span of the read time-out
// brings at least MindestRate bytes a second of it, however they are spread over the span.
// Measured on a clock that leaves out the time of the client's own handlers (which may run
// windows or write files). Arrivals are kept at a resolution of 1/64 of the span, rounded in
// the server's favour, so the list stays short however fast the answer comes.
class TMindestrate {
public:
    using Uhr = std::chrono::steady_clock;

    void Einrichten(int spanneMs) {
        spanne = std::chrono::milliseconds(spanneMs);
        raster = std::max<Uhr::duration>(spanne / 64, std::chrono::milliseconds(1));
    }
    bool Begonnen() const { return begonnen; }

    // Whether the span that ends now, before the bytes that arrive now, brought too little.
    // Once a full span has passed since the first byte.
    bool Unterschritten(Uhr::time_point jetzt) {
        if (!begonnen || spanne <= Uhr::duration::zero())
            return false;
        const Uhr::time_point t = jetzt - eigene;
        if (t - beginn < spanne)
            return false;
        // The count at the span's start: the latest arrival not after it.
        const Uhr::time_point anfang = t - spanne;
        while (staende.size() > 1 && staende[1].zeit <= anfang)
            staende.pop_front();
        const qint64 imZeitraum = gesamt - staende.front().bytes;
        const qint64 spanneMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(spanne).count();
        return imZeitraum * 1000 < MindestRate * spanneMs;
    }

    void Erhalten(qint64 bytes, Uhr::time_point jetzt) {
        const Uhr::time_point t = jetzt - eigene;
        if (!begonnen) {
            begonnen = true;
            beginn = t;
            staende.push_back({t, 0});
        }
        gesamt += bytes;
        // Within the resolution the latest arrival moves later, which can only lower the
        // count taken for a span's start.
        const auto n = staende.size();
        if (n > 1 && t - staende[n - 2].zeit < raster)
            staende.back() = {t, gesamt};
        else
            staende.push_back({t, gesamt});
    }

    void Eigenzeit(Uhr::duration dauer) { eigene += dauer; }

private:
    struct TStand {
        Uhr::time_point zeit;
        qint64 bytes; // received up to then
    };

    Uhr::duration spanne{};
    Uhr::duration raster{};
    Uhr::duration eigene{};
    bool begonnen = false;
    Uhr::time_point beginn;
    qint64 gesamt = 0;
    std::deque<TStand> staende;
};

} // namespace

// The state of one transfer, shared with libcurl's callbacks.
struct THttpLauf {
    CURL* handle = nullptr;
    QByteArray adresse;
    bool folgeRedirects = false;
    std::function<void(qint64)> workBegin;
    std::function<void(qint64)> work;
    std::function<void()> workEnd;
    int leseMs = 0;
    const TAntwortZiel* ziel = nullptr; // nullptr: the body is kept in `body`
    qint64 grenze = 0;

    QByteArray statusZeile;
    int status = 0;     // of the latest head
    qint64 koerper = 0; // body bytes after the latest head
    bool zuGross = false;
    qint64 laenge = 0;
    bool umleitung = false;
    QByteArray ort; // the Location header of the latest head
    bool begonnen = false;
    bool zeileZuLang = false;
    QByteArray body;
    // Read time-out: until the answer begins, counted from the moment the connection stands
    // and reset by every byte either way; from the answer's first byte on, its lowest rate.
    bool verbunden = false;
    std::chrono::steady_clock::time_point letzteDaten;
    curl_off_t empfangen = 0;
    curl_off_t gesendet = 0;
    TMindestrate rate;
    bool zeitUeberschritten = false;
    // The descriptors before the handle's first transfer; nullptr once the new ones are marked.
    const QList<int>* vorErsterUebertragung = nullptr;
    std::exception_ptr fehler;
    char fehlertext[CURL_ERROR_SIZE] = {};
};

namespace {

constexpr qsizetype MaxKopfZeile = 128000;
constexpr long MaxWeiterleitungen = 5;
constexpr const char* UserAgent = "Mozilla/3.0 (compatible; Indy Library)";

void GlobalEinrichten() {
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A German sentence (without its full stop) and the technical detail: "sentence (detail)."
QString MitDetail(const QString& satz, const QString& detail) {
    return detail.isEmpty() ? satz + u'.' : QStringLiteral("%1 (%2).").arg(satz, detail);
}

template <typename T> void Setzen(CURL* handle, CURLoption option, T wert) {
    const CURLcode rc = curl_easy_setopt(handle, option, wert);
    if (rc != CURLE_OK)
        throw EUebertragungsFehler(
            MitDetail(QStringLiteral("Der HTTPS-Client lässt sich nicht einrichten"),
                      QString::fromUtf8(curl_easy_strerror(rc))));
}

// "scheme://host:port/" of the address, without user information, for messages.
QString Ursprung(const QString& adresse) {
    const QUrl url(adresse);
    if (!url.isValid() || url.host().isEmpty())
        return adresse;
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                        QUrl::RemoveFragment)
               .toString() +
           u'/';
}

// Runs a progress handler; an exception is kept for the caller and ends the transfer.
template <typename F> bool Melden(THttpLauf& lauf, F&& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        if (!lauf.fehler)
            lauf.fehler = std::current_exception();
        return false;
    }
}

void KopfBeginnen(THttpLauf& lauf, const QByteArray& zeile) {
    lauf.statusZeile = zeile;
    lauf.status = zeile.split(' ').value(1).toInt();
    lauf.koerper = 0;
    lauf.laenge = 0;
    lauf.umleitung = false;
    lauf.ort.clear();
    lauf.body.clear();
}

void KopfFeld(THttpLauf& lauf, const QByteArray& zeile) {
    const qsizetype trenner = zeile.indexOf(':');
    if (trenner < 0)
        return;
    const QByteArray name = zeile.left(trenner).trimmed().toLower();
    if (name == "content-length")
        lauf.laenge = zeile.mid(trenner + 1).trimmed().toLongLong();
    else if (name == "location") {
        lauf.umleitung = true;
        lauf.ort = zeile.mid(trenner + 1).trimmed();
    }
}

// The blank line after a head. Interim heads (1xx) and redirects that are followed are not
// the answer; at the answer's head the progress begins.
bool KopfFertig(THttpLauf& lauf) {
    const int status = lauf.status;
    if (status < 200 || (lauf.folgeRedirects && status / 100 == 3 && lauf.umleitung))
        return true;
    // An answer announced larger than the bound is not even begun.
    if (lauf.laenge > lauf.grenze) {
        lauf.zuGross = true;
        return false;
    }
    if (!lauf.ziel && status / 100 == 2 && lauf.laenge > 0)
        lauf.body.reserve(static_cast<qsizetype>(lauf.laenge));
    if (lauf.begonnen)
        return true;
    lauf.begonnen = true;
    return !lauf.workBegin || Melden(lauf, [&] { lauf.workBegin(lauf.laenge); });
}

// Whether the bytes arriving now come too late for the lowest rate; else they are counted.
bool ZuLangsam(THttpLauf& lauf, size_t laenge, std::chrono::steady_clock::time_point jetzt) {
    if (lauf.rate.Unterschritten(jetzt)) {
        lauf.zeitUeberschritten = true;
        return true;
    }
    lauf.rate.Erhalten(static_cast<qint64>(laenge), jetzt);
    return false;
}

size_t KopfZeile(char* daten, size_t groesse, size_t anzahl, void* zustand) {
    auto& lauf = *static_cast<THttpLauf*>(zustand);
    const auto ankunft = std::chrono::steady_clock::now();
    const size_t laenge = groesse * anzahl;
    if (ZuLangsam(lauf, laenge, ankunft))
        return 0;
    QByteArray zeile(daten, static_cast<qsizetype>(laenge));
    while (zeile.endsWith('\n') || zeile.endsWith('\r'))
        zeile.chop(1);
    if (zeile.size() > MaxKopfZeile) {
        lauf.zeileZuLang = true;
        return 0;
    }
    if (zeile.startsWith("HTTP/")) {
        KopfBeginnen(lauf, zeile);
    } else if (zeile.isEmpty()) {
        const bool weiter = KopfFertig(lauf);
        // The progress handler's time is not the server's.
        lauf.rate.Eigenzeit(std::chrono::steady_clock::now() - ankunft);
        return weiter ? laenge : 0;
    } else {
        KopfFeld(lauf, zeile);
    }
    return laenge;
}

// Only the body of a 2xx answer is kept; that of an error or a redirect is counted against
// the bound and dropped.
size_t BodyBlock(char* daten, size_t groesse, size_t anzahl, void* zustand) {
    auto& lauf = *static_cast<THttpLauf*>(zustand);
    const auto ankunft = std::chrono::steady_clock::now();
    const size_t laenge = groesse * anzahl;
    const auto n = static_cast<qsizetype>(laenge);
    if (n > lauf.grenze - lauf.koerper) {
        lauf.zuGross = true;
        return 0;
    }
    if (ZuLangsam(lauf, laenge, ankunft))
        return 0;
    lauf.koerper += n;
    // Time spent in the handlers (which may run windows or write files) is not the server's.
    const auto eigenzeit =
        qScopeGuard([&] { lauf.rate.Eigenzeit(std::chrono::steady_clock::now() - ankunft); });
    if (lauf.status / 100 == 2) {
        if (!lauf.ziel)
            lauf.body.append(daten, n);
        else if (!Melden(lauf, [&] { (*lauf.ziel)(daten, n); }))
            return 0;
    }
    if (lauf.work && !Melden(lauf, [&] { lauf.work(lauf.koerper); }))
        return 0;
    return laenge;
}

// The descriptors the process holds open.
QList<int> Deskriptoren() {
    QList<int> liste;
    DIR* ordner = ::opendir("/proc/self/fd");
    if (!ordner)
        return liste;
    const int eigener = ::dirfd(ordner);
    while (const dirent* eintrag = ::readdir(ordner)) {
        bool zahl = false;
        const int fd = QByteArray(eintrag->d_name).toInt(&zahl);
        if (zahl && fd != eigener)
            liste << fd;
    }
    ::closedir(ordner);
    return liste;
}

// libcurl makes the wake-up socket pair of a handle in its first transfer and, up to 7.88 at
// least, without close-on-exec; it lives as long as the handle. Whatever that transfer opened
// is marked, so that no program started later holds any of it.
void NeueMarkieren(THttpLauf& lauf) {
    if (!lauf.vorErsterUebertragung)
        return;
    for (const int fd : Deskriptoren()) {
        const int flags = lauf.vorErsterUebertragung->contains(fd) ? -1 : ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
    lauf.vorErsterUebertragung = nullptr;
}

// Every socket of a transfer is close-on-exec from its creation on.
curl_socket_t SocketOeffnen(void*, curlsocktype, curl_sockaddr* adresse) {
    return ::socket(adresse->family, adresse->socktype | SOCK_CLOEXEC, adresse->protocol);
}

int Verbunden(void* zustand, char*, char*, int, int) {
    auto& lauf = *static_cast<THttpLauf*>(zustand);
    NeueMarkieren(lauf);
    lauf.verbunden = true;
    lauf.letzteDaten = std::chrono::steady_clock::now();
    return CURL_PREREQFUNC_OK;
}

// Called by libcurl at least about once a second; ends a transfer that stalls too long or,
// once the answer has begun, falls below the lowest rate (a span without any byte as well).
int Fortschritt(void* zustand, curl_off_t, curl_off_t empfangen, curl_off_t, curl_off_t gesendet) {
    auto& lauf = *static_cast<THttpLauf*>(zustand);
    if (!lauf.verbunden || lauf.leseMs <= 0)
        return 0;
    const auto jetzt = std::chrono::steady_clock::now();
    if (lauf.rate.Begonnen()) {
        lauf.zeitUeberschritten = lauf.rate.Unterschritten(jetzt);
        return lauf.zeitUeberschritten ? 1 : 0;
    }
    // Until then the server may take the request and think, up to the time-out without a
    // byte either way.
    if (empfangen != lauf.empfangen || gesendet != lauf.gesendet) {
        lauf.empfangen = empfangen;
        lauf.gesendet = gesendet;
        lauf.letzteDaten = jetzt;
        return 0;
    }
    lauf.zeitUeberschritten = jetzt - lauf.letzteDaten >= std::chrono::milliseconds(lauf.leseMs);
    return lauf.zeitUeberschritten ? 1 : 0;
}

struct TListeFreigeben {
    void operator()(curl_slist* liste) const { curl_slist_free_all(liste); }
};
using TKopfzeilen = std::unique_ptr<curl_slist, TListeFreigeben>;

TKopfzeilen Kopfzeilen(const QByteArray& accept, bool formular) {
    QList<QByteArray> zeilen = {"Accept: " + accept, "Expect:"};
    if (formular)
        zeilen.append("Content-Type: application/x-www-form-urlencoded");
    TKopfzeilen liste;
    for (const QByteArray& zeile : zeilen) {
        curl_slist* neu = curl_slist_append(liste.get(), zeile.constData());
        if (!neu)
            throw EUebertragungsFehler(QStringLiteral("Kein Speicher für die Anfrage."));
        liste.release();
        liste.reset(neu);
    }
    return liste;
}

// The reason phrase of a status line ("Internal Server Error"), "" when it has none.
QString Begruendung(const QByteArray& statusZeile) {
    const qsizetype version = statusZeile.indexOf(' ');
    const qsizetype code = version < 0 ? -1 : statusZeile.indexOf(' ', version + 1);
    return code < 0 ? QString() : QString::fromLatin1(statusZeile.mid(code + 1)).trimmed();
}

// An answer whose status is not 2xx.
QString StatusMeldung(long status, const QByteArray& statusZeile, bool folgeRedirects) {
    const QString grund = Begruendung(statusZeile);
    if (status / 100 == 3) {
        const QString satz =
            folgeRedirects
                ? QStringLiteral("Der Server hat mit %1 weitergeleitet, aber kein Ziel genannt")
                : QStringLiteral("Der Server hat mit %1 auf eine andere Adresse verwiesen; "
                                 "Weiterleitungen werden nicht verfolgt");
        return MitDetail(satz.arg(status), grund);
    }
    QString meldung = MitDetail(
        QStringLiteral("Der Server hat mit dem Fehler %1 geantwortet").arg(status), grund);
    if (status == 401)
        meldung += QStringLiteral(" Kundennummer oder Passwort wurden nicht angenommen.");
    return meldung;
}

// A certificate that the check refused, by OpenSSL's verification result. libcurl checks the
// name itself, before it takes OpenSSL's result: a name the certificate is not made out to
// leaves the result as libcurl set it first, "not OK" (X509_V_ERR_UNSPECIFIED).
QString ZertifikatMeldung(long pruefung, const QString& ziel, const QString& host) {
    QString satz;
    switch (pruefung) {
    case X509_V_OK:
    case X509_V_ERR_UNSPECIFIED:
        satz =
            QStringLiteral("Das Zertifikat von %1 gilt nicht für den Namen \"%2\"").arg(ziel, host);
        break;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        satz = QStringLiteral("Das Zertifikat von %1 ist abgelaufen").arg(ziel);
        break;
    case X509_V_ERR_CERT_NOT_YET_VALID:
        satz = QStringLiteral("Das Zertifikat von %1 ist noch nicht gültig").arg(ziel);
        break;
    case X509_V_ERR_CERT_REVOKED:
        satz = QStringLiteral("Das Zertifikat von %1 wurde widerrufen").arg(ziel);
        break;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        satz = QStringLiteral("Das Zertifikat von %1 stammt von keiner vertrauenswürdigen Stelle")
                   .arg(ziel);
        break;
    default:
        satz = QStringLiteral("Das Zertifikat von %1 ist ungültig").arg(ziel);
        break;
    }
    return satz + QStringLiteral("; es wurde keine Verbindung aufgebaut");
}

// Why a connection was not made, by the system's error.
QString VerbindungMeldung(long systemfehler, const QString& ziel) {
    switch (systemfehler) {
    case ECONNREFUSED:
        return QStringLiteral("Keine Verbindung zu %1: die Verbindung wurde abgewiesen").arg(ziel);
    case EHOSTUNREACH:
    case ENETUNREACH:
        return QStringLiteral("Keine Verbindung zu %1: der Rechner ist über das Netz nicht "
                              "erreichbar")
            .arg(ziel);
    case ETIMEDOUT:
        return QStringLiteral("Keine Verbindung zu %1: der Rechner antwortet nicht").arg(ziel);
    default:
        return QStringLiteral("Keine Verbindung zu %1").arg(ziel);
    }
}

QString AdressFehler(const QString& adresse, const QString& grund) {
    return QStringLiteral("Die Adresse \"%1\" kann nicht gesendet werden: %2").arg(adresse, grund);
}

QByteArray Zeichensatz(const QByteArray& contentType) {
    const QList<QByteArray> teile = contentType.split(';');
    for (qsizetype i = 1; i < teile.size(); ++i) {
        const QByteArray teil = teile.at(i).trimmed();
        const qsizetype gleich = teil.indexOf('=');
        if (gleich < 0 || teil.left(gleich).trimmed().toLower() != "charset")
            continue;
        QByteArray wert = teil.mid(gleich + 1).trimmed();
        if (wert.size() >= 2 && wert.startsWith('"') && wert.endsWith('"'))
            wert = wert.mid(1, wert.size() - 2);
        return wert.trimmed().toLower();
    }
    return {};
}

QString Dekodieren(const QByteArray& bytes, const QByteArray& zeichensatz) {
    if (zeichensatz == "utf-8" || zeichensatz == "utf8")
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    if (zeichensatz == "iso-8859-1" || zeichensatz == "latin1" || zeichensatz == "latin-1" ||
        zeichensatz == "iso8859-1" || zeichensatz == "iso_8859-1")
        return QString::fromLatin1(bytes);
    if (zeichensatz == "us-ascii" || zeichensatz == "ascii") {
        QString text = QString::fromLatin1(bytes);
        for (QChar& c : text) {
            if (c.unicode() > 0x7F)
                c = u'?';
        }
        return text;
    }
    if (!zeichensatz.isEmpty() && zeichensatz != "windows-1252" && zeichensatz != "cp1252") {
        QStringDecoder decoder(zeichensatz.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return Cp1252::ZuText(bytes);
}

} // namespace

EUebertragungsFehler::EUebertragungsFehler(QString meldung, int status)
    : EFehler(std::move(meldung))
    , Status(status) {}

void EUebertragungsFehler::VorgangNennen(const QString& satz) {
    if (!Vorgang.isEmpty() || satz.isEmpty())
        return;
    Vorgang = satz;
    MeldungSetzen(satz + QStringLiteral("\n\n") + Message);
}

namespace {

QString Groesse(qint64 bytes) {
    if (bytes % (qint64(1) << 30) == 0)
        return QStringLiteral("%1 GB").arg(bytes >> 30);
    if (bytes % (qint64(1) << 20) == 0)
        return QStringLiteral("%1 MB").arg(bytes >> 20);
    return QStringLiteral("%1 Bytes").arg(bytes);
}

} // namespace

EAntwortZuGross::EAntwortZuGross(const QString& ursprung, qint64 grenze)
    : EUebertragungsFehler(
          QStringLiteral("Die Antwort von %1 ist größer als %2 und wurde abgebrochen. Es wurde "
                         "nichts davon übernommen.")
              .arg(ursprung, Groesse(grenze))) {}

QString THttpAntwort::Text() const& {
    QString text = Dekodieren(Body, Zeichensatz(ContentType));
    Cp1252::FilternImText(text);
    return text;
}

QString THttpAntwort::Text() && {
    QString text = Dekodieren(Body, Zeichensatz(ContentType));
    Body = QByteArray();
    Cp1252::FilternImText(text);
    return text;
}

// Marks the client busy for the length of one transfer.
class THttpClient::TBelegung {
public:
    explicit TBelegung(THttpClient& client)
        : client(client) {
        client.beschaeftigt = true;
    }
    ~TBelegung() {
        client.beschaeftigt = false;
        if (client.neuVerbinden)
            client.HandleErneuern();
    }
    TBelegung(const TBelegung&) = delete;
    TBelegung& operator=(const TBelegung&) = delete;

private:
    THttpClient& client;
};

THttpClient::THttpClient() {
    GlobalEinrichten();
    handle = curl_easy_init();
}

THttpClient::~THttpClient() {
    curl_easy_cleanup(handle);
}

void THttpClient::SetBasicAuth(const QString& benutzer, const QString& passwort) {
    mitAnmeldung = true;
    this->benutzer = benutzer.toUtf8();
    this->passwort = passwort.toUtf8();
}

void THttpClient::SetProxy(const QString& host, int port) {
    proxyHost = host.toUtf8();
    proxyPort = port;
}

void THttpClient::SetTimeouts(int connectMs, int readMs) {
    this->connectMs = connectMs;
    this->readMs = readMs;
}

void THttpClient::SetFolgeRedirects(bool folgen) {
    folgeRedirects = folgen;
}

void THttpClient::SetAccept(const QByteArray& accept) {
    this->accept = accept;
}

void THttpClient::SetTextGrenze(qint64 bytes) {
    textGrenze = bytes;
}

THttpAntwort THttpClient::Get(const QString& adresse) {
    return Senden(adresse, nullptr, nullptr, textGrenze);
}

THttpAntwort THttpClient::Post(const QString& adresse, const TFeldListe& felder) {
    const QByteArray body = felder.FormKodiert();
    return Senden(adresse, &body, nullptr, textGrenze);
}

THttpAntwort THttpClient::Herunterladen(const QString& adresse, const TAntwortZiel& ziel,
                                        qint64 grenze) {
    return Senden(adresse, nullptr, &ziel, grenze);
}

void THttpClient::VerbindungSchliessen() {
    if (beschaeftigt)
        neuVerbinden = true;
    else
        HandleErneuern();
}

bool THttpClient::Beschaeftigt() const {
    return beschaeftigt;
}

// Nothing is sent unless the address is https and the client is free, so credentials never
// leave in the clear and a handler running during a transfer cannot disturb it.
THttpAntwort THttpClient::Senden(const QString& adresse, const QByteArray* formBody,
                                 const TAntwortZiel* ziel, qint64 grenze) {
    if (beschaeftigt)
        throw EUebertragungsFehler(
            QStringLiteral("Der HTTPS-Client ist noch beschäftigt; die Anfrage an %1 wurde "
                           "nicht gesendet.")
                .arg(Ursprung(adresse)));
    if (!adresse.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw EUebertragungsFehler(
            AdressFehler(adresse, QStringLiteral("nur https-Adressen sind erlaubt.")));
    if (adresse.contains(QChar(u'\0')))
        throw EUebertragungsFehler(AdressFehler(adresse, QStringLiteral("ungültiges Zeichen.")));
    if (!handle)
        HandleErneuern();
    if (!handle)
        throw EUebertragungsFehler(QStringLiteral("Der HTTPS-Client lässt sich nicht starten."));

    TBelegung belegung(*this);
    QString adresseJetzt = adresse;
    for (long weiterleitungen = 0;; ++weiterleitungen) {
        THttpLauf lauf;
        lauf.ziel = ziel;
        lauf.grenze = grenze;
        const int rc = Uebertragen(lauf, adresseJetzt, formBody);
        const QString weiter = folgeRedirects ? Weiterleitung(lauf, rc) : QString();
        if (weiter.isEmpty())
            return Auswerten(lauf, rc);
        if (weiterleitungen == MaxWeiterleitungen)
            throw EUebertragungsFehler(
                QStringLiteral("Zu viele Weiterleitungen bei %1.").arg(Ursprung(adresse)));
        WeiterleitungPruefen(adresseJetzt, weiter);
        // As browsers do: after 301, 302 and 303 the request goes on as a GET.
        long status = 0;
        curl_easy_getinfo(lauf.handle, CURLINFO_RESPONSE_CODE, &status);
        if (status != 307 && status != 308)
            formBody = nullptr;
        adresseJetzt = weiter;
    }
}

int THttpClient::Uebertragen(THttpLauf& lauf, const QString& adresse, const QByteArray* formBody) {
    lauf.handle = static_cast<CURL*>(handle);
    lauf.adresse = adresse.toUtf8();
    lauf.folgeRedirects = folgeRedirects;
    lauf.workBegin = OnWorkBegin;
    lauf.work = OnWork;
    lauf.workEnd = OnWorkEnd;
    lauf.leseMs = readMs;
    lauf.rate.Einrichten(readMs);
    const TKopfzeilen kopfzeilen = Kopfzeilen(accept, formBody != nullptr);
    Einrichten(lauf, formBody, kopfzeilen.get());
    QList<int> vorher;
    if (!handleMarkiert) {
        vorher = Deskriptoren();
        lauf.vorErsterUebertragung = &vorher;
    }
    const CURLcode rc = curl_easy_perform(lauf.handle);
    // Also when the transfer ended before its connection stood.
    NeueMarkieren(lauf);
    handleMarkiert = true;
    if (lauf.begonnen && lauf.workEnd)
        Melden(lauf, lauf.workEnd);
    return rc;
}

// The address a finished transfer redirects to, or "" when it is no redirect (errors and
// other answers are then reported by Auswerten).
QString THttpClient::Weiterleitung(const THttpLauf& lauf, int ergebnis) const {
    if (ergebnis != CURLE_OK || lauf.fehler || lauf.zeileZuLang || lauf.zeitUeberschritten ||
        lauf.zuGross)
        return {};
    long status = 0;
    curl_easy_getinfo(lauf.handle, CURLINFO_RESPONSE_CODE, &status);
    if (status / 100 != 3 || lauf.ort.isEmpty())
        return {};
    // Resolved here, not by libcurl, which would write the credentials into the address.
    const QUrl basis = QUrl::fromEncoded(lauf.adresse);
    return QString::fromUtf8(basis.resolved(QUrl::fromEncoded(lauf.ort)).toEncoded());
}

// The credentials go with every request, so a redirect may lead only to the same server:
// https, the same host and port, no user information of its own.
void THttpClient::WeiterleitungPruefen(const QString& von, const QString& nach) const {
    const QUrl alt(von);
    const QUrl neu(nach);
    const bool gleicherServer = neu.isValid() && neu.scheme() == QLatin1String("https") &&
                                neu.userInfo().isEmpty() && !neu.host().isEmpty() &&
                                neu.host() == alt.host() && neu.port(443) == alt.port(443);
    if (!gleicherServer)
        throw EUebertragungsFehler(
            QStringLiteral("Die Weiterleitung von %1 nach %2 wurde abgelehnt: nur Adressen "
                           "desselben https-Servers sind erlaubt.")
                .arg(Ursprung(von), Ursprung(nach)));
}

void THttpClient::Einrichten(THttpLauf& lauf, const QByteArray* formBody, curl_slist* kopfzeilen) {
    CURL* h = lauf.handle;
    curl_easy_reset(h);
    Setzen(h, CURLOPT_VERBOSE, 0L);
    Setzen(h, CURLOPT_NOSIGNAL, 1L);
    Setzen(h, CURLOPT_ERRORBUFFER, lauf.fehlertext);
    Setzen(h, CURLOPT_URL, lauf.adresse.constData());
    Setzen(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    Setzen(h, CURLOPT_USERAGENT, UserAgent);
    Setzen(h, CURLOPT_HTTPHEADER, kopfzeilen);
    Setzen(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    Setzen(h, CURLOPT_HEADERFUNCTION, KopfZeile);
    Setzen(h, CURLOPT_HEADERDATA, &lauf);
    Setzen(h, CURLOPT_WRITEFUNCTION, BodyBlock);
    Setzen(h, CURLOPT_WRITEDATA, &lauf);
    Setzen(h, CURLOPT_OPENSOCKETFUNCTION, SocketOeffnen);
    Setzen(h, CURLOPT_PREREQFUNCTION, Verbunden);
    Setzen(h, CURLOPT_PREREQDATA, &lauf);
    Setzen(h, CURLOPT_NOPROGRESS, 0L);
    Setzen(h, CURLOPT_XFERINFOFUNCTION, Fortschritt);
    Setzen(h, CURLOPT_XFERINFODATA, &lauf);
    if (formBody) {
        Setzen(h, CURLOPT_POST, 1L);
        Setzen(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody->size()));
        Setzen(h, CURLOPT_POSTFIELDS, formBody->constData());
    }
    if (mitAnmeldung) {
        Setzen(h, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        Setzen(h, CURLOPT_USERNAME, benutzer.constData());
        Setzen(h, CURLOPT_PASSWORD, passwort.constData());
    }
    SicherheitEinrichten();
    VerbindungEinrichten();
}

// https only, also after a redirect; TLS 1.2; the peer's certificate and name always checked.
void THttpClient::SicherheitEinrichten() {
    CURL* h = static_cast<CURL*>(handle);
    Setzen(h, CURLOPT_PROTOCOLS_STR, "https");
    Setzen(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    Setzen(h, CURLOPT_SSLVERSION,
           static_cast<long>(CURL_SSLVERSION_TLSv1_2) |
               static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
    Setzen(h, CURLOPT_SSL_VERIFYPEER, 1L);
    Setzen(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl does not read OpenSSL's variables; when one is set, they replace the system's
    // trusted roots.
    const QByteArray datei = qgetenv("SSL_CERT_FILE");
    const QByteArray ordner = qgetenv("SSL_CERT_DIR");
    if (datei.isEmpty() && ordner.isEmpty())
        return;
    const char* cainfo = datei.isEmpty() ? nullptr : datei.constData();
    const char* capath = ordner.isEmpty() ? nullptr : ordner.constData();
    Setzen(h, CURLOPT_CAINFO, cainfo);
    Setzen(h, CURLOPT_CAPATH, capath);
    Setzen(h, CURLOPT_PROXY_CAINFO, cainfo);
    Setzen(h, CURLOPT_PROXY_CAPATH, capath);
}

void THttpClient::VerbindungEinrichten() {
    CURL* h = static_cast<CURL*>(handle);
    // An empty proxy and an empty exception list keep the environment's proxy variables out.
    Setzen(h, CURLOPT_PROXY, proxyHost.constData());
    Setzen(h, CURLOPT_NOPROXY, "");
    if (!proxyHost.isEmpty() && proxyPort > 0)
        Setzen(h, CURLOPT_PROXYPORT, static_cast<long>(proxyPort));
    // Redirects are followed by Senden, which checks each target first.
    Setzen(h, CURLOPT_FOLLOWLOCATION, 0L);
    // The read time-out and the lowest rate are the client's own (Fortschritt): libcurl's
    // low-speed limit averages over its last few seconds and starts its count again whenever
    // a burst lifts that average, so a server sending in bursts far below the rate passes it.
    if (connectMs > 0)
        Setzen(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs));
}

// Throws the transfer's error, if any: a handler's exception first, then what the transfer
// itself reports.
void THttpClient::Pruefen(const THttpLauf& lauf, int ergebnis) const {
    if (lauf.fehler)
        std::rethrow_exception(lauf.fehler);
    const QString adresse = QString::fromUtf8(lauf.adresse);
    if (lauf.zuGross)
        throw EAntwortZuGross(Ursprung(adresse), lauf.grenze);
    // libcurl itself refuses a head line over 100 KB, reporting it as lack of memory.
    if (lauf.zeileZuLang || (ergebnis == CURLE_OUT_OF_MEMORY && !lauf.begonnen))
        throw EUebertragungsFehler(
            QStringLiteral("Der Kopf der Antwort von %1 hat eine zu lange Zeile.")
                .arg(Ursprung(adresse)));
    const auto rc = static_cast<CURLcode>(ergebnis);
    // Before the connection stands, a time-out is the connect time-out; after it, there is
    // only the client's read time-out and lowest rate.
    if (lauf.zeitUeberschritten || (rc == CURLE_OPERATION_TIMEDOUT && lauf.verbunden))
        throw EUebertragungsFehler(
            QStringLiteral("Zeitüberschreitung bei der Verbindung zu %1: seit %2 ms keine oder "
                           "zu wenige Daten.")
                .arg(Ziel(adresse))
                .arg(lauf.leseMs));
    if (rc == CURLE_OK)
        return;
    const QString text =
        QString::fromUtf8(lauf.fehlertext[0] ? lauf.fehlertext : curl_easy_strerror(rc));
    if (rc == CURLE_URL_MALFORMAT)
        throw EUebertragungsFehler(AdressFehler(
            adresse, MitDetail(QStringLiteral("sie ist keine gültige Adresse"), text)));
    throw EUebertragungsFehler(MitDetail(Transportfehler(lauf, rc), text));
}

// What went wrong in a transfer that libcurl reports as failed, in a German sentence
// without its full stop; libcurl's own text is the caller's detail.
QString THttpClient::Transportfehler(const THttpLauf& lauf, int ergebnis) const {
    const QString adresse = QString::fromUtf8(lauf.adresse);
    const QString ziel = Ziel(adresse);
    CURL* h = lauf.handle;
    // A proxy that refuses the tunnel to the server answers CONNECT with an error status.
    long tunnel = 0;
    if (!proxyHost.isEmpty() && !lauf.verbunden &&
        curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &tunnel) == CURLE_OK && tunnel >= 300)
        return QStringLiteral("Der Proxy %1 hat die Verbindung zu %2 mit dem Fehler %3 abgelehnt")
            .arg(Proxy(), Ursprung(adresse))
            .arg(tunnel);
    switch (static_cast<CURLcode>(ergebnis)) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Keine Verbindung zu %1: der Servername \"%2\" lässt sich nicht "
                              "auflösen")
            .arg(ziel, QUrl(adresse).host());
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("Keine Verbindung zu %1: der Name des Proxys lässt sich nicht "
                              "auflösen")
            .arg(ziel);
    case CURLE_COULDNT_CONNECT: {
        long systemfehler = 0;
        curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &systemfehler);
        return VerbindungMeldung(systemfehler, ziel);
    }
    case CURLE_OPERATION_TIMEDOUT:
        // The read time-out is the client's own (Pruefen): this is the connect time-out.
        if (connectMs <= 0)
            return QStringLiteral("Zeitüberschreitung beim Verbindungsaufbau zu %1").arg(ziel);
        return QStringLiteral("Zeitüberschreitung beim Verbindungsaufbau zu %1: nach %2 ms stand "
                              "noch keine Verbindung")
            .arg(ziel)
            .arg(connectMs);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Die sichere Verbindung (TLS 1.2) zu %1 ließ sich nicht aufbauen: "
                              "der Verbindungsaufbau (Handshake) ist gescheitert")
            .arg(ziel);
    case CURLE_PEER_FAILED_VERIFICATION: {
        long pruefung = X509_V_OK;
        curl_easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &pruefung);
        return ZertifikatMeldung(pruefung, ziel, QUrl(adresse).host());
    }
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Die Liste der vertrauenswürdigen Zertifikate lässt sich nicht "
                              "lesen; zu %1 wurde keine Verbindung aufgebaut")
            .arg(ziel);
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
        return QStringLiteral("Die sichere Verbindung zu %1 ist fehlgeschlagen").arg(ziel);
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Der Server %1 hat die Verbindung ohne Antwort geschlossen")
            .arg(ziel);
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
        if (!lauf.begonnen)
            return QStringLiteral("Die Verbindung zu %1 brach ab, bevor eine Antwort kam")
                .arg(ziel);
        if (lauf.laenge > 0)
            return QStringLiteral("Die Antwort von %1 kam nicht vollständig an: die Verbindung "
                                  "endete nach %2 von %3 Bytes")
                .arg(ziel)
                .arg(lauf.koerper)
                .arg(lauf.laenge);
        return QStringLiteral("Die Antwort von %1 kam nicht vollständig an: die Verbindung endete "
                              "nach %2 Bytes")
            .arg(ziel)
            .arg(lauf.koerper);
    case CURLE_SEND_ERROR:
        return QStringLiteral("Die Anfrage an %1 ließ sich nicht senden: die Verbindung brach ab")
            .arg(ziel);
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("Die Antwort von %1 ist keine gültige HTTP-Antwort").arg(ziel);
    case CURLE_PROXY:
        return QStringLiteral("Der Proxy %1 hat die Verbindung zu %2 abgelehnt")
            .arg(Proxy(), Ursprung(adresse));
    default:
        return QStringLiteral("Die Übertragung mit %1 ist fehlgeschlagen").arg(ziel);
    }
}

// The server, and the proxy when the transfer goes through one, for messages.
QString THttpClient::Ziel(const QString& adresse) const {
    if (proxyHost.isEmpty())
        return Ursprung(adresse);
    return QStringLiteral("%1 (über den Proxy %2)").arg(Ursprung(adresse), Proxy());
}

// "host:port" of the proxy, for messages.
QString THttpClient::Proxy() const {
    return QString::fromUtf8(proxyHost) +
           (proxyPort > 0 ? u':' + QString::number(proxyPort) : QString());
}

THttpAntwort THttpClient::Auswerten(THttpLauf& lauf, int ergebnis) {
    Pruefen(lauf, ergebnis);
    long status = 0;
    curl_easy_getinfo(lauf.handle, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        throw EUebertragungsFehler(StatusMeldung(status, lauf.statusZeile, folgeRedirects),
                                   static_cast<int>(status));
    THttpAntwort antwort;
    antwort.Status = static_cast<int>(status);
    antwort.Body = std::move(lauf.body);
    const char* contentType = nullptr;
    if (curl_easy_getinfo(lauf.handle, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK &&
        contentType)
        antwort.ContentType = contentType;
    return antwort;
}

void THttpClient::HandleErneuern() {
    neuVerbinden = false;
    curl_easy_cleanup(handle);
    handle = curl_easy_init();
    handleMarkiert = false;
}

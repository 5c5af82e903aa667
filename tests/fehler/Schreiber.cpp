// The writers of the program as a child process of the write tests (settings: the INI class;
// "datei": the one-step replace that the data index and the article description go through;
// "download": the download into a file of previews, templates and attachments; the program
// file as the starter puts it in place; the PDF export): writes one kind of
// file again and again (until it is killed), or once ("einmal"), or once under a file size
// limit (the size in bytes: a full disk). Prints "los" once it starts writing; a failed
// write prints its message and ends with 3.
//
//   schreiber einstellungen|datei|programm|pdf ZIEL [einmal|GRENZE]
//   schreiber download ZIEL ADRESSE BENUTZER PASSWORT [einmal|GRENZE]

#include "Schreibprobe.h"

#include "platform/Dateien.h"
#include "platform/Fehler.h"
#include "platform/Herunterladen.h"
#include "platform/HttpClient.h"
#include "platform/IniDatei.h"
#include "report/PdfExport.h"
#include "report/Schriftwahl.h"
#include "starter/Aktualisierung.h"
#include "starter/ProgrammDownload.h"
#include "starter/Signatur.h"

#include <QFile>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace Schreibprobe;

namespace {

constexpr int Groesse = 4 << 20;

TSeiten Seiten() {
    TSeiten seiten;
    TSchrift schrift;
    schrift.Name = Bericht::Schriftfamilie("Arial");
    for (int s = 0; s < 60; ++s) {
        TSeite seite;
        seite.Groesse = QSizeF(794, 1123);
        for (int z = 0; z < 50; ++z) {
            TTextStueck stueck;
            stueck.Grundlinie = QPointF(40, 40 + z * 20);
            stueck.Text =
                QStringLiteral("Seite %1, Zeile %2: Rollladen, Antrieb, Steuerung").arg(s).arg(z);
            stueck.Schrift = schrift;
            stueck.Zeile = z;
            seite.Texte << stueck;
            seite.Linien << TLinie{QPointF(40, 45 + z * 20), QPointF(700, 45 + z * 20)};
        }
        seiten << seite;
    }
    return seiten;
}

QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3)
        return 2;
    const QString art = a[1];
    const QString ziel = a[2];
    const int rest = art == "download" ? 6 : 3;
    const QString modus = a.value(rest);

    std::function<void(int)> schreiben;
    THttpClient client;
    TSeiten seiten;
    QByteArray privat;
    if (art == "einstellungen") {
        schreiben = [&](int v) {
            TIniDatei(ziel).WriteString("Werte", "K" + QString::number(v % Schluessel), Wert(v));
        };
    } else if (art == "datei") {
        schreiben = [&](int v) { Dateien::AtomarSchreiben(ziel, Inhalt(v, Groesse)); };
    } else if (art == "download") {
        client.SetBasicAuth(a.value(4), a.value(5));
        schreiben = [&](int) { Herunterladen::Datei(client, a.value(3), ziel); };
    } else if (art == "programm") {
        privat = lesen(KT_DEMO_PRIVAT);
        schreiben = [&](int v) {
            TProgrammDownload download(ziel);
            download.Schreiben(Signatur::Signieren(Inhalt(v, Groesse), privat));
            if (!download.Pruefen(Aktualisierung::Herausgeberschluessel()).Gueltig() ||
                !download.Einsetzen())
                throw EFehler("nicht eingesetzt");
        };
    } else if (art == "pdf") {
        seiten = Seiten();
        schreiben = [&](int) { Bericht::PdfSchreiben(seiten, ziel); };
    } else {
        return 2;
    }

    bool einmal = modus == "einmal";
    if (!modus.isEmpty() && !einmal) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit grenze {};
        ::getrlimit(RLIMIT_FSIZE, &grenze);
        grenze.rlim_cur = modus.toULongLong();
        if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0)
            return 2;
        einmal = true;
    }
    std::puts("los");
    std::fflush(stdout);
    try {
        for (int v = 1;; ++v) {
            schreiben(v);
            if (einmal)
                return 0;
        }
    } catch (const std::exception& fehler) {
        std::puts(fehler.what());
        return 3;
    }
}

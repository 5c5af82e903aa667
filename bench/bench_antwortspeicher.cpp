// The memory one XML answer takes on its way into a document, as the program's requests take
// it: the body, its text, the document's buffer and its parse. The stand-in back end serves a
// project list of about N MB (default 60) from a scenario; the program's client fetches it
// and loads it into a document. Printed: the answer's size, the peak of resident memory above
// the level before the request, and their ratio.
//   bench_antwortspeicher [N]

#include "Messung.h"

#include "platform/HttpClient.h"
#include "platform/XmlDokument.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// A project list in the form the stand-in writes, of about `bytes` bytes.
QByteArray Projektliste(qint64 bytes) {
    QByteArray liste = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Antwort><Kopf><Fehler>0"
                       "</Fehler><Fehlermeldung></Fehlermeldung><Datensaetze>0</Datensaetze>"
                       "<DatensaetzeGefiltert>0</DatensaetzeGefiltert></Kopf>";
    liste.reserve(bytes + 1000);
    for (int id = 1; liste.size() < bytes; ++id) {
        liste += "<Datensatz><ID>" + QByteArray::number(id) +
                 "</ID><FarbeSchrift>0</FarbeSchrift><FarbeHintergrund>16777215"
                 "</FarbeHintergrund><Dokumentenbezeichnung>Angebot</Dokumentenbezeichnung>"
                 "<Datum>03.02.2026</Datum><Kundenanschrift>M\xc3\xbcller &amp;amp; Sohn "
                 "GmbH&amp;lt;br&amp;gt;Hauptstra\xc3\x9f"
                 "e " +
                 QByteArray::number(id % 200) +
                 "&amp;lt;br&amp;gt;12345 Musterstadt</Kundenanschrift><Komission>Neubau "
                 "Halle " +
                 QByteArray::number(id % 97) +
                 "</Komission><BetragNetto>1234,56</BetragNetto><Sachbearbeiter>Frau "
                 "Berger</Sachbearbeiter><Lieferart>1</Lieferart></Datensatz>";
    }
    return liste + "</Antwort>";
}

long HoechstKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : status.readAll().split('\n')) {
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// From here on the peak counts from the present level.
void HoechstwertZuruecksetzen() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication anwendung(argc, argv);
    const qint64 mb = argc > 1 ? QByteArray(argv[1]).toLongLong() : 60;

    QTemporaryDir arbeit;
    QFile szenario(arbeit.path() + "/szenario.xml");
    if (!szenario.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray liste = Projektliste(mb << 20);
    szenario.write("<szenario><regel pfad=\"/liste.php\"><body><![CDATA[" + liste +
                   "]]></body></regel></szenario>");
    szenario.close();
    const qint64 groesse = liste.size();

    BackendProzess server;
    if (!ServerStarten(server, arbeit, {"--szenario", szenario.fileName()}))
        return 1;

    THttpClient client;
    client.SetBasicAuth("10001", "pw");
    client.SetTimeouts(20000, 60000);
    TFeldListe felder;
    felder.Setzen("limit", "0,20");
    TXMLDocument dokument;
    client.Post(server.Webroot() + "/liste.php", felder); // connection and TLS set up

    HoechstwertZuruecksetzen();
    const long vorher = ResidentKiB();
    dokument.LoadFromText(client.Post(server.Webroot() + "/liste.php", felder).Text());
    const long spitze = HoechstKiB();
    const long danach = ResidentKiB();

    const double mib = groesse / 1048576.0;
    printf("Antwort: %.1f MB, %d Datensätze\n", mib, dokument.DocumentElement().ChildCount() - 1);
    printf("Spitze über dem Stand vor der Anfrage: %.1f MB = %.2f x Antwort\n",
           (spitze - vorher) / 1024.0, (spitze - vorher) / 1024.0 / mib);
    printf("danach (Dokument mit Text und Analyse): %.1f MB = %.2f x Antwort\n",
           (danach - vorher) / 1024.0, (danach - vorher) / 1024.0 / mib);
    return 0;
}

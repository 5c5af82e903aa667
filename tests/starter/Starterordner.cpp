/*
 * Gives the starter's window tests a private program folder and configuration folder, with the
 * window made inside them. The constructor points XDG_CONFIG_HOME at the configuration folder,
 * sets TForm1::ProgrammPfadVorgabe to the program folder and switches the dialogs to test
 * operation before it makes Form1. The destructor deletes Form1 and clears the path again, so each
 * TStarterOrdner works with a window of its own. The free helpers read and write files byte for
 * byte, type into fields and collect what the window showed.
 */
#include "Starterordner.h"

#include "Zeichentasten.h"

#include "platform/IniDatei.h"
#include "platform/gui/Knopf.h"
#include "starter/Form1.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace Starterprobe {

QByteArray Lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    // QVERIFY and QCOMPARE return only from this helper; the test is marked failed, but the caller
    // goes on.
    QVERIFY2(datei.open(QIODevice::WriteOnly), qPrintable(pfad));
    QCOMPARE(datei.write(inhalt), inhalt.size());
}

QByteArray Ini(const QString& text) {
    // Each LF becomes CR LF, e.g. "a\nb\n" becomes "a\r\nb\r\n".
    return text.toUtf8().replace("\n", "\r\n");
}

QByteArray Datenindex(const QString& version) {
    return Ini("[Einstellungen]\nVersion=3\n" +
               (version.isEmpty() ? QString() : "AKTUELLEPROGRAMMVERSION=" + version + "\n"));
}

void Tippen(QLineEdit* feld, const QString& text) {
    feld->clear();
    ZeichenTippen(feld, text);
}

QStringList Texte(const QList<Dialoge::TGezeigt>& gezeigt) {
    QStringList liste;
    for (const auto& box : gezeigt)
        liste << box.Titel + "|" + box.Text;
    return liste;
}

QStringList Memo() {
    return Form1->UpdateMemo->toPlainText().split('\n', Qt::SkipEmptyParts);
}

} // namespace Starterprobe

using namespace Starterprobe;

TStarterOrdner::TStarterOrdner() {
    // Set before the window is made, so it sees the temporary configuration folder.
    qputenv("XDG_CONFIG_HOME", konfiguration.path().toUtf8());
    TForm1::ProgrammPfadVorgabe = ordner.path();
    Dialoge::TestBetrieb(true);
    Form1 = new TForm1();
}

TStarterOrdner::~TStarterOrdner() {
    delete Form1;
    Form1 = nullptr;
    TForm1::ProgrammPfadVorgabe.clear();
}

QByteArray TStarterOrdner::Ini() const {
    return Lesen(Pfad() + "KavrionTabLino.ini");
}

void TStarterOrdner::Ini(const QString& text) {
    Schreiben(Pfad() + "KavrionTabLino.ini", Starterprobe::Ini(text));
}

int TStarterOrdner::Version() const {
    return TIniDatei(Pfad() + "KavrionTabLino.ini")
        .ReadInteger("Einstellungen", "ProgrammVersion", -1);
}

void TStarterOrdner::ProgrammAnlegen(const QByteArray& inhalt) {
    Schreiben(Programm(), inhalt);
    // Owner read, write and execute only, so the starter can run the file.
    QVERIFY(QFile::setPermissions(Programm(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
}

QStringList TStarterOrdner::Eintraege() const {
    return QDir(ordner.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList TStarterOrdner::Gestartet(int warteMs) const {
    const QString datei = Pfad() + "gestartet.txt";
    if (!QTest::qWaitFor([&] { return QFile::exists(datei); }, warteMs))
        return {};
    return QString::fromUtf8(Lesen(datei)).split('\n', Qt::SkipEmptyParts);
}

QStringList TStarterOrdner::GestartetWie() const {
    return {"ordner=" + ordner.path(), "programm=" + Programm(), "argumente=0"};
}

void TStarterOrdner::Starten(const QString& benutzer, const QString& pw) {
    Form1->show();
    Tippen(Form1->BenutzerEdit, benutzer);
    Tippen(Form1->PasswortEdit, pw);
    QTest::mouseClick(Form1->UpdateButton, Qt::LeftButton);
}

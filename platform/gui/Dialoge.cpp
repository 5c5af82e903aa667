#include "platform/gui/Dialoge.h"

#include "platform/gui/Fenstertitel.h"
#include "platform/gui/Oeffner.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace {

bool testBetrieb = false;
QQueue<TAntwort> antworten;
QQueue<QString> dateinamen;
QList<Dialoge::TGezeigt> gezeigt;
QString protokollDatei;

void protokollieren(const QString& titel, const QString& text) {
    if (protokollDatei.isEmpty())
        return;
    QFile datei(protokollDatei);
    if (datei.open(QIODevice::Append)) {
        QString zeile = titel + "|" + text;
        zeile.replace("\r\n", "\\n").replace('\n', "\\n").replace('\r', "\\n");
        datei.write(zeile.toUtf8() + "\n");
    }
}

QMessageBox::Icon qtSymbol(TSymbol symbol) {
    switch (symbol) {
    case TSymbol::Information:
        return QMessageBox::Information;
    case TSymbol::Warnung:
        return QMessageBox::Warning;
    case TSymbol::Fehler:
        return QMessageBox::Critical;
    case TSymbol::Frage:
        return QMessageBox::Question;
    case TSymbol::Keins:
        break;
    }
    return QMessageBox::NoIcon;
}

TAntwort echteMeldung(const QString& text, const QString& titel, TKnoepfe knoepfe, TSymbol symbol) {
    // A child of the window that asks, so that it stays above it.
    QMessageBox box(qtSymbol(symbol), AngezeigterTitel(titel), text, QMessageBox::NoButton,
                    OeffnendesFenster(nullptr));
    box.setTextFormat(Qt::PlainText);
    if (knoepfe == TKnoepfe::OK) {
        box.addButton("OK", QMessageBox::AcceptRole);
        box.exec();
        return TAntwort::OK;
    }
    auto* ja = box.addButton("Ja", QMessageBox::YesRole);
    auto* nein = box.addButton("Nein", QMessageBox::NoRole);
    box.setDefaultButton(ja);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja ? TAntwort::Ja : TAntwort::Nein;
}

} // namespace

namespace Dialoge {

TAntwort Meldung(const QString& text, const QString& titel, TKnoepfe knoepfe, TSymbol symbol) {
    if (!testBetrieb)
        return echteMeldung(text, titel, knoepfe, symbol);
    gezeigt.append({titel, text, knoepfe});
    protokollieren(titel, text);
    if (!antworten.isEmpty())
        return antworten.dequeue();
    return knoepfe == TKnoepfe::OK ? TAntwort::OK : TAntwort::Ja;
}

QString DateiSpeichern(const QString& ordner, const QString& name, const QString& filter) {
    const QString vorschlag = ordner.isEmpty() ? name : ordner + "/" + name;
    if (testBetrieb) {
        gezeigt.append({"Speichern unter", vorschlag, TKnoepfe::OK});
        protokollieren("Speichern unter", vorschlag);
        return dateinamen.isEmpty() ? QString() : dateinamen.dequeue();
    }
    QFileDialog dialog(OeffnendesFenster(nullptr), "Speichern unter", ordner, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void NaechsterDateiname(const QString& pfad) {
    dateinamen.enqueue(pfad);
}

void FensterGezeigt(const QString& titel) {
    if (testBetrieb)
        protokollieren("Fenster", titel);
}

void TestBetrieb(bool an) {
    testBetrieb = an;
    antworten.clear();
    dateinamen.clear();
    gezeigt.clear();
}

bool IstTestBetrieb() {
    return testBetrieb;
}

void NaechsteAntwort(TAntwort antwort) {
    antworten.enqueue(antwort);
}

QList<TGezeigt> Gezeigt() {
    return gezeigt;
}

void GezeigtLeeren() {
    gezeigt.clear();
}

void AusUmgebungEinrichten() {
    protokollDatei = qEnvironmentVariable("KAVRION_DIALOGE_PROTOKOLL");
    if (protokollDatei.isEmpty())
        return;
    TestBetrieb(true);
    const auto liste =
        qEnvironmentVariable("KAVRION_DIALOGE_ANTWORTEN").split(',', Qt::SkipEmptyParts);
    for (const QString& a : liste) {
        const QString t = a.trimmed();
        NaechsteAntwort(t == "Ja" ? TAntwort::Ja : t == "Nein" ? TAntwort::Nein : TAntwort::OK);
    }
}

} // namespace Dialoge

/*
 * Routes every message box and save dialog either to real Qt dialogs or, in test operation, to a
 * recorder. The answer queue, the file-name queue, the record of shown boxes and the protocol file
 * name are file-level state shared by all calls. In test operation the save path asks its
 * overwrite question through Meldung, so a test queues answers in the order the questions come.
 * AusUmgebungEinrichten has to run before the first dialog for the environment to switch a whole
 * run into test operation.
 */
#include "platform/gui/Dialoge.h"

#include "platform/gui/Fenstertitel.h"
#include "platform/gui/Oeffner.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace {

bool testBetrieb = false;
QQueue<TAntwort> antworten;
QQueue<QString> dateinamen;
QList<Dialoge::TGezeigt> gezeigt;
QString protokollDatei;

// An unset file name, or a file that cannot be opened for appending, writes nothing.
void protokollieren(const QString& titel, const QString& text) {
    if (protokollDatei.isEmpty())
        return;
    QFile datei(protokollDatei);
    if (datei.open(QIODevice::Append)) {
        QString zeile = titel + "|" + text;
        // CR LF is replaced first, so it becomes one literal "\n" and not two; every box stays on
        // one protocol line. Example: "A\r\nB" is written as A\nB with a backslash.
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

// The path as the save will name it: with the suffix when it does not end with it.
QString mitEndung(const QString& pfad, const QString& endung) {
    // Example: ("C:/a/bericht", "pdf") gives "C:/a/bericht.pdf"; "Bericht.PDF" stays as it is
    // because the check ignores case.
    if (pfad.isEmpty() || endung.isEmpty() || pfad.endsWith("." + endung, Qt::CaseInsensitive))
        return pfad;
    return pfad + "." + endung;
}

// True unless the file exists and the user keeps it.
bool ersetzenErlaubt(const QString& pfad) {
    // The question is asked only when the file exists; any answer other than Ja keeps the file.
    return !QFileInfo::exists(pfad) ||
           Dialoge::Meldung(Dialoge::UeberschreibenFrage(pfad), "Speichern unter",
                            TKnoepfe::JaNeinVorgabeNein, TSymbol::Warnung) == TAntwort::Ja;
}

// Qt's save dialog, which asks before it replaces a file by the name that will be saved,
// suffix included, and stays open after "Nein" as Qt's own question does. Always Qt's own
// dialog: a native one would neither add the suffix nor ask by that name.
class TSpeichernDialog : public QFileDialog {
public:
    TSpeichernDialog(const QString& ordner, const QString& filter, QString endung)
        : QFileDialog(OeffnendesFenster(nullptr), "Speichern unter", ordner, filter)
        , endung(std::move(endung)) {
        setAcceptMode(QFileDialog::AcceptSave);
        // DontConfirmOverwrite turns off Qt's own question, which would name the file without the
        // suffix; accept() asks instead.
        setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    }

    QString Gewaehlt() const {
        const QStringList dateien = selectedFiles();
        return dateien.isEmpty() ? QString() : mitEndung(dateien.first(), endung);
    }

protected:
    void accept() override {
        // A folder typed as the name is opened by the dialog itself.
        const QStringList dateien = selectedFiles();
        // Only a single selection that is not a folder is checked. Returning without the base
        // accept keeps the dialog open for another choice.
        if (dateien.size() == 1 && !QFileInfo(dateien.first()).isDir() &&
            !ersetzenErlaubt(mitEndung(dateien.first(), endung)))
            return;
        QFileDialog::accept();
    }

private:
    QString endung;
};

TAntwort echteMeldung(const QString& text, const QString& titel, TKnoepfe knoepfe, TSymbol symbol) {
    // A child of the window that asks, so that it stays above it.
    QMessageBox box(qtSymbol(symbol), AngezeigterTitel(titel), text, QMessageBox::NoButton,
                    OeffnendesFenster(nullptr));
    // Plain text, so a path or message containing '<' is shown as written and not read as markup.
    box.setTextFormat(Qt::PlainText);
    if (knoepfe == TKnoepfe::OK) {
        box.addButton("OK", QMessageBox::AcceptRole);
        box.exec();
        return TAntwort::OK;
    }
    auto* ja = box.addButton("Ja", QMessageBox::YesRole);
    auto* nein = box.addButton("Nein", QMessageBox::NoRole);
    box.setDefaultButton(knoepfe == TKnoepfe::JaNeinVorgabeNein ? nein : ja);
    // Escape answers Nein.
    box.setEscapeButton(nein);
    box.exec();
    // Anything but a click on Ja, such as Escape, counts as Nein.
    return box.clickedButton() == ja ? TAntwort::Ja : TAntwort::Nein;
}

} // namespace

namespace Dialoge {

TAntwort Meldung(const QString& text, const QString& titel, TKnoepfe knoepfe, TSymbol symbol) {
    if (!testBetrieb)
        return echteMeldung(text, titel, knoepfe, symbol);
    // Recorded and logged before answering, so Gezeigt() also lists boxes that a queued answer
    // decides.
    gezeigt.append({titel, text, knoepfe});
    protokollieren(titel, text);
    if (!antworten.isEmpty())
        return antworten.dequeue();
    // With an empty queue each kind gets its default button: OK, Ja for JaNein, and Nein for
    // JaNeinVorgabeNein.
    switch (knoepfe) {
    case TKnoepfe::OK:
        return TAntwort::OK;
    case TKnoepfe::JaNein:
        return TAntwort::Ja;
    case TKnoepfe::JaNeinVorgabeNein:
        break;
    }
    return TAntwort::Nein;
}

QString DateiSpeichern(const QString& ordner, const QString& name, const QString& filter,
                       const QString& endung) {
    // Example: ordner "C:/out" and name "liste.pdf" give "C:/out/liste.pdf"; an empty folder
    // leaves the bare name.
    const QString vorschlag = ordner.isEmpty() ? name : ordner + "/" + name;
    if (testBetrieb) {
        gezeigt.append({"Speichern unter", vorschlag, TKnoepfe::OK});
        protokollieren("Speichern unter", vorschlag);
        // Each queued name is one choice in the dialog. A refused overwrite moves on to the next
        // name, an empty name returns as cancelled, and running out of names also cancels.
        while (!dateinamen.isEmpty()) {
            const QString pfad = mitEndung(dateinamen.dequeue(), endung);
            if (pfad.isEmpty() || ersetzenErlaubt(pfad))
                return pfad;
        }
        return QString();
    }
    TSpeichernDialog dialog(ordner, filter, endung);
    // Preselects the proposed name in the start folder.
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.Gewaehlt();
}

QString UeberschreibenFrage(const QString& pfad) {
    return QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?")
        .arg(QFileInfo(pfad).fileName());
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
    // Switching on and off both drop queued answers, queued names and the record, so each test
    // starts empty.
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
    // An unset or empty variable leaves test operation unchanged and no protocol file.
    if (protokollDatei.isEmpty())
        return;
    TestBetrieb(true);
    const auto liste =
        qEnvironmentVariable("KAVRION_DIALOGE_ANTWORTEN").split(',', Qt::SkipEmptyParts);
    for (const QString& a : liste) {
        const QString t = a.trimmed();
        // After trimming, any entry other than Ja or Nein queues OK; empty entries are already
        // dropped by the split.
        NaechsteAntwort(t == "Ja" ? TAntwort::Ja : t == "Nein" ? TAntwort::Nein : TAntwort::OK);
    }
}

} // namespace Dialoge

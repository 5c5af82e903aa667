/*
 * Helpers for the project editor tests: they start the back end with this workstation's identity,
 * drive the editor window by simulated clicks and keys, and read the back end's SQLite database
 * back. Starten and MitHauptfenster both pass Kennung to the server as the "--testprojekte"
 * argument before anything else is set up. The table and page helpers act on the global
 * ProjekteEditForm, so they see whatever the window opened by Oeffnen holds. TFensterWache polls a
 * window every 5 ms, and TFehlerfenster uses it to collect and dismiss error texts.
 */
#include "Editorwelt.h"

#include "Zeichentasten.h"
#include "frame/DatenModul.h"
#include "frame/FehlermeldungForm.h"
#include "mainwindow/MainForm.h"
#include "platform/Rechnername.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/StringGrid.h"
#include "projects/Positionen.h"
#include "projects/ProjekteEditForm.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include <sqlite3.h>

QString TEditorwelt::Kennung() {
    return Kunde + "@" + Rechnername();
}

bool TEditorwelt::Starten(const TSzenarioDatei& szenario, const QByteArray& einstellungen) {
    if (!ServerStarten(szenario, {"--testprojekte", Kennung()}))
        return false;
    Einstellungen(einstellungen);
    ObjekteErzeugen();
    Anmelden();
    return true;
}

bool TEditorwelt::MitHauptfenster() {
    if (!ServerStarten({}, {"--testprojekte", Kennung()}))
        return false;
    Einstellungen(AutoLogin + "Version=3\r\n");
    // The cached software.ini carries the same Version=3 as the settings.
    Ablegen("Cache/software.ini", "[Einstellungen]\r\nVersion=3\r\n");
    return HauptfensterStarten();
}

void TEditorwelt::Oeffnen(int projekt, int modus, const std::function<void()>& aktion) {
    ProjekteEditForm->ProjektID = projekt;
    ProjekteEditForm->Modus = modus;
    // The watcher must be set up before ShowModal, which blocks until the window closes. The
    // closing click only happens if the action left the window visible.
    ImFenster(ProjekteEditForm, [aktion] {
        aktion();
        if (ProjekteEditForm->isVisible())
            ProjekteEditForm->ZurueckButton->click();
    });
    ProjekteEditForm->ShowModal();
}

QString TEditorwelt::Sperre(int projekt) const {
    return QString::fromUtf8(
        Abfrage("SELECT bearbeiter FROM projekte WHERE id = ?", QString::number(projekt)));
}

QStringList TEditorwelt::Spalte(int spalte) {
    const TStringGrid& grid = *ProjekteEditForm->PositionenStringGrid;
    QStringList werte;
    // Row 0 is the header. The loop stops at the first unused row, so rows after a gap are not
    // included.
    for (int zeile = 1; zeile < grid.RowCount() && IstBenutzt(grid, zeile); ++zeile)
        werte << grid.Cells(spalte, zeile);
    return werte;
}

int TEditorwelt::Zeile(const QString& matchcode) {
    // A code that is not found gives indexOf -1 and so row 0. A code found at list index 0 gives
    // grid row 1.
    return static_cast<int>(Spalte(TPosition::Matchcode).indexOf(matchcode)) + 1;
}

void TEditorwelt::PositionenZeigen() {
    QListWidget* liste = ProjekteEditForm->ProjekteListBox;
    const QRect eintrag = liste->visualItemRect(liste->item(2));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, eintrag.center());
}

void TEditorwelt::ZelleBearbeiten(int spalte, int zeile, const QString& text) {
    TStringGrid* grid = ProjekteEditForm->PositionenStringGrid;
    // Grid row zeile is model row zeile - 1. The cell is scrolled into view before its rectangle
    // is taken for the click.
    static_cast<QAbstractItemView*>(grid)->scrollTo(grid->model()->index(zeile - 1, spalte));
    const QRect zelle = grid->visualRect(grid->model()->index(zeile - 1, spalte));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, zelle.center());
    // A leading surrogate pair is sent whole. For "😀x" the first key gets two code units and "x"
    // follows in the editor. Empty text gives left(1) = "".
    const qsizetype erstes = text.isEmpty() || !text.at(0).isHighSurrogate() ? 1 : 2;
    Tippen(grid, text.left(erstes));
    QLineEdit* editor = nullptr;
    // The last visible QLineEdit child counts as the cell editor. Without one, nothing more is
    // typed and no Return is sent.
    for (QLineEdit* feld : grid->findChildren<QLineEdit*>()) {
        if (feld->isVisible())
            editor = feld;
    }
    if (!editor)
        return;
    Tippen(editor, text.mid(erstes));
    QTest::keyClick(editor, Qt::Key_Return);
}

void TEditorwelt::Tippen(QWidget* ziel, const QString& text) {
    ZeichenTippen(ziel, text);
}

QStringList TEditorwelt::Gespeichert(int projekt, const QString& spalte) const {
    QStringList werte;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Server.Datenbank().toUtf8(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        // Waits up to 5000 ms while the server holds a lock, instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
        // A column name cannot be bound as a parameter, so it goes into the SQL text. The project
        // ID is bound.
        const QByteArray sql =
            "SELECT " + spalte.toUtf8() + " FROM positionen WHERE projekt_id = ? ORDER BY seq";
        sqlite3_stmt* anweisung = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &anweisung, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(anweisung, 1, projekt);
            while (sqlite3_step(anweisung) == SQLITE_ROW)
                werte << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(anweisung, 0)));
        }
        // sqlite3_finalize and sqlite3_close accept a null handle, and open_v2 may return a handle
        // even on failure, so both run unconditionally.
        sqlite3_finalize(anweisung);
    }
    sqlite3_close(db);
    return werte;
}

QString TEditorwelt::Gesamt(int projekt) const {
    const QByteArray hundertstel =
        Abfrage("SELECT betrag_netto FROM projekte WHERE id = ?", QString::number(projekt));
    // The amount is stored in hundredths: 123456 becomes "1234,56", with no thousands separator.
    // Non-numeric text becomes "0,00".
    return QString::number(hundertstel.toLongLong() / 100.0, 'f', 2).replace('.', ',');
}

TSzenarioRegel PreisFehler(bool abgelehnt, const QString& feld, const QString& wert) {
    TSzenarioRegel regel{.Pfad = Pfad::Preis, .Feld = feld, .Wert = wert};
    if (abgelehnt)
        regel.Body = DetailAntwort({{"Fehler", "1"}, {"Fehlermeldung", "Kein Preis."}});
    else
        regel.Status = 500;
    return regel;
}

QStringList Meldungen() {
    QStringList texte;
    for (const auto& box : Dialoge::Gezeigt())
        texte << box.Text;
    return texte;
}

QList<bool> Eingabezustaende() {
    const TProjekteEditForm* e = ProjekteEditForm;
    QList<bool> an;
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             e->KomissionEdit, e->SachbearbeiterEdit, e->LieferartComboBox,
             e->AdressenanschriftLoeschenButton, e->LsAdresseButton, e->PositionenStringGrid,
             e->ArtikelBitBtn, e->TextBitBtn, e->MultiBitBtn, e->LoeschenBitBtn,
             e->BearbeitenBitBtn, e->KonfigBitBtn, e->KompatibelBitBtn, e->KopierenButton,
             e->EinfuegenButton, e->SpeichernZurueckButton, e->SpeichernButton})
        an << w->isEnabled();
    return an;
}

TFensterWache::TFensterWache(QWidget* fenster, std::function<void()> aktion) {
    waechter.setInterval(5);
    QObject::connect(&waechter, &QTimer::timeout, [this, fenster, aktion] {
        // Each tick while the window is visible counts a showing, so a window the action does not
        // close is counted again every 5 ms.
        if (!fenster->isVisible())
            return;
        ++anzahl;
        aktion();
    });
    waechter.start();
}

TFehlerfenster::TFehlerfenster()
    : wache(FehlermeldungForm, [this] {
        texte << FehlermeldungForm->FehlermeldungMemo->toPlainText();
        FehlermeldungForm->OKButton->click();
    }) {}

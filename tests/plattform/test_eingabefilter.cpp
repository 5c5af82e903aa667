// Texts in the code page from the moment they come in: every kind of text control of the
// programs, every way a text reaches it (keys, input method, paste, drop, code, undo and redo),
// a character that Windows-1252 lacks shown as "?" at once, the rest kept. Read-only controls
// and Qt's file dialog keep what they hold.

#include "Zeichentasten.h"

#include "platform/Cp1252.h"
#include "platform/gui/Anwendung.h"
#include "platform/gui/Passwortfeld.h"
#include "platform/gui/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextEdit>
#include <QtTest>

namespace {

const QString Eingabe = QStringLiteral("Kom Łódź → ő 😀 € ä");
const QString Erwartet = QStringLiteral("Kom ?ód? ? ? ? € ä");

enum Steuerung { Zeile, Passwort, Memo, Textfeld, Kombi, Zelle, Zelleneditor };
enum Weg { Tippen, Eingabemethode, Einfuegen, Ziehen, Code };

// Into the widget with the focus.
void tippen(const QString& text) {
    ZeichenTippen(nullptr, text);
}

void eingabemethode(const QString& text) {
    QInputMethodEvent ereignis;
    ereignis.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &ereignis);
}

void einfuegen(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

// Dragged in from another program and dropped.
void ablegen(QWidget* ziel, const QString& text) {
    if (auto* flaeche = qobject_cast<QAbstractScrollArea*>(ziel))
        ziel = flaeche->viewport();
    QMimeData daten;
    daten.setText(text);
    const QPoint punkt(ziel->width() / 2, ziel->height() / 2);
    QDragEnterEvent hinein(punkt, Qt::CopyAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(ziel, &hinein);
    QDragMoveEvent bewegt(punkt, Qt::CopyAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(ziel, &bewegt);
    QDropEvent ab(punkt, Qt::CopyAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(ziel, &ab);
}

// A window with one control of each kind; the grid's cell (1, 1) edited as text.
struct TFenster {
    QWidget fenster;
    QLineEdit* zeile = new QLineEdit(&fenster);
    QLineEdit* passwort = new QLineEdit(&fenster);
    QPlainTextEdit* memo = new QPlainTextEdit(&fenster);
    QTextEdit* textfeld = new QTextEdit(&fenster);
    QComboBox* kombi = new QComboBox(&fenster);
    TStringGrid* gitter = new TStringGrid(&fenster);

    TFenster() {
        fenster.resize(600, 400);
        zeile->setGeometry(0, 0, 290, 24);
        passwort->setGeometry(300, 0, 290, 24);
        PasswortfeldEinrichten(passwort);
        memo->setGeometry(0, 30, 290, 100);
        textfeld->setGeometry(300, 30, 290, 100);
        textfeld->setAcceptRichText(false);
        kombi->setGeometry(0, 140, 290, 24);
        kombi->setEditable(true);
        kombi->addItems({"braun", "weiß"});
        kombi->clearEditText();
        gitter->setGeometry(0, 170, 590, 220);
        gitter->SetColCount(3);
        gitter->SetRowCount(5);
        gitter->SetFixedRows(1);
        gitter->SetFixedCols(1);
        gitter->SetDefaultColWidth(180);
        gitter->SetEditing(true);
    }

    bool zeigen() {
        fenster.show();
        fenster.activateWindow();
        return QTest::qWaitForWindowActive(&fenster);
    }

    // Gives the control the focus (the cell: current, an editor opened with F2 for the
    // editor) and returns the widget that takes the text.
    QWidget* fokus(Steuerung s) {
        switch (s) {
        case Zeile:
            zeile->setFocus();
            return zeile;
        case Passwort:
            passwort->setFocus();
            return passwort;
        case Memo:
            memo->setFocus();
            return memo;
        case Textfeld:
            textfeld->setFocus();
            return textfeld;
        case Kombi:
            kombi->setFocus();
            return kombi->lineEdit();
        case Zelle:
        case Zelleneditor:
            gitter->SetRow(1);
            gitter->SetCol(1);
            gitter->setFocus();
            if (s == Zelleneditor)
                QTest::keyClick(gitter, Qt::Key_F2);
            return QApplication::focusWidget();
        }
        return nullptr;
    }

    void setzen(Steuerung s, const QString& text) {
        switch (s) {
        case Zeile:
            zeile->setText(text);
            break;
        case Passwort:
            passwort->setText(text);
            break;
        case Memo:
            memo->setPlainText(text);
            break;
        case Textfeld:
            textfeld->setPlainText(text);
            break;
        case Kombi:
            kombi->setEditText(text);
            break;
        case Zelle:
        case Zelleneditor:
            if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                editor->setText(text);
            break;
        }
    }

    // What the control shows; an open cell editor is committed first.
    QString gezeigt(Steuerung s) {
        switch (s) {
        case Zeile:
            return zeile->text();
        case Passwort:
            return passwort->text();
        case Memo:
            return memo->toPlainText();
        case Textfeld:
            return textfeld->toPlainText();
        case Kombi:
            return kombi->currentText();
        case Zelle:
        case Zelleneditor:
            if (gitter->EditorMode())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return gitter->Cells(1, 1);
        }
        return {};
    }
};

bool imCode(const QString& text) {
    return Cp1252::Filtern(text) == text;
}

} // namespace

class TestEingabefilter : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    // Every control, every way in: what it shows is the text in the code page.
    void wege_data() {
        QTest::addColumn<int>("steuerung");
        QTest::addColumn<int>("weg");
        const QList<QPair<const char*, Steuerung>> steuerungen = {
            {"line edit", Zeile},         {"password", Passwort}, {"memo", Memo},
            {"text edit", Textfeld},      {"combo box", Kombi},   {"cell", Zelle},
            {"cell editor", Zelleneditor}};
        const QList<QPair<const char*, Weg>> wege = {{"typed", Tippen},
                                                     {"input method", Eingabemethode},
                                                     {"pasted", Einfuegen},
                                                     {"dropped", Ziehen},
                                                     {"set by code", Code}};
        for (const auto& [sname, s] : steuerungen) {
            for (const auto& [wname, w] : wege) {
                // The closed cell takes keys and the grid's own paste; the rest reaches its
                // editor or, by code, the cells, which hold the program's texts.
                if (s == Zelle && w != Tippen && w != Einfuegen)
                    continue;
                QTest::addRow("%s, %s", sname, wname) << int(s) << int(w);
            }
        }
    }
    void wege() {
        QFETCH(int, steuerung);
        QFETCH(int, weg);
        const auto s = Steuerung(steuerung);
        TFenster f;
        QVERIFY(f.zeigen());
        QWidget* ziel = f.fokus(s);
        QVERIFY(ziel);
        switch (Weg(weg)) {
        case Tippen:
            tippen(Eingabe);
            break;
        case Eingabemethode:
            eingabemethode(Eingabe);
            break;
        case Einfuegen:
            einfuegen(Eingabe);
            break;
        case Ziehen:
            ablegen(ziel, Eingabe);
            break;
        case Code:
            f.setzen(s, Eingabe);
            break;
        }
        QCOMPARE(f.gezeigt(s), Erwartet);
    }

    // Undo after a paste never brings the characters back; redo gives the converted paste.
    void rueckgaengig_data() {
        QTest::addColumn<int>("steuerung");
        QTest::addColumn<QString>("nachRueckgaengig");
        QTest::newRow("line edit") << int(Zeile) << "Alt ";
        QTest::newRow("combo box") << int(Kombi) << "Alt ";
        QTest::newRow("cell editor") << int(Zelleneditor) << "Alt ";
        QTest::newRow("memo") << int(Memo) << "Alt ";
        QTest::newRow("text edit") << int(Textfeld) << "Alt ";
    }
    void rueckgaengig() {
        QFETCH(int, steuerung);
        QFETCH(QString, nachRueckgaengig);
        const auto s = Steuerung(steuerung);
        TFenster f;
        QVERIFY(f.zeigen());
        QWidget* ziel = f.fokus(s);
        tippen("Alt ");
        einfuegen(Eingabe);
        QStringList texte;
        auto text = [&] {
            if (auto* zeile = qobject_cast<QLineEdit*>(ziel))
                return zeile->text();
            if (auto* memo = qobject_cast<QPlainTextEdit*>(ziel))
                return memo->toPlainText();
            return qobject_cast<QTextEdit*>(ziel)->toPlainText();
        };
        QCOMPARE(text(), "Alt " + Erwartet);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(ziel, Qt::Key_Z, Qt::ControlModifier);
            texte << text();
        }
        QCOMPARE(texte.first(), nachRueckgaengig);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(ziel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            texte << text();
        }
        QCOMPARE(texte.last(), "Alt " + Erwartet);
        for (const QString& t : texte)
            QVERIFY2(imCode(t), qPrintable(t));
        // Typed characters are converted before the control sees them: their steps stay.
        QTest::keyClick(ziel, Qt::Key_End);
        tippen("Ł");
        QCOMPARE(text(), "Alt " + Erwartet + "?");
        QTest::keyClick(ziel, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), "Alt " + Erwartet);
    }

    // A converted paste or drop into a line edit goes in converted and is one undo step, by
    // every way in: Ctrl+Z gives back the text before it, Ctrl+Shift+Z the converted text
    // again. The same for the number editor, whose point becomes the decimal comma.
    void einSchritt_data() {
        QTest::addColumn<int>("steuerung");
        QTest::addColumn<int>("weg"); // Einfuegen (the key), Code (the context menu), Ziehen
        QTest::addColumn<bool>("zahl");
        const QList<QPair<const char*, Steuerung>> steuerungen = {
            {"line edit", Zeile}, {"combo box", Kombi}, {"cell editor", Zelleneditor}};
        const QList<QPair<const char*, Weg>> wege = {
            {"Ctrl+V", Einfuegen}, {"context menu", Code}, {"dropped", Ziehen}};
        for (const auto& [sname, s] : steuerungen) {
            for (const auto& [wname, w] : wege)
                QTest::addRow("%s, %s", sname, wname) << int(s) << int(w) << false;
        }
        for (const auto& [wname, w] : wege)
            QTest::addRow("number editor, %s", wname) << int(Zelleneditor) << int(w) << true;
    }
    void einSchritt() {
        QFETCH(int, steuerung);
        QFETCH(int, weg);
        QFETCH(bool, zahl);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto zurueck = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        TFenster f;
        if (zahl)
            f.gitter->SetEditorArt(TEditorArt::Zahl);
        QVERIFY(f.zeigen());
        auto* feld = qobject_cast<QLineEdit*>(f.fokus(Steuerung(steuerung)));
        QVERIFY(feld);
        const QString vorher = zahl ? "12" : "Alt ";
        const QString eingabe = zahl ? ".5" : Eingabe;
        const QString nachher = vorher + (zahl ? ",5" : Erwartet);
        tippen(vorher);
        switch (Weg(weg)) {
        case Einfuegen:
            einfuegen(eingabe);
            break;
        case Ziehen:
            ablegen(feld, eingabe);
            break;
        default: {
            QGuiApplication::clipboard()->setText(eingabe);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   feld->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(feld, &menu);
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(popup);
            QAction* aktion = nullptr;
            for (QAction* a : popup->actions()) {
                if (a->text().startsWith(QLineEdit::tr("&Paste")))
                    aktion = a;
            }
            QVERIFY(aktion);
            aktion->trigger();
            popup->close();
            break;
        }
        }
        QCOMPARE(feld->text(), nachher);
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(feld->text(), vorher);
        QTest::keyClick(feld, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(feld->text(), nachher);
    }

    // The edit's own rules still hold after the conversion: a number cell takes no "?".
    void eigeneRegeln() {
        TFenster f;
        QVERIFY(f.zeigen());
        f.gitter->SetEditorArt(TEditorArt::Zahl);
        f.fokus(Zelle);
        tippen("1Ł2😀");
        QCOMPARE(f.gezeigt(Zelle), QString("12"));
        f.zeile->setValidator(new QIntValidator(f.zeile));
        f.zeile->setFocus();
        tippen("4ő2");
        QCOMPARE(f.zeile->text(), QString("42"));
    }

    // What the program shows read-only, and the names of Qt's file dialog, stay as they are.
    void unveraendert() {
        TFenster f;
        f.memo->setReadOnly(true);
        f.zeile->setReadOnly(true);
        QVERIFY(f.zeigen());
        f.memo->setPlainText(Eingabe);
        f.zeile->setText(Eingabe);
        QCOMPARE(f.memo->toPlainText(), Eingabe);
        QCOMPARE(f.zeile->text(), Eingabe);
        // Made editable, the memo takes new text in the code page.
        f.memo->setReadOnly(false);
        f.memo->setFocus();
        f.memo->moveCursor(QTextCursor::End);
        tippen("ő");
        QCOMPARE(f.memo->toPlainText(), Eingabe + "?");

        QFileDialog dialog(nullptr, "Speichern unter");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setFocus();
        tippen("Łódź");
        QCOMPARE(name->text(), QString("Łódź"));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TAnwendung anwendung(argc, argv);
    TestEingabefilter test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_eingabefilter.moc"

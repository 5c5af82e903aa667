// The window base: FormShow on every showing, FormClose exactly once on every way of
// closing, also when a window is closed while it is still being shown; every modal window
// belongs to the window that opens it.

#include "Programmordner.h"

#include "platform/gui/Anwendung.h"
#include "platform/gui/Dialoge.h"
#include "platform/gui/Formular.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest>

namespace {

class TZaehlForm : public TForm {
public:
    int Gezeigt = 0;
    int Geschlossen = 0;
    bool SchliessenBeimZeigen = false;
    // Asks for a second showing from inside FormShow, as a handler does that runs during a
    // download of FormShow; how many closes there had been when that call returned.
    bool NochmalBeimZeigen = false;
    int GeschlossenNachNochmal = -1;

protected:
    void FormShow() override {
        ++Gezeigt;
        if (SchliessenBeimZeigen)
            Close();
        if (NochmalBeimZeigen) {
            ShowModal();
            GeschlossenNachNochmal = Geschlossen;
        }
    }
    void FormClose() override { ++Geschlossen; }
};

// Asks a real message box through the dialog seam (not its test operation) and hands the box
// to `pruefen` while it is shown; then closes it.
void echteMeldung(const QString& titel, const std::function<void(QMessageBox*)>& pruefen) {
    QTimer suche;
    QObject::connect(&suche, &QTimer::timeout, [&] {
        for (QWidget* fenster : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(fenster);
            if (box && box->isVisible()) {
                suche.stop();
                pruefen(box);
                box->done(0);
                return;
            }
        }
    });
    suche.start(10);
    const bool testBetrieb = Dialoge::IstTestBetrieb();
    Dialoge::TestBetrieb(false);
    Dialoge::Meldung("Frage", titel);
    Dialoge::TestBetrieb(testBetrieb);
}

// Whether a window manager shows the title as nothing: it holds no visible character.
bool zeigtNichts(const QString& titel) {
    for (const QChar c : titel) {
        if (c.category() != QChar::Other_Format && c.category() != QChar::Separator_Space)
            return false;
    }
    return true;
}

} // namespace

class TestFormular : public QObject {
    Q_OBJECT

private slots:
    void schliessenWaehrendDesZeigens() {
        TZaehlForm form;
        form.SchliessenBeimZeigen = true;
        form.ShowModal();
        QCOMPARE(form.Gezeigt, 1);
        QCOMPARE(form.Geschlossen, 1);
        QVERIFY(!form.isVisible());
    }

    // A window shows once at a time: asked again while it is being shown or shown, it stays as
    // it is and the call returns at once; once closed, it shows again.
    void keinZweitesZeigen() {
        QTest::failOnWarning(QRegularExpression("QDialog"));
        TZaehlForm form;
        form.NochmalBeimZeigen = true;
        int geschlossenImLoop = -1;
        ImFenster(&form, [&] {
            form.ShowModal();
            geschlossenImLoop = form.Geschlossen;
            form.Close();
        });
        // Showings that hang in one another end after a while, level by level.
        QTimer notbremse;
        QObject::connect(&notbremse, &QTimer::timeout, [&] {
            form.show();
            form.done(0);
        });
        notbremse.start(5000);
        form.ShowModal();
        notbremse.stop();
        QCOMPARE(form.Gezeigt, 1);
        QCOMPARE(form.GeschlossenNachNochmal, 0);
        QCOMPARE(geschlossenImLoop, 0);
        QCOMPARE(form.Geschlossen, 1);
        QVERIFY(!form.isVisible());

        form.NochmalBeimZeigen = false;
        ImFenster(&form, [&] { form.Close(); });
        form.ShowModal();
        QCOMPARE(form.Gezeigt, 2);
        QCOMPARE(form.Geschlossen, 2);
    }

    void jederWegSchliesstEinmal() {
        TZaehlForm form;
        ImFenster(&form, [&] { form.close(); }); // the close box
        form.ShowModal();
        ImFenster(&form, [&] {
            form.Close();
            form.Close();
        });
        form.ShowModal();
        ImFenster(&form, [&] {
            QTest::keyClick(&form, Qt::Key_Escape);
            form.Close();
        });
        form.ShowModal();
        QCOMPARE(form.Gezeigt, 3);
        QCOMPARE(form.Geschlossen, 3);
    }

    // A window shown modally is a dialog transient for the window that opens it, also when
    // it was made as a normal maximised window; so is a message box it asks. A window
    // manager keeps each above its opener.
    void modaleFensterGehoerenDemOeffner() {
        QWidget haupt;
        haupt.show();
        TZaehlForm artikel;
        artikel.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        artikel.setWindowState(Qt::WindowMaximized);
        TZaehlForm detail;
        QWindow* artikelOeffner = nullptr;
        QWindow* detailOeffner = nullptr;
        QWindow* boxOeffner = nullptr;
        Qt::WindowType artikelArt = Qt::Widget;
        bool maximiert = false;
        ImFenster(&artikel, [&] {
            artikelOeffner = artikel.windowHandle()->transientParent();
            artikelArt = artikel.windowType();
            maximiert = artikel.isMaximized();
            ImFenster(&detail, [&] {
                detailOeffner = detail.windowHandle()->transientParent();
                echteMeldung("", [&](QMessageBox* box) {
                    boxOeffner = box->windowHandle()->transientParent();
                });
                detail.Close();
            });
            detail.ShowModal();
            artikel.Close();
        });
        artikel.ShowModal();
        QCOMPARE(artikelOeffner, haupt.windowHandle());
        QCOMPARE(artikelArt, Qt::Dialog);
        QVERIFY(maximiert);
        QVERIFY(artikel.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(detailOeffner, artikel.windowHandle());
        QVERIFY(boxOeffner);
        QCOMPARE(boxOeffner, detail.windowHandle());
    }

    void leererTitel_data() {
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("titel");
        QTest::newRow("Meldung ohne Titel") << true << "";
        QTest::newRow("Meldung mit Titel") << true << "Update";
        QTest::newRow("Fenster ohne Titel") << false << "";
        QTest::newRow("Fenster mit Titel") << false << "Fehlermeldung";
    }

    // A window or box whose caption is empty shows an empty title bar, not the program's
    // name that Qt puts there for a window without a title; other captions show as given.
    void leererTitel() {
        QFETCH(bool, box);
        QFETCH(QString, titel);
        QString gezeigt;
        if (box) {
            echteMeldung(titel, [&](QMessageBox* b) { gezeigt = b->windowHandle()->title(); });
        } else {
            TZaehlForm form;
            form.setWindowTitle(titel);
            ImFenster(&form, [&] {
                gezeigt = form.windowHandle()->title();
                form.Close();
            });
            form.ShowModal();
        }
        QVERIFY(!gezeigt.isEmpty());
        if (titel.isEmpty())
            QVERIFY2(zeigtNichts(gezeigt), qPrintable(gezeigt));
        else
            QCOMPARE(gezeigt, titel);
    }
};

KT_FENSTER_TEST_MAIN(TestFormular)
#include "test_formular.moc"

// The window base: FormShow on every showing, FormClose exactly once on every way of
// closing, also when a window is closed while it is still being shown.

#include "Programmordner.h"

#include "platform/gui/Anwendung.h"
#include "platform/gui/Formular.h"

#include <QtTest>

namespace {

class TZaehlForm : public TForm {
public:
    int Gezeigt = 0;
    int Geschlossen = 0;
    bool SchliessenBeimZeigen = false;

protected:
    void FormShow() override {
        ++Gezeigt;
        if (SchliessenBeimZeigen)
            Close();
    }
    void FormClose() override { ++Geschlossen; }
};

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
};

KT_FENSTER_TEST_MAIN(TestFormular)
#include "test_formular.moc"

// The list box whose click handler runs for every choice of the user: a click on any item,
// the current one included, and every move by the keyboard; nothing for a choice by code.

#include "platform/gui/Listenfeld.h"

#include <QtTest>

namespace {

// A list of four items; each run of the handler records the current row.
struct TListe {
    TListBox liste;
    QList<int> laeufe;

    TListe() {
        liste.addItems({"Eins", "Zwei", "Drei", "Vier"});
        liste.resize(150, 120);
        liste.OnClick = [this] { laeufe << liste.currentRow(); };
        liste.show();
    }
    QPoint mitte(int zeile) const { return liste.visualItemRect(liste.item(zeile)).center(); }
    void klicken(int zeile, Qt::MouseButton knopf = Qt::LeftButton) {
        QTest::mouseClick(liste.viewport(), knopf, {}, mitte(zeile));
    }
    QList<int> markiert() const {
        QList<int> zeilen;
        for (const QListWidgetItem* eintrag : liste.selectedItems())
            zeilen << liste.row(eintrag);
        return zeilen;
    }
};

} // namespace

class TestListenfeld : public QObject {
    Q_OBJECT

private slots:
    // Each left click on an item runs the handler once, also on the item already current
    // and when the item was chosen by code before; a double click runs it once; the right
    // button chooses nothing; a drag runs it once, for the item where it ends.
    void klicks() {
        TListe t;
        t.klicken(1);
        t.klicken(1);
        t.liste.setCurrentRow(3);
        t.klicken(3);
        t.klicken(0, Qt::RightButton);
        QCOMPARE(t.liste.currentRow(), 3);
        // A double click as the window system delivers it.
        t.klicken(2);
        QTest::mouseDClick(t.liste.viewport(), Qt::LeftButton, {}, t.mitte(2));
        QTest::mouseRelease(t.liste.viewport(), Qt::LeftButton, {}, t.mitte(2));
        QCOMPARE(t.laeufe, QList<int>({1, 1, 3, 2}));
        t.laeufe.clear();
        QTest::mousePress(t.liste.viewport(), Qt::LeftButton, {}, t.mitte(0));
        QTest::mouseMove(t.liste.viewport(), t.mitte(1));
        QTest::mouseMove(t.liste.viewport(), t.mitte(3));
        QTest::mouseRelease(t.liste.viewport(), Qt::LeftButton, {}, t.mitte(3));
        QCOMPARE(t.laeufe, QList<int>({3}));
        QCOMPARE(t.markiert(), QList<int>({3}));
    }

    // Every key that moves the current item runs the handler once; a key that moves
    // nothing runs nothing; a choice by code runs nothing.
    void tasten() {
        TListe t;
        t.liste.setCurrentRow(0);
        t.liste.setCurrentRow(2);
        for (Qt::Key taste : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_Up})
            QTest::keyClick(&t.liste, taste);
        QCOMPARE(t.laeufe, QList<int>({3, 2, 0}));
    }

    // What the handler chooses by code stays chosen: the click is over when it runs, so the
    // list shows the handler's item as current and as the one selected.
    void wahlDesHandlersBleibt() {
        TListe t;
        t.liste.OnClick = [&t] {
            t.laeufe << t.liste.currentRow();
            if (t.liste.currentRow() == 3)
                t.liste.setCurrentRow(0);
        };
        t.klicken(3);
        QCOMPARE(t.laeufe, QList<int>({3}));
        QCOMPARE(t.liste.currentRow(), 0);
        QCOMPARE(t.markiert(), QList<int>({0}));
    }
};

QTEST_MAIN(TestListenfeld)
#include "test_listenfeld.moc"

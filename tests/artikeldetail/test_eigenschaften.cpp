// The option definitions of an article and the chosen option values, without a window.

#include "articles/Eigenschaften.h"

#include <QtTest>

// Checks, without a window, how definition lines split into comma fields, how a definition yields
// its name, kind, choices, default and five table cells, how text splits into lines, how semicolon
// lists become choices, how a kind text maps to TEigenschaftsArt, and how chosen values are
// written and read as tab lines. Each data-driven slot pairs a _data method that fills named
// columns with a slot that fetches them by the same names, so names and types must match between
// the two. The metatype declaration lets TEigenschaftsArt serve as a column type.
Q_DECLARE_METATYPE(TEigenschaftsArt)

class TestEigenschaften : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the splitting rules: only double quotes keep blanks and commas inside a field,
    // a doubled quote inside quotes yields one quote, any blank or control character ends an
    // unquoted field just as a comma does, surrounding blanks are dropped, and an unclosed quote
    // runs to the end of the line.
    void kommaFelder_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QStringList>("felder");
        QTest::newRow("Art in Anführungszeichen")
            << "0,Farbe,\"FESTE LISTE\",weiß;braun;anthrazit;gold,,braun"
            << QStringList{"0", "Farbe", "FESTE LISTE", "weiß;braun;anthrazit;gold", "", "braun"};
        // Without quotes the blank inside FESTE LISTE splits the kind in two, so every later field
        // moves one place right.
        QTest::newRow("Art ohne Anführungszeichen")
            << "0,Farbe,FESTE LISTE,white;brown"
            << QStringList{"0", "Farbe", "FESTE", "LISTE", "white;brown"};
        QTest::newRow("leere Felder am Ende")
            << "2,Beschriftung,TEXT,,," << QStringList{"2", "Beschriftung", "TEXT", "", "", ""};
        // A trailing comma gives one empty last field, but a trailing comma followed by a blank
        // gives none; the two rows differ only in that blank.
        QTest::newRow("Komma am Ende") << "a," << QStringList{"a", ""};
        QTest::newRow("Komma und Blank am Ende") << "a, " << QStringList{"a"};
        QTest::newRow("Blanks um Felder") << "  a ,  b" << QStringList{"a", "b"};
        QTest::newRow("Steuerzeichen trennt") << "a\tb,c" << QStringList{"a", "b", "c"};
        QTest::newRow("erstes Feld leer") << ",Farbe" << QStringList{"", "Farbe"};
        QTest::newRow("verdoppeltes Anführungszeichen")
            << "\"x\"\"y\",z" << QStringList{"x\"y", "z"};
        QTest::newRow("Komma in Anführungszeichen") << "\"a, b\",c" << QStringList{"a, b", "c"};
        // Text right after a closing quote starts a new field, so "a b"c gives a b and c.
        QTest::newRow("Text hinter dem Anführungszeichen") << "\"a b\"c" << QStringList{"a b", "c"};
        QTest::newRow("nicht geschlossen") << "1,\"offen" << QStringList{"1", "offen"};
        // An empty or all-blank line yields no fields at all, not one empty field.
        QTest::newRow("leere Zeile") << "" << QStringList{};
        QTest::newRow("nur Blanks") << "   " << QStringList{};
    }

    void kommaFelder() {
        QFETCH(QString, zeile);
        QFETCH(QStringList, felder);
        QCOMPARE(KommaFelder(zeile), felder);
    }

    // Fields are read by position: name from field 1, kind from field 2, choices from field 3 and
    // default from field 5, while field 4 only appears as a cell. The cells are fields 0 to 4, and
    // anything past field 5 is ignored.
    void definition_data() {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QStringList>("auswahlen");
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<QStringList>("zellen"); // a table row of 5 columns

        QTest::newRow("feste Liste mit Vorgabe")
            << "0,Farbe,\"FESTE LISTE\",weiß;braun;anthrazit;gold,,braun"
            << "Farbe"
            << "FESTE LISTE" << QStringList{"weiß", "braun", "anthrazit", "gold"} << "braun"
            << QStringList{"0", "Farbe", "FESTE LISTE", "weiß;braun;anthrazit;gold", " "};
        QTest::newRow("Liste") << "1,Antrieb,LISTE,Gurt;Kurbel;Motor,,Gurt"
                               << "Antrieb"
                               << "LISTE" << QStringList{"Gurt", "Kurbel", "Motor"} << "Gurt"
                               << QStringList{"1", "Antrieb", "LISTE", "Gurt;Kurbel;Motor", " "};
        QTest::newRow("Text ohne Auswahl") << "2,Beschriftung,TEXT,,,"
                                           << "Beschriftung"
                                           << "TEXT" << QStringList{""} << ""
                                           << QStringList{"2", "Beschriftung", "TEXT", " ", " "};
        QTest::newRow("ohne Anführungszeichen zerfällt die Art")
            << "0,Farbe,FESTE LISTE,white;brown"
            << "Farbe"
            << "FESTE" << QStringList{"LISTE"} << ""
            << QStringList{"0", "Farbe", "FESTE", "LISTE", "white;brown"};
        // A field that exists but is empty becomes a blank cell, while a field past the end of the
        // line stays empty: fields 0 and 1 become " ", and the missing field 4 becomes "".
        QTest::newRow("erste Zeile ohne Namen")
            << ",,TEXT,a;b"
            << ""
            << "TEXT" << QStringList{"a", "b"} << "" << QStringList{" ", " ", "TEXT", "a;b", ""};
        // With no fields all five cells are empty, and the empty fourth cell gives no choices.
        QTest::newRow("leere Zeile")
            << ""
            << ""
            << "" << QStringList{} << "" << QStringList{"", "", "", "", ""};
        QTest::newRow("Felder hinter der letzten Spalte")
            << "0,A,LISTE,x,y,z,w"
            << "A"
            << "LISTE" << QStringList{"x"} << "z" << QStringList{"0", "A", "LISTE", "x", "y"};
    }

    // The choices as a dialog row gets them: from the table cell, where an empty field is a
    // blank and so one empty choice.
    void definition() {
        QFETCH(QString, zeile);
        QFETCH(QString, name);
        QFETCH(QString, art);
        QFETCH(QStringList, auswahlen);
        QFETCH(QString, vorgabe);
        QFETCH(QStringList, zellen);
        const TEigenschaftsDefinition definition = TEigenschaftsDefinition::Lesen(zeile);
        QCOMPARE(definition.Name(), name);
        QCOMPARE(definition.Art(), art);
        QCOMPARE(definition.Vorgabe(), vorgabe);
        QCOMPARE(definition.Zellen(5), zellen);
        QCOMPARE(Auswahlen(definition.Zellen(5)[3]), auswahlen);
    }

    // CR LF, a lone CR and a lone LF each end a line, and a final break adds no empty line; LF
    // followed by CR counts as two breaks, giving a and then one empty line.
    void zeilen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("CR und LF einzeln") << "a\rb\nc" << QStringList{"a", "b", "c"};
        QTest::newRow("Umbruch am Ende") << "a\r\n" << QStringList{"a"};
        QTest::newRow("leere Zeile dazwischen") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("LF dann CR") << "a\n\r" << QStringList{"a", ""};
        QTest::newRow("nur ein Umbruch") << "\r\n" << QStringList{""};
        QTest::newRow("leer") << "" << QStringList{};
    }

    void zeilen() {
        QFETCH(QString, text);
        QFETCH(QStringList, zeilen);
        QCOMPARE(EigenschaftsZeilen(text), zeilen);
    }

    // The empty middle line still yields a definition with no fields, so positions stay aligned
    // with text lines, and the final break adds nothing, giving three entries.
    void definitionen() {
        const auto liste = DefinitionenLesen("0,Farbe,LISTE,a\r\n\r\n,,TEXT\r\n");
        QCOMPARE(liste.size(), 3);
        QCOMPARE(liste[0].Name(), QString("Farbe"));
        QVERIFY(liste[1].Felder.isEmpty());
        QCOMPARE(liste[2].Name(), QString());
    }

    // Parts are trimmed after splitting on semicolons, and only a last part that is empty before
    // trimming is dropped: "a;" gives one choice, "a; " gives two, and a lone blank gives one
    // empty choice.
    void auswahlen_data() {
        QTest::addColumn<QString>("werte");
        QTest::addColumn<QStringList>("auswahlen");
        QTest::newRow("zwei") << "white;brown" << QStringList{"white", "brown"};
        QTest::newRow("leerer Teil") << "a;;b" << QStringList{"a", "", "b"};
        QTest::newRow("Strichpunkt am Ende") << "a;" << QStringList{"a"};
        QTest::newRow("Blank am Ende") << "a; " << QStringList{"a", ""};
        QTest::newRow("Strichpunkt am Anfang") << ";a" << QStringList{"", "a"};
        QTest::newRow("getrimmt") << " x ; y " << QStringList{"x", "y"};
        QTest::newRow("leer") << "" << QStringList{};
        QTest::newRow("ein Blank") << " " << QStringList{""};
    }

    void auswahlen() {
        QFETCH(QString, werte);
        QFETCH(QStringList, auswahlen);
        QCOMPARE(Auswahlen(werte), auswahlen);
    }

    // Case and surrounding blanks are ignored, but the inner text must match exactly, so FESTE
    // alone, a doubled inner blank or an empty text all give Andere.
    void art_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<TEigenschaftsArt>("erwartet");
        QTest::newRow("feste Liste") << "FESTE LISTE" << TEigenschaftsArt::FesteListe;
        QTest::newRow("klein mit Blanks") << " feste liste " << TEigenschaftsArt::FesteListe;
        QTest::newRow("Liste") << "LISTE" << TEigenschaftsArt::Liste;
        QTest::newRow("Liste klein") << "Liste" << TEigenschaftsArt::Liste;
        QTest::newRow("Text") << "text " << TEigenschaftsArt::Text;
        QTest::newRow("nur FESTE") << "FESTE" << TEigenschaftsArt::Andere;
        QTest::newRow("zwei Blanks") << "FESTE  LISTE" << TEigenschaftsArt::Andere;
        QTest::newRow("leer") << "" << TEigenschaftsArt::Andere;
    }

    void art() {
        QFETCH(QString, art);
        QFETCH(TEigenschaftsArt, erwartet);
        QCOMPARE(EigenschaftsArt(art), erwartet);
    }

    // Aus lowercases the name, umlaut included, and Zeile joins name and value with a tab.
    // ZeilenLesen drops a line without a tab and splits only at the first tab, so a later tab
    // stays in the value.
    void werte() {
        QCOMPARE(TEigenschaftsWert::Aus("Farbe", "braun").Zeile(), QString("farbe\tbraun"));
        QCOMPARE(TEigenschaftsWert::Aus("GRÖSSE", "x").Name, QString("grösse"));
        const auto werte =
            TEigenschaftsWert::ZeilenLesen("farbe\tbraun\r\nohne Tab\r\nantrieb\tMotor\tx\r\n");
        QCOMPARE(werte.size(), 2);
        QCOMPARE(werte[0].Name, QString("farbe"));
        QCOMPARE(werte[0].Wert, QString("braun"));
        QCOMPARE(werte[1].Name, QString("antrieb"));
        QCOMPARE(werte[1].Wert, QString("Motor\tx"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(TestEigenschaften)
#include "test_eigenschaften.moc"

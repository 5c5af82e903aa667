#include "platform/gui/Eingabefilter.h"

#include "platform/Cp1252.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>

namespace {

// Qt's file dialog holds names of the file system, not texts of the program.
bool imDateidialog(const QWidget* widget) {
    return qobject_cast<const QFileDialog*>(widget->window()) != nullptr;
}

// The text in the code page; the caret stays behind the same characters.
void filtern(QString& text, int& stelle) {
    const QString gefiltert = Cp1252::Filtern(text);
    if (gefiltert == text)
        return;
    stelle = std::min(int(Cp1252::Filtern(text.left(stelle)).size()), int(gefiltert.size()));
    text = gefiltert;
}

// In front of a line edit's own validator: the text in the code page first, then the edit's
// own rules on it.
class TCodeseitenPruefer : public QValidator {
public:
    TCodeseitenPruefer(QLineEdit* feld, const QValidator* eigener)
        : QValidator(feld)
        , feld(feld)
        , eigener(eigener) {}

    State validate(QString& text, int& stelle) const override {
        if (!feld->isReadOnly())
            filtern(text, stelle);
        return eigener ? eigener->validate(text, stelle) : Acceptable;
    }

    void fixup(QString& text) const override {
        if (eigener)
            eigener->fixup(text);
    }

private:
    QLineEdit* feld;
    QPointer<const QValidator> eigener;
};

void zeileEinrichten(QLineEdit* feld) {
    if (dynamic_cast<const TCodeseitenPruefer*>(feld->validator()))
        return;
    feld->setValidator(new TCodeseitenPruefer(feld, feld->validator()));
    // A text set before: converted as if it were set now.
    if (!feld->isReadOnly() && Cp1252::Filtern(feld->text()) != feld->text())
        feld->setText(feld->text());
}

// Block and frame ends of a document: structure, not text.
bool istStruktur(char16_t c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == 0xFDD0 ||
           c == 0xFDD1 || c == QChar::ObjectReplacementCharacter;
}

// The document's characters [von, von + anzahl) in the code page, each lacking one (a pair of
// surrogates: one) replaced by "?", in the undo step of the edit that brought them.
void dokumentFiltern(QTextDocument& dokument, int von, int anzahl) {
    struct Stelle {
        int anfang;
        int laenge;
    };
    QList<Stelle> fremde;
    const int ende = std::min(von + anzahl, dokument.characterCount() - 1);
    for (int pos = std::max(von, 0); pos < ende; ++pos) {
        const char16_t c = dokument.characterAt(pos).unicode();
        if (QChar::isHighSurrogate(c) && pos + 1 < ende &&
            QChar::isLowSurrogate(dokument.characterAt(pos + 1).unicode())) {
            fremde.append({pos++, 2});
        } else if (!istStruktur(c) && !Cp1252::Darstellbar(QChar(c))) {
            fremde.append({pos, 1});
        }
    }
    if (fremde.isEmpty())
        return;
    QTextCursor cursor(&dokument);
    cursor.joinPreviousEditBlock();
    // From the end, so that the places before stay where they are.
    for (auto it = fremde.crbegin(); it != fremde.crend(); ++it) {
        cursor.setPosition(it->anfang);
        cursor.setPosition(it->anfang + it->laenge, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
    }
    cursor.endEditBlock();
}

// The document a text edit shows and whether the user can change it; null for other widgets.
QTextDocument* dokumentVon(const QWidget* widget, bool* nurLesen) {
    if (auto* feld = qobject_cast<const QPlainTextEdit*>(widget)) {
        *nurLesen = feld->isReadOnly();
        return feld->document();
    }
    if (auto* feld = qobject_cast<const QTextEdit*>(widget)) {
        *nurLesen = feld->isReadOnly();
        return feld->document();
    }
    return nullptr;
}

void textfeldEinrichten(QWidget* feld, QTextDocument* dokument) {
    const char* const merkmal = "kt_eingabedokument";
    if (feld->property(merkmal).value<QObject*>() == dokument)
        return;
    feld->setProperty(merkmal, QVariant::fromValue<QObject*>(dokument));
    QObject::connect(dokument, &QTextDocument::contentsChange, feld,
                     [feld, dokument = QPointer<QTextDocument>(dokument)](int von, int, int dazu) {
                         static bool laeuft = false;
                         bool nurLesen = false;
                         if (laeuft || !dokument || dokumentVon(feld, &nurLesen) != dokument ||
                             nurLesen)
                             return;
                         laeuft = true;
                         dokumentFiltern(*dokument, von, dazu);
                         laeuft = false;
                     });
    bool nurLesen = false;
    dokumentVon(feld, &nurLesen);
    if (!nurLesen)
        dokumentFiltern(*dokument, 0, dokument->characterCount());
}

void einrichten(QWidget* widget) {
    if (imDateidialog(widget))
        return;
    if (auto* feld = qobject_cast<QLineEdit*>(widget)) {
        zeileEinrichten(feld);
        return;
    }
    bool nurLesen = false;
    if (QTextDocument* dokument = dokumentVon(widget, &nurLesen))
        textfeldEinrichten(widget, dokument);
}

// A key whose text the code page lacks goes on as the same key with the converted text.
bool tasteUmsetzen(QWidget* ziel, QKeyEvent* taste) {
    const QString text = taste->text();
    if (text.isEmpty())
        return false;
    const QString gefiltert = Cp1252::Filtern(text);
    if (gefiltert == text || imDateidialog(ziel))
        return false;
    QKeyEvent ersatz(taste->type(), taste->key(), taste->modifiers(), taste->nativeScanCode(),
                     taste->nativeVirtualKey(), taste->nativeModifiers(), gefiltert,
                     taste->isAutoRepeat(), quint16(std::max<qsizetype>(gefiltert.size(), 1)),
                     taste->device());
    ersatz.setTimestamp(taste->timestamp());
    QCoreApplication::sendEvent(ziel, &ersatz);
    // The replacement went its own way up the parents; the original ends here.
    taste->accept();
    return true;
}

void eingabeUmsetzen(QWidget* ziel, QInputMethodEvent* eingabe) {
    const QString text = eingabe->commitString();
    const QString gefiltert = Cp1252::Filtern(text);
    if (gefiltert != text && !imDateidialog(ziel))
        eingabe->setCommitString(gefiltert, eingabe->replacementStart(),
                                 eingabe->replacementLength());
}

class TEingabefilter : public QObject {
public:
    explicit TEingabefilter(QObject* eltern)
        : QObject(eltern) {}

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        if (!ziel->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(ziel);
        switch (ereignis->type()) {
        case QEvent::Polish:
        case QEvent::FocusIn:
            // Polished before the filter was set up, or given another validator or document
            // since: taken in again when it gets the focus.
            einrichten(widget);
            return false;
        case QEvent::KeyPress:
            return tasteUmsetzen(widget, static_cast<QKeyEvent*>(ereignis));
        case QEvent::InputMethod:
            eingabeUmsetzen(widget, static_cast<QInputMethodEvent*>(ereignis));
            return false;
        default:
            return false;
        }
    }
};

} // namespace

void EingabefilterEinrichten() {
    static QPointer<TEingabefilter> filter;
    if (filter || !qApp)
        return;
    filter = new TEingabefilter(qApp);
    qApp->installEventFilter(filter);
}

/*
 * Builds the text dialog's memo and three buttons, and wraps each click in Schutz before its
 * handler runs. FormShow puts the caret at the start and clears OkPressed. Only OKButtonClick sets
 * that flag, just before closing, so a caller reads it after the modal showing ends.
 */
#include "projects/ProjekteEditFormPositionenText.h"

#include "platform/gui/Bauteile.h"
#include "platform/gui/Knopf.h"
#include "platform/gui/Schutz.h"

#include <QPlainTextEdit>

TProjekteEditFormPositionenText* ProjekteEditFormPositionenText = nullptr;

TProjekteEditFormPositionenText::TProjekteEditFormPositionenText(QWidget* owner)
    : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Text");
    setFixedSize(880, 437);
    QFont schrift("Tahoma");
    schrift.setPixelSize(11);
    setFont(schrift);

    ZellentextMemo = new QPlainTextEdit(this);
    ZellentextMemo->setObjectName("ZellentextMemo");
    ZellentextMemo->setGeometry(8, 8, 864, 390);
    ZellentextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ZellentextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ZellentextMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on to the buttons instead of typing a tab character into the text.
    ZellentextMemo->setTabChangesFocus(true);

    // All three buttons share one row at y 404, each 153 wide and 25 high; only x differs. Every
    // click runs its member handler inside Schutz.
    const auto knopf = [this](const QString& text, const QString& name, int x,
                              void (TProjekteEditFormPositionenText::*handler)()) {
        TButton* button = Bauteile::Knopf(this, text, name, QRect(x, 404, 153, 25));
        connect(button, &QPushButton::clicked, this,
                [this, handler] { Schutz([this, handler] { (this->*handler)(); }); });
        return button;
    };
    using F = TProjekteEditFormPositionenText;
    OKButton = knopf("&OK", "OKButton", 8, &F::OKButtonClick);
    LoeschenButton = knopf("Text &Löschen", "LoeschenButton", 560, &F::LoeschenButtonClick);
    AbbrechenButton = knopf("&Abbrechen", "AbbrechenButton", 719, &F::AbbrechenButtonClick);
    // The dialog stays open: the user types on in the memo, and Enter does not empty it again.
    connect(LoeschenButton, &QPushButton::clicked, ZellentextMemo,
            [this] { ZellentextMemo->setFocus(); });
}

void TProjekteEditFormPositionenText::FormShow() {
    // The caret goes to the start whatever text the caller put in, so the first lines are in view.
    QTextCursor anfang = ZellentextMemo->textCursor();
    anfang.movePosition(QTextCursor::Start);
    ZellentextMemo->setTextCursor(anfang);
    ZellentextMemo->setFocus();
    // Cleared on every showing, so an OK from an earlier showing cannot count for this one.
    OkPressed = false;
}

void TProjekteEditFormPositionenText::OKButtonClick() {
    OkPressed = true;
    Close();
}

void TProjekteEditFormPositionenText::AbbrechenButtonClick() {
    Close();
}

void TProjekteEditFormPositionenText::LoeschenButtonClick() {
    ZellentextMemo->clear();
}

QString TProjekteEditFormPositionenText::Zellentext() const {
    return Bauteile::MemoZeilen(ZellentextMemo);
}

void TProjekteEditFormPositionenText::SetZellentext(const QString& text) {
    ZellentextMemo->setPlainText(Bauteile::MemoText(text));
}

/*
 * Drives the one shared ArtikelForm window as an article picker for the life of one object. The
 * constructor sets the pick mode and clears the chosen flag, and the destructor clears the mode
 * and filter again. In between, SucheVorgeben or NurGefiltert presets the list, and each clears
 * what the other one set. Zeigen runs the window modally. GewaehlteId or Gewaehlte then reads the
 * result from the window's fields and grid.
 */
#include "articles/ArtikelAuswahl.h"

#include "articles/ArtikelForm.h"
#include "frame/Zahlen.h"
#include "platform/gui/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>

TArtikelAuswahl::TArtikelAuswahl(int pickMode) {
    ArtikelForm->ArticleChosen = false;
    ArtikelForm->PickMode = pickMode;
}

TArtikelAuswahl::~TArtikelAuswahl() {
    ArtikelForm->PickMode = 0;
    ArtikelForm->UserFilter.clear();
}

void TArtikelAuswahl::SucheVorgeben(const QString& feld, const QString& text) {
    ArtikelForm->ArtikelSuchenComboBox->setCurrentIndex(0);
    // QString(text) makes a copy, so replace changes only the copy: "RP*" becomes the term "RP%"
    // while the edit still shows "RP*".
    ArtikelForm->SearchTerm = QString(text).replace(u'*', u'%');
    ArtikelForm->SearchField = feld;
    ArtikelForm->ArtikelSuchEdit->setText(text);
    ArtikelForm->UserFilter.clear();
}

void TArtikelAuswahl::NurGefiltert(const QString& filter) {
    ArtikelForm->UserFilter = filter;
    ArtikelForm->ArtikelSuchenComboBox->setCurrentIndex(0);
    ArtikelForm->SearchTerm.clear();
    ArtikelForm->SearchField.clear();
    ArtikelForm->ArtikelSuchEdit->clear();
}

bool TArtikelAuswahl::Zeigen() {
    ArtikelForm->setWindowState(Qt::WindowMaximized);
    ArtikelForm->ShowModal();
    return ArtikelForm->ArticleChosen;
}

int TArtikelAuswahl::GewaehlteId() const {
    return ArtikelForm->ChosenArticleId;
}

QList<TArtikelAuswahl::TGewaehlt> TArtikelAuswahl::Gewaehlte() const {
    const TStringGrid& liste = *ArtikelForm->ArtikelStringGrid;
    QList<TGewaehlt> gewaehlt;
    for (int zeile : ArtikelForm->GewaehlteZeilen()) {
        // Column 0 holds the ID and column 4 the article number. A row is kept only when
        // PositiveGanzzahl gives a non-zero ID.
        if (const int id = PositiveGanzzahl(liste.Cells(0, zeile)))
            gewaehlt.append({id, Trimmen(liste.Cells(4, zeile))});
    }
    return gewaehlt;
}

#pragma once

#include <QList>
#include <QString>

// One use of the article window as a picker, as a scope. The constructor starts the pick
// (ArticleChosen false, PickMode 1 for one article or 2 for several); however the scope
// ends, also by an exception, the window is left browsing (PickMode 0) and unfiltered
// (UserFilter empty), so that its next use is not restricted by this one. What the caller
// does not preset keeps the value of the window's last use.
class TArtikelAuswahl {
public:
    explicit TArtikelAuswahl(int pickMode);
    ~TArtikelAuswahl();
    TArtikelAuswahl(const TArtikelAuswahl&) = delete;
    TArtikelAuswahl& operator=(const TArtikelAuswahl&) = delete;

    // Searches `feld` for the text: the search combo shows its first entry, the search edit
    // the text as it stands, SearchTerm is the text with "%" for every "*"; no filter.
    void SucheVorgeben(const QString& feld, const QString& text);
    // Lists only the articles of the filter ("benutzerfilter"), with an empty search.
    void NurGefiltert(const QString& filter);

    // Shows the window maximised and modally; true when an article was chosen.
    bool Zeigen();
    // Mode 1: the chosen article.
    int GewaehlteId() const;
    // Mode 2: the rows selected on the page the window loaded last, from its last row
    // upwards, each with its ID and the article number the window shows; a row whose ID is no
    // positive integer is skipped.
    struct TGewaehlt {
        int Id;
        QString Nummer;
    };
    QList<TGewaehlt> Gewaehlte() const;
};

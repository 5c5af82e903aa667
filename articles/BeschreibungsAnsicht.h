#pragma once

#include <QTextBrowser>

// Shows an article's HTML description from its local file. The HTML comes from the server,
// so the view is inert: it runs no script (it has no script engine), loads no resource the
// page names (remote or local pictures, style sheets), and follows no link.
class TBeschreibungsAnsicht : public QTextBrowser {
    Q_OBJECT

public:
    explicit TBeschreibungsAnsicht(QWidget* owner = nullptr);

    // Reads the file as Windows-1252 and shows it; shows nothing when it cannot be read.
    // Every call reads the file anew.
    void Oeffnen(const QString& pfad);
    void Leeren();
    // The file shown last ("" after Leeren).
    QString Datei() const { return datei; }

    // Every resource is answered with a placeholder, which also keeps the text engine from
    // reading a picture from disk by itself.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QString datei;
};

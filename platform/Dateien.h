#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Small helpers for local files and folders.
namespace Dateien {

// A new temporary file for `ziel`, in its folder: "." + the file name + ".neu~" + 12
// random letters and digits, a name that nothing else carries (SichererName refuses it for
// names from outside). It is opened for reading and writing with `modus` (before the
// umask), close-on-exec, and locked while it is open. Leftovers of earlier writers of the
// same file that ended without cleaning up (killed, crashed) are removed first: only files
// of exactly that pattern, regular, of the current user and locked by nobody; a writer that
// is still at work keeps its file. Returns the descriptor and sets `name`; -1 with errno on
// failure.
int TempAnlegen(const QString& ziel, mode_t modus, QByteArray* name);

// Whether the file name has the pattern of a temporary file of TempAnlegen.
bool IstTempName(const QString& name);

// Replaces the file by the given bytes in one step: the bytes go to a temporary file in the
// same folder (TempAnlegen), which is synced and renamed over the target. An existing file
// keeps its rights, a symbolic link stays a link. Throws EFehler on failure (a short write
// counts as one); the old file is then left as it was and no temporary file remains.
void AtomarSchreiben(const QString& pfad, const QByteArray& inhalt);

// A file replaced in one step by bytes that arrive bit by bit (a download): they go to a
// temporary file in the target's folder, which Uebernehmen() syncs and renames over the
// target. An existing file keeps its rights, a symbolic link stays a link. Until then, and
// for good when anything fails, the old file stays as it was; a temporary file that is not
// taken over is removed when the object ends. Failures throw EFehler.
class TNeueDatei {
public:
    explicit TNeueDatei(QString pfad);
    ~TNeueDatei();
    TNeueDatei(const TNeueDatei&) = delete;
    TNeueDatei& operator=(const TNeueDatei&) = delete;

    void Schreiben(const char* daten, qsizetype laenge);
    void Schreiben(const QByteArray& daten) { Schreiben(daten.constData(), daten.size()); }
    // The temporary file, to check what arrived before it is taken over.
    QString TempPfad() const;
    void Uebernehmen();

private:
    void Verwerfen();

    QString pfad;
    QByteArray ziel;
    QByteArray temp;
    int fd = -1;
};

// Writes all bytes to the open file descriptor, going on after interruptions. False on an
// error or a short write (full disk, size limit).
bool AllesSchreiben(int fd, const QByteArray& inhalt);
bool AllesSchreiben(int fd, const char* daten, qsizetype laenge);

// Closes the descriptor when it is open and removes the temporary file when one is named;
// both are reset.
void TempVerwerfen(int& fd, QByteArray& temp);

// Creates the folder (with missing parents). True when it exists as a folder afterwards,
// also when it was there already; false on any failure, also when a plain file of that
// name is in the way.
bool OrdnerAnlegen(const QString& pfad);

// Whether a name from outside (a server answer) may become a local file name: not empty,
// not "." or "..", no "/" or "\", no control characters, not the name of a temporary file.
bool SichererName(const QString& name);

// ordner + "/" + name when the name is safe and the result lies inside ordner (no second
// "/" when ordner already ends with one); otherwise an empty text.
QString PfadImOrdner(const QString& ordner, const QString& name);

} // namespace Dateien

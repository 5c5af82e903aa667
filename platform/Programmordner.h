#pragma once

#include <QString>

// The folder of the running program file with its trailing "/", the one answer from which a
// program builds every local path; `vorgabe` in its place when it is not empty (tests run
// the windows from a temporary program folder). The folder is read from the system as bytes
// and taken only when its text names the same bytes again: a path that is not UTF-8 (a
// Latin-1 "ä" unpacked from an old archive) has no such text, and every path built from
// another one would lead to another folder. Then, and when the system cannot name the
// running file at all, throws EFehler with a German message that names the folder problem.
QString Programmordner(const QString& vorgabe = QString());
